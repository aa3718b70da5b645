// The garage: browsing, buying, selecting, paint and the menu-level
// upgrade counters, on the real menu scene.
#include <gtest/gtest.h>

#include <cctype>

#include <array>

#include "menu/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "progress/CarCatalogue.h"

namespace ct {
namespace {

using namespace menu_scene;

// Seed the save before calling this, because every test sets its coins, CarIndex and counters
// first and then opens the garage on them. The ASSERTs here end only this helper, so a failed open
// is recorded but the calling test carries on with its next line.
void OpenGarage(Harness& h) {
    ASSERT_TRUE(OpenMenu(h));
    ASSERT_TRUE(h.click(HomeMenu + "/Garage"));
    h.frame();
}

TEST(Garage, BuyingNeedsThePriceAndNotACoinLess) {
    // Car 1 (index 1) costs 2000 in the scene.
    const auto check = [](int coins, bool bought) {
        // A new harness for each case, so the coins and ownership left by one purchase cannot
        // reach the next.
        Harness h;
        SeededSave(h, coins);
        h.prefs().SetInt("CarIndex", 1);
        OpenGarage(h);
        ASSERT_EQ(h.text(Garage + "/PriceStrip/Car_Price_Text"), "2000");
        ASSERT_TRUE(h.active(Garage + "/Buy"));
        ASSERT_TRUE(h.active(Garage + "/Lock"));
        // Opening the garage took a click of its own, so the count is read here and only the
        // difference made by the Buy press is compared below.
        const int clicks = Clicks();
        EXPECT_TRUE(h.click(Garage + "/Buy"));
        h.frame();
        EXPECT_EQ(h.prefs().GetInt("Coins"), bought ? coins - 2000 : coins);
        // The status key counts cars from 1 while CarIndex counts from 0, so index 1 is stored
        // under Car2status.
        EXPECT_EQ(h.prefs().GetFloat("Car2status"), bought ? 1.0f : 0.0f);
        EXPECT_EQ(h.active(Garage + "/Select"), bought);
        EXPECT_EQ(h.active(Garage + "/Lock"), !bought);
        EXPECT_EQ(h.active(Offer), !bought);
        // The refused press raises the count by two where a successful one raises it by one.
        EXPECT_EQ(Clicks() - clicks, bought ? 1 : 2);
    };
    // The exact price leaves 0 coins and 2500 leaves 500; 1999 is one short, so the coins stay,
    // the lock stays up and the offer appears.
    for (auto [coins, bought] : {std::pair{2000, true}, {1999, false}, {2500, true}}) {
        SCOPED_TRACE(testing::Message() << coins << " coins");
        check(coins, bought);
    }
}

// Starts on the last of the eight cars, index 7, where Next must change nothing. Seven presses of
// Prev then walk down to 0, and one more must stay there rather than wrap round to 7.
TEST(Garage, BrowsingStopsAtBothEnds) {
    Harness h;
    SeededSave(h, 0);
    h.prefs().SetInt("CarIndex", 7);
    OpenGarage(h);
    EXPECT_TRUE(h.active(GarageModel(7)));
    EXPECT_TRUE(h.click(Garage + "/Next"));
    EXPECT_EQ(h.prefs().GetInt("CarIndex"), 7);
    EXPECT_TRUE(h.active(GarageModel(7)));

    for (int expect = 6; expect >= 0; --expect) {
        h.click(Garage + "/Prev");
        EXPECT_EQ(h.prefs().GetInt("CarIndex"), expect);
    }
    h.click(Garage + "/Prev");
    EXPECT_EQ(h.prefs().GetInt("CarIndex"), 0);
    // Exactly one showroom model and one car panel may be up, so all eight are checked and not
    // just the one expected.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(h.active(GarageModel(i)), i == 0) << i;
        EXPECT_EQ(h.active(CarPanel(i)), i == 0) << i;
    }
    EXPECT_EQ(h.text(Garage + "/PriceStrip/Car_Price_Text"), "0");
}

// With no coins nothing can be bought here, so it is browsing alone that must store CarIndex. Two
// presses of Next from car 0 give 2, and the second visit has to come up on that car, still locked
// and for sale.
TEST(Garage, CarShownIsKeptAcrossVisitsOwnedOrNot) {
    Harness h;
    SeededSave(h, 0);
    OpenGarage(h);
    h.click(Garage + "/Next");
    h.click(Garage + "/Next");
    h.frame();
    EXPECT_EQ(h.prefs().GetInt("CarIndex"), 2);
    EXPECT_TRUE(h.active(Garage + "/Buy"));
    h.click(BackButton);
    ASSERT_TRUE(OpenMenu(h));
    // The menu is open again but the garage has not been entered, so these checks read each
    // object's own active flag, not whether it is on screen.
    EXPECT_TRUE(h.find(GarageModel(2))->activeSelf());
    EXPECT_FALSE(h.find(GarageModel(0))->activeSelf());
    EXPECT_TRUE(h.find(Garage + "/Buy")->activeSelf());
    EXPECT_TRUE(h.find(Garage + "/Lock")->activeSelf());
    EXPECT_FALSE(h.find(Garage + "/Select")->activeSelf());
}

// Two brand keys are seeded with a choice, and Select must bring every key in the catalogue to 0;
// after that ChoosePlayerCar no longer returns a special car.
TEST(Garage, SelectClearsTheSpecialChoiceAndOpensTheModes) {
    Harness h;
    SeededSave(h, 0);
    h.prefs().SetInt("CamaroSP", 3);
    h.prefs().SetInt("RufSP", 1);
    OpenGarage(h);
    EXPECT_TRUE(h.click(Garage + "/Select"));
    for (const Brand& b : CarCatalogue::Brands()) EXPECT_EQ(h.prefs().GetInt(b.key), 0) << b.key;
    EXPECT_FALSE(ChoosePlayerCar(h.prefs()).special());
    EXPECT_TRUE(h.active(Missions));
    EXPECT_FALSE(h.active(Garage));
}

TEST(Garage, MenuUpgradesCostAHundredAStepUpToFifty) {
    // The three tables here and the array of count labels below share the index u, so a new row
    // must take the same position in all four.
    const char* rows[] = {"UpgradeRims", "UpgradeBrakes", "UpgradeSuspension", "UpgradeEngine", "UpgradeFans"};
    const char* keys[] = {"WheelsValue", "BrakesValue", "SuspensionsValue", "EngineValue", "FansValue"};
    const char* lines[] = {"Add Rim Value", "Add Brakes Value", "Add Suspensions Value", "Add Engine Value",
                           "Add Fans Value"};
    for (int u = 0; u < 5; ++u) {
        SCOPED_TRACE(rows[u]);
        Harness h;
        SeededSave(h, 400);
        h.prefs().SetInt(keys[u], 10);
        OpenGarage(h);
        EXPECT_TRUE(h.click(Garage + "/upgradebutton"));
        const std::string add = Garage + "/" + rows[u] + "/Add";
        // From 10 upgrades and 400 coins, four presses reach 50 and 0 coins. The fifth and sixth
        // change neither value, yet the log line is still written for them, hence the count of 6.
        for (int step = 0; step < 6; ++step) h.click(add);
        EXPECT_EQ(h.prefs().GetInt(keys[u]), 50);
        EXPECT_EQ(h.prefs().GetInt("Coins"), 0);
        EXPECT_EQ(Log::Count(lines[u]), 6);
        h.frame();
        EXPECT_EQ(h.text(Garage + "/" + rows[u] + "/" +
                         std::array{"Rims_Count", "Brakes_Count", "Suspention_Count", "Engine_count", "Fans_count"}[u]),
                  "50 / 50");
    }
}

// The words on a tuning button name the stat its press raises: the key that
// changes carries the same word (the first five letters, so "Handling" is
// "HandleValue"). The car's panel rows and the menu's tuning rows alike.
TEST(Garage, EachTuningButtonNamesTheStatItRaises) {
    const auto changed = [](Harness& h, const std::vector<std::string>& keys) {
        std::vector<std::string> out;
        // A key counts as raised when it differs from its starting value: 0 for keys that begin
        // with "Car", 10 for the menu counters, which the test seeds with 10. Change that seed and
        // this number together.
        for (const std::string& k : keys)
            if (h.prefs().GetInt(k) != (k.rfind("Car", 0) == 0 ? 0 : 10)) out.push_back(k);
        return out;
    };
    const auto lower = [](std::string w) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char may hold.
        for (char& ch : w) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return w;
    };
    const std::vector<std::string> menuKeys = {"WheelsValue", "BrakesValue", "SuspensionsValue", "EngineValue",
                                               "FansValue"};
    for (const char* row : {"UpgradeRims", "UpgradeBrakes", "UpgradeSuspension", "UpgradeEngine", "UpgradeFans"}) {
        SCOPED_TRACE(row);
        Harness h;
        SeededSave(h, 400);
        for (const std::string& k : menuKeys) h.prefs().SetInt(k, 10);
        OpenGarage(h);
        ASSERT_TRUE(h.click(Garage + "/upgradebutton"));
        const std::string words = lower(h.text(Garage + "/" + row + "/Label"));
        ASSERT_TRUE(h.click(Garage + "/" + row + "/Add"));
        const auto raised = changed(h, menuKeys);
        // This must stay fatal, since raised[0] is read next; it also catches a press that raises
        // two stats at once.
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_NE(lower(raised[0]).find(words.substr(0, 5)), std::string::npos) << words << " raises " << raised[0];
    }
    const std::vector<std::string> carKeys = {"Car1WheelsValue", "Car1EngineValue",  "Car1GearValue",
                                              "Car1HandleValue", "Car1BoosterValue", "Car1BrakesValue"};
    // The panel's rows are numbered from 1. The order of carKeys need not match them, because the
    // raised key is found by comparing values, not by position.
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(r);
        Harness h;
        SeededSave(h, 1000);
        OpenGarage(h);
        const std::string row = CarPanel(0) + "/Stats/Row" + std::to_string(r);
        ASSERT_TRUE(h.click(row + "/Select"));
        ASSERT_TRUE(h.click(row + "/Cost/Buy"));
        const auto raised = changed(h, carKeys);
        ASSERT_EQ(raised.size(), 1u);
        const std::string caption = lower(h.get<Image>(row + "/Select")->caption);
        EXPECT_NE(lower(raised[0]).find(caption.substr(0, 5)), std::string::npos) << caption << " raises " << raised[0];
    }
}

