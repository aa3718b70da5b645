// The shop's packs and openers, the video offer and the daily rewards, on
// the real menu scene.
#include <gtest/gtest.h>

#include "menu/MainMenu.h"
#include "menu/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/packages/dailyreward/DailyRewardClock.h"
#include "platform/packages/dailyreward/DailyRewardWidget.h"
#include "platform/ui/Image.h"
#include "progress/CarCatalogue.h"

namespace ct {
namespace {

using namespace menu_scene;

// Drives the real menu through clicks and checks what the shop, the video offer and the daily
// rewards leave in the stored keys, the visible panels and the log. OpenShop stores the balances
// before the menu opens; a failed ASSERT_TRUE ends only OpenShop itself, and the calling test
// carries on. Each test builds its own Harness, and the table tests either build one per case or
// keep running totals over a single session. The daily reward tests fix the clock before the menu
// opens, so their day counts and countdown come out the same on each run.
void OpenShop(Harness& h, int coins, int cash) {
    SeededSave(h, coins);
    h.prefs().SetInt("Cash", cash);
    ASSERT_TRUE(OpenMenu(h));
    ASSERT_TRUE(h.click(HomeMenu + "/Shop"));
}

TEST(Shop, EveryPackGrantsItsAmountsOnTopOfTheBalances) {
    struct Case {
        const char* tab;
        std::string pack;
        int coins, cash;
    };
    const std::vector<Case> cases = {
        {"Cash", "Cash_Panel/cash420", 0, 100},
        {"Cash", "Cash_Panel/cash800", 0, 220},
        {"Cash", "Cash_Panel/cash1500", 0, 460},
        {"Cash", "Cash_Panel/cash2900", 0, 1000},
        {"Cash", "Cash_Panel/cash4500", 0, 2500},
        {"Cash", "Cash_Panel/cash8000", 0, 5500},
        {"Coins", "GoldPanel/Gold420", 50000, 0},
        {"Coins", "GoldPanel/Gold800", 120000, 0},
        {"Coins", "GoldPanel/Gold1500", 250000, 0},
        {"Coins", "GoldPanel/Gold2900", 520000, 0},
        {"Coins", "GoldPanel/Gold4500", 1100000, 0},
        {"Coins", "GoldPanel/Gold8000", 2500000, 0},
        {"Offers", "SpecialOfferPanel/Special610", 50000, 90},
        {"Offers", "SpecialOfferPanel/SpecialSPCar", 100000, 200},
        {"Offers", "SpecialOfferPanel/SpecialSPCar2", 180000, 410},
    };
    Harness h;
    OpenShop(h, 1234, 56);
    int coins = 1234, cash = 56;
    // One session runs through all fifteen packs, so the expected balances build up from 1234 and
    // 56. After cash420 they are 1234 coins and 156 cash, after cash800 1234 and 376. A pack that
    // replaced a balance instead of adding to it would fail at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        EXPECT_TRUE(h.click(Shop + "/Tabs/" + c.tab));
        // Read after the tab press, so that whatever the tab adds stays out of the difference and
        // only the Get press is counted.
        const int clicks = Clicks();
        const bool got = h.click(Shop + "/" + c.pack + "/Get");
        EXPECT_TRUE(got);
        // A pack that could not be pressed adds nothing to the expected sums, so one dead button
        // does not make the packs after it fail as well.
        if (!got) continue;
        coins += c.coins;
        cash += c.cash;
        EXPECT_EQ(h.prefs().GetInt("Coins"), coins);
        EXPECT_EQ(h.prefs().GetInt("Cash"), cash);
        EXPECT_EQ(Clicks() - clicks, 1);
    }
}

TEST(Shop, APackPressedOverAndOverStopsAtTheTopOfTheBalance) {
    Harness h;
    // This is 483647 below the largest 32-bit signed value. Gold8000 adds 2500000, and the plain
    // sum of 2149500000 would not fit, so the balance has to stop at 2147483647.
    OpenShop(h, 2147000000, 0);
    h.click(Shop + "/Tabs/Coins");
    h.click(Shop + "/GoldPanel/Gold8000/Get");
    EXPECT_EQ(h.prefs().GetInt("Coins"), 2147483647);
}

TEST(Shop, SpecialOffersChooseTheirBrandOnlyWhenNoneIsChosen) {
    struct Case {
        const char* offer;
        const char* key;
        int before, after;
    };
    // A stored 0 means no choice yet: SpecialSPCar turns CamaroSP from 0 into 1 but leaves a 3
    // alone. Special610 is the control case, an offer that must not touch CamaroSP even at 0.
    for (const Case& c : {Case{"SpecialSPCar", "CamaroSP", 0, 1}, Case{"SpecialSPCar", "CamaroSP", 3, 3},
                          Case{"SpecialSPCar2", "InfinitiSP", 0, 1}, Case{"SpecialSPCar2", "InfinitiSP", 5, 5},
                          Case{"Special610", "CamaroSP", 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.offer << ", " << c.key << " " << c.before);
        Harness h;
        // OpenShop seeds the save after this line, so the cases that start at 3 and 5 also rely on
        // that seeding leaving the brand keys alone.
        h.prefs().SetInt(c.key, c.before);
        OpenShop(h, 0, 0);
        h.click(Shop + "/Tabs/Offers");
        EXPECT_TRUE(h.click(Shop + "/SpecialOfferPanel/" + std::string(c.offer) + "/Get"));
        EXPECT_EQ(h.prefs().GetInt(c.key), c.after);
        // No ownership comes with the offer.
        EXPECT_EQ(h.prefs().GetInt("CARSP201Purchased"), 0);
        EXPECT_EQ(h.prefs().GetInt("CARSP501Purchased"), 0);
    }
}

TEST(Shop, EachOpenerShowsOneSubPanel) {
    // Case::shown is an index into this array, so its order must match the numbers in the table
    // below.
    const char* subs[] = {"Cash_Panel", "GoldPanel", "FreeCashPanel", "FuelPanel", "SpecialOfferPanel"};
    const std::string shop = HomeMenu + "/Shop", garage = HomeMenu + "/Garage", special = Garage + "/SpecialCars";
    struct Case {
        std::vector<std::string> way;  // presses that lead to the button
        std::string button;
        int shown;
    };
    const std::vector<Case> cases = {
        {{shop}, Shop + "/Tabs/Cash", 0},      {{shop}, Shop + "/Tabs/Coins", 1},
        {{shop}, Shop + "/Tabs/Free Cash", 2}, {{shop}, Shop + "/Tabs/Fuel", 3},
        {{shop}, Shop + "/Tabs/Offers", 4},    {{}, HomeMenu + "/Special Offers", 4},
        {{garage}, Garage + "/AddCoins", 1},   {{garage, special}, Special + "/AddCash", 0},
    };
    // A lambda of its own, because a failed ASSERT returns from the function it stands in. Here it
    // ends one case and the loop goes on with the next.
    const auto check = [&](const Case& c) {
        Harness h;
        SeededSave(h, 0);
        ASSERT_TRUE(OpenMenu(h));
        for (const std::string& step : c.way) ASSERT_TRUE(h.click(step)) << step;
        ASSERT_TRUE(h.click(c.button));
        EXPECT_TRUE(h.active(Shop));
        EXPECT_TRUE(h.active(BackButton));
        EXPECT_FALSE(h.active(ExitButton));
        // Checks both ways: with shown at 4, SpecialOfferPanel must be on and the four panels
        // before it off.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(h.active(Shop + "/" + subs[i]), i == c.shown) << subs[i];
        for (const std::string& hidden : {Home, Garage, Special, Missions}) EXPECT_FALSE(h.active(hidden)) << hidden;
        // Back leads home even when the shop was opened from the garage or the special cars, not
        // to the screen the player came from.
        h.click(BackButton);
        EXPECT_FALSE(h.active(Shop));
        EXPECT_TRUE(h.active(Home));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        check(c);
    }
}

// Whichever way the shop was opened or a tab pressed, only the shown page's
// tab is lit.
TEST(Shop, OnlyTheTabOfTheShownPageIsMarked) {
    Harness h;
    OpenShop(h, 0, 0);
    const char* tabs[] = {"Cash", "Coins", "Free Cash", "Fuel", "Offers"};
    // Collects each tab that has the highlight colour, so comparing with a list of one name
    // catches a missing mark and a second mark alike.
    const auto lit = [&] {
        std::vector<std::string> out;
        for (const char* tab : tabs)
            if (h.get<Image>(Shop + "/Tabs/" + tab)->color == Color{0xd9 / 255.0f, 0x82 / 255.0f, 0x2b / 255.0f, 1})
                out.push_back(tab);
        return out;
    };
    h.frame();
    EXPECT_EQ(lit(), std::vector<std::string>{"Coins"}) << "the home's Shop opens the coins";
    for (const char* tab : tabs) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(h.click(Shop + "/Tabs/" + tab));
        h.frame();
        EXPECT_EQ(lit(), std::vector<std::string>{tab});
    }
}

TEST(Shop, TheVideoOfferAndItsAnswers) {
    Harness h;
    SeededSave(h, 40);
    ASSERT_TRUE(OpenMenu(h));
    h.click(HomeMenu + "/Free Coins");
    EXPECT_TRUE(h.active(Offer));
    EXPECT_TRUE(h.click(Offer + "/Card/No"));
    EXPECT_FALSE(h.active(Offer));
    // Logged once although the answer was No, so the line does not depend on accepting the offer.
    EXPECT_EQ(Log::Count("Rewarded Video +100 Coins"), 1);
    EXPECT_EQ(h.prefs().GetInt("Coins"), 40);
    h.click(HomeMenu + "/Free Coins");
    EXPECT_TRUE(h.click(Offer + "/Card/Yes"));
    EXPECT_FALSE(h.active(Offer));
    // Paid by the ad manager when a video has been watched, never here.
    EXPECT_EQ(h.prefs().GetInt("Coins"), 40);
}

// The reward calendar runs on a fixed clock from here; the harness's engine
// reset puts the system clock back.
constexpr int64_t kRewardStart = 1'700'000'000;

// Claiming adds the day's prize to the coins the player has (and keeps the
// running total), instead of setting the coins to the total.
TEST(DailyRewards, AClaimAddsThePrizeToTheCoins) {
    Harness h(true);
    DailyRewardClock::Set(kRewardStart);
    SeededSave(h, 7000);
    ASSERT_TRUE(OpenMenu(h));
    // Inert until the screen opens.
    auto* widget = h.get<DailyRewardWidget>("/MainMenu");
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->enabled());
    h.click(HomeMenu + "/Daily Reward");
    EXPECT_TRUE(widget->enabled());
    h.frame();
    EXPECT_TRUE(h.active(Daily + "/Card/Claim"));
    EXPECT_EQ(h.text(Daily + "/Card/Status"), "Day 1 prize ready!");

