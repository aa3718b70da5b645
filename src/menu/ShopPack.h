#pragma once
// The shop's packs. Every pack is a direct grant of its amounts: there is no
// payment step. Handler names carry the pack's label, not its amount.
#include <array>
#include <cstdint>

#include "progress/Keys.h"

namespace ct {

struct ShopPack {
    const char* handler;
    int32_t coins;
    int32_t cash;
    // The two special offers also make their brand's first car the next
    // drive's, when nothing of that brand is chosen yet.
    const char* brandKey;
};

inline constexpr std::array<ShopPack, 15> kShopPacks = {{
    {"cash420", 0, 100, nullptr},
    {"cash800", 0, 220, nullptr},
    {"cash1500", 0, 460, nullptr},
    {"cash2900", 0, 1000, nullptr},
    {"cash4500", 0, 2500, nullptr},
    {"cash8000", 0, 5500, nullptr},
    {"Gold420", 50000, 0, nullptr},
    {"Gold800", 120000, 0, nullptr},
    {"Gold1500", 250000, 0, nullptr},
    {"Gold2900", 520000, 0, nullptr},
    {"Gold4500", 1100000, 0, nullptr},
    {"Gold8000", 2500000, 0, nullptr},
    {"Special610", 50000, 90, nullptr},
    {"SpecialSPCar", 100000, 200, keys::CamaroSP},
    {"SpecialSPCar2", 180000, 410, keys::InfinitiSP},
}};

}  // namespace ct
