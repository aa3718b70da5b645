#include "menu/MainMenu.h"

#include <utility>

#include "cars/Some_Car_Values.h"
#include "menu/ShopPack.h"
#include "menu/SpecialCarRow.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/packages/DailyRewardWidget.h"
#include "platform/packages/DailyRewardWidgetUI.h"
#include "platform/packages/VehicleSettings.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/CarCatalogue.h"
#include "progress/Currency.h"
#include "progress/FirstRunSeeding.h"
#include "progress/Keys.h"
#include "services/GoogleMobileAdsManager.h"

namespace ct {

namespace {

using Field = Ref<GameObject> MainMenu::*;

constexpr char kCityScene[] = "3- DirorEzed";
constexpr char kStuntScene[] = "StuntMode";
constexpr char kStory[] = "Story";
constexpr char kStuntChoice[] = "StuntMode";
constexpr char kZombieScene[] = "ZombieMode";
constexpr char kZombieChoice[] = "Zombies";
constexpr char kExitLogLine[] = "Ad Here";
constexpr char kNoRewardLogLine[] = "Rewarded Video +100 Coins";
constexpr char kCountSuffix[] = " / 50";

// The story step after which the stunt courses open.
constexpr int kStuntUnlockAfter = 6;
// The garage shows eight colour buttons and eight upgrade rows.
constexpr int kOptionSlots = 8;
constexpr int32_t kMenuUpgradePrice = 100;
constexpr int kMenuUpgradeStep = 10;
constexpr int kMenuUpgradeLast = 49;  // the highest counter a step may start from

// Option flags nothing reads back; the menu clears them on every entry.
constexpr std::array<const char*, 5> kMenuOptionFlags = {keys::RimsBools, keys::BrakesBools, keys::Suspensions,
                                                         keys::Engine, keys::Fans};

// The order the menu writes the brand keys in when it chooses a car.
constexpr std::array<const char*, keys::kBrands> kBrandWriteOrder = {
    keys::CadilacSP, keys::CamaroSP, keys::CorvetteSP, keys::maseratiSP,
    keys::InfinitiSP, keys::MercedesSP, keys::mclarenSP, keys::RufSP};

// Showroom model and detail object of each row of kSpecialCarRows.
struct ShowroomFields {
    Field model;
    Field details;
};
constexpr std::array<ShowroomFields, CarCatalogue::kSpecialCars> kShowroom = {{
    {&MainMenu::Cadilac1, &MainMenu::Cadilac1props},   {&MainMenu::Cadilac2, &MainMenu::Cadilac2props},
    {&MainMenu::Cadilac3, &MainMenu::Cadilac3props},   {&MainMenu::Cadilac4, &MainMenu::Cadilac4props},
    {&MainMenu::Cadilac5, &MainMenu::Cadilac5props},   {&MainMenu::Camaro1, &MainMenu::Camaro1props},
    {&MainMenu::Camaro2, &MainMenu::Camaro2props},     {&MainMenu::Camaro3, &MainMenu::Camaro3props},
    {&MainMenu::Camaro4, &MainMenu::Camaro4props},     {&MainMenu::Camaro5, &MainMenu::Camaro5props},
    {&MainMenu::Corvette1, &MainMenu::Corvette1props}, {&MainMenu::Corvette2, &MainMenu::Corvette2props},
    {&MainMenu::Corvette3, &MainMenu::Corvette3props}, {&MainMenu::Corvette4, &MainMenu::Corvette4props},
    {&MainMenu::Corvette5, &MainMenu::Corvette5props}, {&MainMenu::maserati1, &MainMenu::maserati1props},
    {&MainMenu::maserati2, &MainMenu::maserati2props}, {&MainMenu::maserati3, &MainMenu::maserati3props},
    {&MainMenu::maserati4, &MainMenu::maserati4props}, {&MainMenu::maserati5, &MainMenu::maserati5props},
    {&MainMenu::Infiniti1, &MainMenu::Infiniti1props}, {&MainMenu::Infiniti2, &MainMenu::Infiniti2props},
    {&MainMenu::Infiniti3, &MainMenu::Infiniti3props}, {&MainMenu::Infiniti4, &MainMenu::Infiniti4props},
    {&MainMenu::Infiniti5, &MainMenu::Infiniti5props}, {&MainMenu::mclaren1, &MainMenu::mclaren1props},
    {&MainMenu::mclaren2, &MainMenu::mclaren2props},   {&MainMenu::mclaren3, &MainMenu::mclaren3props},
    {&MainMenu::mclaren4, &MainMenu::mclaren4props},   {&MainMenu::mclaren5, &MainMenu::mclaren5props},
    {&MainMenu::Mercedes1, &MainMenu::Mercedes1props}, {&MainMenu::Mercedes2, &MainMenu::Mercedes2props},
    {&MainMenu::Mercedes3, &MainMenu::Mercedes3props}, {&MainMenu::Mercedes4, &MainMenu::Mercedes4props},
    {&MainMenu::Mercedes5, &MainMenu::Mercedes5props}, {&MainMenu::Ruf1, &MainMenu::Ruf1props},
    {&MainMenu::Ruf2, &MainMenu::Ruf2props},           {&MainMenu::Ruf3, &MainMenu::Ruf3props},
    {&MainMenu::Ruf4, &MainMenu::Ruf4props},           {&MainMenu::Ruf5, &MainMenu::Ruf5props},
}};

constexpr std::array<Field, 5> kShopSubPanels = {&MainMenu::Cash_Panel, &MainMenu::GoldPanel,
                                                 &MainMenu::FreeCashPanel, &MainMenu::FuelPanel,
                                                 &MainMenu::SpecialOfferPanel};

struct ShopOpener {
    const char* handler;
    Field subPanel;
    bool hidesSpecialCars;
    bool hidesOptionButtons;
};
constexpr std::array<ShopOpener, 8> kShopOpeners = {{
    {"CashPurchase_Panel", &MainMenu::Cash_Panel, false, false},
    {"GoldCoinsPanel", &MainMenu::GoldPanel, false, false},
    {"FreeCash_Panel", &MainMenu::FreeCashPanel, false, false},
    {"FuelPurchase_Panel", &MainMenu::FuelPanel, false, false},
    {"OfferPurchase_Panel", &MainMenu::SpecialOfferPanel, false, false},
    {"ScreenSpecialOffers", &MainMenu::SpecialOfferPanel, false, false},
    {"CashButton", &MainMenu::Cash_Panel, true, false},
    {"CoinButton", &MainMenu::GoldPanel, true, true},
}};

struct MenuUpgrade {
    const char* handler;
    const char* key;
    const char* logLine;
    Ref<Text> MainMenu::*count;
};
constexpr std::array<MenuUpgrade, 5> kMenuUpgrades = {{
    {"AddWheelsValue", keys::WheelsValue, "Add Rim Value", &MainMenu::Rims_Count},
    {"AddBrakesValue", keys::BrakesValue, "Add Brakes Value", &MainMenu::Brakes_Count},
    {"AddSuspensionsValue", keys::SuspensionsValue, "Add Suspensions Value", &MainMenu::Suspention_Count},
    {"AddEngineValue", keys::EngineValue, "Add Engine Value", &MainMenu::Engine_count},
    {"AddFansValue", keys::FansValue, "Add Fans Value", &MainMenu::Fans_count},
}};

struct ColourButton {
    const char* handler;
    int paint;  // paint index of the showroom operation it calls
};
constexpr std::array<ColourButton, 7> kColourButtons = {{
    {"ColorRed", 1},
    {"ColorYellow", 3},
    {"ColorGreen", 2},
    {"ColorOrange", 4},
    {"ColorBlue", 5},
    {"ColorLightBlue", 6},
    {"ColorBlack", 7},
}};

constexpr std::array<const char*, 8> kClassTabs = {"ClassA", "ClassB", "ClassC", "ClassD",
                                                   "ClassE", "ClassF", "ClassG", "ClassH"};

constexpr std::array<Field, 6> kTicks = {&MainMenu::tickone,   &MainMenu::ticktwo,  &MainMenu::tickthree,
                                         &MainMenu::tickfour, &MainMenu::tickfive, &MainMenu::ticksix};

void Show(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
void Show(const Ref<GameObject>& go, bool shown) { Show(go.get(), shown); }

void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

// ---- Scene data -------------------------------------------------------------

template <int... K>
void MainMenu::DescribeSpecialCars(Schema<MainMenu>& s, std::integer_sequence<int, K...>) {
    (s.method(kSpecialCarRows[K].viewHandler, &MainMenu::ViewNamed<K>), ...);
    (s.method(kSpecialCarRows[K].buyHandler, &MainMenu::BuyNamed<K>), ...);
}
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
    for (size_t row = 0; row < kSpecialCarRows.size(); ++row) {
        const SpecialCarRow& car = kSpecialCarRows[row];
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
    DescribeSpecialCars(s, std::make_integer_sequence<int, CarCatalogue::kSpecialCars>{});
    DescribePacks(s, std::make_integer_sequence<int, static_cast<int>(kShopPacks.size())>{});
    DescribeOpeners(s, std::make_integer_sequence<int, static_cast<int>(kShopOpeners.size())>{});
    DescribeUpgrades(s, std::make_integer_sequence<int, static_cast<int>(kMenuUpgrades.size())>{});
    DescribeColours(s, std::make_integer_sequence<int, static_cast<int>(kColourButtons.size())>{});
    DescribeClasses(s, std::make_integer_sequence<int, static_cast<int>(kClassTabs.size())>{});
}

// ---- Helpers ----------------------------------------------------------------

GameObject* MainMenu::At(const std::vector<Ref<GameObject>>& list, int index, const char* field) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        log_.Warning(std::string("MainMenu: ") + field + " has no element " + std::to_string(index) + " (" +
                     std::to_string(list.size()) + " set); left as it is");
        return nullptr;
    }
    return list[static_cast<size_t>(index)].get();
}

void MainMenu::Click() {
    // Play starts the click from the beginning, also over one still sounding.
    if (SFX) SFX->Play();
}

DailyRewardWidget* MainMenu::Widget() const { return gameObject().GetComponent<DailyRewardWidget>(); }
DailyRewardWidgetUI* MainMenu::WidgetUI() const { return gameObject().GetComponent<DailyRewardWidgetUI>(); }

void MainMenu::ShowAllSpecialCars(bool models, bool details, bool shown) {
    for (const ShowroomFields& f : kShowroom) {
        if (models) Show(this->*f.model, shown);
        if (details) Show(this->*f.details, shown);
    }
}

void MainMenu::ShowGarageCar(int index, bool shown) {
    Show(At(Total_Cars, index, "Total_Cars"), shown);
    Show(At(Car_Props, index, "Car_Props"), shown);
}

void MainMenu::HideShopSubPanels() {
    for (Field f : kShopSubPanels) Show(this->*f, false);
}

void MainMenu::ChooseSpecialCar(int brand, int variant) {
    const char* own = keys::BrandKey(brand);
    for (const char* key : kBrandWriteOrder) Prefs().SetInt(key, key == own ? variant : 0);
}

// ---- Start, frame, disable ----------------------------------------------------

void MainMenu::OnEnable() {
    DailyRewardWidget* widget = Widget();
    if (!widget) return;
    if (claimHandler_) widget->RemoveClaimHandler(claimHandler_);
    // A claimed prize is paid into the coins as it is claimed.
    claimHandler_ = widget->AddClaimHandler([self = Ref<MainMenu>(this)](int day) {
        if (self) self->OnClaimPrizeDailyRewards(day);
    });
}

void MainMenu::OnDisable() {
    if (DailyRewardWidget* widget = Widget(); widget && claimHandler_) widget->RemoveClaimHandler(claimHandler_);
    claimHandler_ = 0;
}

void MainMenu::Start() {
    // The ownership check reads the save as it is, before a fresh one is seeded.
    checkstatus();
    Show(playspgarage, false);
    if (auto* widget = Widget()) widget->SetEnabled(false);
    if (auto* ui = WidgetUI()) ui->SetEnabled(false);
    FirstRunSeeding::Run(Prefs());

    if (Prefs().GetInt(keys::GameMission) > kStuntUnlockAfter) {
        if (auto* button = StuntmodeButton ? StuntmodeButton->GetComponent<Button>() : nullptr)
            button->interactable = true;
        Show(StuntmodeText, false);
    }
    OneTimeOnly = true;

    Show(Main_Menu, true);
    for (Field f : {&MainMenu::Customization_Menu, &MainMenu::Mission_Menu, &MainMenu::Game_Exit,
                    &MainMenu::Reward_Asking_Panel, &MainMenu::Settings_Panel, &MainMenu::DailyReward_Panel,
                    &MainMenu::Purchase_Panel, &MainMenu::Cash_Panel, &MainMenu::GoldPanel, &MainMenu::FreeCashPanel,
                    &MainMenu::FuelPanel, &MainMenu::SpecialOfferPanel, &MainMenu::LoadingScreen,
                    &MainMenu::Back_Button, &MainMenu::Special_Cars_Panel, &MainMenu::Cadilac1props,
                    &MainMenu::Cadilac2props, &MainMenu::Cadilac3props, &MainMenu::Cadilac4props,
                    &MainMenu::Cadilac5props})
        Show(this->*f, false);

    Show(colorbutton, true);
    Show(upgradebutton, true);
    for (int i = 0; i < static_cast<int>(Color_Option.size()); ++i) {
        Show(Color_Option[static_cast<size_t>(i)], false);
        Show(At(Upgrade_Option, i, "Upgrade_Option"), false);
    }

    for (const char* flag : kMenuOptionFlags) Prefs().SetFloat(flag, 0.0f);

    for (int i = 0; i < static_cast<int>(Total_Cars.size()); ++i) {
        Show(Total_Cars[static_cast<size_t>(i)], false);
        Show(At(Car_Props, i, "Car_Props"), false);
    }
    const int c = Prefs().GetInt(keys::CarIndex);
    ShowGarageCar(c, true);
    if (c >= 0 && c < static_cast<int>(Car_Price.size())) {
        const bool priced = Car_Price[static_cast<size_t>(c)] != 0;
        Show(Buy, priced);
        Show(Select, !priced);
    } else {
        log_.Warning("MainMenu: Car_Price has no element " + std::to_string(c) + "; Buy and Select left as they are");
    }
}

void MainMenu::Update() {
    checkstatus();
    RefreshDisplays();
    RefreshTicks();
    if (SFX && SfxSlider) SFX->volume = SfxSlider->value;
    if (Music && VolumeSlider) Music->volume = VolumeSlider->value;
}

void MainMenu::RefreshDisplays() {
    const std::string coins = std::to_string(Prefs().GetInt(keys::Coins));
    Write(Coins_DisplayText, coins);
    Write(TotalCoinsText, coins);
    Write(Cash_DisplayText, std::to_string(Prefs().GetInt(keys::Cash)));
    const int c = Prefs().GetInt(keys::CarIndex);
    if (c >= 0 && c < static_cast<int>(Car_Price.size()))
        Write(Car_Price_Text, std::to_string(Car_Price[static_cast<size_t>(c)]));
    else
        log_.Warning("MainMenu: Car_Price has no element " + std::to_string(c) + "; price text left as it is");
    Write(Cans_Text, std::to_string(Prefs().GetInt(keys::TotalCans)));
    Write(Levels_Text, std::to_string(Prefs().GetInt(keys::TotalLevels)));

    for (const MenuUpgrade& u : kMenuUpgrades) Write(this->*u.count, std::to_string(Prefs().GetInt(u.key)) + kCountSuffix);

    // The bar moves in fifths; a counter between steps leaves it where it is.
    const int wheels = Prefs().GetInt(keys::WheelsValue);
    if (Rim_Slider && wheels >= 10 && wheels <= 50 && wheels % 10 == 0) Rim_Slider->value = wheels / 50.0f;
}

void MainMenu::RefreshTicks() {
    const int p = Prefs().GetInt(keys::PrizeClaimed);
    if (p < 0 || p > static_cast<int>(kTicks.size())) return;  // day 7, or not a day: ticks stay
    for (size_t k = 0; k < kTicks.size(); ++k) Show(this->*kTicks[k], static_cast<int>(k) < p);
}

// ---- Navigation -----------------------------------------------------------------

void MainMenu::BackButton() {
    Click();
    for (Field f : {&MainMenu::Main_Menu, &MainMenu::ExitButton, &MainMenu::colorbutton, &MainMenu::upgradebutton})
        Show(this->*f, true);
    for (Field f : {&MainMenu::Settings_Panel, &MainMenu::Game_Exit, &MainMenu::Customization_Menu,
                    &MainMenu::Mission_Menu, &MainMenu::Reward_Asking_Panel, &MainMenu::Back_Button})
        Show(this->*f, false);
    HideShopSubPanels();
    Show(DailyReward_Panel, false);
    ShowAllSpecialCars(false, true, false);
    for (auto& option : Color_Option) Show(option, false);
    for (auto& option : Upgrade_Option) Show(option, false);
    Show(Purchase_Panel, false);
    Show(Special_Cars_Panel, false);
}

void MainMenu::SettingsPanel() {
    Click();
    Show(Settings_Panel, true);
    Show(ExitButton, true);
    for (Field f : {&MainMenu::Game_Exit, &MainMenu::Main_Menu, &MainMenu::Customization_Menu,
                    &MainMenu::Mission_Menu, &MainMenu::Reward_Asking_Panel, &MainMenu::Back_Button})
        Show(this->*f, false);
    HideShopSubPanels();
}

void MainMenu::ExitPanel() {
    Click();
    Show(Game_Exit, true);
    for (Field f : {&MainMenu::Settings_Panel, &MainMenu::Main_Menu, &MainMenu::Customization_Menu,
                    &MainMenu::Mission_Menu, &MainMenu::Reward_Asking_Panel})
        Show(this->*f, false);
}

void MainMenu::GameLeave() {
    Log::Info(kExitLogLine);
    Click();
    Engine::Get().Quit();
}

void MainMenu::MissionPanel() {
    Click();
    Show(Mission_Menu, true);
    Show(ExitButton, true);
    for (Field f : {&MainMenu::Settings_Panel, &MainMenu::Game_Exit, &MainMenu::Main_Menu,
                    &MainMenu::Customization_Menu, &MainMenu::Reward_Asking_Panel, &MainMenu::Back_Button})
        Show(this->*f, false);
    HideShopSubPanels();
    ShowAllSpecialCars(false, true, false);
}

void MainMenu::CustomizationPanel() {
    Click();
    Show(Settings_Panel, false);
    back2();
    for (Field f : {&MainMenu::Game_Exit, &MainMenu::Main_Menu, &MainMenu::Mission_Menu,
                    &MainMenu::Reward_Asking_Panel})
        Show(this->*f, false);
    HideShopSubPanels();
    Show(Special_Cars_Panel, false);
    Show(ExitButton, false);
    Show(Customization_Menu, true);
    Show(Back_Button, true);
    ShowGarageCar(Prefs().GetInt(keys::CarIndex), true);
}

void MainMenu::back2() {
    Click();
    Show(Special_Cars_Panel, true);
    ShowAllSpecialCars(true, true, false);
}

void MainMenu::backthree() {
    Show(Special_Cars_Panel, false);
    CustomizationPanel();
}

void MainMenu::SpecialCars_Panel() {
    Click();
    Show(Special_Cars_Panel, true);
    Show(Back_Button, true);
    Show(ExitButton, false);
    Show(Customization_Menu, false);
    for (int j = 0; j < static_cast<int>(kClassTabs.size()); ++j) Show(At(classes_Panels, j, "classes_Panels"), j == 0);
}

// ---- Settings -------------------------------------------------------------------

void MainMenu::SetSteering(int mode) {
    VehicleSettings::SetSteeringMode(mode);
    Click();
}
void MainMenu::TouchButtons() { SetSteering(VehicleSettings::TouchButtons); }
void MainMenu::Gyro() { SetSteering(VehicleSettings::Tilt); }
void MainMenu::Tilt() { SetSteering(VehicleSettings::Tilt); }
void MainMenu::SteeringControl() { SetSteering(VehicleSettings::SteeringWheel); }

// ---- Garage ---------------------------------------------------------------------

void MainMenu::checkstatus() {
    const int c = Prefs().GetInt(keys::CarIndex);
    if (c < 0 || c >= CarCatalogue::kGarageCars) {
        log_.Warning("CarIndex " + std::to_string(c) + " names no garage car; garage buttons left as they are");
        return;
    }
    const bool owned = CarCatalogue::GarageOwned(Prefs(), c);
    Show(Select, owned);
    Show(Buy, !owned);
    Show(Lock, !owned);
}

void MainMenu::NextSelectCar() {
    Click();
    const int c = Prefs().GetInt(keys::CarIndex);
    if (c >= static_cast<int>(Total_Cars.size()) - 1) return;
    ShowGarageCar(c, false);
    Prefs().SetInt(keys::CarIndex, c + 1);
    ShowGarageCar(c + 1, true);
    if (c + 1 >= 0 && c + 1 < static_cast<int>(Car_Price.size()))
        Write(Car_Price_Text, std::to_string(Car_Price[static_cast<size_t>(c + 1)]));
    checkstatus();
}

void MainMenu::PrevSelectCar() {
    Click();
    const int c = Prefs().GetInt(keys::CarIndex);
    if (c <= 0) return;
    ShowGarageCar(c, false);
    Prefs().SetInt(keys::CarIndex, c - 1);
    ShowGarageCar(c - 1, true);
    if (c - 1 < static_cast<int>(Car_Price.size()))
        Write(Car_Price_Text, std::to_string(Car_Price[static_cast<size_t>(c - 1)]));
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
    if (Prefs().GetInt(keys::Coins) < price) {
        Show(Reward_Asking_Panel, true);
        Click();
        return;
    }
    Currency::Add(keys::Coins, -static_cast<int64_t>(price));
    if (c >= 1) {
        if (const char* status = keys::CarStatusKey(c + 1)) Prefs().SetFloat(status, 1.0f);
    }
    Show(Select, true);
    Show(Buy, false);
    Show(Lock, false);
}

void MainMenu::SelectCar() {
    Click();
    for (const char* key : kBrandWriteOrder) Prefs().SetInt(key, 0);
    MissionPanel();
}

void MainMenu::Color_Panel_Button() {
    Click();
    for (int i = 0; i < kOptionSlots; ++i) {
        Show(At(Color_Option, i, "Color_Option"), true);
        Show(At(Upgrade_Option, i, "Upgrade_Option"), false);
    }
    Show(colorbutton, false);
    Show(upgradebutton, false);
}

void MainMenu::Upgrade_Panel_Button() {
    Click();
    for (int i = 0; i < kOptionSlots; ++i) {
        Show(At(Color_Option, i, "Color_Option"), false);
        Show(At(Upgrade_Option, i, "Upgrade_Option"), true);
    }
    Show(colorbutton, false);
    Show(upgradebutton, false);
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
        Show(Reward_Asking_Panel, true);
        return;
    }
    const int counter = Prefs().GetInt(u.key);
    if (counter > kMenuUpgradeLast) return;
    Prefs().SetInt(u.key, counter + kMenuUpgradeStep);
    Currency::Add(keys::Coins, -kMenuUpgradePrice);
}

