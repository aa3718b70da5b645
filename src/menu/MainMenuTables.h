/*
 * Constant tables that let one method serve many buttons: a row number selects the row, and its
 * pointers to members are applied to the menu with this->*. The order of rows is therefore part of
 * the contract, since a number means whatever row stands at that place. Being inline, the tables
 * can be included by several source files and still be one object each.
 */
#pragma once
// What the main menu's screen files share: the tables that name each family
// of handlers and fields (registered in MainMenu.cpp, run by the screen they
// belong to), and a null-safe setter for texts that may be unset.
#include <array>
#include <string>

#include "menu/MainMenu.h"
#include "platform/core/Activation.h"
#include "platform/ui/Text.h"
#include "progress/CarCatalogue.h"
#include "progress/Keys.h"

namespace ct::main_menu {

using Field = Ref<GameObject> MainMenu::*;

// The order the menu writes the brand keys in when it chooses a car.
inline constexpr std::array<const char*, keys::kBrands> kBrandWriteOrder = {
    keys::CadilacSP,  keys::CamaroSP,   keys::CorvetteSP, keys::maseratiSP,
    keys::InfinitiSP, keys::MercedesSP, keys::mclarenSP,  keys::RufSP};

// Showroom model and detail object of each row of kSpecialCarRows.
struct ShowroomFields {
    // Pointers to members, not objects: they say which field to use, and the object itself is
    // looked up in the menu at the time of the call.
    Field model;
    Field details;
};
// Five variants to a brand, in brand blocks, so row 7 is Camaro3 and row 27 is mclaren3. The
// mclaren block comes before Mercedes here, the reverse of kBrandWriteOrder. The array size is
// fixed by kSpecialCars: a row too many does not compile, but a row too few does and leaves null
// member pointers at the end.
inline constexpr std::array<ShowroomFields, CarCatalogue::kSpecialCars> kShowroom = {{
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

// One way into the shop: the panel it opens and what else it must hide. The flags default to
// false, so a row names just those it needs.
struct ShopOpener {
    const char* handler;
    Field subPanel;
    bool hidesSpecialCars = false;
    bool hidesOptionButtons = false;
};
// The position is the number OpenShop takes. Two rows may share a panel, as rows 4 and 5 share
// SpecialOfferPanel and rows 0 and 6 share Cash_Panel; they differ in handler or flags. A panel
// used here must also be in the shop's list of sub-panels, or it will not be hidden when another
// opens.
inline constexpr std::array<ShopOpener, 8> kShopOpeners = {{
    {.handler = "CashPurchase_Panel", .subPanel = &MainMenu::Cash_Panel},
    {.handler = "GoldCoinsPanel", .subPanel = &MainMenu::GoldPanel},
    {.handler = "FreeCash_Panel", .subPanel = &MainMenu::FreeCashPanel},
    {.handler = "FuelPurchase_Panel", .subPanel = &MainMenu::FuelPanel},
    {.handler = "OfferPurchase_Panel", .subPanel = &MainMenu::SpecialOfferPanel},
    {.handler = "ScreenSpecialOffers", .subPanel = &MainMenu::SpecialOfferPanel},
    {.handler = "CashButton", .subPanel = &MainMenu::Cash_Panel, .hidesSpecialCars = true},
    {.handler = "CoinButton", .subPanel = &MainMenu::GoldPanel, .hidesSpecialCars = true, .hidesOptionButtons = true},
}};

// Ties an upgrade's handler to its stored key, its log text and the text field that belongs to it.
struct MenuUpgrade {
    const char* handler;
    const char* key;
    const char* logLine;
    // Points to a text member, so it cannot be declared as Field, which is for game objects.
    Ref<Text> MainMenu::*count;
};
// These rows are filled by position, so the order of the struct's members matters: swapping
// handler, key and logLine would still compile, all three being strings.
inline constexpr std::array<MenuUpgrade, 5> kMenuUpgrades = {{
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
// The paint numbers start at 1 and do not follow the rows: yellow is row 1 with paint 3, green row
// 2 with paint 2. Use the paint field, never the row number.
inline constexpr std::array<ColourButton, 7> kColourButtons = {{
    {"ColorRed", 1},
    {"ColorYellow", 3},
    {"ColorGreen", 2},
    {"ColorOrange", 4},
    {"ColorBlue", 5},
    {"ColorLightBlue", 6},
    {"ColorBlack", 7},
}};

// A number, its decimal text in English and grouped in the player's language.
inline void WriteNumber(const Ref<Text>& text, int64_t value) {
    // An unset text is passed over, so callers need no test of their own.
    if (text) text->Set(Phrase("{0}").Num(value));
}

}  // namespace ct::main_menu
