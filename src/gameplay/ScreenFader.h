#pragma once
// A full-screen cover that fades out by itself: each time it is shown it
// starts opaque, holds, fades to clear and hides its object again. The city
// shows it while a mission is being set up, so the teleport of the cars
// happens behind it. No full-screen ad opens while it is up.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class ScreenFader : public Behaviour {
public:
    static void Describe(Schema<ScreenFader>& s);
    float Hold = 0.6f;      // seconds fully opaque
    float Duration = 1.4f;  // seconds of fading after the hold
    float Alpha = 1;        // opacity when shown

    void OnEnable() override;
    void Update() override;
    float elapsed() const { return elapsed_; }

private:
    void Apply(float alpha);
    float elapsed_ = 0;
};

}  // namespace ct
