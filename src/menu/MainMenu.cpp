/*
 * Binds the main menu's objects and button handlers to their scene names, sets up the home screen,
 * and then runs the per-frame refresh and the moves between screens. Describe comes first in the
 * flow: it registers plain members by hand and expands the table rows into one handler per row.
 * Start seeds the store before reading it and loads the sliders, because Update writes the slider
 * values back from then on. The handlers mostly switch objects on and off, and they share the
 * store's CarIndex, which says which garage car stands in the showroom.
 */
#include "menu/MainMenu.h"

#include <utility>

#include "menu/MainMenuTables.h"
#include "menu/ShopPack.h"
#include "menu/SpecialCarRow.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/dailyreward/DailyRewardWidget.h"
#include "platform/packages/dailyreward/DailyRewardWidgetUI.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/CarCatalogue.h"
#include "progress/FirstRunSeeding.h"
#include "progress/Keys.h"

namespace ct {

using namespace main_menu;

namespace {

constexpr char kExitLogLine[] = "Ad Here";
constexpr char kCountOf50[] = "{0} / 50";

// The story step after which the stunt courses open.
constexpr int kStuntUnlockAfter = 6;

// Option flags nothing reads back; the menu clears them on every entry.
constexpr std::array<const char*, 5> kMenuOptionFlags = {keys::RimsBools, keys::BrakesBools, keys::Suspensions,
                                                         keys::Engine, keys::Fans};

// The position matters as well as the name: entry K is registered to call ShowClass(K), and
// SpecialCars_Panel pairs entry j with classes_Panels[j]. A reordering here has to match the order
// of the scene's class pages.
constexpr std::array<const char*, 8> kClassTabs = {"ClassA", "ClassB", "ClassC", "ClassD",
                                                   "ClassE", "ClassF", "ClassG", "ClassH"};

// Listed in the order the prizes are claimed, since RefreshTicks compares an entry's position with
// the number of prizes claimed.
constexpr std::array<Field, 6> kTicks = {&MainMenu::tickone,  &MainMenu::ticktwo,  &MainMenu::tickthree,
                                         &MainMenu::tickfour, &MainMenu::tickfive, &MainMenu::ticksix};

}  // namespace

// ---- Scene data -------------------------------------------------------------

template <int... K>
void MainMenu::DescribeSpecialCars(Schema<MainMenu>& s, std::integer_sequence<int, K...>) {
    (s.method(kSpecialCarRows[K].viewHandler, &MainMenu::ViewNamed<K>), ...);
    (s.method(kSpecialCarRows[K].buyHandler, &MainMenu::BuyNamed<K>), ...);
}
// The scene names a handler but gives no row number, so the row is carried by the template
// argument. The fold expands to one s.method call per index: row 2 registers PackNamed<2>, which
// calls GrantPack(2). The other table-driven Describe functions work the same way.
template <int... K>
void MainMenu::DescribePacks(Schema<MainMenu>& s, std::integer_sequence<int, K...>) {
    (s.method(kShopPacks[K].handler, &MainMenu::PackNamed<K>), ...);
}
template <int... K>
void MainMenu::DescribeOpeners(Schema<MainMenu>& s, std::integer_sequence<int, K...>) {
    (s.method(kShopOpeners[K].handler, &MainMenu::OpenerNamed<K>), ...);
}
template <int... K>
void MainMenu::DescribeUpgrades(Schema<MainMenu>& s, std::integer_sequence<int, K...>) {
    (s.method(kMenuUpgrades[K].handler, &MainMenu::UpgradeNamed<K>), ...);
}
template <int... K>
void MainMenu::DescribeColours(Schema<MainMenu>& s, std::integer_sequence<int, K...>) {
    (s.method(kColourButtons[K].handler, &MainMenu::ColourNamed<K>), ...);
}
template <int... K>
void MainMenu::DescribeClasses(Schema<MainMenu>& s, std::integer_sequence<int, K...>) {
    (s.method(kClassTabs[K], &MainMenu::ClassNamed<K>), ...);
}

// The strings are the names the scene data binds by and are independent of the C++ identifiers. A
// member may be renamed freely, but changing its string cuts the link to the scene.
void MainMenu::Describe(Schema<MainMenu>& s) {
    s.field("Main_Menu", &MainMenu::Main_Menu)
        .field("Customization_Menu", &MainMenu::Customization_Menu)
        .field("Mission_Menu", &MainMenu::Mission_Menu)
        .field("Game_Exit", &MainMenu::Game_Exit)
        .field("Reward_Asking_Panel", &MainMenu::Reward_Asking_Panel)
        .field("DailyReward_Panel", &MainMenu::DailyReward_Panel)
        .field("Settings_Panel", &MainMenu::Settings_Panel)
        .field("Lock", &MainMenu::Lock)
        .field("Buy", &MainMenu::Buy)
        .field("Select", &MainMenu::Select)
        .field("Purchase_Panel", &MainMenu::Purchase_Panel)
        .field("Cash_Panel", &MainMenu::Cash_Panel)
        .field("GoldPanel", &MainMenu::GoldPanel)
        .field("FreeCashPanel", &MainMenu::FreeCashPanel)
        .field("FuelPanel", &MainMenu::FuelPanel)
        .field("SpecialOfferPanel", &MainMenu::SpecialOfferPanel)
        .field("ExitButton", &MainMenu::ExitButton)
        .field("Back_Button", &MainMenu::Back_Button)
        .field("Special_Cars_Panel", &MainMenu::Special_Cars_Panel)
        .field("StuntmodeButton", &MainMenu::StuntmodeButton)
        .field("StuntmodeText", &MainMenu::StuntmodeText)
        .field("Coins_DisplayText", &MainMenu::Coins_DisplayText)
        .field("Cash_DisplayText", &MainMenu::Cash_DisplayText)
        .field("TotalCoinsText", &MainMenu::TotalCoinsText)
        .field("Rims_Count", &MainMenu::Rims_Count)
        .field("Brakes_Count", &MainMenu::Brakes_Count)
        .field("Suspention_Count", &MainMenu::Suspention_Count)
        .field("Engine_count", &MainMenu::Engine_count)
        .field("Fans_count", &MainMenu::Fans_count)
        .field("Car_Price_Text", &MainMenu::Car_Price_Text)
        .field("Cans_Text", &MainMenu::Cans_Text)
        .field("Levels_Text", &MainMenu::Levels_Text);
    // kSpecialCarRows and kShowroom run in parallel, so row N of one must describe the same car as
    // row N of the other.
    for (size_t row = 0; row < kSpecialCarRows.size(); ++row) {
        const SpecialCarRow& car = kSpecialCarRows[row];
        // Brands are numbered from 1 and the catalogue's list from 0, hence the subtraction. A
        // brand whose menuName is "Ruf" with variant 3 gives the field names "Ruf3" and
        // "Ruf3props".
        const std::string stem = CarCatalogue::Brands()[static_cast<size_t>(car.brand - 1)].menuName +
                                 std::to_string(car.variant);
        s.field(stem, kShowroom[row].model).field(stem + "props", kShowroom[row].details);
    }
    s.field("playspgarage", &MainMenu::playspgarage)
        .field("classes_Panels", &MainMenu::classes_Panels)
        .field("sppurchasebtn", &MainMenu::sppurchasebtn)
        .field("Total_Cars", &MainMenu::Total_Cars)
        .field("Car_Props", &MainMenu::Car_Props)
        .field("Color_Option", &MainMenu::Color_Option)
        .field("Upgrade_Option", &MainMenu::Upgrade_Option)
        .field("Car_Price", &MainMenu::Car_Price)
        .field("tickone", &MainMenu::tickone)
        .field("ticktwo", &MainMenu::ticktwo)
        .field("tickthree", &MainMenu::tickthree)
        .field("tickfour", &MainMenu::tickfour)
        .field("tickfive", &MainMenu::tickfive)
        .field("ticksix", &MainMenu::ticksix)
        .field("LoadingScreen", &MainMenu::LoadingScreen)
        .field("colorbutton", &MainMenu::colorbutton)
        .field("upgradebutton", &MainMenu::upgradebutton)
        .field("VolumeSlider", &MainMenu::VolumeSlider)
        .field("SfxSlider", &MainMenu::SfxSlider)
        .field("Rim_Slider", &MainMenu::Rim_Slider)
        .field("Music", &MainMenu::Music)
        .field("SFX", &MainMenu::SFX);

    s.method("BackButton", &MainMenu::BackButton)
        .method("SettingsPanel", &MainMenu::SettingsPanel)
        .method("ExitPanel", &MainMenu::ExitPanel)
        .method("GameLeave", &MainMenu::GameLeave)
        .method("MissionPanel", &MainMenu::MissionPanel)
        .method("CustomizationPanel", &MainMenu::CustomizationPanel)
        .method("back2", &MainMenu::back2)
        .method("backthree", &MainMenu::backthree)
        .method("SpecialCars_Panel", &MainMenu::SpecialCars_Panel)
        .method("SteeringControl", &MainMenu::SteeringControl)
        .method("Gyro", &MainMenu::Gyro)
        .method("TouchButtons", &MainMenu::TouchButtons)
        .method("Tilt", &MainMenu::Tilt)
        .method("NextSelectCar", &MainMenu::NextSelectCar)
        .method("PrevSelectCar", &MainMenu::PrevSelectCar)
        .method("SelectCar", &MainMenu::SelectCar)
        .method("BuyCar", &MainMenu::BuyCar)
        .method("Color_Panel_Button", &MainMenu::Color_Panel_Button)
        .method("Upgrade_Panel_Button", &MainMenu::Upgrade_Panel_Button)
        .method("RewardButton", &MainMenu::RewardButton)
        .method("Reward_Yes_Button", &MainMenu::Reward_Yes_Button)
        .method("Reward_No_Button", &MainMenu::Reward_No_Button)
        .method("DailyRewardButton", &MainMenu::DailyRewardButton)
        .method("OnClaimPrizeDailyRewards", &MainMenu::OnClaimPrizeDailyRewards)
        .method("SPCarSelect", &MainMenu::SPCarSelect)
        .method("MissionToSelect", &MainMenu::MissionToSelect)
        .method("LevelButton", &MainMenu::LevelButton);
    // This count comes from the catalogue and not from the table, so kSpecialCarRows needs at
    // least kSpecialCars rows. The calls below take the size of their own table, so a row added
    // there is registered with no change here.
    DescribeSpecialCars(s, std::make_integer_sequence<int, CarCatalogue::kSpecialCars>{});
    DescribePacks(s, std::make_integer_sequence<int, static_cast<int>(kShopPacks.size())>{});
    DescribeOpeners(s, std::make_integer_sequence<int, static_cast<int>(kShopOpeners.size())>{});
    DescribeUpgrades(s, std::make_integer_sequence<int, static_cast<int>(kMenuUpgrades.size())>{});
    DescribeColours(s, std::make_integer_sequence<int, static_cast<int>(kColourButtons.size())>{});
    DescribeClasses(s, std::make_integer_sequence<int, static_cast<int>(kClassTabs.size())>{});
}

// ---- Helpers ----------------------------------------------------------------

GameObject* MainMenu::At(const std::vector<Ref<GameObject>>& list, int index, const char* field) {
    // The size is cast to int so that both comparisons are signed. With five elements, 0 to 4
    // pass, while -1 and 5 are refused.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        log_.Warning(std::string("MainMenu: ") + field + " has no element " + std::to_string(index) + " (" +
                     std::to_string(list.size()) + " set); left as it is");
        return nullptr;
    }
    // The result can still be null when the element exists but refers to no object, and that case
    // writes no log line.
    return list[static_cast<size_t>(index)].get();
}

