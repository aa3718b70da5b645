#pragma once
// A fade picture: each time it is shown it fades its image from its colour
// to clear over `duration` seconds of game time, hides itself and shows
// `showWhenDone` (the tutorial's practice car after the intro). No
// full-screen ad opens while it fades.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class FadeAndShow : public Behaviour {
public:
    static void Describe(Schema<FadeAndShow>& s);

    float duration = 1.5f;
    Ref<GameObject> showWhenDone;

    void OnEnable() override;

private:
    Routine Fade();
    float startAlpha_ = -1;
};

}  // namespace ct
