/*
 * Opens the shop on the right sub-panel, pays out packs and pays the daily prizes. OpenShop and
 * GrantPack take a row number and read what to do from kShopOpeners and kShopPacks; neither checks
 * the number, so it must lie within its table. Payments go through Currency::Add, while an
 * accepted video offer is handed to the ad manager.
 */
#include "menu/MainMenu.h"

#include <optional>

#include "gameplay/sound/GameSounds.h"
#include "menu/MainMenuTables.h"
#include "menu/ShopPack.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Log.h"
#include "platform/packages/dailyreward/DailyRewardWidget.h"
#include "platform/packages/dailyreward/DailyRewardWidgetUI.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Currency.h"
#include "progress/Keys.h"
#include "services/GoogleMobileAdsManager.h"

// The shop and the rewards: the packs, the video offer and the daily prizes.

namespace ct {

using namespace main_menu;

namespace {

constexpr char kNoRewardLogLine[] = "Rewarded Video +100 Coins";

// Holds each sub-panel that kShopOpeners can name. One left out here would stay visible when
// another opens.
constexpr std::array<Field, 5> kShopSubPanels = {&MainMenu::Cash_Panel, &MainMenu::GoldPanel, &MainMenu::FreeCashPanel,
                                                 &MainMenu::FuelPanel, &MainMenu::SpecialOfferPanel};

}  // namespace

void MainMenu::HideShopSubPanels() {
    for (Field f : kShopSubPanels) SetActive(this->*f, false);
}

// Row 7, for example, shows GoldPanel, hides the other four sub-panels, then the colour and
// upgrade buttons and the special cars' panel. Rows 0 to 5 leave those last three as they were.
void MainMenu::OpenShop(int opener) {
    const ShopOpener& o = kShopOpeners[static_cast<size_t>(opener)];
    SetActive(Purchase_Panel, true);
    SetActive(Back_Button, true);
    SetActive(this->*o.subPanel, true);
    for (Field f :
         {&MainMenu::Settings_Panel, &MainMenu::Game_Exit, &MainMenu::Main_Menu, &MainMenu::Customization_Menu,
          &MainMenu::Mission_Menu, &MainMenu::Reward_Asking_Panel, &MainMenu::ExitButton})
        SetActive(this->*f, false);
    for (Field f : kShopSubPanels)
        if (f != o.subPanel) SetActive(this->*f, false);
    if (o.hidesOptionButtons) {
        SetActive(colorbutton, false);
        SetActive(upgradebutton, false);
    }
    if (o.hidesSpecialCars) SetActive(Special_Cars_Panel, false);
    Click();
}

// An amount of 0 is skipped, so one row type serves coin, cash and mixed packs. Row 13 adds 100000
// coins and 200 cash, then sets CamaroSP to 1 if it read 0; a stored 3 would stay 3.
void MainMenu::GrantPack(int pack) {
    const ShopPack& p = kShopPacks[static_cast<size_t>(pack)];
    Click();
    GameSounds::PlayUi(clips::Purchase);
    if (p.coins) Currency::Add(keys::Coins, p.coins);
    if (p.cash) Currency::Add(keys::Cash, p.cash);
    if (p.brandKey && Prefs().GetInt(p.brandKey) == 0) Prefs().SetInt(p.brandKey, 1);
}

void MainMenu::RewardButton() {
    SetActive(Reward_Asking_Panel, true);
    Click();
}

void MainMenu::Reward_Yes_Button() {
    SetActive(Reward_Asking_Panel, false);
    Click();
    // The ad manager pays the reward when the video has been watched to the end.
    if (auto* ads = GoogleMobileAdsManager::Instance.get()) ads->ShowVideoNetworkRewardedAd();
}

void MainMenu::Reward_No_Button() {
    SetActive(Reward_Asking_Panel, false);
    Log::Info(kNoRewardLogLine);
    Click();
}

void MainMenu::DailyRewardButton() {
    SetActive(DailyReward_Panel, true);
    if (auto* widget = Widget()) widget->SetEnabled(true);
    if (auto* ui = WidgetUI()) ui->SetEnabled(true);
    SetActive(ExitButton, false);
    SetActive(Back_Button, true);
    Click();
}

void MainMenu::OnClaimPrizeDailyRewards(int day) {
    Click();
    const DailyRewardWidget* widget = Widget();
    // A missing widget and a day without a prize both end up as an empty optional, so one test
    // below covers them before anything is paid.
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
    GameSounds::PlayUi(clips::Reward);
    Prefs().Save();
}

}  // namespace ct
