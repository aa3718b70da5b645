#include "menu/MainMenu.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/CarCatalogue.h"
#include "progress/FirstRunSeeding.h"
#include "progress/Keys.h"

namespace ct {

namespace {

// Option flags nothing reads back; the menu clears them on every entry.
constexpr std::array<const char*, 5> kMenuOptionFlags = {keys::RimsBools, keys::BrakesBools, keys::Suspensions,
                                                         keys::Engine, keys::Fans};

void Show(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void Write(const Ref<Text>& text, int32_t value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

void MainMenu::Describe(Schema<MainMenu>& s) {
    s.field("Lock", &MainMenu::Lock)
        .field("Buy", &MainMenu::Buy)
        .field("Select", &MainMenu::Select)
        .field("Coins_DisplayText", &MainMenu::Coins_DisplayText)
        .field("Cash_DisplayText", &MainMenu::Cash_DisplayText)
        .field("Cans_Text", &MainMenu::Cans_Text);
}

void MainMenu::Start() {
    // The ownership check reads the save as it is, before a fresh one is seeded.
    checkstatus();
    FirstRunSeeding::Run(Prefs());
    for (const char* flag : kMenuOptionFlags) Prefs().SetFloat(flag, 0.0f);
}

void MainMenu::Update() {
    checkstatus();
    RefreshBalances();
}

void MainMenu::checkstatus() {
    const int c = Prefs().GetInt(keys::CarIndex);
    if (c < 0 || c >= CarCatalogue::kGarageCars) {
        if (c != reportedIndex_) {
            Log::Warning("CarIndex " + std::to_string(c) + " names no garage car; garage buttons left as they are");
            reportedIndex_ = c;
        }
        return;
    }
    reportedIndex_ = 0;
    const bool owned = CarCatalogue::GarageOwned(Prefs(), c);
    Show(Select, owned);
    Show(Buy, !owned);
    Show(Lock, !owned);
}

void MainMenu::RefreshBalances() {
    Write(Coins_DisplayText, Prefs().GetInt(keys::Coins));
    Write(Cash_DisplayText, Prefs().GetInt(keys::Cash));
    Write(Cans_Text, Prefs().GetInt(keys::TotalCans));
}

static ComponentRegistration<MainMenu> reg("MainMenu");

}  // namespace ct
