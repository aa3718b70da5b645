/*
 * Compile-time price list in which a row describes itself, so it can be used without knowing its
 * position. Brand and variant identify the car, the two strings name the view and buy actions, and
 * the price has meaning only together with its balance. The rows are ordered as well: brand b,
 * variant v stands at index (b - 1) * 5 + (v - 1), so brand 3 variant 2 is row 11.
 */
#pragma once
// The forty special cars as the menu sells them: the handler names their
// buttons call and the price of each, in the balance it is paid from.
// Brand and variant numbers are the car catalogue's.
#include <array>
#include <cstdint>

#include "progress/CarCatalogue.h"

namespace ct {

// Tells which purse a price is charged to. The scales differ: 90 Cash and 110000 Coins stand side
// by side in brand 3, so prices compare only within one balance.
enum class Balance { Coins = 0, Cash = 1 };

// The table fills this by position, so reordering the fields would misplace the values. A field
// added at the end is zero in rows that do not give it.
struct SpecialCarRow {
    int brand;    // b = 1..8
    int variant;  // v = 1..5
    const char* viewHandler;
    // In the table this is CARSP, the brand digit, 0 and the variant digit: brand 6 variant 4
    // gives CARSP604.
    const char* buyHandler;
    int32_t price;
    // Cash buys variant 1 of brand 3 and all of brand 6; the other rows take Coins.
    Balance balance;
};

// Brand by brand in brand-number order, variant 1 first.
inline constexpr std::array<SpecialCarRow, CarCatalogue::kSpecialCars> kSpecialCarRows = {{
    {1, 1, "Open_SPC_CAR1", "CARSP101", 70000, Balance::Coins},
    {1, 2, "Open_SPC_CAR2", "CARSP102", 90000, Balance::Coins},
    {1, 3, "Open_SPC_CAR3", "CARSP103", 110000, Balance::Coins},
    {1, 4, "Open_SPC_CAR4", "CARSP104", 130000, Balance::Coins},
    {1, 5, "Open_SPC_CAR5", "CARSP105", 150000, Balance::Coins},
    {2, 1, "Open_SPC_Camero1", "CARSP201", 80000, Balance::Coins},
    {2, 2, "Open_SPC_Camero2", "CARSP202", 110000, Balance::Coins},
    {2, 3, "Open_SPC_Camero3", "CARSP203", 130000, Balance::Coins},
    {2, 4, "Open_SPC_Camero4", "CARSP204", 150000, Balance::Coins},
    {2, 5, "Open_SPC_Camero5", "CARSP205", 170000, Balance::Coins},
    {3, 1, "Open_SPC_Corvette1", "CARSP301", 90, Balance::Cash},
    {3, 2, "Open_SPC_Corvette2", "CARSP302", 110000, Balance::Coins},
    {3, 3, "Open_SPC_Corvette3", "CARSP303", 130000, Balance::Coins},
    {3, 4, "Open_SPC_Corvette4", "CARSP304", 150000, Balance::Coins},
    {3, 5, "Open_SPC_Corvette5", "CARSP305", 170000, Balance::Coins},
    {4, 1, "Open_SPC_maserati1", "CARSP401", 160000, Balance::Coins},
    {4, 2, "Open_SPC_maserati2", "CARSP402", 175000, Balance::Coins},
    {4, 3, "Open_SPC_maserati3", "CARSP403", 180000, Balance::Coins},
    {4, 4, "Open_SPC_maserati4", "CARSP404", 200000, Balance::Coins},
    {4, 5, "Open_SPC_maserati5", "CARSP405", 230000, Balance::Coins},
    {5, 1, "Open_SPC_Infiniti1", "CARSP501", 250000, Balance::Coins},
    {5, 2, "Open_SPC_Infiniti2", "CARSP502", 265000, Balance::Coins},
    {5, 3, "Open_SPC_Infiniti3", "CARSP503", 290000, Balance::Coins},
    {5, 4, "Open_SPC_Infiniti4", "CARSP504", 300000, Balance::Coins},
    {5, 5, "Open_SPC_Infiniti5", "CARSP505", 320000, Balance::Coins},
    {6, 1, "Open_SPC_Mclaran1", "CARSP601", 140, Balance::Cash},
    {6, 2, "Open_SPC_Mclaran2", "CARSP602", 165, Balance::Cash},
    {6, 3, "Open_SPC_Mclaran3", "CARSP603", 300, Balance::Cash},
    {6, 4, "Open_SPC_Mclaran4", "CARSP604", 340, Balance::Cash},
    {6, 5, "Open_SPC_Mclaran5", "CARSP605", 370, Balance::Cash},
    {7, 1, "Open_SPC_Mercedez1", "CARSP701", 450000, Balance::Coins},
    {7, 2, "Open_SPC_Mercedez2", "CARSP702", 490000, Balance::Coins},
    {7, 3, "Open_SPC_Mercedez3", "CARSP703", 520000, Balance::Coins},
    {7, 4, "Open_SPC_Mercedez4", "CARSP704", 580000, Balance::Coins},
    {7, 5, "Open_SPC_Mercedez5", "CARSP705", 600000, Balance::Coins},
    {8, 1, "Open_SPC_Ruf1", "CARSP801", 900000, Balance::Coins},
    {8, 2, "Open_SPC_Ruf2", "CARSP802", 920000, Balance::Coins},
    {8, 3, "Open_SPC_Ruf3", "CARSP803", 960000, Balance::Coins},
    {8, 4, "Open_SPC_Ruf4", "CARSP804", 1000000, Balance::Coins},
    {8, 5, "Open_SPC_Ruf5", "CARSP805", 1050000, Balance::Coins},
}};

}  // namespace ct
