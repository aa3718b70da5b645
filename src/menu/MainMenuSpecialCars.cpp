/*
 * Shows the special cars and lets the player buy one or choose it for the drive. A row number
 * picks the car in kSpecialCarRows and its objects in kShowroom, so both tables must keep the same
 * order. Two kinds of preference carry the state: a purchased key, 0 or 1, and a brand key with
 * the chosen variant, 0 for none. ViewSpecialCar sets the buttons from the first;
 * BuyOrSelectSpecialCar can write both before it opens the mission panel.
 */
#include "menu/MainMenu.h"

#include "gameplay/sound/GameSounds.h"
#include "menu/MainMenuTables.h"
#include "menu/SpecialCarRow.h"
#include "platform/audio/ClipNames.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/CarCatalogue.h"
#include "progress/Currency.h"
#include "progress/Keys.h"

// The special cars' garage: the class pages, viewing a car, and buying or
// choosing it for the next drive.

namespace ct {

using namespace main_menu;

// The first two flags say which objects are touched, the third the state they get: (true, false,
// false) hides the models and leaves the details alone.
void MainMenu::ShowAllSpecialCars(bool models, bool details, bool shown) {
    for (const ShowroomFields& f : kShowroom) {
        if (models) SetActive(this->*f.model, shown);
        if (details) SetActive(this->*f.details, shown);
    }
}

void MainMenu::ChooseSpecialCar(int brand, int variant) {
    const char* own = keys::BrandKey(brand);
    // The keys are compared as pointers, not as text, so BrandKey must return the very constants
    // kBrandWriteOrder holds. Otherwise the chosen brand would be written as 0 too.
    for (const char* key : kBrandWriteOrder) Prefs().SetInt(key, key == own ? variant : 0);
}

void MainMenu::ShowClass(int index) {
    Click();
    for (auto& page : classes_Panels) SetActive(page, false);
    SetActive(At(classes_Panels, index, "classes_Panels"), true);
}

void MainMenu::ViewSpecialCar(int row) {
    const SpecialCarRow& car = kSpecialCarRows[static_cast<size_t>(row)];
    Click();
    const char* purchased = keys::PurchasedKey(car.brand, car.variant);
    const int state = Prefs().GetInt(purchased);
    const int k = CarCatalogue::ButtonIndex(car.brand, car.variant);
    if (state == 1) {
        SetActive(At(sppurchasebtn, k, "sppurchasebtn"), false);
        SetActive(playspgarage, true);
        // Writes this brand's key alone; clearing the other brands is left to ChooseSpecialCar.
        Prefs().SetInt(keys::BrandKey(car.brand), car.variant);
    } else if (state == 0) {
        SetActive(At(sppurchasebtn, k, "sppurchasebtn"), true);
        SetActive(playspgarage, false);
        Prefs().SetInt(keys::BrandKey(car.brand), 0);
    } else {
        log_.Warning(std::string("MainMenu: ") + purchased + " holds " + std::to_string(state) +
                     "; buy and play buttons left as they are");
    }
    SetActive(Special_Cars_Panel, false);
    SetActive(this->*kShowroom[static_cast<size_t>(row)].details, true);
    // Both lists are walked by one index, so Car_Props needs an entry for each of Total_Cars.
    for (int i = 0; i < static_cast<int>(Total_Cars.size()); ++i) {
        SetActive(Total_Cars[static_cast<size_t>(i)], false);
        SetActive(At(Car_Props, i, "Car_Props"), false);
    }
    SetActive(this->*kShowroom[static_cast<size_t>(row)].model, true);
}

void MainMenu::BuyOrSelectSpecialCar(int row) {
    const SpecialCarRow& car = kSpecialCarRows[static_cast<size_t>(row)];
    Click();
    const char* purchased = keys::PurchasedKey(car.brand, car.variant);
    const int state = Prefs().GetInt(purchased);
    if (state == 1) {
        ChooseSpecialCar(car.brand, car.variant);
        MissionPanel();
        return;
    }
    if (state != 0) return;
    const char* balance = car.balance == Balance::Coins ? keys::Coins : keys::Cash;
    // A balance equal to the price is enough, and leaves 0.
    if (Prefs().GetInt(balance) < car.price) {
        // Short of either balance, the coin packs are offered.
        SetActive(Purchase_Panel, true);
        SetActive(GoldPanel, true);
        back2();
        SetActive(Special_Cars_Panel, false);
        Click();
        return;
    }
    ChooseSpecialCar(car.brand, car.variant);
    Currency::Add(balance, -static_cast<int64_t>(car.price));
    GameSounds::PlayUi(clips::Purchase);
    Prefs().SetInt(purchased, 1);
    MissionPanel();
}

void MainMenu::SPCarSelect() { MissionPanel(); }

}  // namespace ct