void MainMenu::Click() {
    // Play starts the click from the beginning, also over one still sounding.
    if (SFX) SFX->Play();
}

// Both lookups are made afresh at each call and give null when this object carries no such
// component, so the callers below test the result.
DailyRewardWidget* MainMenu::Widget() const { return gameObject().GetComponent<DailyRewardWidget>(); }
DailyRewardWidgetUI* MainMenu::WidgetUI() const { return gameObject().GetComponent<DailyRewardWidgetUI>(); }

// ---- Start, frame, disable ----------------------------------------------------

void MainMenu::OnEnable() {
    DailyRewardWidget* widget = Widget();
    if (!widget) return;
    // A handler id of 0 means none is registered. An earlier one is taken off before the new one
    // goes on, because two registrations would pay the same claim twice.
    if (claimHandler_) widget->RemoveClaimHandler(claimHandler_);
    // A claimed prize is paid into the coins as it is claimed.
    claimHandler_ = widget->AddClaimHandler([self = Ref<MainMenu>(this)](int day) {
        // The callback holds a Ref instead of a bare this and tests it when the claim arrives, so
        // an empty reference is never called through.
        if (self) self->OnClaimPrizeDailyRewards(day);
    });
}

void MainMenu::OnDisable() {
    if (DailyRewardWidget* widget = Widget(); widget && claimHandler_) widget->RemoveClaimHandler(claimHandler_);
    // Cleared even when the widget is gone, so that the next OnEnable does not try to remove an id
    // that no longer applies.
    claimHandler_ = 0;
}

