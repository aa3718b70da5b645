#pragma once
// Every key the game keeps in the preferences store, spelled once. The stored
// data uses these exact spellings, irregular ones included ("maseratiSP",
// "GarbLevels", "PolicMode"), so code names keys through this header only.
// Per-car keys are tables of whole literals: a key is picked out of a table,
// never pieced together.
#include <array>

namespace ct::keys {

// Currencies and the first-run marker.
inline constexpr char Coins[] = "Coins";
inline constexpr char Cash[] = "Cash";
inline constexpr char TotalCans[] = "TotalCans";
inline constexpr char OneTime[] = "OneTime";

// Garage car on display (index 0..7) and the showroom paint.
inline constexpr char CarIndex[] = "CarIndex";
inline constexpr char Material[] = "Material";

// Menu-level upgrade counters.
inline constexpr char WheelsValue[] = "WheelsValue";
inline constexpr char BrakesValue[] = "BrakesValue";
inline constexpr char SuspensionsValue[] = "SuspensionsValue";
inline constexpr char EngineValue[] = "EngineValue";
inline constexpr char FansValue[] = "FansValue";

// Special-car brand keys, brands 1..8.
inline constexpr char CadilacSP[] = "CadilacSP";
inline constexpr char CamaroSP[] = "CamaroSP";
inline constexpr char CorvetteSP[] = "CorvetteSP";
inline constexpr char maseratiSP[] = "maseratiSP";
inline constexpr char InfinitiSP[] = "InfinitiSP";
inline constexpr char mclarenSP[] = "mclarenSP";
inline constexpr char MercedesSP[] = "MercedesSP";
inline constexpr char RufSP[] = "RufSP";

// Story progress and the trade levels.
inline constexpr char GameMission[] = "GameMission";
inline constexpr char AmbulanceLevel[] = "AmbulanceLevel";
inline constexpr char GarbLevels[] = "GarbLevels";
inline constexpr char FiretruckLevel[] = "FiretruckLevel";
inline constexpr char TaxiLevel[] = "TaxiLevel";
inline constexpr char CarParkLevel[] = "CarParkLevel";

// Which trade mission is offered or running.
inline constexpr char HospitalMode[] = "HospitalMode";
inline constexpr char CarParkMode[] = "CarParkMode";
inline constexpr char TaxiMode[] = "TaxiMode";
inline constexpr char FireTruckMode[] = "FireTruckMode";
inline constexpr char TruckMode[] = "TruckMode";
inline constexpr char StuntMode[] = "StuntMode";
inline constexpr char PolicMode[] = "PolicMode";
inline constexpr char BusMode[] = "BusMode";
inline constexpr char ConfirmationMode[] = "ConfirmationMode";  // string
inline constexpr char StartMission[] = "StartMission";          // float
inline constexpr char ParkMission[] = "ParkMission";
inline constexpr char TotalLevels[] = "TotalLevels";

// Other modes.
inline constexpr char StuntLevels[] = "StuntLevels";
inline constexpr char ZombieLevels[] = "ZombieLevels";

// Settings and technical flags.
inline constexpr char DriveType[] = "DriveType";
inline constexpr char Resolution[] = "Resolution";
inline constexpr char Loaded[] = "Loaded";

// Menu option flags (floats), cleared at every menu start.
inline constexpr char RimsBools[] = "RimsBools";
inline constexpr char BrakesBools[] = "BrakesBools";
inline constexpr char Suspensions[] = "Suspensions";
inline constexpr char Engine[] = "Engine";
inline constexpr char Fans[] = "Fans";

// Rewards.
inline constexpr char MY_REWARD_KEY[] = "MY_REWARD_KEY";
inline constexpr char PrizeClaimed[] = "PrizeClaimed";

// ---- Per-car families -------------------------------------------------------

inline constexpr int kGarageCars = 8;
inline constexpr int kBrands = 8;
inline constexpr int kVariants = 5;

// The brand keys in brand-number order (element b - 1).
inline constexpr std::array<const char*, kBrands> BrandKeys = {CadilacSP,  CamaroSP,  CorvetteSP, maseratiSP,
                                                               InfinitiSP, mclarenSP, MercedesSP, RufSP};

// "Car{n}status" (float, 1.0 = owned), element n - 1.
inline constexpr std::array<const char*, kGarageCars> CarStatus = {
    "Car1status", "Car2status", "Car3status", "Car4status", "Car5status", "Car6status", "Car7status", "Car8status"};

// "Car{n}Material" (paint index), element n - 1.
inline constexpr std::array<const char*, kGarageCars> CarMaterial = {"Car1Material", "Car2Material", "Car3Material",
                                                                     "Car4Material", "Car5Material", "Car6Material",
                                                                     "Car7Material", "Car8Material"};

// The six per-car upgrade stats, in the column order of CarUpgrade.
enum class CarStat { Wheels = 0, Engine, Gear, Handle, Booster, Brakes };
inline constexpr int kCarStats = 6;

// Per-car upgrade levels: CarUpgrade[n - 1][stat].
inline constexpr std::array<std::array<const char*, kCarStats>, kGarageCars> CarUpgrade = {{
    {"Car1WheelsValue", "Car1EngineValue", "Car1GearValue", "Car1HandleValue", "Car1BoosterValue", "Car1BrakesValue"},
    {"Car2WheelsValue", "Car2EngineValue", "Car2GearValue", "Car2HandleValue", "Car2BoosterValue", "Car2BrakesValue"},
    {"Car3WheelsValue", "Car3EngineValue", "Car3GearValue", "Car3HandleValue", "Car3BoosterValue", "Car3BrakesValue"},
    {"Car4WheelsValue", "Car4EngineValue", "Car4GearValue", "Car4HandleValue", "Car4BoosterValue", "Car4BrakesValue"},
    {"Car5WheelsValue", "Car5EngineValue", "Car5GearValue", "Car5HandleValue", "Car5BoosterValue", "Car5BrakesValue"},
    {"Car6WheelsValue", "Car6EngineValue", "Car6GearValue", "Car6HandleValue", "Car6BoosterValue", "Car6BrakesValue"},
    {"Car7WheelsValue", "Car7EngineValue", "Car7GearValue", "Car7HandleValue", "Car7BoosterValue", "Car7BrakesValue"},
    {"Car8WheelsValue", "Car8EngineValue", "Car8GearValue", "Car8HandleValue", "Car8BoosterValue", "Car8BrakesValue"},
}};

// Special-car ownership (int, 1 = owned): SpecialPurchased[b - 1][v - 1].
inline constexpr std::array<std::array<const char*, kVariants>, kBrands> SpecialPurchased = {{
    {"CARSP101Purchased", "CARSP102Purchased", "CARSP103Purchased", "CARSP104Purchased", "CARSP105Purchased"},
    {"CARSP201Purchased", "CARSP202Purchased", "CARSP203Purchased", "CARSP204Purchased", "CARSP205Purchased"},
    {"CARSP301Purchased", "CARSP302Purchased", "CARSP303Purchased", "CARSP304Purchased", "CARSP305Purchased"},
    {"CARSP401Purchased", "CARSP402Purchased", "CARSP403Purchased", "CARSP404Purchased", "CARSP405Purchased"},
    {"CARSP501Purchased", "CARSP502Purchased", "CARSP503Purchased", "CARSP504Purchased", "CARSP505Purchased"},
    {"CARSP601Purchased", "CARSP602Purchased", "CARSP603Purchased", "CARSP604Purchased", "CARSP605Purchased"},
    {"CARSP701Purchased", "CARSP702Purchased", "CARSP703Purchased", "CARSP704Purchased", "CARSP705Purchased"},
    {"CARSP801Purchased", "CARSP802Purchased", "CARSP803Purchased", "CARSP804Purchased", "CARSP805Purchased"},
}};

// The best finishing time of each stunt course, in seconds (float; absent
// until the course is first finished).
inline constexpr int kStuntCourses = 10;
inline constexpr std::array<const char*, kStuntCourses> StuntBest = {
    "StuntBest0", "StuntBest1", "StuntBest2", "StuntBest3", "StuntBest4",
    "StuntBest5", "StuntBest6", "StuntBest7", "StuntBest8", "StuntBest9"};

constexpr const char* StuntBestKey(int course) {
    return course >= 0 && course < kStuntCourses ? StuntBest[course] : nullptr;
}

// Lookups by car, brand and variant number. Each returns nullptr for a number
// outside its table, so a stored index that has gone bad can be caught by
// the caller instead of naming some other car's key.
constexpr const char* BrandKey(int brand) { return brand >= 1 && brand <= kBrands ? BrandKeys[brand - 1] : nullptr; }
constexpr const char* CarStatusKey(int carNumber) {
    return carNumber >= 1 && carNumber <= kGarageCars ? CarStatus[carNumber - 1] : nullptr;
}
constexpr const char* CarMaterialKey(int carNumber) {
    return carNumber >= 1 && carNumber <= kGarageCars ? CarMaterial[carNumber - 1] : nullptr;
}
constexpr const char* CarUpgradeKey(int carNumber, CarStat stat) {
    const int s = static_cast<int>(stat);
    if (carNumber < 1 || carNumber > kGarageCars || s < 0 || s >= kCarStats) return nullptr;
    return CarUpgrade[carNumber - 1][s];
}
constexpr const char* PurchasedKey(int brand, int variant) {
    if (brand < 1 || brand > kBrands || variant < 1 || variant > kVariants) return nullptr;
    return SpecialPurchased[brand - 1][variant - 1];
}

}  // namespace ct::keys