// ---- Shop and rewards -------------------------------------------------------------

void MainMenu::OpenShop(int opener) {
    const ShopOpener& o = kShopOpeners[static_cast<size_t>(opener)];
    Show(Purchase_Panel, true);
    Show(Back_Button, true);
    Show(this->*o.subPanel, true);
    for (Field f : {&MainMenu::Settings_Panel, &MainMenu::Game_Exit, &MainMenu::Main_Menu,
                    &MainMenu::Customization_Menu, &MainMenu::Mission_Menu, &MainMenu::Reward_Asking_Panel,
                    &MainMenu::ExitButton})
        Show(this->*f, false);
    for (Field f : kShopSubPanels)
        if (f != o.subPanel) Show(this->*f, false);
    if (o.hidesOptionButtons) {
        Show(colorbutton, false);
        Show(upgradebutton, false);
    }
    if (o.hidesSpecialCars) Show(Special_Cars_Panel, false);
    Click();
}

void MainMenu::GrantPack(int pack) {
    const ShopPack& p = kShopPacks[static_cast<size_t>(pack)];
    Click();
    if (p.coins) Currency::Add(keys::Coins, p.coins);
    if (p.cash) Currency::Add(keys::Cash, p.cash);
    if (p.brandKey && Prefs().GetInt(p.brandKey) == 0) Prefs().SetInt(p.brandKey, 1);
}