void MainMenu::Start() {
    // The ownership check reads the save as it is, before a fresh one is seeded.
    checkstatus();
    SetActive(playspgarage, false);
    // The daily reward components start switched off, along with their panel further down.
    if (auto* widget = Widget()) widget->SetEnabled(false);
    if (auto* ui = WidgetUI()) ui->SetEnabled(false);
    // Runs before GameMission and CarIndex are read below, so that whatever it writes to a fresh
    // save is already in place for them.
    FirstRunSeeding::Run(Prefs());
    // The sliders must take the saved volumes here. Update copies slider to setting every frame,
    // so a slider left at its scene value would overwrite the saved volume on the first frame.
    if (VolumeSlider) VolumeSlider->value = DisplaySettings::musicVolume();
    if (SfxSlider) SfxSlider->value = DisplaySettings::effectsVolume();

    // The test is strict: a GameMission of 6 leaves the button and its text as the scene has them,
    // and 7 makes the button usable and hides the text.
    if (Prefs().GetInt(keys::GameMission) > kStuntUnlockAfter) {
        if (auto* button = StuntmodeButton ? StuntmodeButton->GetComponent<Button>() : nullptr)
            button->interactable = true;
        SetActive(StuntmodeText, false);
    }
    OneTimeOnly = true;

    SetActive(Main_Menu, true);
    // Field is a pointer to member, so one loop can serve the whole list. A new panel that must be
    // closed when the menu opens has to be added here.
    for (Field f : {&MainMenu::Customization_Menu,  &MainMenu::Mission_Menu,   &MainMenu::Game_Exit,
                    &MainMenu::Reward_Asking_Panel, &MainMenu::Settings_Panel, &MainMenu::DailyReward_Panel,
                    &MainMenu::Purchase_Panel,      &MainMenu::Cash_Panel,     &MainMenu::GoldPanel,
                    &MainMenu::FreeCashPanel,       &MainMenu::FuelPanel,      &MainMenu::SpecialOfferPanel,
                    &MainMenu::LoadingScreen,       &MainMenu::Back_Button,    &MainMenu::Special_Cars_Panel,
                    &MainMenu::Cadilac1props,       &MainMenu::Cadilac2props,  &MainMenu::Cadilac3props,
                    &MainMenu::Cadilac4props,       &MainMenu::Cadilac5props})
        SetActive(this->*f, false);

    SetActive(colorbutton, true);
    SetActive(upgradebutton, true);
    // Color_Option sets the number of turns; Upgrade_Option goes through At because it may be the
    // shorter of the two.
    for (int i = 0; i < static_cast<int>(Color_Option.size()); ++i) {
        SetActive(Color_Option[static_cast<size_t>(i)], false);
        SetActive(At(Upgrade_Option, i, "Upgrade_Option"), false);
    }

    for (const char* flag : kMenuOptionFlags) Prefs().SetFloat(flag, 0.0f);

    // All models and stat panels go off before the one at CarIndex comes on, so a single car is
    // left standing whichever ones the scene had active.
    for (int i = 0; i < static_cast<int>(Total_Cars.size()); ++i) {
        SetActive(Total_Cars[static_cast<size_t>(i)], false);
        SetActive(At(Car_Props, i, "Car_Props"), false);
    }
    const int c = Prefs().GetInt(keys::CarIndex);
    ShowGarageCar(c, true);
    if (c >= 0 && c < static_cast<int>(Car_Price.size())) {
        // A price of 0 marks a car that needs no purchase: 0 shows Select, while 500 shows Buy.
        // This is only the opening state, as checkstatus sets the same buttons by ownership in
        // every Update.
        const bool priced = Car_Price[static_cast<size_t>(c)] != 0;
        SetActive(Buy, priced);
        SetActive(Select, !priced);
    } else {
        log_.Warning("MainMenu: Car_Price has no element " + std::to_string(c) + "; Buy and Select left as they are");
    }
}

