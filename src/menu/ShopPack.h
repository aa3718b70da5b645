#pragma once
// The shop's packs. Every pack is a direct grant of its amounts: there is no
// payment step. Handler names carry the pack's label, not its amount.
#include <array>
#include <cstdint>

#include "progress/Keys.h"

namespace ct {

struct ShopPack {
    const char* handler;
    int32_t coins = 0;
    int32_t cash = 0;
    // The two special offers also make their brand's first car the next
    // drive's, when nothing of that brand is chosen yet.
    const char* brandKey = nullptr;
};

inline constexpr std::array<ShopPack, 15> kShopPacks = {{
    {.handler = "cash420", .cash = 100},
    {.handler = "cash800", .cash = 220},
    {.handler = "cash1500", .cash = 460},
    {.handler = "cash2900", .cash = 1000},
    {.handler = "cash4500", .cash = 2500},
    {.handler = "cash8000", .cash = 5500},
    {.handler = "Gold420", .coins = 50000},
    {.handler = "Gold800", .coins = 120000},
    {.handler = "Gold1500", .coins = 250000},
    {.handler = "Gold2900", .coins = 520000},
    {.handler = "Gold4500", .coins = 1100000},
    {.handler = "Gold8000", .coins = 2500000},
    {.handler = "Special610", .coins = 50000, .cash = 90},
    {.handler = "SpecialSPCar", .coins = 100000, .cash = 200, .brandKey = keys::CamaroSP},
    {.handler = "SpecialSPCar2", .coins = 180000, .cash = 410, .brandKey = keys::InfinitiSP},
}};

}  // namespace ct
