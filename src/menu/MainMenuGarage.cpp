/*
 * Moves CarIndex along the showroom cars and lets the player buy, select and paint the car it
 * points at, or pay for upgrade counters. The index lives in the store and not in a member, so a
 * handler that needs it reads it afresh, and the main menu's refresh sees the same value. Both
 * kinds of purchase compare Coins with the price, open Reward_Asking_Panel when there are too few,
 * and otherwise take the price off through Currency::Add.
 */
#include "menu/MainMenu.h"

#include "cars/Some_Car_Values.h"
#include "gameplay/sound/GameSounds.h"
#include "menu/MainMenuTables.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/CarCatalogue.h"
#include "progress/Currency.h"
#include "progress/Keys.h"

// The garage: choosing, buying and selecting a car, its colours and the
// menu's upgrade counters.

namespace ct {

using namespace main_menu;

namespace {

// The garage shows eight colour buttons and eight upgrade rows.
constexpr int kOptionSlots = 8;
constexpr int32_t kMenuUpgradePrice = 100;
constexpr int kMenuUpgradeStep = 10;
constexpr int kMenuUpgradeLast = 49;  // the highest counter a step may start from

}  // namespace

// Touches this one index only, so a caller changing cars must hide the old one before it moves on.
void MainMenu::ShowGarageCar(int index, bool shown) {
    SetActive(At(Total_Cars, index, "Total_Cars"), shown);
    SetActive(At(Car_Props, index, "Car_Props"), shown);
}

void MainMenu::checkstatus() {
    const int c = Prefs().GetInt(keys::CarIndex);
    if (c < 0 || c >= CarCatalogue::kGarageCars) {
        log_.Warning("CarIndex " + std::to_string(c) + " names no garage car; garage buttons left as they are");
        return;
    }
    const bool owned = CarCatalogue::GarageOwned(Prefs(), c);
    SetActive(Select, owned);
    SetActive(Buy, !owned);
    SetActive(Lock, !owned);
}

void MainMenu::NextSelectCar() {
    Click();
    const int c = Prefs().GetInt(keys::CarIndex);
    // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number. With ten cars, index 9 stops here.
    if (c >= static_cast<int>(Total_Cars.size()) - 1) return;
    ShowGarageCar(c, false);
    Prefs().SetInt(keys::CarIndex, c + 1);
    ShowGarageCar(c + 1, true);
    if (c + 1 >= 0 && c + 1 < static_cast<int>(Car_Price.size()))
        WriteNumber(Car_Price_Text, Car_Price[static_cast<size_t>(c + 1)]);
    checkstatus();
}

void MainMenu::PrevSelectCar() {
    Click();
    const int c = Prefs().GetInt(keys::CarIndex);
    if (c <= 0) return;
    ShowGarageCar(c, false);
    Prefs().SetInt(keys::CarIndex, c - 1);
    ShowGarageCar(c - 1, true);
    if (c - 1 < static_cast<int>(Car_Price.size())) WriteNumber(Car_Price_Text, Car_Price[static_cast<size_t>(c - 1)]);
    checkstatus();
}

void MainMenu::BuyCar() {
    Click();
    const int c = Prefs().GetInt(keys::CarIndex);
    if (c < 0 || c >= static_cast<int>(Car_Price.size())) {
        log_.Warning("MainMenu: Car_Price has no element " + std::to_string(c) + "; nothing bought");
        return;
    }
    const int32_t price = Car_Price[static_cast<size_t>(c)];
    if (price < 0) {
        log_.Warning("MainMenu: Car_Price " + std::to_string(c) + " is negative; nothing bought");
        return;
    }
    // Having exactly the price is enough: 500 coins buy a car costing 500.
    if (Prefs().GetInt(keys::Coins) < price) {
        SetActive(Reward_Asking_Panel, true);
        Click();
        return;
    }
    // The price is widened to 64 bits before it is negated, and the check above has already ruled
    // out negative prices.
    Currency::Add(keys::Coins, -static_cast<int64_t>(price));
    GameSounds::PlayUi(clips::Purchase);
    // Status keys are numbered one above the index, so car 1 is recorded under CarStatusKey(2).
    // Car 0 has no purchase recorded.
    if (c >= 1) {
        if (const char* status = keys::CarStatusKey(c + 1)) Prefs().SetFloat(status, 1.0f);
    }
    SetActive(Select, true);
    SetActive(Buy, false);
    SetActive(Lock, false);
}

void MainMenu::SelectCar() {
    Click();
    // The brand keys are zeroed before the mission screen opens, so no brand value written earlier
    // stays set beside the garage choice.
    for (const char* key : kBrandWriteOrder) Prefs().SetInt(key, 0);
    MissionPanel();
}

void MainMenu::Color_Panel_Button() { ShowOptionRows(true); }
void MainMenu::Upgrade_Panel_Button() { ShowOptionRows(false); }

void MainMenu::ShowOptionRows(bool colours) {
    Click();
    // Both sets are switched in the same pass with opposite states, so opening one closes the
    // other.
    for (int i = 0; i < kOptionSlots; ++i) {
        SetActive(At(Color_Option, i, "Color_Option"), colours);
        SetActive(At(Upgrade_Option, i, "Upgrade_Option"), !colours);
    }
    SetActive(colorbutton, false);
    SetActive(upgradebutton, false);
}

void MainMenu::PaintShownCar(int colour) {
    const ColourButton& button = kColourButtons[static_cast<size_t>(colour)];
    if (GameObject* car = At(Total_Cars, Prefs().GetInt(keys::CarIndex), "Total_Cars")) {
        if (auto* paint = car->GetComponent<Some_Car_Values>()) paint->Paint(button.paint);
        else log_.Warning("MainMenu: " + car->Path() + " has no Some_Car_Values to paint");
    }
    Click();
}

void MainMenu::AddMenuUpgrade(int upgrade) {
    const MenuUpgrade& u = kMenuUpgrades[static_cast<size_t>(upgrade)];
    Click();
    Log::Info(u.logLine);
    // The coins are checked first: short of them, the offer opens even at the top.
    if (Prefs().GetInt(keys::Coins) < kMenuUpgradePrice) {
        SetActive(Reward_Asking_Panel, true);
        return;
    }
    const int counter = Prefs().GetInt(u.key);
    // Starting from 0, five purchases reach 50: a counter of 40 passes and becomes 50, and 50 is
    // turned away before any coins are taken.
    if (counter > kMenuUpgradeLast) return;
    Prefs().SetInt(u.key, counter + kMenuUpgradeStep);
    Currency::Add(keys::Coins, -kMenuUpgradePrice);
}

}  // namespace ct