TEST(Garage, MenuUpgradeEdgeCases) {
    // The first pair is the save before a single press of Add, the second pair what it must hold
    // afterwards; offer tells whether the offer panel comes up.
    struct Case {
        int counter, coins;
        int counterAfter, coinsAfter;
        bool offer;
    };
    const Case cases[] = {
        {45, 500, 55, 400, false},                             // tested before the step, not after
        {49, 100, 59, 0, false},   {50, 500, 50, 500, false},  // at the top: nothing
        {10, 99, 10, 99, true},                                // short of coins
        {50, 99, 50, 99, true},                                // the coin check comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counter << " upgrades, " << c.coins << " coins");
        Harness h;
        SeededSave(h, c.coins);
        h.prefs().SetInt("FansValue", c.counter);
        OpenGarage(h);
        h.click(Garage + "/upgradebutton");
        EXPECT_TRUE(h.click(Garage + "/UpgradeFans/Add"));
        EXPECT_EQ(h.prefs().GetInt("FansValue"), c.counterAfter);
        EXPECT_EQ(h.prefs().GetInt("Coins"), c.coinsAfter);
        EXPECT_EQ(h.active(Offer), c.offer);
    }
}

TEST(Garage, NinetyNineCoinsOfferTheVideoOnEveryUpgrade) {
    Harness h;
    SeededSave(h, 99);
    OpenGarage(h);
    h.click(Garage + "/upgradebutton");
    for (const char* row : {"UpgradeRims", "UpgradeBrakes", "UpgradeSuspension", "UpgradeEngine", "UpgradeFans"}) {
        SCOPED_TRACE(row);
        // Hidden again before each press, so that every row has to bring the offer up itself and
        // cannot pass on the panel left by the row before.
        h.find(Offer)->SetActive(false);
        EXPECT_TRUE(h.click(Garage + "/" + row + "/Add"));
        EXPECT_TRUE(h.active(Offer));
    }
    EXPECT_EQ(h.prefs().GetInt("Coins"), 99);
}

