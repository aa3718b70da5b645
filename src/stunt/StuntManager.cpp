#include "stunt/StuntManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/CarCatalogue.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "progress/TradeFlags.h"
#include "stunt/ModeScene.h"

namespace ct {

namespace {
constexpr char kSpawnerName[] = "Spawner";
}  // namespace

void StuntManager::Describe(Schema<StuntManager>& s) {
    s.field("Levels", &StuntManager::Levels)
        .field("CadilacSP", &StuntManager::CadilacSP)
        .field("CameroSP", &StuntManager::CameroSP)
        .field("CorvetteSP", &StuntManager::CorvetteSP)
        .field("MaseratiSP", &StuntManager::MaseratiSP)
        .field("InfinitiSP", &StuntManager::InfinitiSP)
        .field("MclarenSP", &StuntManager::MclarenSP)
        .field("MercedesSP", &StuntManager::MercedesSP)
        .field("RufSP", &StuntManager::RufSP)
        .field("TotalCars", &StuntManager::TotalCars)
        .field("PauseMenu", &StuntManager::PauseMenu)
        .field("GameCompleteMenu", &StuntManager::GameCompleteMenu)
        .field("GameFailedMenu", &StuntManager::GameFailedMenu)
        .method("Pause", &StuntManager::Pause)
        .method("Resume", &StuntManager::Resume)
        .method("Restart", &StuntManager::Restart)
        .method("MainMenu", &StuntManager::MainMenu)
        .method("Next", &StuntManager::Next);
}

void StuntManager::Awake() { Instance = this; }

void StuntManager::Start() {
    modescene::Show(PauseMenu, false);
    modescene::Show(GameCompleteMenu, false);
    modescene::Show(GameFailedMenu, false);
    // The car's task component reads these to know it is on a stunt run.
    TradeFlags::Write(keys::StuntMode);
    // A stored course outside the ten would show no course, and only the
    // level-complete panel's Next rewrites the key: start at the first.
    int level = Prefs().GetInt(keys::StuntLevels);
    if (level < 0 || level >= kLevels) {
        Log::Warning("StuntLevels value " + std::to_string(level) + " is outside 0.." + std::to_string(kLevels - 1) +
                     "; starting at the first course");
        level = 0;
        Prefs().SetInt(keys::StuntLevels, level);
    }
    ShowLevel(level);
    GameObject* car = ShowPlayerCar();
    if (!car) return;
    if (GameObject* spawner = Engine::Get().Find(kSpawnerName)) {
        car->transform().SetPosition(spawner->transform().position());
        car->transform().SetRotation(spawner->transform().rotation());
    } else {
        Log::Warning("StuntManager: no \"Spawner\" in the scene; the car stays where it stands");
    }
}

void StuntManager::ShowLevel(int level) { modescene::ShowOnly(Levels, level, "StuntManager.Levels"); }

GameObject* StuntManager::ShowPlayerCar() {
    const modescene::CarArrays cars{{&CadilacSP, &CameroSP, &CorvetteSP, &MaseratiSP, &InfinitiSP, &MclarenSP,
                                     &MercedesSP, &RufSP},
                                    &TotalCars};
    return modescene::ShowChosenCar(cars);
}

void StuntManager::Pause() {
    modescene::Show(PauseMenu, true);
    Time::timeScale = 0;
}

void StuntManager::Resume() {
    Time::timeScale = 1;
    modescene::Show(PauseMenu, false);
}

void StuntManager::Restart() {
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadScene(scenes::StuntMode);
}

void StuntManager::MainMenu() {
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadScene(scenes::MainMenu);
}

void StuntManager::Next() {
    const int level = Prefs().GetInt(keys::StuntLevels);
    Prefs().SetInt(keys::StuntLevels, level < kLevels - 1 ? level + 1 : 0);
    Engine::Get().sceneManager().LoadScene(scenes::StuntMode);
    Time::timeScale = 1;
}

static ComponentRegistration<StuntManager> reg("StuntManager");

}  // namespace ct
