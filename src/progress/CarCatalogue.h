#pragma once
// How the game numbers its cars and stores who owns which, and the rule that
// picks the car a drive uses. Every gameplay controller calls ChoosePlayerCar.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ct {

class PreferencesStore;

struct Brand {
    int number;                 // b = 1..8
    const char* key;            // selection key, e.g. "CamaroSP"
    const char* gameplayArray;  // gameplay field, e.g. "CameroSP"
    const char* menuName;       // showroom field stem, e.g. "Camaro"
};

struct SpecialCar {
    int brand = 0;    // b = 1..8
    int variant = 0;  // v = 1..5
    bool operator==(const SpecialCar&) const = default;
};

class CarCatalogue {
public:
    static constexpr int kGarageCars = 8;
    static constexpr int kBrands = 8;
    static constexpr int kVariants = 5;
    static constexpr int kSpecialCars = kBrands * kVariants;

    // Brands by number (index b - 1).
    static const std::array<Brand, kBrands>& Brands();
    // Brand numbers in the menu's buy-button order (Cadilac, Camaro, Corvette,
    // Infiniti, mclaren, maserati, Mercedes, Ruf).
    static const std::array<int, kBrands>& ButtonOrder();
    // k = 5 * (position of brand b in ButtonOrder) + (v - 1); -1 when (b, v)
    // is not a special car.
    static int ButtonIndex(int brand, int variant);
    static bool ValidSpecial(int brand, int variant);
    // The car a purchase key belongs to ("CARSP403Purchased" is brand 4,
    // variant 3), or nothing for any other text.
    static std::optional<SpecialCar> FindPurchaseKey(std::string_view key);

    // Empty when the index or (b, v) names no car.
    static std::string OwnershipKey(int garageIndex);        // "Car{n}status", n = index + 1
    static std::string PurchaseKey(int brand, int variant);  // "CARSP{b}0{v}Purchased"
    // Index 0 is always owned; 1..7 when "Car{n}status" is exactly 1.0.
    // Special cars when their purchase key is exactly 1. Anything out of
    // range is not owned.
    static bool GarageOwned(const PreferencesStore& p, int garageIndex);
    static bool SpecialOwned(const PreferencesStore& p, int brand, int variant);
};

// The car a drive uses: the first brand key (in brand order) holding 1..5
// chooses that variant; otherwise the garage car at "CarIndex".
struct PlayerCarChoice {
    int brand = 0;        // 0: a garage car
    int variant = 0;      // 1..5 when brand != 0
    int garageIndex = 0;  // "CarIndex" when brand == 0
    bool special() const { return brand != 0; }
};

PlayerCarChoice ChoosePlayerCar(const PreferencesStore& p);

// Looks the choice up in a scene's car arrays (special arrays by brand
// number - 1, variant - 1; garage cars by index). Out of range, or an empty
// slot, is no car plus a log line naming the array and the index.
GameObject* PickPlayerCar(const PlayerCarChoice& choice,
                          const std::array<const std::vector<Ref<GameObject>>*, CarCatalogue::kBrands>& brandArrays,
                          const std::vector<Ref<GameObject>>& totalCars);

}  // namespace ct
