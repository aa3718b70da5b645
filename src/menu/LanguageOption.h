#pragma once
// The settings choice of language: each press moves on to the next language
// the game has, which every text shows from the next frame, and the button's
// caption names the one in force in its own words ("Language: Deutsch").
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class LanguageOption : public Behaviour {
public:
    static void Describe(Schema<LanguageOption>& s);
    void Update() override { ShowChoice(); }
    void Next();

private:
    void ShowChoice();
};

}  // namespace ct
