// The fresh-save block and the menu start that runs it.
#include <gtest/gtest.h>

#include "menu/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progress/FirstRunSeeding.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Tests type and value together. The type is checked before std::get, which throws when the
// variant holds something else, and an absent key gives false. A plain getter could not tell a
// stored 0.0 from a missing key.
bool HoldsFloat(const PreferencesStore& p, const std::string& key, float value) {
    auto v = p.Get(key);
    return v && std::holds_alternative<float>(*v) && std::get<float>(*v) == value;
}

TEST(FirstRunSeeding, FreshSaveGetsTheStarterBlockOnce) {
    Harness h;
    ASSERT_TRUE(h.load("MainMenu"));
    // The menu's start work has run by the end of this frame, so the store is read only
    // afterwards.
    h.frame();
    auto& p = h.prefs();
    EXPECT_EQ(p.GetInt("Coins"), 2000);
    EXPECT_EQ(p.GetInt("Cash"), 10);
    EXPECT_EQ(p.GetInt("TotalCans"), 1000);
    for (const char* k : {"WheelsValue", "BrakesValue", "SuspensionsValue", "EngineValue", "FansValue"})
        EXPECT_EQ(p.GetInt(k), 10) << k;
    EXPECT_EQ(p.GetInt("CarIndex"), 0);
    // GetInt also gives 0 for a missing key, so this second check proves that the zero was
    // actually written.
    EXPECT_TRUE(p.Get("CarIndex").has_value());
    EXPECT_TRUE(HoldsFloat(p, "Car1status", 1.0f));
    // Cars 2 to 6 are written as not owned, while 7 and 8 get no key at all. Both states read as
    // not owned, but the saved contents differ and are pinned here.
    for (int n = 2; n <= 6; ++n) EXPECT_TRUE(HoldsFloat(p, keys::CarStatusKey(n), 0.0f)) << n;
    EXPECT_FALSE(p.Get("Car7status"));
    EXPECT_FALSE(p.Get("Car8status"));
    EXPECT_EQ(p.GetInt("OneTime"), 1);
    EXPECT_FALSE(p.Get("DriveType"));  // drift handling by absence
    EXPECT_EQ(Harness::loggedExactly("Cans 1000"), 1);

    // The home screen shows the balances from the store.
    EXPECT_EQ(h.text("/Canvas/Main_Menu/Balances/Coins_DisplayText"), "2000");
    EXPECT_EQ(h.text("/Canvas/Main_Menu/Balances/Cash_DisplayText"), "10");
    EXPECT_EQ(h.text("/Canvas/Main_Menu/Balances/Cans_Text"), "1000");
    // A direct write to the store shows up in the text one frame later, without any call to the
    // menu.
    p.SetInt("Coins", 1500);
    h.frame();
    EXPECT_EQ(h.text("/Canvas/Main_Menu/Balances/Coins_DisplayText"), "1500");

    // Coming back to the menu never reseeds.
    ASSERT_TRUE(h.load("MainMenu"));
    h.frame();
    EXPECT_EQ(p.GetInt("Coins"), 1500);
    EXPECT_EQ(Harness::loggedExactly("Cans 1000"), 1);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// Only the marker decides. "Coins" is missing here, yet it is not filled in, and the home screen
// shows 0 for it.
TEST(FirstRunSeeding, SeededSaveIsNeverReseededEvenWithKeysMissing) {
    Harness h;
    h.prefs().SetInt("OneTime", 1);
    h.prefs().SetInt("TotalCans", 3);
    ASSERT_TRUE(h.load("MainMenu"));
    h.frame();
    EXPECT_FALSE(h.prefs().Get("Coins"));
    EXPECT_EQ(h.text("/Canvas/Main_Menu/Balances/Coins_DisplayText"), "0");
    EXPECT_EQ(h.prefs().GetInt("TotalCans"), 3);
    EXPECT_FALSE(Harness::logged("Cans "));
}

// Calls the seeding directly on a bare store, without the menu. Run returns true when it has
// seeded, and then it overwrites existing progress: 7 coins become 2000 and car index 5 becomes 0.
// It also sets the marker to 1, which is why the second call returns false.
TEST(FirstRunSeeding, AnyMarkerButOneSeedsOverWhatIsThere) {
    for (int32_t marker : {0, 2, -1}) {
        SCOPED_TRACE(testing::Message() << "OneTime " << marker);
        PreferencesStore p;
        p.SetInt("OneTime", marker);
        p.SetInt("Coins", 7);
        p.SetInt("CarIndex", 5);
        Log::Clear();
        EXPECT_TRUE(FirstRunSeeding::Run(p));
        EXPECT_EQ(p.GetInt("Coins"), 2000);
        EXPECT_EQ(p.GetInt("CarIndex"), 0);
        EXPECT_EQ(p.GetInt("OneTime"), 1);
        EXPECT_EQ(Log::Count("Cans 1000"), 1);
        EXPECT_FALSE(FirstRunSeeding::Run(p));
    }
    // A marker written as a float is not the int 1.
    PreferencesStore p;
    p.SetFloat("OneTime", 1.0f);
    EXPECT_TRUE(FirstRunSeeding::Run(p));
}

// The marker is already 1, so seeding is skipped and the zeros must come from the menu start
// itself. The flags are floats, and the check insists on that type.
TEST(MainMenuStart, EveryMenuStartClearsTheOptionFlags) {
    Harness h;
    h.prefs().SetInt("OneTime", 1);
    for (const char* k : {"RimsBools", "BrakesBools", "Suspensions", "Engine", "Fans"}) h.prefs().SetFloat(k, 1.0f);
    ASSERT_TRUE(h.load("MainMenu"));
    h.frame();
    for (const char* k : {"RimsBools", "BrakesBools", "Suspensions", "Engine", "Fans"})
        EXPECT_TRUE(HoldsFloat(h.prefs(), k, 0.0f)) << k;
}

// Garage buttons follow ownership of the car at "CarIndex"; an index that
// names no car leaves them alone and is reported once.
TEST(MainMenuStart, OwnershipCheckShowsBuyOrSelect) {
    // The smallest scene that the check can run in: three plain objects, and a MainMenu component
    // whose fields point to them by path.
    const char* scene = R"({"objects": [
        {"name": "Lock"}, {"name": "Buy"}, {"name": "Select"},
        {"name": "MainMenu", "components": [{"type": "MainMenu",
            "Lock": "/Lock", "Buy": "/Buy", "Select": "/Select"}]}]})";
    struct Case {
        int32_t carIndex;
        float status;  // written to Car7status
        bool select;
    };
    // Each case gets its own harness. A failed ASSERT inside the lambda leaves only the lambda, so
    // the remaining cases still run.
    const auto check = [&](const Case& c) {
        Harness h;
        h.prefs().SetInt("OneTime", 1);
        h.prefs().SetInt("CarIndex", c.carIndex);
        h.prefs().SetFloat("Car7status", c.status);
        ASSERT_TRUE(h.loadJson(scene));
        h.frame();
        EXPECT_EQ(h.active("/Select"), c.select);
        // Buy and Lock go together and are always the opposite of Select.
        EXPECT_EQ(h.active("/Buy"), !c.select);
        EXPECT_EQ(h.active("/Lock"), !c.select);
    };
    // Only index 6 reads the stored "Car7status". Index 0 is owned whatever is stored, and index 3
    // looks at "Car4status", which is absent and so not owned.
    for (const Case& c : {Case{6, 0.5f, false}, Case{6, 1.0f, true}, Case{0, 0.0f, true}, Case{3, 0.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "CarIndex " << c.carIndex << ", Car7status " << c.status);
        check(c);
    }

    Harness h;
    h.prefs().SetInt("OneTime", 1);
    h.prefs().SetInt("CarIndex", 1);
    ASSERT_TRUE(h.loadJson(scene));
    h.frame();
    ASSERT_FALSE(h.active("/Select"));
    // The menu first settles on an unowned car, then the index becomes invalid while it runs. Half
    // a second covers many frames, so the count of one below shows that the report is not repeated
    // on each of them.
    h.prefs().SetInt("CarIndex", 9);
    h.run(0.5);
    EXPECT_FALSE(h.active("/Select"));
    EXPECT_TRUE(h.active("/Buy"));
    EXPECT_EQ(Log::Count("CarIndex 9 names no garage car; garage buttons left as they are"), 1);
}

}  // namespace
}  // namespace ct
