/*
 * Runs a garage car's panel for upgrades and paint, with the stored preferences as its source of
 * truth. Buttons call methods that write a level, coins or a paint index; Update reads the levels
 * and paint back every frame and redraws stars, bars, prices and body. The kStats table lets one
 * set of methods serve all stats, and Rows holds what differs between cars. The Describe templates
 * bind the button names to those methods at compile time.
 */
#include "cars/CarProperties.h"

#include "cars/CarPaint.h"
#include "platform/core/Activation.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/Currency.h"

namespace ct {

namespace {

constexpr int kStarsPerRow = 5;

// One stat of the panel: its scene fields and the names its buttons call.
struct StatRow {
    keys::CarStat stat;
    const char* buy;      // buys the next level
    const char* select;   // shows the stat's cost box
    const char* display;  // refreshes stars, bar and price
    // Pointers to members rather than to objects, so this single constant table works for every
    // car; `this->*s.bar` picks the field of the panel at hand.
    Ref<Slider> CarProperties::*bar;
    std::vector<Ref<GameObject>> CarProperties::*stars;
    Ref<GameObject> CarProperties::*costBox;
    Ref<Text> CarProperties::*costText;
    // The bar's value for a stat whose stored level is not valid.
    float CarProperties::*fallback;
};

// In the order the panel refreshes them.
// clang-format off
constexpr std::array<StatRow, keys::kCarStats> kStats = {{
    {keys::CarStat::Wheels, "AddWheelsValue", "TyresCostDisplay", "Wheels_Values_Display",
     &CarProperties::Tyres_Slider, &CarProperties::Tyres_Stars, &CarProperties::TyresCost,
     &CarProperties::GripValueCostText, &CarProperties::Grip_Value},
    {keys::CarStat::Engine, "AddEngineValue", "EngineValuesDisplay", "Engine_Values_Display",
     &CarProperties::Engine_Slider, &CarProperties::Engine_Stars, &CarProperties::EngineValueCost,
     &CarProperties::EngineValueCostText, &CarProperties::Engine_Value},
    {keys::CarStat::Gear, "AddGearValue", "GearCostDisplay", "Gear_Values_Display", &CarProperties::Gear_Slider,
     &CarProperties::GearStars, &CarProperties::GearCost, &CarProperties::GearValueCostText,
     &CarProperties::Gear_Value},
    {keys::CarStat::Handle, "AddHandleValue", "HandlingCostDisplay", "Handle_Values_Display",
     &CarProperties::Handling_Slider, &CarProperties::HandlingStars, &CarProperties::HandlingCost,
     &CarProperties::HandlingValueCostText, &CarProperties::Handling_Value},
    {keys::CarStat::Booster, "AddBoostersValue", "BoosterCostDisplay", "Booster_Values_Display",
     &CarProperties::Booster_Slider, &CarProperties::BoosterStars, &CarProperties::BoosterCost,
     &CarProperties::BoosterValueCostText, &CarProperties::Booster_Value},
    {keys::CarStat::Brakes, "AddBrakesValue", "BrakesCostDisplay", "Brakes_Values_Display",
     &CarProperties::Brakes_Slider, &CarProperties::Brakes_stars, &CarProperties::BrakesCost,
     &CarProperties::BrakesValueCostText, &CarProperties::Brakes_value},
}};
// clang-format on

const StatRow& RowOf(keys::CarStat stat) { return kStats[static_cast<size_t>(stat)]; }

// Stored levels are 0, 10, .. 50; anything else has no row.
bool LevelIndex(int level, int& index) {
    // Turns a level into its step number: 30 gives 3 and 50 gives 5, while 35, -10 and 60 are
    // refused and leave index unchanged.
    if (level < 0 || level > CarProperties::kTopLevel || level % CarProperties::kLevelStep != 0) return false;
    index = level / CarProperties::kLevelStep;
    return true;
}

const char* kEngineLogLine = "Add Engine Value ";

}  // namespace

// One entry per garage car, in number order, because lookups use the car number minus one.
// paintSlot picks the material in the body's list that a repaint replaces; fields left out take
// the defaults of CarPropertiesRow.
const std::array<CarPropertiesRow, keys::kGarageCars>& CarProperties::Rows() {
    static const std::array<CarPropertiesRow, keys::kGarageCars> rows = {{
        // Car 1 is owned from the first run: nothing to check, nothing to buy.
        {.number = 1, .className = "Car1_Properties", .ownedCheck = false, .buyHint = false},
        {.number = 2, .className = "Car2_Properties"},
        {.number = 3, .className = "Car3_Properties", .paintSlot = 1},
        {.number = 4, .className = "Car4_Properties"},
        {.number = 5, .className = "Car5_Properties", .paintSlot = 1},
        {.number = 6, .className = "Car6_Properties"},
        {.number = 7, .className = "Car7_Properties", .paintSlot = 1},
        {.number = 8, .className = "Car8_Properties", .paintSlot = 2},
    }};
    return rows;
}

// Expects a number from 1 to kGarageCars; car 1 sits at index 0.
CarProperties::CarProperties(int carNumber) : row_(Rows()[static_cast<size_t>(carNumber - 1)]) {}

// Price of the step up from this level: 0 costs 1000, 20 costs 3000 and 40 costs 5000. A result of
// 0 means nothing can be bought, either at the top or from an invalid level.
int CarProperties::PriceAfter(int level) {
    int index = 0;
    if (!LevelIndex(level, index) || level >= kTopLevel) return 0;
    return (index + 1) * 1000;
}

std::string CarProperties::Who() const { return std::string(row_.className) + " on " + gameObject().Path(); }

bool CarProperties::Owned() const {
    if (!row_.ownedCheck) return true;
    // Ownership is stored as a float, and exactly 1 counts as owned.
    return Prefs().GetFloat(keys::CarStatusKey(row_.number)) == 1.0f;
}

void CarProperties::Start() {
    // The full list is kept so that a repaint can change one slot and hand the rest back as they
    // were.
    mats = CarPaint::BodyMaterials(MyBody);
    SetActive(Reward_Asking_Panel, false);
    if (row_.buyHint) SetActive(buycartext, false);
    for (const StatRow& s : kStats) SetActive(this->*s.costBox, false);
    // GearStars sets how many positions are visited for all the stats; the size check below
    // protects lists that are shorter.
    for (size_t i = 0; i < GearStars.size(); ++i)
        for (const StatRow& s : kStats) {
            const auto& stars = this->*s.stars;
            if (i < stars.size()) SetActive(stars[i], false);
        }
}

// Because everything is read again each frame, a purchase needs no refresh call of its own. The
// order matters for the bars: fallback values go in first and DisplayLevel then overwrites them.
void CarProperties::Update() {
    for (const StatRow& s : kStats)
        if (Slider* bar = (this->*s.bar).get()) bar->value = this->*s.fallback;
    if (Car_Name_Text) Car_Name_Text->text = gameObject().name();

    const int paint = Prefs().GetInt(keys::CarMaterialKey(row_.number));
    // Goes through the same path as a button press, so it also stores the index again, and it does
    // nothing for a car not owned.
    if (CarPaint::ValidIndex(paint)) Paint(paint);
    else log_.Warning(Who() + ": stored paint " + std::to_string(paint) + " is not a paint; body left as it is");

    for (const StatRow& s : kStats) DisplayLevel(s.stat);
}

void CarProperties::DisplayLevel(keys::CarStat stat) {
    const StatRow& s = RowOf(stat);
    const char* key = keys::CarUpgradeKey(row_.number, stat);
    const int level = Prefs().GetInt(key);
    int index = 0;
    if (!LevelIndex(level, index)) {
        log_.Warning(Who() + ": " + key + " " + std::to_string(level) +
                     " is not a level; its display is left as it is");
        return;
    }
    const auto& stars = this->*s.stars;
    const int lit = level == kTopLevel ? kStarsPerRow : index;
    // Bounded by the list as well, so a panel with fewer than five stars still works.
    for (int j = 0; j < kStarsPerRow && j < static_cast<int>(stars.size()); ++j) SetActive(stars[j], j < lit);
    if (level == kTopLevel) {
        // Nothing is left to buy at the top. As this runs every frame, it also closes a box that
        // SelectStat has just opened for a full stat.
        SetActive(this->*s.costBox, false);
    } else if (Text* cost = (this->*s.costText).get()) {
        cost->Set(Phrase("{0}").Num(PriceAfter(level)));
    }
    // The bar shows the level the stars show, so the two never disagree.
    if (Slider* bar = (this->*s.bar).get()) bar->value = static_cast<float>(lit) / kStarsPerRow;
}

// Buys one step of a stat. At level 20 the price is 3000: with 2500 coins only the reward panel
// opens, while with 3000 the level becomes 30 and the coins drop to 0.
void CarProperties::BuyLevel(keys::CarStat stat) {
    const char* key = keys::CarUpgradeKey(row_.number, stat);
    const int level = Prefs().GetInt(key);
    if (stat == keys::CarStat::Engine) Log::Info(kEngineLogLine + std::to_string(level));
    const int price = PriceAfter(level);
    // Must come before the coin check, since a price of 0 would pass it and raise the level past
    // the top for free.
    if (price == 0) return;  // at the top, or a level that cannot be raised
    if (Prefs().GetInt(keys::Coins) < price) {
        SetActive(Reward_Asking_Panel, true);
        return;
    }
    Prefs().SetInt(key, level + kLevelStep);
    Currency::Add(keys::Coins, -price);
}

// Opens the chosen stat's cost box and closes the others, so at most one is open. For a car not
// owned it leaves the boxes alone and shows the hint instead.
void CarProperties::SelectStat(keys::CarStat stat) {
    if (!Owned()) {
        StartRoutine(buycartxt());
        return;
    }
    for (const StatRow& s : kStats) SetActive(this->*s.costBox, s.stat == stat);
}

Routine CarProperties::buycartxt() {
    // Shown for a moment so the player sees why nothing opened.
    SetActive(buycartext, true);
    co_await Wait(1.5);
    SetActive(buycartext, false);
}

// Paints the body and remembers the choice. The index is stored only after Apply succeeds, so a
// missing paint, slot or renderer never replaces the saved one.
void CarProperties::Paint(int index) {
    if (!Owned()) return;
    // A press can come before the first frame of a panel just shown.
    if (mats.empty()) mats = CarPaint::BodyMaterials(MyBody);
    if (!CarPaint::Apply(MyBody, mats, materialss, static_cast<size_t>(row_.paintSlot), index, log_, Who())) return;
    Prefs().SetInt(keys::CarMaterialKey(row_.number), index);
}

// Registers three button names per stat. S is a compile-time number, so each name gets its own
// instance of the method with the stat built in, and the buttons need not pass one.
template <class T, int... S>
void CarProperties::DescribeStats(Schema<T>& s, std::integer_sequence<int, S...>) {
    (s.method(kStats[S].buy, &CarProperties::BuyNamed<S>), ...);
    (s.method(kStats[S].select, &CarProperties::SelectNamed<S>), ...);
    (s.method(kStats[S].display, &CarProperties::DisplayNamed<S>), ...);
}

// Does the same for paints: the name at position K calls the instance that applies paint K.
template <class T, int... K>
void CarProperties::DescribePaints(Schema<T>& s, std::integer_sequence<int, K...>) {
    (s.method(CarPaint::OperationNames()[K], &CarProperties::PaintNamed<K>), ...);
}

template <class T>
void CarProperties::DescribeFor(Schema<T>& s, int carNumber) {
    // These strings are the names the fields are registered under, so they must keep matching the
    // scene data even if a member is renamed.
    s.field("Brakes_value", &CarProperties::Brakes_value)
        .field("Engine_Value", &CarProperties::Engine_Value)
        .field("Gear_Value", &CarProperties::Gear_Value)
        .field("Handling_Value", &CarProperties::Handling_Value)
        .field("Booster_Value", &CarProperties::Booster_Value)
        .field("Grip_Value", &CarProperties::Grip_Value)
        .field("Car_Name_Text", &CarProperties::Car_Name_Text)
        .field("EngineValueCostText", &CarProperties::EngineValueCostText)
        .field("GearValueCostText", &CarProperties::GearValueCostText)
        .field("HandlingValueCostText", &CarProperties::HandlingValueCostText)
        .field("BoosterValueCostText", &CarProperties::BoosterValueCostText)
        .field("GripValueCostText", &CarProperties::GripValueCostText)
        .field("BrakesValueCostText", &CarProperties::BrakesValueCostText)
        .field("Brakes_Slider", &CarProperties::Brakes_Slider)
        .field("Gear_Slider", &CarProperties::Gear_Slider)
        .field("Engine_Slider", &CarProperties::Engine_Slider)
        .field("Handling_Slider", &CarProperties::Handling_Slider)
        .field("Booster_Slider", &CarProperties::Booster_Slider)
        .field("Tyres_Slider", &CarProperties::Tyres_Slider)
        .field("GearStars", &CarProperties::GearStars)
        .field("Engine_Stars", &CarProperties::Engine_Stars)
        .field("HandlingStars", &CarProperties::HandlingStars)
        .field("BoosterStars", &CarProperties::BoosterStars)
        .field("Brakes_stars", &CarProperties::Brakes_stars)
        .field("Tyres_Stars", &CarProperties::Tyres_Stars)
        .field("MyBody", &CarProperties::MyBody)
        .field("Reward_Asking_Panel", &CarProperties::Reward_Asking_Panel)
        .field("EngineValueCost", &CarProperties::EngineValueCost)
        .field("GearCost", &CarProperties::GearCost)
        .field("HandlingCost", &CarProperties::HandlingCost)
        .field("BoosterCost", &CarProperties::BoosterCost)
        .field("BrakesCost", &CarProperties::BrakesCost)
        .field("TyresCost", &CarProperties::TyresCost)
        .field("materialss", &CarProperties::materialss);
    // The hint text and its routine are registered only for cars whose row asks for them, which
    // leaves out car 1.
    if (Rows()[static_cast<size_t>(carNumber - 1)].buyHint) {
        s.field("buycartext", &CarProperties::buycartext).method("buycartxt", &CarProperties::buycartxt);
    }
    DescribeStats(s, std::make_integer_sequence<int, keys::kCarStats>{});
    DescribePaints(s, std::make_integer_sequence<int, CarPaint::kPaints>{});
}

// The template's body is in this source file, so each car class needs its instance made here for
// other sources to link against. A new car class needs a line too.
template void CarProperties::DescribeFor(Schema<Car1_Properties>&, int);
template void CarProperties::DescribeFor(Schema<Car2_Properties>&, int);
template void CarProperties::DescribeFor(Schema<Car3_Properties>&, int);
template void CarProperties::DescribeFor(Schema<Car4_Properties>&, int);
template void CarProperties::DescribeFor(Schema<Car5_Properties>&, int);
template void CarProperties::DescribeFor(Schema<Car6_Properties>&, int);
template void CarProperties::DescribeFor(Schema<Car7_Properties>&, int);
template void CarProperties::DescribeFor(Schema<Car8_Properties>&, int);

}  // namespace ct