void MainMenu::RewardButton() {
    Show(Reward_Asking_Panel, true);
    Click();
}

void MainMenu::Reward_Yes_Button() {
    Show(Reward_Asking_Panel, false);
    Click();
    // The ad manager pays the reward when the video has been watched to the end.
    if (auto* ads = GoogleMobileAdsManager::Instance.get()) ads->ShowVideoNetworkRewardedAd();
}

void MainMenu::Reward_No_Button() {
    Show(Reward_Asking_Panel, false);
    Log::Info(kNoRewardLogLine);
    Click();
}

void MainMenu::DailyRewardButton() {
    Show(DailyReward_Panel, true);
    if (auto* widget = Widget()) widget->SetEnabled(true);
    if (auto* ui = WidgetUI()) ui->SetEnabled(true);
    Show(ExitButton, false);
    Show(Back_Button, true);
    Click();
}

void MainMenu::OnClaimPrizeDailyRewards(int day) {
    Click();
    const DailyRewardWidget* widget = Widget();
    const std::optional<DailyReward> prize = widget ? widget->GetReward(day) : std::nullopt;
    if (!prize) {
        log_.Warning("MainMenu: no daily prize for day " + std::to_string(day) + "; nothing paid");
        return;
    }
    Log::Info(prize->unit);
    Log::Info(std::to_string(prize->reward));
    Currency::Add(keys::MY_REWARD_KEY, prize->reward);
    // The prize goes on top of the coins the player has.
    Currency::Add(keys::Coins, prize->reward);
    Prefs().Save();
}

