#pragma once
// Turns its object about its own up axis and bobs it up and down, so a
// pickup catches the eye. Put it on a child that holds only the looks: the
// parent's trigger stays where it is.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class SpinAndBob : public Behaviour {
public:
    static void Describe(Schema<SpinAndBob>& s);

    float degreesPerSecond = 90;
    float bobHeight = 0.15f;  // metres either way
    float bobSeconds = 1.6f;  // one full bob

    void Start() override;
    void Update() override;

private:
    Vec3 rest_{};
    Quat restRotation_{};
    float time_ = 0;
};

}  // namespace ct
