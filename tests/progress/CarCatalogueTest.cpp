// Car numbering, ownership and the rule that picks the car a drive uses.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progress/CarCatalogue.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct {
namespace {

// One row of the choice table. Each entry of `ints` is written to an empty store, so a key that is
// not listed stays absent, and `expected` gives brand, variant and garage index in that order.
// Brand 0 means that no special car was chosen and the garage index decides.
struct ChoiceCase {
    const char* name;
    std::map<std::string, int32_t> ints;
    PlayerCarChoice expected;
};

// A brand counts only when its key holds a variant from 1 to 5, and the lowest brand number with
// such a value wins. With CamaroSP 2 and RufSP 5 the result is brand 2, variant 2, because brand 8
// is behind it. When no brand qualifies, "CarIndex" is handed on unchecked, so 12 comes back as
// 12.
TEST(CarCatalogue, PlayerCarChoiceFollowsBrandOrderThenCarIndex) {
    const ChoiceCase cases[] = {
        {"fresh save drives garage car 0", {}, {0, 0, 0}},
        {"Camaro variant 3", {{"CadilacSP", 0}, {"CamaroSP", 3}}, {2, 3, 0}},
        {"earlier brand wins", {{"CamaroSP", 2}, {"RufSP", 5}}, {2, 2, 0}},
        {"brand number order, not button order", {{"InfinitiSP", 1}, {"maseratiSP", 4}}, {4, 4, 0}},
        {"6 is no variant", {{"CorvetteSP", 6}, {"CarIndex", 4}}, {0, 0, 4}},
        {"negative is no variant", {{"CadilacSP", -1}, {"MercedesSP", 1}}, {7, 1, 0}},
        {"lower-case key is the real one", {{"mclarenSP", 5}}, {6, 5, 0}},
        {"keys are case-sensitive", {{"McLarenSP", 5}, {"MaseratiSP", 2}, {"CarIndex", 3}}, {0, 0, 3}},
        {"bad CarIndex is passed on for the scene to refuse", {{"CarIndex", 12}}, {0, 0, 12}},
    };
    for (const auto& c : cases) {
        PreferencesStore p;
        for (const auto& [k, v] : c.ints) p.SetInt(k, v);
        const PlayerCarChoice got = ChoosePlayerCar(p);
        EXPECT_EQ(got.brand, c.expected.brand) << c.name;
        EXPECT_EQ(got.variant, c.expected.variant) << c.name;
        // The garage index is compared only when a garage car is expected. In rows that expect a
        // special car the third number is a placeholder, and what the function returns there is
        // left open.
        if (!c.expected.special()) {
            EXPECT_EQ(got.garageIndex, c.expected.garageIndex) << c.name;
        }
    }
}

// Indices count from 0 but the saved keys count from 1, so index 6 is stored under "Car7status".
// The literal 1.0000001f rounds to the first float above 1, which shows that the comparison is
// exact and not "at least one".
TEST(CarCatalogue, GarageOwnershipNeedsExactlyOnePointZero) {
    struct Case {
        const char* name;
        int index;
        std::optional<float> stored;  // written to Car{index+1}status
        bool owned;
    };
    const Case cases[] = {
        {"absent", 6, std::nullopt, false},
        {"half", 6, 0.5f, false},
        {"zero", 5, 0.0f, false},
        {"bought", 6, 1.0f, true},
        {"just above one", 7, 1.0000001f, false},
        {"car 1 owned whatever its key says", 0, 0.0f, true},
        {"car 1 owned on a fresh save", 0, std::nullopt, true},
    };
    for (const auto& c : cases) {
        PreferencesStore p;
        // A row without a value writes nothing, which keeps the absent key apart from a stored
        // 0.0.
        if (c.stored) p.SetFloat(keys::CarStatusKey(c.index + 1), *c.stored);
        EXPECT_EQ(CarCatalogue::GarageOwned(p, c.index), c.owned) << c.name;
    }

    PreferencesStore p;
    p.SetInt("Car3status", 1);  // an int where a float belongs reads as not owned
    EXPECT_FALSE(CarCatalogue::GarageOwned(p, 2));
    // The valid indices are 0 to 7, so -1 and 8 probe the first value outside each end.
    EXPECT_FALSE(CarCatalogue::GarageOwned(p, -1));
    EXPECT_FALSE(CarCatalogue::GarageOwned(p, 8));
    EXPECT_EQ(CarCatalogue::OwnershipKey(8), "");
}

// The key holds the brand, a zero and the variant: brand 4, variant 3 gives "CARSP403Purchased".
// Ownership is an int here, unlike the float that garage cars use, and the value 2 does not count
// as bought.
TEST(CarCatalogue, SpecialOwnershipNeedsExactlyOne) {
    PreferencesStore p;
    EXPECT_FALSE(CarCatalogue::SpecialOwned(p, 4, 3));
    p.SetInt("CARSP403Purchased", 2);
    EXPECT_FALSE(CarCatalogue::SpecialOwned(p, 4, 3));
    p.SetInt("CARSP403Purchased", 1);
    EXPECT_TRUE(CarCatalogue::SpecialOwned(p, 4, 3));
    // Swapping the arguments asks for brand 3, variant 4, whose key was never written. The next
    // two calls leave the ranges of 1 to 8 for brands and 1 to 5 for variants.
    EXPECT_FALSE(CarCatalogue::SpecialOwned(p, 3, 4));
    EXPECT_FALSE(CarCatalogue::SpecialOwned(p, 0, 3));
    EXPECT_FALSE(CarCatalogue::SpecialOwned(p, 4, 6));
}

// Buttons run in groups of five per brand, in button row order and not in brand number order.
// Maserati is brand 4 but sixth in the row, so variant 3 lands at 5 * 5 + 2 = 27. An impossible
// brand or variant gives -1.
TEST(CarCatalogue, PurchaseKeyMapsToBrandAndBuyButton) {
    EXPECT_EQ(CarCatalogue::FindPurchaseKey("CARSP403Purchased"), (SpecialCar{4, 3}));
    EXPECT_EQ(CarCatalogue::ButtonIndex(4, 3), 27);  // maserati is sixth in the button row
    EXPECT_EQ(CarCatalogue::ButtonIndex(1, 1), 0);
    EXPECT_EQ(CarCatalogue::ButtonIndex(5, 1), 15);  // Infiniti fourth
    EXPECT_EQ(CarCatalogue::ButtonIndex(6, 5), 24);  // mclaren fifth
    EXPECT_EQ(CarCatalogue::ButtonIndex(8, 5), 39);
    EXPECT_EQ(CarCatalogue::ButtonIndex(4, 0), -1);
    EXPECT_EQ(CarCatalogue::ButtonIndex(9, 1), -1);
    // The lookup must match the whole key: wrong case, a brand past 8 or an extra zero each give
    // no result.
    EXPECT_FALSE(CarCatalogue::FindPurchaseKey("carsp403purchased"));
    EXPECT_FALSE(CarCatalogue::FindPurchaseKey("CARSP903Purchased"));
    EXPECT_FALSE(CarCatalogue::FindPurchaseKey("CARSP4003Purchased"));

    // Every special car has its own button, and its key leads back to it.
    std::set<int> buttons;
    for (int b = 1; b <= CarCatalogue::kBrands; ++b)
        for (int v = 1; v <= CarCatalogue::kVariants; ++v) {
            buttons.insert(CarCatalogue::ButtonIndex(b, v));
            EXPECT_EQ(CarCatalogue::FindPurchaseKey(CarCatalogue::PurchaseKey(b, v)), (SpecialCar{b, v}))
                << "brand " << b << ", variant " << v;
        }
    // The set drops duplicates, so 40 entries between 0 and 39 prove that the 8 * 5 cars fill
    // every button exactly once.
    EXPECT_EQ(buttons.size(), 40u);
    EXPECT_EQ(*buttons.begin(), 0);
    EXPECT_EQ(*buttons.rbegin(), 39);
}

// The key tables are typed out by hand; check each literal against the
// pattern the saves use.
TEST(CarCatalogue, KeyTablesSpellEveryKeyAsSaved) {
    // The order must match the numeric values of CarStat, because the loop below casts the
    // position in this array to the enum.
    const char* stats[] = {"Wheels", "Engine", "Gear", "Handle", "Booster", "Brakes"};
    for (int n = 1; n <= keys::kGarageCars; ++n) {
        const std::string car = "Car" + std::to_string(n);
        SCOPED_TRACE(car);
        EXPECT_EQ(keys::CarStatusKey(n), car + "status");
        EXPECT_EQ(keys::CarMaterialKey(n), car + "Material");
        for (int s = 0; s < keys::kCarStats; ++s)
            EXPECT_EQ(keys::CarUpgradeKey(n, static_cast<keys::CarStat>(s)), car + stats[s] + "Value") << stats[s];
    }
    for (int b = 1; b <= keys::kBrands; ++b)
        for (int v = 1; v <= keys::kVariants; ++v)
            EXPECT_EQ(keys::PurchasedKey(b, v), "CARSP" + std::to_string(b) + "0" + std::to_string(v) + "Purchased")
                << "brand " << b << ", variant " << v;
    // Each table answers a number just outside its range with a null pointer, so callers can tell
    // a bad number from a real key.
    EXPECT_EQ(keys::CarStatusKey(0), nullptr);
    EXPECT_EQ(keys::CarMaterialKey(9), nullptr);
    EXPECT_EQ(keys::CarUpgradeKey(1, static_cast<keys::CarStat>(6)), nullptr);
    EXPECT_EQ(keys::PurchasedKey(8, 6), nullptr);
    EXPECT_EQ(keys::BrandKey(0), nullptr);

    // The position in this list sets the brand number, less one: "CadilacSP" belongs to brand 1
    // and "RufSP" to brand 8. Reordering it would change which car an existing save selects.
    const std::vector<std::string> brandKeys(keys::BrandKeys.begin(), keys::BrandKeys.end());
    EXPECT_EQ(brandKeys, (std::vector<std::string>{"CadilacSP", "CamaroSP", "CorvetteSP", "maseratiSP", "InfinitiSP",
                                                   "mclarenSP", "MercedesSP", "RufSP"}));
    const auto& brands = CarCatalogue::Brands();
    // The array names in the gameplay scene differ from the save keys in spelling and case: the
    // key "CamaroSP" goes with the array "CameroSP". The two must not be merged into one string.
    EXPECT_STREQ(brands[1].gameplayArray, "CameroSP");
    EXPECT_STREQ(brands[3].gameplayArray, "MaseratiSP");
    EXPECT_STREQ(brands[5].menuName, "mclaren");
}

// Supplies a garage array of eight cars and a single brand array, the one for brand 2. The harness
// is declared first, so it exists before SetUp asks the engine for its scene and is destroyed
// after the references below it.
class PickPlayerCarTest : public ::testing::Test {
protected:
    Harness h;
    std::vector<Ref<GameObject>> camaros, totalCars;
    // Slot b - 1 belongs to brand b. The braces set every slot to null, which stands for a brand
    // without an array in the scene.
    std::array<const std::vector<Ref<GameObject>>*, CarCatalogue::kBrands> brands{};

