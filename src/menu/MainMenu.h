#pragma once
// The main menu's controller: every screen of the hub between drives (home,
// garage, special cars, shop, rewards, settings, mode selection). Each
// button handler plays the click and applies a fixed pattern of shown and
// hidden objects, whatever was showing before; the balances, prices,
// counters and ticks are read back from the store every frame.
// The member functions are spread over one file per screen: MainMenu.cpp
// (scene data, start-up, refresh, navigation, settings), MainMenuGarage.cpp,
// MainMenuShop.cpp, MainMenuSpecialCars.cpp, MainMenuModeChoice.cpp.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cars/OnceLog.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class AudioSource;
class DailyRewardWidget;
class DailyRewardWidgetUI;
class Slider;
class Text;

class MainMenu : public Behaviour {
public:
    static void Describe(Schema<MainMenu>& s);

    // Screens and their buttons.
    Ref<GameObject> Main_Menu, Customization_Menu, Mission_Menu, Game_Exit, Reward_Asking_Panel, DailyReward_Panel,
        Settings_Panel;
    Ref<GameObject> Lock, Buy, Select;
    Ref<GameObject> Purchase_Panel;
    Ref<GameObject> Cash_Panel, GoldPanel, FreeCashPanel, FuelPanel, SpecialOfferPanel;
    Ref<GameObject> ExitButton, Back_Button;
    Ref<GameObject> Special_Cars_Panel;
    Ref<GameObject> StuntmodeButton, StuntmodeText;

    // Read-outs refreshed every frame.
    Ref<Text> Coins_DisplayText, Cash_DisplayText, TotalCoinsText;
    Ref<Text> Rims_Count, Brakes_Count, Suspention_Count, Engine_count, Fans_count;
    Ref<Text> Car_Price_Text, Cans_Text, Levels_Text;

    // The special cars' showroom models and detail objects, brand by brand.
    Ref<GameObject> Cadilac1, Cadilac1props, Cadilac2, Cadilac2props, Cadilac3, Cadilac3props, Cadilac4, Cadilac4props,
        Cadilac5, Cadilac5props;
    Ref<GameObject> Camaro1, Camaro1props, Camaro2, Camaro2props, Camaro3, Camaro3props, Camaro4, Camaro4props, Camaro5,
        Camaro5props;
    Ref<GameObject> Corvette1, Corvette1props, Corvette2, Corvette2props, Corvette3, Corvette3props, Corvette4,
        Corvette4props, Corvette5, Corvette5props;
    Ref<GameObject> maserati1, maserati1props, maserati2, maserati2props, maserati3, maserati3props, maserati4,
        maserati4props, maserati5, maserati5props;
    Ref<GameObject> Infiniti1, Infiniti1props, Infiniti2, Infiniti2props, Infiniti3, Infiniti3props, Infiniti4,
        Infiniti4props, Infiniti5, Infiniti5props;
    Ref<GameObject> mclaren1, mclaren1props, mclaren2, mclaren2props, mclaren3, mclaren3props, mclaren4, mclaren4props,
        mclaren5, mclaren5props;
    Ref<GameObject> Mercedes1, Mercedes1props, Mercedes2, Mercedes2props, Mercedes3, Mercedes3props, Mercedes4,
        Mercedes4props, Mercedes5, Mercedes5props;
    Ref<GameObject> Ruf1, Ruf1props, Ruf2, Ruf2props, Ruf3, Ruf3props, Ruf4, Ruf4props, Ruf5, Ruf5props;

