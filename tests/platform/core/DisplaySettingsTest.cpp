/*
 * Drives the static DisplaySettings through its setters and name lookups, and checks what comes
 * back. Refused and unchanged values are judged by the revision counter, accepted ones by that
 * counter or by their effect on a running ParticleSystem. The settings belong to no object, so a
 * test makes a Harness before it touches them and then counts on the defaults being in place.
 */
#include "platform/core/DisplaySettings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/graphics/ParticleSystem.h"
#include "support/Harness.h"

namespace ct {
namespace {

// A value a setter cannot take leaves the setting, and the count of
// changes the window applies by, as they were.
TEST(DisplaySettings, ValuesOutsideTheirRangeAreRefused) {
    Harness h;
    // Later checks compare with this reading, so the test does not depend on the number the
    // counter starts from.
    const uint64_t before = DisplaySettings::revision();
    DisplaySettings::SetMode(3);
    DisplaySettings::SetMode(-1);
    DisplaySettings::SetQuality(7);
    DisplaySettings::SetResolution({100, 720});
    DisplaySettings::SetResolution({1280, 99999});
    DisplaySettings::SetMasterVolume(1.5f);
    // NAN makes every ordered comparison false, so a setter that only asks whether the value is
    // below 0 or above 1 would let it in.
    DisplaySettings::SetMusicVolume(NAN);
    DisplaySettings::SetEffectsVolume(-0.1f);
    DisplaySettings::SetSteeringSensitivity(0.1f);
    DisplaySettings::SetSteeringSensitivity(INFINITY);
    DisplaySettings::SetTrafficDensity(4);
    DisplaySettings::SetTrafficDensity(-1);
    EXPECT_EQ(DisplaySettings::revision(), before);
    EXPECT_EQ(DisplaySettings::mode(), DisplaySettings::Windowed);
    EXPECT_EQ(DisplaySettings::quality(), DisplaySettings::High);
    EXPECT_EQ(DisplaySettings::resolution(), (Resolution{1280, 720}));
    DisplaySettings::SetVsync(true);  // as it was: no change to apply
    EXPECT_EQ(DisplaySettings::revision(), before);
    DisplaySettings::SetVsync(false);
    EXPECT_EQ(DisplaySettings::revision(), before + 1);
    EXPECT_EQ(DisplaySettings::ModeFromName("borderless"), DisplaySettings::Borderless);
    // Names match by exact case, and -1 stands for no match.
    EXPECT_EQ(DisplaySettings::ModeFromName("Borderless"), -1);
    EXPECT_EQ(DisplaySettings::QualityFromName("medium"), DisplaySettings::Medium);
    // An unknown number gives an empty string and not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(DisplaySettings::QualityName(9), "");
    EXPECT_EQ(DisplaySettings::trafficDensity(), DisplaySettings::DensityNormal);
    EXPECT_EQ(DisplaySettings::DensityFromName("high"), DisplaySettings::DensityHigh);
    EXPECT_STREQ(DisplaySettings::DensityName(4), "");
}

// Low quality emits about a third of the particles high quality does.
TEST(DisplaySettings, QualitySetsHowManyParticlesAnEffectEmits) {
    struct Row {
        int quality;
        int emitted;
    };
    for (const Row& row : {Row{DisplaySettings::High, 100}, Row{DisplaySettings::Low, 35}}) {
        SCOPED_TRACE(row.quality);
        Harness h;
        DisplaySettings::SetQuality(row.quality);
        ASSERT_TRUE(h.loadJson(R"({"objects":[{"name":"Smoke","components":[
            {"type":"ParticleSystem","emissionRate":100,"duration":10,"startLifetime":5,"maxParticles":1000}]}]})"));
        h.run(1.0);
        // At 100 a second for one second High gives 100. Each lives 5 seconds and the cap is 1000,
        // so none has gone yet and the live count equals the number emitted; 3 is slack for frame
        // rounding.
        EXPECT_NEAR(h.get<ParticleSystem>("/Smoke")->particleCount(), row.emitted, 3);
    }
}

}  // namespace
}  // namespace ct
