#include "zombie/ZombieManager.h"

#include <string>

#include "gameplay/sound/GameSounds.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "zombie/GunFiring.h"

namespace ct {

namespace {
// Every trade flag 0: the car's task components take no mission or stunt
// action here. Restart replays the mode the player is in: the zombie scene
// itself. The car keeps the pose it has in the scene.
const ModeController::Mode kZombieMode = {.className = "ZombieManager",
                                          .scene = scenes::ZombieMode,
                                          .levelKey = keys::ZombieLevels,
                                          .levels = ZombieManager::kWaves,
                                          .levelWord = "wave"};
}  // namespace

ZombieManager::ZombieManager() : ModeController(kZombieMode) {}

void ZombieManager::Describe(Schema<ZombieManager>& s) {
    DescribeMode(s);
    s.method("Shoot", &ZombieManager::Shoot)
        .method("OnPointerDown", &ZombieManager::OnPointerDown)
        .method("OnPointerUp", &ZombieManager::OnPointerUp);
}

void ZombieManager::Start() { StartMode(); }

void ZombieManager::Update() {
    // A tag search every frame; only the shown wave's zombies are active.
    if (Engine::Get().FindWithTag(tags::Enemy)) return;
    GameSounds::Play(clips::WaveCleared);
    const int level = Prefs().GetInt(keys::ZombieLevels);
    const int next = level >= kWaves - 1 ? 0 : level + 1;
    Prefs().SetInt(keys::ZombieLevels, next);
    ShowLevel(next);
    if (next > level) Log::Info("ZombieLevels " + std::to_string(next));
}

int ZombieManager::ShownLevel() const {
    for (size_t i = 0; i < Levels.size(); ++i)
        if (const GameObject* level = Levels[i].get(); level && level->activeSelf()) return static_cast<int>(i);
    return -1;
}

void ZombieManager::Shoot() {
    if (GunFiring* gun = GunFiring::instance.get()) gun->Shoot();
    else Log::Warning("ZombieManager: the fire button was used with no gun in the scene");
}

void ZombieManager::OnPointerDown() {
    if (GunFiring* gun = GunFiring::instance.get()) gun->isPressed = true;
}

void ZombieManager::OnPointerUp() {
    if (GunFiring* gun = GunFiring::instance.get()) gun->isPressed = false;
}

}  // namespace ct
