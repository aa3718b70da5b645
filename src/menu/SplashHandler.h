#pragma once
// Holds the splash screen for two seconds of game time, then opens the main
// menu. Nothing else calls it.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class SplashHandler : public Behaviour {
public:
    static void Describe(Schema<SplashHandler>& s);
    void Start() override;

private:
    Routine LoadMainMenu();
};

}  // namespace ct
