// The special-cars garage: class pages, the forty views and the forty
// buy-or-select buttons, on the real menu scene.
#include <gtest/gtest.h>

#include <cctype>

#include "menu/MainMenu.h"
#include "menu/MenuScene.h"
#include "menu/SpecialCarRow.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigator.h"
#include "progress/CarCatalogue.h"
#include "progress/Keys.h"

namespace ct {
namespace {

using namespace menu_scene;

// Walks the special-cars garage as a player would and compares the screens, the turntable models
// and the stored keys. The helpers turn a brand number and a variant into names and object paths.
// OpenList has to come before View, and View before Buy, because each presses buttons on a screen
// that the one before it opened. Purchase keys are stored before OpenList, and the outcome is read
// back from the balances, the brand keys and ChoosePlayerCar.
const char kClasses[] = "ABCDEFGH";

// Brands count from 1 and the list from 0, so brand 1 is entry 0. A brand of 0 would become a huge
// index after the cast, so callers must pass 1 or more.
std::string MenuName(int brand) { return CarCatalogue::Brands()[static_cast<size_t>(brand - 1)].menuName; }
// Shown as the car's title: the brand capitalised and the variant.
std::string ModelName(int brand, int variant) {
    std::string name = MenuName(brand);
    // Goes through unsigned char because toupper is undefined for a negative char.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + " " + std::to_string(variant);
}
std::string ViewPath(int brand, int variant) {
    // Uses the menu name as it is, with no capital and no space before the variant, unlike the
    // title that ModelName builds. The two are not interchangeable in a path.
    return Views + "/" + MenuName(brand) + std::to_string(variant) + "props";
}
// Finds the brand's place in the button order, which is also its letter in kClasses: a brand at
// place 2 is on the page of class C. The order need not follow the brand numbers, hence the
// search. An unknown brand gives -1, which must not be used as an index.
int ClassOf(int brand) {
    const auto& order = CarCatalogue::ButtonOrder();
    for (int j = 0; j < 8; ++j)
        if (order[static_cast<size_t>(j)] == brand) return j;
    return -1;
}

void OpenList(Harness& h) {
    ASSERT_TRUE(OpenMenu(h));
    ASSERT_TRUE(h.click(HomeMenu + "/Garage"));
    ASSERT_TRUE(h.click(Garage + "/SpecialCars"));
}

// Presses the car's button on its class page.
void View(Harness& h, int brand, int variant) {
    const std::string page = std::string("Class ") + kClasses[ClassOf(brand)];
    // The tab comes first because only one class page is shown at a time, and the car's button is
    // on its own class's page.
    ASSERT_TRUE(h.click(Special + "/Tabs/Class" + kClasses[ClassOf(brand)]));
    ASSERT_TRUE(h.click(Special + "/Pages/" + page + "/" + ModelName(brand, variant) + "/View"));
}

void Buy(Harness& h, int brand, int variant) { ASSERT_TRUE(h.click(ViewPath(brand, variant) + "/Card/BuyButton")); }

TEST(SpecialCars, EveryCarViewsAndSellsItself) {
    Harness h;
    SeededSave(h, 0);
    OpenList(h);
    auto* menu = h.get<MainMenu>("/MainMenu");
    // One session visits every row. Each round has to end on the list again, since the next View
    // starts with a tab there.
    for (const SpecialCarRow& car : kSpecialCarRows) {
        const std::string what = ModelName(car.brand, car.variant);
        SCOPED_TRACE(what);
        View(h, car.brand, car.variant);
        h.frame();
        EXPECT_TRUE(h.active(SpecialModels + what));
        EXPECT_TRUE(h.active(ViewPath(car.brand, car.variant)));
        EXPECT_FALSE(h.active(Special));
        EXPECT_FALSE(h.active(GarageModel(0)));
        EXPECT_EQ(h.text(ViewPath(car.brand, car.variant) + "/Card/Title"), what);
        // The buy button shown is element k of the menu's button list.
        const int k = CarCatalogue::ButtonIndex(car.brand, car.variant);
        EXPECT_LT(k, static_cast<int>(menu->sppurchasebtn.size()));
        // EXPECT_LT reports a short list but lets the test run on, so the bound is asked again
        // before the list is indexed.
        if (k < static_cast<int>(menu->sppurchasebtn.size())) {
            EXPECT_EQ(menu->sppurchasebtn[static_cast<size_t>(k)].get(),
                      h.find(ViewPath(car.brand, car.variant) + "/Card/BuyButton"));
        }
        EXPECT_TRUE(h.active(ViewPath(car.brand, car.variant) + "/Card/BuyButton"));
        EXPECT_TRUE(h.click(ViewPath(car.brand, car.variant) + "/BackToList"));
        EXPECT_FALSE(h.active(SpecialModels + what));
        EXPECT_TRUE(h.active(Special));
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// Esc from a car's view goes home; the turntable then shows the player's
// garage car, as at start, not the special car that was only looked at.
TEST(SpecialCars, EscFromAViewShowsThePlayersCarAtHome) {
    // Run for both states, because viewing an owned car also stores it as its brand's choice, and
    // that must not keep it on the turntable at home.
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        Harness h;
        UIEventSystem::Get();
        UINavigator::Get();
        SeededSave(h, 0);
        h.prefs().SetInt("CarIndex", 2);
        if (owned) h.prefs().SetInt(keys::PurchasedKey(1, 1), 1);
        OpenList(h);
        View(h, 1, 1);
        h.frame();
        // Without this the later check that no special model is on could pass simply because none
        // had ever been shown.
        ASSERT_TRUE(h.active(SpecialModels + ModelName(1, 1)));
        // One Esc may go back a single screen, so up to four are tried until the home shows. Each
        // is held for a frame and released for a frame, so that the next counts as a new press.
        for (int press = 0; press < 4 && !h.active(Home); ++press) {
            Input::SetKey(Key::Escape, true);
            h.frame();
            Input::SetKey(Key::Escape, false);
            h.frame();
        }
        ASSERT_TRUE(h.active(Home)) << "Esc never led home";
        for (const SpecialCarRow& car : kSpecialCarRows)
            EXPECT_FALSE(h.active(SpecialModels + ModelName(car.brand, car.variant)))
                << ModelName(car.brand, car.variant);
        // CarIndex counts from 0, so 2 means the third garage model, and the other seven must be
        // off.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(h.active(GarageModel(i)), i == 2) << kGarageNames[i];
    }
}

TEST(SpecialCars, BuyingTakesExactlyThePriceFromItsBalance) {
    struct Case {
        int brand, variant;
        int coins, cash;
        bool bought;
        int coinsAfter, cashAfter;
    };
    // The first two rows close in on a price of 70000 coins: the exact sum buys and leaves 0, one
    // coin less buys nothing. Car 3-1 is tested the same way around 90 cash.
    const Case cases[] = {
        {1, 1, 70000, 5, true, 0, 5},  {1, 1, 69999, 5, false, 69999, 5},
        {3, 1, 500, 90, true, 500, 0}, {3, 1, 500000, 89, false, 500000, 89},  // coins do not stand in for cash
        {6, 2, 0, 165, true, 0, 0},    {8, 5, 1050000, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ModelName(c.brand, c.variant) + " with " + std::to_string(c.coins) + " coins, " +
                     std::to_string(c.cash) + " cash");
        Harness h;
        SeededSave(h, c.coins);
        h.prefs().SetInt("Cash", c.cash);
        // Plants an older choice for the purchase to clear. Without it, the check that the other
        // brand keys are 0 would prove little.
        h.prefs().SetInt("RufSP", 2);  // chosen before
        OpenList(h);
        View(h, c.brand, c.variant);
        // Taken after View, since viewing can write a brand key by itself. The comparison then
        // covers the buy press alone.
        const auto before = h.prefs().All();
        Buy(h, c.brand, c.variant);
        EXPECT_EQ(h.prefs().GetInt("Coins"), c.coinsAfter);
        EXPECT_EQ(h.prefs().GetInt("Cash"), c.cashAfter);
        EXPECT_EQ(h.prefs().GetInt(CarCatalogue::PurchaseKey(c.brand, c.variant)), c.bought ? 1 : 0);
        if (c.bought) {
            EXPECT_TRUE(h.active(Missions));
            // Buying also chooses the car. Its brand key gets the variant and the others must be
            // 0, or an earlier brand would win in ChoosePlayerCar. After buying 6-2, mclarenSP is
            // 2 and the rest are 0.
            for (const Brand& b : CarCatalogue::Brands())
                EXPECT_EQ(h.prefs().GetInt(b.key), b.number == c.brand ? c.variant : 0) << b.key;
            const PlayerCarChoice choice = ChoosePlayerCar(h.prefs());
            EXPECT_EQ(choice.brand, c.brand);
            EXPECT_EQ(choice.variant, c.variant);
        } else {
            // Short of money: the coin packs, and nothing written.
            EXPECT_EQ(h.prefs().All(), before);
            // A shortage of cash leads to the coin packs too, as with car 3-1 and 89 cash.
            EXPECT_TRUE(h.active(Shop + "/GoldPanel"));
            EXPECT_FALSE(h.active(Special));
            EXPECT_FALSE(h.active(ViewPath(c.brand, c.variant)));
            EXPECT_FALSE(h.active(SpecialModels + ModelName(c.brand, c.variant)));
        }
    }
}

TEST(SpecialCars, AnOwnedCarIsChosenWithoutPaying) {
    Harness h;
    SeededSave(h, 5);
    // In the key, 602 stands for brand 6, variant 2.
    h.prefs().SetInt("CARSP602Purchased", 1);
    OpenList(h);
    View(h, 6, 2);
    EXPECT_TRUE(h.active(C + "/playspgarage"));
    EXPECT_FALSE(h.active(ViewPath(6, 2) + "/Card/BuyButton"));
    // Viewing an owned car is enough to store the choice; the play button then leads on to the
    // missions.
    EXPECT_EQ(h.prefs().GetInt("mclarenSP"), 2);
    ASSERT_TRUE(h.click(C + "/playspgarage"));
    EXPECT_TRUE(h.active(Missions));
    EXPECT_EQ(h.prefs().GetInt("Coins"), 5);
    // The buy button of an owned car chooses it as well.
    h.prefs().SetInt("CadilacSP", 4);
    // BuyOrSelectSpecialCar takes a row of the table, not a brand and variant, so the row is
    // searched for. The loop has no bound and relies on the table holding car 6-2.
    int row = 0;
    while (kSpecialCarRows[static_cast<size_t>(row)].brand != 6 ||
           kSpecialCarRows[static_cast<size_t>(row)].variant != 2)
        ++row;
    // Called directly, as the view of an owned car hides its buy button. The CadilacSP of 4 must
    // be cleared and the 5 coins left alone.
    h.get<MainMenu>("/MainMenu")->BuyOrSelectSpecialCar(row);
    EXPECT_EQ(h.prefs().GetInt("Coins"), 5);
    for (const Brand& b : CarCatalogue::Brands()) EXPECT_EQ(h.prefs().GetInt(b.key), b.number == 6 ? 2 : 0) << b.key;
}

TEST(SpecialCars, ViewingWritesOnlyItsOwnBrandKey) {
    Harness h;
    SeededSave(h, 0);
    h.prefs().SetInt("CARSP701Purchased", 1);
    h.prefs().SetInt("CARSP204Purchased", 1);
    // A choice with no purchase stored behind it. Viewing cars of brands 7 and 2 must leave it,
    // and viewing car 3-5 must clear it.
    h.prefs().SetInt("CorvetteSP", 2);
    OpenList(h);
    View(h, 7, 1);
    h.click(ViewPath(7, 1) + "/BackToList");
    View(h, 2, 4);
    EXPECT_EQ(h.prefs().GetInt("MercedesSP"), 1);
    EXPECT_EQ(h.prefs().GetInt("CamaroSP"), 4);
    EXPECT_EQ(h.prefs().GetInt("CorvetteSP"), 2);
    // The earliest brand in the catalogue's order decides the drive.
    const PlayerCarChoice choice = ChoosePlayerCar(h.prefs());
    // Keys of brands 2, 3 and 7 are all set by now, and brand 2 wins although brand 7 was viewed
    // first.
    EXPECT_EQ(choice.brand, 2);
    EXPECT_EQ(choice.variant, 4);

    // A car not owned clears its own brand, whatever variant was chosen.
    h.click(ViewPath(2, 4) + "/BackToList");
    View(h, 3, 5);
    EXPECT_EQ(h.prefs().GetInt("CorvetteSP"), 0);
    EXPECT_FALSE(h.active(C + "/playspgarage"));
    EXPECT_TRUE(h.active(ViewPath(3, 5) + "/Card/BuyButton"));
}

TEST(SpecialCars, APurchaseKeyThatIsNeitherZeroNorOneChangesNothing) {
    Harness h;
    SeededSave(h, 1000000);
    h.prefs().SetInt("CARSP403Purchased", 2);
    OpenList(h);
    View(h, 1, 1);  // leaves the buy and play buttons in a known state
    h.click(ViewPath(1, 1) + "/BackToList");
    View(h, 4, 3);
    EXPECT_FALSE(h.active(C + "/playspgarage"));
    EXPECT_FALSE(h.prefs().Get("maseratiSP"));
    // For such a purchase key the view does not decide the button's state, so the test switches it
    // on to be able to press it.
    h.find(ViewPath(4, 3) + "/Card/BuyButton")->SetActive(true);
    const auto before = h.prefs().All();
    Buy(h, 4, 3);
    EXPECT_EQ(h.prefs().All(), before);
    EXPECT_TRUE(h.active(ViewPath(4, 3)));
    // One line is expected over the view and the buy press together.
    EXPECT_EQ(Log::Count("MainMenu: CARSP403Purchased holds 2; buy and play buttons left as they are"), 1);
}

TEST(SpecialCars, ClassTabsShowOnePage) {
    Harness h;
    SeededSave(h, 0);
    OpenList(h);
    for (int j = 0; j < 8; ++j) EXPECT_EQ(h.active(Special + "/Pages/Class " + kClasses[j]), j == 0) << j;
    // Goes forward, to the last tab and back to the first, so a page that stays on after being
    // left is caught in either direction.
    for (int tab : {2, 7, 0}) {
        SCOPED_TRACE(std::string("tab ") + kClasses[tab]);
        EXPECT_TRUE(h.click(Special + "/Tabs/Class" + kClasses[tab]));
        for (int j = 0; j < 8; ++j) EXPECT_EQ(h.active(Special + "/Pages/Class " + kClasses[j]), j == tab) << j;
    }
    // Back to the garage from the list.
    h.click(Special + "/Tabs/ClassC");
    ASSERT_TRUE(h.click(Special + "/Garage"));
    EXPECT_TRUE(h.active(Garage));
    EXPECT_TRUE(h.active(GarageModel(0)));
    EXPECT_FALSE(h.active(Special));
}

}  // namespace
}  // namespace ct