void MainMenu::Update() {
    checkstatus();
    RefreshDisplays();
    RefreshTicks();
    // The sliders hold the volumes the window keeps in its settings file.
    if (SfxSlider) DisplaySettings::SetEffectsVolume(SfxSlider->value);
    // Settings are written first and read back below, so the audio sources get this frame's slider
    // value. Reading them from DisplaySettings also keeps the sources right in a scene that has no
    // sliders.
    if (VolumeSlider) DisplaySettings::SetMusicVolume(VolumeSlider->value);
    if (SFX) SFX->volume = DisplaySettings::effectsVolume();
    if (Music) Music->volume = DisplaySettings::musicVolume();
}

void MainMenu::RefreshDisplays() {
    const int coins = Prefs().GetInt(keys::Coins);
    WriteNumber(Coins_DisplayText, coins);
    WriteNumber(TotalCoinsText, coins);
    WriteNumber(Cash_DisplayText, Prefs().GetInt(keys::Cash));
    const int c = Prefs().GetInt(keys::CarIndex);
    // The index is checked because it comes from the store while the prices come from the scene,
    // and nothing ties their ranges together.
    if (c >= 0 && c < static_cast<int>(Car_Price.size()))
        WriteNumber(Car_Price_Text, Car_Price[static_cast<size_t>(c)]);
    else log_.Warning("MainMenu: Car_Price has no element " + std::to_string(c) + "; price text left as it is");
    WriteNumber(Cans_Text, Prefs().GetInt(keys::TotalCans));
    WriteNumber(Levels_Text, Prefs().GetInt(keys::TotalLevels));

    // Each row joins a store key to a pointer to the member that shows it, and a text the scene
    // leaves unset is passed over. A counter of 30 reads "30 / 50".
    for (const MenuUpgrade& u : kMenuUpgrades)
        if (Text* t = (this->*u.count).get()) t->Set(Phrase(kCountOf50).Num(Prefs().GetInt(u.key)));

    // The bar moves in fifths; a counter between steps leaves it where it is.
    const int wheels = Prefs().GetInt(keys::WheelsValue);
    // The divisor is a float because whole-number division would give 0 for everything below 50. A
    // counter of 10 gives 0.2, 30 gives 0.6 and 50 gives 1.0; a counter of 0 does not move the bar
    // either.
    if (Rim_Slider && wheels >= 10 && wheels <= 50 && wheels % 10 == 0) Rim_Slider->value = wheels / 50.0f;
}

