#pragma once
// Makes a UI image breathe (its opacity swings between two values) so a
// hint catches the eye without moving anything around.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class UiPulse : public Behaviour {
public:
    static void Describe(Schema<UiPulse>& s);
    float Period = 1.2f;  // seconds per swing
    float MinAlpha = 0.45f;
    float MaxAlpha = 1;
    void OnEnable() override;
    void Update() override;

private:
    float t_ = 0;
};

}  // namespace ct
