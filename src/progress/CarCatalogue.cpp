/*
 * Maps car numbers to preference keys and back, reads ownership from those keys, and turns the
 * stored selection into a car object. Brands and variants count from 1 while arrays and garage
 * indexes count from 0, so the code shifts by one wherever they meet. ChoosePlayerCar reads the
 * selection without checking ownership; PickPlayerCar takes its result and looks the car up in the
 * scene's arrays.
 */
#include "progress/CarCatalogue.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"

namespace ct {

// Both headers declare these sizes; changing one alone stops the build here.
static_assert(CarCatalogue::kGarageCars == keys::kGarageCars && CarCatalogue::kBrands == keys::kBrands &&
              CarCatalogue::kVariants == keys::kVariants);

// Rows must stay in number order: PickPlayerCar indexes them by number - 1, and ChoosePlayerCar
// lets the earliest row win.
const std::array<Brand, CarCatalogue::kBrands>& CarCatalogue::Brands() {
    // The three spellings differ per brand and must stay as they are: the
    // keys are in players' saves, the other two name scene fields.
    static const std::array<Brand, kBrands> brands = {{
        {1, keys::CadilacSP, "CadilacSP", "Cadilac"},
        {2, keys::CamaroSP, "CameroSP", "Camaro"},
        {3, keys::CorvetteSP, "CorvetteSP", "Corvette"},
        {4, keys::maseratiSP, "MaseratiSP", "maserati"},
        {5, keys::InfinitiSP, "InfinitiSP", "Infiniti"},
        {6, keys::mclarenSP, "MclarenSP", "mclaren"},
        {7, keys::MercedesSP, "MercedesSP", "Mercedes"},
        {8, keys::RufSP, "RufSP", "Ruf"},
    }};
    return brands;
}

const std::array<int, CarCatalogue::kBrands>& CarCatalogue::ButtonOrder() {
    static const std::array<int, kBrands> order = {1, 2, 3, 5, 6, 4, 7, 8};
    return order;
}

bool CarCatalogue::ValidSpecial(int brand, int variant) {
    return brand >= 1 && brand <= kBrands && variant >= 1 && variant <= kVariants;
}

int CarCatalogue::ButtonIndex(int brand, int variant) {
    if (!ValidSpecial(brand, variant)) return -1;
    const auto& order = ButtonOrder();
    // Brand 4, variant 3: brand 4 sits at position 5, so the result is 5 * 5 + 2 = 27.
    for (int position = 0; position < kBrands; ++position)
        if (order[position] == brand) return kVariants * position + (variant - 1);
    return -1;
}

// Compares against the key of each valid pair instead of parsing, so the whole text must match.
std::optional<SpecialCar> CarCatalogue::FindPurchaseKey(std::string_view key) {
    for (int b = 1; b <= kBrands; ++b)
        for (int v = 1; v <= kVariants; ++v)
            if (key == keys::PurchasedKey(b, v)) return SpecialCar{b, v};
    return std::nullopt;
}

std::string CarCatalogue::OwnershipKey(int garageIndex) {
    const char* key = keys::CarStatusKey(garageIndex + 1);
    // A std::string can't be built from a null pointer, so a null key becomes empty text.
    return key ? key : std::string();
}

std::string CarCatalogue::PurchaseKey(int brand, int variant) {
    const char* key = keys::PurchasedKey(brand, variant);
    return key ? key : std::string();
}

bool CarCatalogue::GarageOwned(const PreferencesStore& p, int garageIndex) {
    // Car 1 comes with the game; its key is never consulted.
    if (garageIndex == 0) return true;
    const char* key = keys::CarStatusKey(garageIndex + 1);
    // The null test comes first, so the store is never asked for a car that has no key.
    return key && p.GetFloat(key) == 1.0f;
}

bool CarCatalogue::SpecialOwned(const PreferencesStore& p, int brand, int variant) {
    const char* key = keys::PurchasedKey(brand, variant);
    return key && p.GetInt(key) == 1;
}

PlayerCarChoice ChoosePlayerCar(const PreferencesStore& p) {
    PlayerCarChoice choice;
    for (const Brand& brand : CarCatalogue::Brands()) {
        const int v = p.GetInt(brand.key);
        // Anything outside 1..5 counts as no selection and the scan goes on. With Camaro at 2 and
        // Ruf at 4, Camaro 2 is chosen.
        if (v >= 1 && v <= CarCatalogue::kVariants) {
            choice.brand = brand.number;
            choice.variant = v;
            return choice;
        }
    }
    // Passed on as stored; PickFrom does the range check.
    choice.garageIndex = p.GetInt(keys::CarIndex);
    return choice;
}

namespace {

// `key` and `value` are the stored choice, named in the log line.
GameObject* PickFrom(const std::vector<Ref<GameObject>>* cars, const char* arrayName, int index, const char* key,
                     int value) {
    const std::string stored = std::string(key) + " " + std::to_string(value) + ": ";
    const std::string where = std::string(arrayName) + "[" + std::to_string(index) + "]";
    // The null test must precede the size call.
    if (!cars || index < 0 || index >= static_cast<int>(cars->size())) {
        const std::string size = cars ? std::to_string(cars->size()) : std::string("no");
        Log::Warning(stored + where + " is out of range (" + size + " cars); no player car");
        return nullptr;
    }
    GameObject* car = (*cars)[index].get();
    if (!car) Log::Warning(stored + where + " is empty; no player car");
    return car;
}

}  // namespace

GameObject* PickPlayerCar(const PlayerCarChoice& choice,
                          const std::array<const std::vector<Ref<GameObject>>*, CarCatalogue::kBrands>& brandArrays,
                          const std::vector<Ref<GameObject>>& totalCars) {
    if (!choice.special())
        return PickFrom(&totalCars, "TotalCars", choice.garageIndex, keys::CarIndex, choice.garageIndex);
    // Checked before brand - 1 indexes both arrays below.
    if (choice.brand < 1 || choice.brand > CarCatalogue::kBrands) {
        Log::Warning("no player car: brand " + std::to_string(choice.brand) + " does not exist");
        return nullptr;
    }
    const Brand& brand = CarCatalogue::Brands()[choice.brand - 1];
    // Brand 2, variant 3 reads slot 2 of brandArrays[1], logged as CameroSP[2].
    return PickFrom(brandArrays[choice.brand - 1], brand.gameplayArray, choice.variant - 1, brand.key, choice.variant);
}

}  // namespace ct
