#include "menu/SplashHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "progress/Names.h"

namespace ct {

namespace {
constexpr double kSplashSeconds = 2;
}  // namespace

void SplashHandler::Describe(Schema<SplashHandler>&) {}

void SplashHandler::Start() { StartRoutine(LoadMainMenu()); }

Routine SplashHandler::LoadMainMenu() {
    // Game time: the splash counts on the time scale being 1 at app start.
    co_await Wait(kSplashSeconds);
    Engine::Get().sceneManager().LoadScene(scenes::MainMenu);
}

}  // namespace ct