// Walks one garage through its states in order: the choice buttons, paint, tuning, paint again,
// the next car, then home and back. Each step starts from the state the last one left, so the
// clicks cannot be reordered.
TEST(Garage, PaintAndTuningOptionsSwitch) {
    Harness h;
    SeededSave(h, 0);
    OpenGarage(h);
    const std::string paintRow = CarPanel(0) + "/PaintRow";
    EXPECT_FALSE(h.active(paintRow));
    EXPECT_FALSE(h.active(Garage + "/UpgradeRims"));
    h.click(Garage + "/colorbutton");
    EXPECT_TRUE(h.active(paintRow));
    EXPECT_FALSE(h.active(Garage + "/colorbutton"));
    EXPECT_FALSE(h.active(Garage + "/upgradebutton"));
    h.click(paintRow + "/ToTuning");
    EXPECT_FALSE(h.active(paintRow));
    EXPECT_TRUE(h.active(Garage + "/UpgradeRims"));
    h.click(Garage + "/Upgrade_ToPaint");
    EXPECT_TRUE(h.active(paintRow));
    // Only the car on show has its paint row on screen.
    h.click(Garage + "/Next");
    // The paint state outlasts the change of car: the first car's row goes and the second car's
    // takes its place without another press of the colour button.
    EXPECT_FALSE(h.active(paintRow));
    EXPECT_TRUE(h.active(CarPanel(1) + "/PaintRow"));
    // Home puts the garage back in its choice state.
    h.click(BackButton);
    h.click(HomeMenu + "/Garage");
    EXPECT_TRUE(h.active(Garage + "/colorbutton"));
    EXPECT_FALSE(h.active(CarPanel(1) + "/PaintRow"));
}