// ---- Special cars -------------------------------------------------------------------

void MainMenu::ShowClass(int index) {
    Click();
    for (auto& page : classes_Panels) Show(page, false);
    Show(At(classes_Panels, index, "classes_Panels"), true);
}

void MainMenu::ViewSpecialCar(int row) {
    const SpecialCarRow& car = kSpecialCarRows[static_cast<size_t>(row)];
    Click();
    const char* purchased = keys::PurchasedKey(car.brand, car.variant);
    const int state = Prefs().GetInt(purchased);
    const int k = CarCatalogue::ButtonIndex(car.brand, car.variant);
    if (state == 1) {
        Show(At(sppurchasebtn, k, "sppurchasebtn"), false);
        Show(playspgarage, true);
        Prefs().SetInt(keys::BrandKey(car.brand), car.variant);
    } else if (state == 0) {
        Show(At(sppurchasebtn, k, "sppurchasebtn"), true);
        Show(playspgarage, false);
        Prefs().SetInt(keys::BrandKey(car.brand), 0);
    } else {
        log_.Warning(std::string("MainMenu: ") + purchased + " holds " + std::to_string(state) +
                     "; buy and play buttons left as they are");
    }
    Show(Special_Cars_Panel, false);
    Show(this->*kShowroom[static_cast<size_t>(row)].details, true);
    for (int i = 0; i < static_cast<int>(Total_Cars.size()); ++i) {
        Show(Total_Cars[static_cast<size_t>(i)], false);
        Show(At(Car_Props, i, "Car_Props"), false);
    }
    Show(this->*kShowroom[static_cast<size_t>(row)].model, true);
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
    if (Prefs().GetInt(balance) < car.price) {
        // Short of either balance, the coin packs are offered.
        Show(Purchase_Panel, true);
        Show(GoldPanel, true);
        back2();
        Show(Special_Cars_Panel, false);
        Click();
        return;
    }
    ChooseSpecialCar(car.brand, car.variant);
    Currency::Add(balance, -static_cast<int64_t>(car.price));
    Prefs().SetInt(purchased, 1);
    MissionPanel();
}

void MainMenu::SPCarSelect() { MissionPanel(); }

// ---- Mission and mode -----------------------------------------------------------------

void MainMenu::StartLoad(const char* scene) {
    Show(LoadingScreen, true);
    if (auto* ads = GoogleMobileAdsManager::Instance.get()) ads->ShowInterstitial();
    Engine::Get().sceneManager().LoadSceneAsync(scene);
    OneTimeOnly = false;
}

void MainMenu::MissionToSelect(const std::string& name) {
    Click();
    if (name == kStory && OneTimeOnly) StartLoad(kCityScene);
    if (name == kStuntChoice && OneTimeOnly) StartLoad(kStuntScene);
    if (name == kZombieChoice && OneTimeOnly) StartLoad(kZombieScene);
}

void MainMenu::LevelButton() {}

static ComponentRegistration<MainMenu> reg("MainMenu");

}  // namespace ct