    void SetUp() override {
        Scene& scene = Engine::Get().scene();
        for (int v = 1; v <= 5; ++v) camaros.push_back(scene.CreateObject("Camaro" + std::to_string(v)));
        camaros[2] = nullptr;  // a slot the scene left empty
        for (int c = 0; c < 8; ++c) totalCars.push_back(scene.CreateObject("Car" + std::to_string(c)));
        brands[1] = &camaros;
    }
};

// Variants count from 1, so variant 4 reads element 3, which is named "Camaro4". Garage indices
// count from 0 and are used directly, so 7 reads the object named "Car7".
TEST_F(PickPlayerCarTest, PicksVariantOfBrandArrayOrGarageCar) {
    GameObject* camaro = PickPlayerCar({2, 4, 0}, brands, totalCars);
    ASSERT_NE(camaro, nullptr);
    EXPECT_EQ(camaro->name(), "Camaro4");
    GameObject* garage = PickPlayerCar({0, 0, 7}, brands, totalCars);
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->name(), "Car7");
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// The logged index is the array position, not the variant: variant 3 is reported as [2] and
// variant 6 as [5]. An empty slot gets its own wording, apart from an index outside the array.
TEST_F(PickPlayerCarTest, BadIndexOrEmptySlotIsNoCarAndNamesTheArray) {
    struct Case {
        PlayerCarChoice choice;
        const char* logged;
    };
    const Case cases[] = {
        {{0, 0, 8}, "TotalCars[8]"},         {{0, 0, -1}, "TotalCars[-1]"},
        {{2, 3, 0}, "CameroSP[2] is empty"}, {{3, 1, 0}, "CorvetteSP[0]"},  // the scene has no Corvette array
        {{2, 6, 0}, "CameroSP[5]"},
    };
    for (const auto& c : cases) {
        // Cleared for each row so that a message from an earlier row cannot satisfy the check.
        Log::Clear();
        EXPECT_EQ(PickPlayerCar(c.choice, brands, totalCars), nullptr) << c.logged;
        EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
    }
}

}  // namespace
}  // namespace ct