    ASSERT_TRUE(h.click(Daily + "/Card/Claim"));
    // The 7000 seeded coins and the first prize of 500 make 7500, while the running total holds
    // the prizes alone.
    EXPECT_EQ(h.prefs().GetInt("Coins"), 7500);
    EXPECT_EQ(h.prefs().GetInt("MY_REWARD_KEY"), 500);
    EXPECT_EQ(h.prefs().GetInt("PrizeClaimed"), 1);
    EXPECT_EQ(Log::Count("Coins"), 1);
    EXPECT_EQ(Log::Count("500"), 1);
    h.frame();
    EXPECT_TRUE(h.find(Daily + "/Card/Day1/tickone")->activeSelf());
    EXPECT_FALSE(h.active(Daily + "/Card/Claim"));
    // The clock has not moved since the claim, so a whole day is left to the second.
    EXPECT_EQ(h.text(Daily + "/Card/Status"), "Next prize in 24:00:00");

    h.prefs().SetInt("Coins", 100);  // spent in between
    // Exactly one day must be enough for the second prize. With the coins cut to 100 the two sums
    // part: 100 and a prize of 1000 make 1100, while the total goes from 500 to 1500.
    DailyRewardClock::Advance(DailyRewardWidget::kDaySeconds);
    h.frame();
    ASSERT_TRUE(h.click(Daily + "/Card/Claim"));
    EXPECT_EQ(h.prefs().GetInt("Coins"), 1100);
    EXPECT_EQ(h.prefs().GetInt("MY_REWARD_KEY"), 1500);
    EXPECT_EQ(h.prefs().GetInt("PrizeClaimed"), 2);
}

TEST(DailyRewards, ADisabledMenuIsNoLongerTold) {
    Harness h;
    DailyRewardClock::Set(kRewardStart);
    SeededSave(h, 0);
    ASSERT_TRUE(OpenMenu(h));
    h.click(HomeMenu + "/Daily Reward");
    // Only MainMenu is switched off. The widget on the same object still takes the claim and
    // counts it, but the coins and the running total depend on the menu being told.
    h.get<MainMenu>("/MainMenu")->SetEnabled(false);
    h.get<DailyRewardWidget>("/MainMenu")->ClaimPrize();
    EXPECT_EQ(h.prefs().GetInt("PrizeClaimed"), 1);
    EXPECT_EQ(h.prefs().GetInt("Coins"), 0);
    // Asks whether the key exists at all, which a GetInt of 0 would not settle.
    EXPECT_FALSE(h.prefs().Get("MY_REWARD_KEY"));
}

}  // namespace
}  // namespace ct
