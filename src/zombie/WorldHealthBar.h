#pragma once
// Draws a zombie's health slider as a bar in the world: the fill shrinks
// from the right as the slider's value falls.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Slider;

class WorldHealthBar : public Behaviour {
public:
    static void Describe(Schema<WorldHealthBar>& s);

    Ref<Slider> slider;
    Ref<GameObject> fill;
    float width = 1;  // the fill's length at full health

    void LateUpdate() override;
};

}  // namespace ct
