#pragma once
// A bullet: flies straight along its own forward axis and removes itself
// five seconds after its first frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class BulletMove : public Behaviour {
public:
    static void Describe(Schema<BulletMove>& s);

    static constexpr float kSpeed = 150;   // units per second
    static constexpr float kLifetime = 5;  // seconds

    void Update() override;

private:
    bool removalScheduled_ = false;
};

}  // namespace ct
