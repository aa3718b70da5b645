// Service settings: the shipped file, the data directory's overrides, code
// values on top, and a clean start for every engine run.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/packages/ads/ServiceSettings.h"
#include "services/ServiceTestEnv.h"
#include "support/Harness.h"

namespace ct {
namespace {

// The tests check how setting values are layered: shipped values at the bottom, an override file
// in the data directory above them, and values set from code on top. WriteOverride puts a file in
// the test's own directory and reloads at once, since the file counts only after Reload. Rejected
// entries are seen through the log, and the getters show which layer won.
void WriteOverride(const ServiceTestEnv& env, const std::string& text) {
    std::ofstream(env.dir / ServiceSettings::kFileName) << text;
    ServiceSettings::Get().Reload();
}

TEST(ServiceSettings, ShippedFileIsCompleteAndClean) {
    Harness h;
    ServiceTestEnv env;
    // Clearing first means the log check at the end sees only what this reload reports.
    Log::Clear();
    ServiceSettings::Get().Reload();
    auto& s = ServiceSettings::Get();
    EXPECT_TRUE(s.GetBool("network.reachable"));
    EXPECT_EQ(s.GetString("ads.interstitialId"), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(s.GetStrings("video.placements"), (std::vector<std::string>{"video", "rewardedVideo"}));
    EXPECT_FALSE(Log::Contains("service settings")) << "the shipped file has an unknown or mistyped key";
}

TEST(ServiceSettings, OverrideFileWinsKeyByKeyAndBadEntriesAreSkipped) {
    Harness h;
    ServiceTestEnv env;
    // Two entries are good, one has a string where a number belongs, and one key is unknown. The
    // bad ones must not stop the good ones from taking effect.
    WriteOverride(env, R"({ "ads.fill": false, "app.id": "com.other.game", "ads.videoSeconds": "long",
                            "no.such.key": 1 })");
    auto& s = ServiceSettings::Get();
    EXPECT_FALSE(s.GetBool("ads.fill"));
    EXPECT_EQ(s.GetString("app.id"), "com.other.game");
    EXPECT_FLOAT_EQ(s.GetFloat("ads.videoSeconds"), 15) << "a mistyped value keeps the shipped one";
    EXPECT_TRUE(s.GetBool("network.reachable")) << "keys the override does not name keep theirs";
    EXPECT_TRUE(Log::Contains("unknown key \"no.such.key\""));
    EXPECT_TRUE(Log::Contains("\"ads.videoSeconds\" should be a number"));
}

TEST(ServiceSettings, BrokenOverrideFileIsIgnored) {
    Harness h;
    ServiceTestEnv env;
    WriteOverride(env, "{ not json");
    EXPECT_TRUE(ServiceSettings::Get().GetBool("ads.fill"));
    EXPECT_TRUE(Log::Contains("is not a JSON object"));
}

TEST(ServiceSettings, CodeValuesLastUntilTheNextEngineRun) {
    auto& s = ServiceSettings::Get();
    {
        Harness h;
        ServiceTestEnv env;
        // The shipped value is true, so false can only come from this call.
        s.SetBool("ads.fill", false);
        // The refusal leaves the earlier false in place, as the next GetBool shows.
        s.SetString("ads.fill", "yes");  // refused: another type
        s.SetBool("no.such.key", true);  // refused: unknown
        EXPECT_FALSE(s.GetBool("ads.fill"));
        EXPECT_EQ(Log::Count("service settings: refused to set \"ads.fill\" to a string"), 1);
        EXPECT_TRUE(Log::Contains("refused to set \"no.such.key\""));
        s.SetBool("ads.fill", false);
    }
    // Starting another engine run is enough to drop code values; nothing here calls Reload. The
    // reference taken at the top stays usable across both runs.
    Harness next;
    EXPECT_TRUE(s.GetBool("ads.fill"));
}

}  // namespace
}  // namespace ct
