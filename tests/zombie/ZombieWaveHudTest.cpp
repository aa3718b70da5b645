// The zombie HUD on a small fixture: the wave and the zombies left follow
// the kills, a cleared wave gets its banner, and a stored level the
// controller has to mend is never shown as a wave.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "progress/Keys.h"
#include "stunt/ModeFixture.h"
#include "support/Harness.h"
#include "zombie/ZombieManager.h"

namespace ct {
namespace {

const std::string kWave = "/Hud/Card/Wave", kLeft = "/Hud/Card/Left", kBanner = "/Hud/Banner",
                  kBannerText = "/Hud/Banner/Text";

// Five waves of two zombies each, and the HUD wired to the controller.
std::string HudFixture() {
    test::ModeFixture f("ZombieManager", "Wave", ZombieManager::kWaves, [](int) {
        return nlohmann::json::array({{{"name", "Zombie A"}, {"tag", "Enemy"}},
                                      {{"name", "Zombie B"}, {"tag", "Enemy"}}});
    });
    auto text = [](const char* name) { return nlohmann::json{{"name", name}, {"components", {{{"type", "Text"}}}}}; };
    f.objects.push_back({{"name", "Hud"},
                         {"components",
                          {{{"type", "ZombieWaveHud"},
                            {"Manager", "/ZombieManager"},
                            {"WaveText", kWave},
                            {"LeftText", kLeft},
                            {"ClearedBanner", kBanner},
                            {"ClearedText", kBannerText}}}},
                         {"children",
                          {{{"name", "Card"}, {"children", {text("Wave"), text("Left")}}},
                           {{"name", "Banner"}, {"active", false}, {"children", {text("Text")}}}}}});
    return f.Json("ZombieManager");
}

void Kill(Harness& h, int wave, const char* zombie) {
    if (GameObject* z = h.find("/Levels/Wave " + std::to_string(wave) + "/" + zombie)) Destroy(z);
    h.frame();  // it leaves at the end of this frame
    h.frame();
}

struct HudHarness : Harness {
    explicit HudHarness(int storedLevel) {
        prefs().SetInt(keys::Loaded, 3);
        prefs().SetInt(keys::ZombieLevels, storedLevel);
        EXPECT_TRUE(loadJson(HudFixture()));
        frame();
    }
};

TEST(ZombieWaveHud, CountsDownAndNamesTheClearedWave) {
    struct Case {
        int start;
        const char* wave;
        const char* next;
        const char* banner;
    };
    for (const Case& c : {Case{2, "WAVE 3 OF 5", "WAVE 4 OF 5", "Wave 3 cleared! Here comes wave 4"},
                          Case{4, "WAVE 5 OF 5", "WAVE 1 OF 5", "All 5 waves cleared! The yard fills again"}}) {
        SCOPED_TRACE(c.start);
        HudHarness h(c.start);
        EXPECT_EQ(h.text(kWave), c.wave);
        EXPECT_EQ(h.text(kLeft), "2 zombies left");
        EXPECT_FALSE(h.active(kBanner));
        Kill(h, c.start, "Zombie A");
        EXPECT_EQ(h.text(kLeft), "1 zombie left");
        EXPECT_FALSE(h.active(kBanner));
        Kill(h, c.start, "Zombie B");
        EXPECT_EQ(h.text(kWave), c.next);
        EXPECT_EQ(h.text(kLeft), "2 zombies left") << "the next wave's count";
        EXPECT_TRUE(h.active(kBanner));
        EXPECT_EQ(h.text(kBannerText), c.banner);
    }
}

TEST(ZombieWaveHud, BannerGoesAfterItsTimeButWaitsOutAPause) {
    HudHarness h(0);
    Kill(h, 0, "Zombie A");
    Kill(h, 0, "Zombie B");
    ASSERT_TRUE(h.active(kBanner));
    h.get<ZombieManager>("/ZombieManager")->Pause();
    h.run(5);
    EXPECT_TRUE(h.active(kBanner)) << "paused: the player has not seen it yet";
    h.get<ZombieManager>("/ZombieManager")->Resume();
    h.run(2.0);
    EXPECT_TRUE(h.active(kBanner));
    h.run(0.6);
    EXPECT_FALSE(h.active(kBanner));
    EXPECT_EQ(h.text(kWave), "WAVE 2 OF 5");
}

TEST(ZombieWaveHud, StoredLevelOutOfRangeIsNeverShownAsAWave) {
    // The controller shows nothing for level 17 and moves on to the first
    // wave within the same frame; the HUD shows that wave, with no banner.
    HudHarness h(17);
    EXPECT_EQ(h.text(kWave), "WAVE 1 OF 5");
    EXPECT_EQ(h.text(kLeft), "2 zombies left");
    h.run(0.5);
    EXPECT_FALSE(h.active(kBanner));
}

}  // namespace
}  // namespace ct
