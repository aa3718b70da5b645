#include "stunt/StuntManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"
#include "progress/Names.h"

namespace ct {

namespace {
constexpr char kSpawnerName[] = "Spawner";

// The car's task component reads the stunt flag to know it is on a stunt
// run; Restart plays the same course again.
const ModeController::Mode kStuntMode = {.className = "StuntManager",
                                         .scene = scenes::StuntMode,
                                         .tradeFlag = keys::StuntMode,
                                         .levelKey = keys::StuntLevels,
                                         .levels = StuntManager::kLevels,
                                         .levelWord = "course"};
}  // namespace

StuntManager::StuntManager() : ModeController(kStuntMode) {}

void StuntManager::Describe(Schema<StuntManager>& s) {
    DescribeMode(s);
    s.method("Next", &StuntManager::Next);
}

void StuntManager::Awake() { Instance = this; }

void StuntManager::Start() {
    GameObject* car = StartMode();
    if (!car) return;
    if (GameObject* spawner = Engine::Get().Find(kSpawnerName)) {
        car->transform().SetPosition(spawner->transform().position());
        car->transform().SetRotation(spawner->transform().rotation());
    } else {
        Log::Warning("StuntManager: no \"Spawner\" in the scene; the car stays where it stands");
    }
}

void StuntManager::Next() {
    const int level = Prefs().GetInt(keys::StuntLevels);
    Prefs().SetInt(keys::StuntLevels, level < kLevels - 1 ? level + 1 : 0);
    Engine::Get().sceneManager().LoadScene(scenes::StuntMode);
    Time::timeScale = 1;
}

}  // namespace ct