// Lights as many ticks as prizes have been claimed: with 3 claimed, positions 0, 1 and 2 are on
// and the other three off, and with 0 claimed all six are off.
void MainMenu::RefreshTicks() {
    const int p = Prefs().GetInt(keys::PrizeClaimed);
    if (p < 0 || p > static_cast<int>(kTicks.size())) return;  // day 7, or not a day: ticks stay
    for (size_t k = 0; k < kTicks.size(); ++k) SetActive(this->*kTicks[k], static_cast<int>(k) < p);
}

// ---- Navigation -----------------------------------------------------------------

void MainMenu::BackButton() {
    // Back can be pressed from many screens, so nothing here depends on which one was open: the
    // home objects go on and the other screens, option rows and shop panels go off.
    Click();
    for (Field f : {&MainMenu::Main_Menu, &MainMenu::ExitButton, &MainMenu::colorbutton, &MainMenu::upgradebutton})
        SetActive(this->*f, true);
    for (Field f : {&MainMenu::Settings_Panel, &MainMenu::Game_Exit, &MainMenu::Customization_Menu,
                    &MainMenu::Mission_Menu, &MainMenu::Reward_Asking_Panel, &MainMenu::Back_Button})
        SetActive(this->*f, false);
    HideShopSubPanels();
    SetActive(DailyReward_Panel, false);
    // The three arguments are models, details and the state to give them. This call is for the
    // detail objects; the one further down is for the models.
    ShowAllSpecialCars(false, true, false);
    for (auto& option : Color_Option) SetActive(option, false);
    for (auto& option : Upgrade_Option) SetActive(option, false);
    SetActive(Purchase_Panel, false);
    SetActive(Special_Cars_Panel, false);
    // Home shows the garage car, as at start, and never a special car that
    // was only being looked at (Esc from its view comes straight here).
    ShowAllSpecialCars(true, false, false);
    // NextSelectCar and PrevSelectCar store CarIndex as the player browses, so the car shown is
    // the last one looked at in the garage, whether or not it is owned.
    ShowGarageCar(Prefs().GetInt(keys::CarIndex), true);
}

