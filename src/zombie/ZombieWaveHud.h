#pragma once
// The zombie yard's read-out for the player: which wave is on, how many
// zombies still stand, and a short banner when a wave has been cleared.
// The controller keeps no count of its own, so this counts the same thing
// its wave check looks for: the active objects tagged "Enemy".
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/lang/Phrase.h"

namespace ct {

class Text;
class ZombieManager;

class ZombieWaveHud : public Behaviour {
public:
    static void Describe(Schema<ZombieWaveHud>& s);

    Ref<ZombieManager> Manager;
    Ref<Text> WaveText;             // "WAVE 2 OF 5"
    Ref<Text> LeftText;             // "14 zombies left"
    Ref<GameObject> ClearedBanner;  // shown for a moment after a wave
    Ref<Text> ClearedText;
    float BannerSeconds = 2.5f;

    // After the controller's wave check, so a wave that just gave way is
    // never shown with the next wave's number.
    void LateUpdate() override;

    static Phrase WaveLine(int level);
    static Phrase LeftLine(int zombies);
    static Phrase ClearedLine(int clearedLevel);

private:
    void ShowBanner(int clearedLevel);
    void RunBanner();

    int shownLevel_ = -1;
    int left_ = -1;
    float bannerLeft_ = 0;
};

}  // namespace ct
