#include "zombie/ZombieManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "progress/TradeFlags.h"
#include "stunt/ModeScene.h"
#include "zombie/GunFiring.h"

namespace ct {

void ZombieManager::Describe(Schema<ZombieManager>& s) {
    s.field("Levels", &ZombieManager::Levels)
        .field("CadilacSP", &ZombieManager::CadilacSP)
        .field("CameroSP", &ZombieManager::CameroSP)
        .field("CorvetteSP", &ZombieManager::CorvetteSP)
        .field("MaseratiSP", &ZombieManager::MaseratiSP)
        .field("InfinitiSP", &ZombieManager::InfinitiSP)
        .field("MclarenSP", &ZombieManager::MclarenSP)
        .field("MercedesSP", &ZombieManager::MercedesSP)
        .field("RufSP", &ZombieManager::RufSP)
        .field("TotalCars", &ZombieManager::TotalCars)
        .field("PauseMenu", &ZombieManager::PauseMenu)
        .field("GameCompleteMenu", &ZombieManager::GameCompleteMenu)
        .field("GameFailedMenu", &ZombieManager::GameFailedMenu)
        .method("Pause", &ZombieManager::Pause)
        .method("Resume", &ZombieManager::Resume)
        .method("Restart", &ZombieManager::Restart)
        .method("MainMenu", &ZombieManager::MainMenu)
        .method("Shoot", &ZombieManager::Shoot)
        .method("OnPointerDown", &ZombieManager::OnPointerDown)
        .method("OnPointerUp", &ZombieManager::OnPointerUp);
}

void ZombieManager::Start() {
    modescene::Show(PauseMenu, false);
    modescene::Show(GameCompleteMenu, false);
    modescene::Show(GameFailedMenu, false);
    // All flags 0: the car's task components take no mission or stunt action here.
    TradeFlags::Write(nullptr);
    // A stored wave outside the yard's starts the player at the first wave
    // (counting up from a negative one could take for ever).
    int level = Prefs().GetInt(keys::ZombieLevels);
    if (level < 0 || level >= kWaves) {
        Log::Warning("ZombieLevels value " + std::to_string(level) + " is outside 0.." + std::to_string(kWaves - 1) +
                     "; starting at the first wave");
        level = 0;
        Prefs().SetInt(keys::ZombieLevels, level);
    }
    ShowLevel(level);
    // The car keeps the pose it has in the scene.
    const modescene::CarArrays cars{{&CadilacSP, &CameroSP, &CorvetteSP, &MaseratiSP, &InfinitiSP, &MclarenSP,
                                     &MercedesSP, &RufSP},
                                    &TotalCars};
    modescene::ShowChosenCar(cars);
}

void ZombieManager::Update() {
    // A tag search every frame; only the shown wave's zombies are active.
    if (Engine::Get().FindWithTag(tags::Enemy)) return;
    const int level = Prefs().GetInt(keys::ZombieLevels);
    const int next = level >= kWaves - 1 ? 0 : level + 1;
    Prefs().SetInt(keys::ZombieLevels, next);
    ShowLevel(next);
    if (next > level) Log::Info("ZombieLevels " + std::to_string(next));
}

void ZombieManager::ShowLevel(int level) { modescene::ShowOnly(Levels, level, "ZombieManager.Levels"); }

int ZombieManager::ShownLevel() const {
    for (size_t i = 0; i < Levels.size(); ++i)
        if (const GameObject* level = Levels[i].get(); level && level->activeSelf()) return static_cast<int>(i);
    return -1;
}

void ZombieManager::Pause() {
    modescene::Show(PauseMenu, true);
    Time::timeScale = 0;
}

void ZombieManager::Resume() {
    Time::timeScale = 1;
    modescene::Show(PauseMenu, false);
}

// Restart replays the mode the player is in: the zombie scene itself.
void ZombieManager::Restart() {
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadScene(scenes::ZombieMode);
}

void ZombieManager::MainMenu() {
    Time::timeScale = 1;
    Engine::Get().sceneManager().LoadScene(scenes::MainMenu);
}

void ZombieManager::Shoot() {
    if (GunFiring* gun = GunFiring::instance.get())
        gun->Shoot();
    else
        Log::Warning("ZombieManager: the fire button was used with no gun in the scene");
}

void ZombieManager::OnPointerDown() {
    if (GunFiring* gun = GunFiring::instance.get()) gun->isPressed = true;
}

void ZombieManager::OnPointerUp() {
    if (GunFiring* gun = GunFiring::instance.get()) gun->isPressed = false;
}

static ComponentRegistration<ZombieManager> reg("ZombieManager");

}  // namespace ct