void MainMenu::SettingsPanel() {
    Click();
    SetActive(Settings_Panel, true);
    SetActive(ExitButton, true);
    for (Field f : {&MainMenu::Game_Exit, &MainMenu::Main_Menu, &MainMenu::Customization_Menu, &MainMenu::Mission_Menu,
                    &MainMenu::Reward_Asking_Panel, &MainMenu::Back_Button})
        SetActive(this->*f, false);
    HideShopSubPanels();
}

// Unlike SettingsPanel and MissionPanel, this leaves ExitButton, Back_Button and the shop's
// sub-panels as they were.
void MainMenu::ExitPanel() {
    Click();
    SetActive(Game_Exit, true);
    for (Field f : {&MainMenu::Settings_Panel, &MainMenu::Main_Menu, &MainMenu::Customization_Menu,
                    &MainMenu::Mission_Menu, &MainMenu::Reward_Asking_Panel})
        SetActive(this->*f, false);
}

void MainMenu::GameLeave() {
    // The log line and the click both come before the request to quit.
    Log::Info(kExitLogLine);
    Click();
    Engine::Get().Quit();
}

// Also the last step of SelectCar, so it has to close the garage's Customization_Menu and
// Back_Button itself. On that path Click runs twice, and the second call restarts the sound.
void MainMenu::MissionPanel() {
    Click();
    SetActive(Mission_Menu, true);
    SetActive(ExitButton, true);
    for (Field f : {&MainMenu::Settings_Panel, &MainMenu::Game_Exit, &MainMenu::Main_Menu,
                    &MainMenu::Customization_Menu, &MainMenu::Reward_Asking_Panel, &MainMenu::Back_Button})
        SetActive(this->*f, false);
    HideShopSubPanels();
    ShowAllSpecialCars(false, true, false);
}

void MainMenu::CustomizationPanel() {
    Click();
    SetActive(Settings_Panel, false);
    // Called for its clearing of the special cars, but it also opens Special_Cars_Panel. It must
    // therefore stay above the line that hides that panel, or the special cars page would remain
    // open over the garage.
    back2();
    for (Field f :
         {&MainMenu::Game_Exit, &MainMenu::Main_Menu, &MainMenu::Mission_Menu, &MainMenu::Reward_Asking_Panel})
        SetActive(this->*f, false);
    HideShopSubPanels();
    SetActive(Special_Cars_Panel, false);
    SetActive(ExitButton, false);
    SetActive(Customization_Menu, true);
    SetActive(Back_Button, true);
    // The index is read again here, so the garage opens on the stored car whichever screen led to
    // it.
    ShowGarageCar(Prefs().GetInt(keys::CarIndex), true);
}

// Clears the special cars' models and details and opens their panel, leaving the class page as it
// was. SpecialCars_Panel, by contrast, goes back to the first class.
void MainMenu::back2() {
    Click();
    SetActive(Special_Cars_Panel, true);
    ShowAllSpecialCars(true, true, false);
}

// Has no click of its own because CustomizationPanel plays it.
void MainMenu::backthree() {
    SetActive(Special_Cars_Panel, false);
    CustomizationPanel();
}

void MainMenu::SpecialCars_Panel() {
    Click();
    SetActive(Special_Cars_Panel, true);
    SetActive(Back_Button, true);
    SetActive(ExitButton, false);
    SetActive(Customization_Menu, false);
    // Exactly one class page is left on, the first. The loop runs over the tabs and not over the
    // panels, so a scene with fewer panels than tabs is reported by At.
    for (int j = 0; j < static_cast<int>(kClassTabs.size()); ++j)
        SetActive(At(classes_Panels, j, "classes_Panels"), j == 0);
}

// ---- Settings -------------------------------------------------------------------

void MainMenu::SetSteering(int mode) {
    // The four steering buttons all come through here and differ only in the mode they pass.
    VehicleSettings::SetSteeringMode(mode);
    Click();
}
void MainMenu::TouchButtons() { SetSteering(VehicleSettings::TouchButtons); }
// Gyro and Tilt are two scene names for the same steering mode, and both stay registered in
// Describe.
void MainMenu::Gyro() { SetSteering(VehicleSettings::Tilt); }
void MainMenu::Tilt() { SetSteering(VehicleSettings::Tilt); }
void MainMenu::SteeringControl() { SetSteering(VehicleSettings::SteeringWheel); }

}  // namespace ct