// A swatch paints the showroom car and, when the car is owned, stores the
// paint for the drive.
TEST(Garage, SwatchesPaintTheCarOnShow) {
    Harness h;
    SeededSave(h, 0);
    h.prefs().SetInt("CarIndex", 2);  // "Corvette c7": paint in body slot 1
    h.prefs().SetFloat("Car3status", 1.0f);
    OpenGarage(h);
    h.click(Garage + "/colorbutton");
    const std::string row = CarPanel(2) + "/PaintRow/";
    auto* body = h.get<MeshRenderer>(GarageModel(2) + "/Body");
    ASSERT_NE(body, nullptr);
    // A copy, not a reference, so that it still holds the material from before the painting when
    // slot 0 is compared with it below.
    const Material glass = body->materials[0];

    EXPECT_TRUE(h.click(row + "Paint1"));  // red
    h.frame();
    // For an owned car the swatch number goes into two keys, the car's own, numbered from 1 like
    // its status key, and the shared Material.
    EXPECT_EQ(h.prefs().GetInt("Car3Material"), 1);
    EXPECT_EQ(h.prefs().GetInt("Material"), 1);
    EXPECT_EQ(body->materials[1].name, "Red");
    EXPECT_EQ(body->materials[0], glass);

    EXPECT_TRUE(h.click(row + "Paint7"));  // black
    h.frame();
    EXPECT_EQ(h.prefs().GetInt("Car3Material"), 7);
    EXPECT_EQ(body->materials[1].name, "Black");

    // Swatch 0 is a real choice that is stored as 0 and brings back the material the car came
    // with.
    EXPECT_TRUE(h.click(row + "Paint0"));  // the car's own paint
    h.frame();
    EXPECT_EQ(h.prefs().GetInt("Car3Material"), 0);
    EXPECT_EQ(body->materials[1].name, "Own paint");
}

TEST(Garage, SwatchesOnACarNotOwnedOnlyPreviewThePaint) {
    Harness h;
    SeededSave(h, 0);
    h.prefs().SetInt("CarIndex", 1);
    OpenGarage(h);
    h.click(Garage + "/colorbutton");
    EXPECT_TRUE(h.click(CarPanel(1) + "/PaintRow/Paint5"));  // blue
    h.run(0.2);
    // Asks whether the key exists at all. A stored 0 would mean the car's own paint had been
    // chosen, so comparing the number with 0 would not show that nothing was saved.
    EXPECT_FALSE(h.prefs().Get("Car2Material"));
    EXPECT_EQ(h.prefs().GetInt("Material"), 5);
    // This car's paint sits in body slot 0, unlike the slot 1 of the car in the test above, so the
    // slot has to be looked up for each car.
    EXPECT_EQ(h.get<MeshRenderer>(GarageModel(1) + "/Body")->materials[0].name, "Blue");
}

}  // namespace
}  // namespace ct