    Ref<GameObject> playspgarage;
    std::vector<Ref<GameObject>> classes_Panels;  // class pages A..H
    std::vector<Ref<GameObject>> sppurchasebtn;   // in the catalogue's button order
    std::vector<Ref<GameObject>> Total_Cars;      // garage showroom models by car index
    std::vector<Ref<GameObject>> Car_Props;       // their stat panels
    std::vector<Ref<GameObject>> Color_Option, Upgrade_Option;
    std::vector<int32_t> Car_Price;
    Ref<GameObject> tickone, ticktwo, tickthree, tickfour, tickfive, ticksix;
    Ref<GameObject> LoadingScreen;
    Ref<GameObject> colorbutton, upgradebutton;
    Ref<Slider> VolumeSlider, SfxSlider;
    Ref<Slider> Rim_Slider;
    Ref<AudioSource> Music, SFX;
    bool OneTimeOnly = false;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Navigation.
    void BackButton();
    void SettingsPanel();
    void ExitPanel();
    void GameLeave();
    void MissionPanel();
    void CustomizationPanel();
    void back2();
    void backthree();
    void SpecialCars_Panel();

    // Steering modes of the vehicle package.
    void SteeringControl();
    void Gyro();
    void TouchButtons();
    void Tilt();

    // Garage.
    void NextSelectCar();
    void PrevSelectCar();
    void SelectCar();
    void BuyCar();
    void Color_Panel_Button();
    void Upgrade_Panel_Button();
    // Shows Select, or Buy and Lock, for the garage car at "CarIndex".
    void checkstatus();

    // Shop and rewards (the packs, shop openers, menu upgrades and colour
    // buttons are registered from their tables).
    void RewardButton();
    void Reward_Yes_Button();
    void Reward_No_Button();
    void DailyRewardButton();
    void OnClaimPrizeDailyRewards(int day);

    // Special cars (the class tabs and the eighty car handlers come from
    // their tables).
    void SPCarSelect();

    // Mission and mode.
    void MissionToSelect(const std::string& name);
    void LevelButton();

    // By table row, for the handlers registered from the tables.
    void ShowClass(int index);
    void ViewSpecialCar(int row);
    void BuyOrSelectSpecialCar(int row);
    void GrantPack(int pack);
    void OpenShop(int opener);
    void AddMenuUpgrade(int upgrade);
    void PaintShownCar(int colour);

private:
    template <int K>
    void ViewNamed() {
        ViewSpecialCar(K);
    }
    template <int K>
    void BuyNamed() {
        BuyOrSelectSpecialCar(K);
    }
    template <int K>
    void PackNamed() {
        GrantPack(K);
    }
    template <int K>
    void OpenerNamed() {
        OpenShop(K);
    }
    template <int K>
    void UpgradeNamed() {
        AddMenuUpgrade(K);
    }
    template <int K>
    void ColourNamed() {
        PaintShownCar(K);
    }
    template <int K>
    void ClassNamed() {
        ShowClass(K);
    }
    template <int... K>
    static void DescribeSpecialCars(Schema<MainMenu>& s, std::integer_sequence<int, K...>);
    template <int... K>
    static void DescribePacks(Schema<MainMenu>& s, std::integer_sequence<int, K...>);
    template <int... K>
    static void DescribeOpeners(Schema<MainMenu>& s, std::integer_sequence<int, K...>);
    template <int... K>
    static void DescribeUpgrades(Schema<MainMenu>& s, std::integer_sequence<int, K...>);
    template <int... K>
    static void DescribeColours(Schema<MainMenu>& s, std::integer_sequence<int, K...>);
    template <int... K>
    static void DescribeClasses(Schema<MainMenu>& s, std::integer_sequence<int, K...>);

    void Click();
    void SetSteering(int mode);
    void ShowAllSpecialCars(bool models, bool details, bool shown);
    void ShowGarageCar(int index, bool shown);
    // The garage's colour buttons or its upgrade rows, in place of the two
    // buttons that open them.
    void ShowOptionRows(bool colours);
    void HideShopSubPanels();
    void ChooseSpecialCar(int brand, int variant);
    void StartLoad(const char* scene);
    void RefreshDisplays();
    void RefreshTicks();
    DailyRewardWidget* Widget() const;
    DailyRewardWidgetUI* WidgetUI() const;
    // Element `index` of a scene array, or null with one log line when the
    // scene has no such element.
    GameObject* At(const std::vector<Ref<GameObject>>& list, int index, const char* field);

    int claimHandler_ = 0;
    OnceLog log_;
};

}  // namespace ct
