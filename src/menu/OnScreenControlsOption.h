#pragma once
// The settings choice for the on-screen driving controls: each press moves
// on to the next of auto / always / never, and the button's caption says
// which is in force.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class OnScreenControlsOption : public Behaviour {
public:
    static void Describe(Schema<OnScreenControlsOption>& s);
    void Start() override { ShowChoice(); }
    void Next();

private:
    void ShowChoice();
};

}  // namespace ct
