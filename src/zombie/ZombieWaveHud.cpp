#include "zombie/ZombieWaveHud.h"

#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "progress/Names.h"
#include "zombie/ZombieManager.h"

namespace ct {

void ZombieWaveHud::Describe(Schema<ZombieWaveHud>& s) {
    s.field("Manager", &ZombieWaveHud::Manager)
        .field("WaveText", &ZombieWaveHud::WaveText)
        .field("LeftText", &ZombieWaveHud::LeftText)
        .field("ClearedBanner", &ZombieWaveHud::ClearedBanner)
        .field("ClearedText", &ZombieWaveHud::ClearedText)
        .field("BannerSeconds", &ZombieWaveHud::BannerSeconds);
}

Phrase ZombieWaveHud::WaveLine(int level) {
    if (level < 0) return {};
    return Say("WAVE {0} OF {1}").Num(level + 1).Num(ZombieManager::kWaves);
}

Phrase ZombieWaveHud::LeftLine(int zombies) {
    if (zombies <= 0) return Say("Wave cleared!");
    return Plural("{0} zombie left", "{0} zombies left", zombies);
}

Phrase ZombieWaveHud::ClearedLine(int clearedLevel) {
    if (clearedLevel >= ZombieManager::kWaves - 1)
        return Say("All {0} waves cleared! The yard fills again").Num(ZombieManager::kWaves);
    return Say("Wave {0} cleared! Here comes wave {1}").Num(clearedLevel + 1).Num(clearedLevel + 2);
}

void ZombieWaveHud::LateUpdate() {
    const ZombieManager* manager = Manager.get();
    const int level = manager ? manager->ShownLevel() : -1;
    const int left = static_cast<int>(Engine::Get().FindAllWithTag(tags::Enemy).size());
    // Only a change of wave after one was on counts as a cleared wave: the
    // first frame, and a stored level the controller had to bring back in
    // range, are not the player's doing.
    if (level != shownLevel_ && shownLevel_ >= 0 && level >= 0) ShowBanner(shownLevel_);
    if (level != shownLevel_ || left != left_) {
        if (Text* t = WaveText.get()) t->Set(WaveLine(level));
        if (Text* t = LeftText.get()) t->Set(level < 0 ? Phrase() : LeftLine(left));
        shownLevel_ = level;
        left_ = left;
    }
    RunBanner();
}

void ZombieWaveHud::ShowBanner(int clearedLevel) {
    if (Text* t = ClearedText.get()) t->Set(ClearedLine(clearedLevel));
    SetActive(ClearedBanner, true);
    bannerLeft_ = BannerSeconds;
}

void ZombieWaveHud::RunBanner() {
    if (bannerLeft_ <= 0) return;
    // Game time: a paused game keeps the banner up for when it resumes.
    bannerLeft_ -= Time::deltaTime;
    if (bannerLeft_ > 0) return;
    SetActive(ClearedBanner, false);
}

}  // namespace ct
