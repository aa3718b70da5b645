#pragma once
// One garage car's upgrade panel in the menu: six stats bought level by
// level with coins, each shown as a row of stars, a bar and the price of its
// next level, and the car's stored paint kept on its showroom body.
// Car1_Properties .. Car8_Properties are this one design; CarPropertiesRow
// lists what differs between them.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "cars/OnceLog.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/graphics/Material.h"
#include "progress/Keys.h"

namespace ct {

class Slider;
class Text;

// What differs between the eight per-car classes.
struct CarPropertiesRow {
    int number;              // garage car n = 1..8
    const char* className;   // "Car1_Properties" ..
    bool ownedCheck = true;  // stat selection and paint need "Car{n}status" = 1.0
    bool buyHint = true;     // has `buycartext` and the `buycartxt` routine
    int paintSlot = 0;       // the body material slot that takes the paint
};

class CarProperties : public Behaviour {
public:
    static constexpr int kLevelStep = 10;
    static constexpr int kTopLevel = 50;
    static const std::array<CarPropertiesRow, keys::kGarageCars>& Rows();

    float Brakes_value = 0, Engine_Value = 0, Gear_Value = 0, Handling_Value = 0, Booster_Value = 0, Grip_Value = 0;
    Ref<Text> Car_Name_Text;
    Ref<Text> EngineValueCostText, GearValueCostText, HandlingValueCostText, BoosterValueCostText, GripValueCostText,
        BrakesValueCostText;
    Ref<Slider> Brakes_Slider, Gear_Slider, Engine_Slider, Handling_Slider, Booster_Slider, Tyres_Slider;
    std::vector<Ref<GameObject>> GearStars, Engine_Stars, HandlingStars, BoosterStars, Brakes_stars, Tyres_Stars;
    Ref<GameObject> MyBody;
    Ref<GameObject> Reward_Asking_Panel;
    Ref<GameObject> EngineValueCost, GearCost, HandlingCost, BoosterCost, BrakesCost, TyresCost;
    Ref<GameObject> buycartext;  // cars 2..8
    std::vector<Material> materialss;
    std::vector<Material> mats;

    const CarPropertiesRow& row() const { return row_; }

    void Start() override;
    void Update() override;

    // What the panel's buttons call, by stat (wheels, engine, gear,
    // handling, booster, brakes) and by paint index.
    void BuyLevel(keys::CarStat stat);
    void SelectStat(keys::CarStat stat);
    void DisplayLevel(keys::CarStat stat);
    void Paint(int index);
    // The not-owned hint: shown for 1.5 s of game time.
    Routine buycartxt();

    // The price of the level after `level`; 0 when none can be bought.
    static int PriceAfter(int level);

protected:
    explicit CarProperties(int carNumber);
    template <class T>
    static void DescribeFor(Schema<T>& s, int carNumber);

private:
    template <int S>
    void BuyNamed() {
        BuyLevel(static_cast<keys::CarStat>(S));
    }
    template <int S>
    void SelectNamed() {
        SelectStat(static_cast<keys::CarStat>(S));
    }
    template <int S>
    void DisplayNamed() {
        DisplayLevel(static_cast<keys::CarStat>(S));
    }
    template <int K>
    void PaintNamed() {
        Paint(K);
    }
    template <class T, int... S>
    static void DescribeStats(Schema<T>& s, std::integer_sequence<int, S...>);
    template <class T, int... K>
    static void DescribePaints(Schema<T>& s, std::integer_sequence<int, K...>);

    bool Owned() const;
    std::string Who() const;

    const CarPropertiesRow& row_;
    OnceLog log_;
};

// Garage car N's panel, registered under its row's class name.
template <int N>
class CarPropertiesOf final : public CarProperties {
public:
    static_assert(N >= 1 && N <= keys::kGarageCars);
    CarPropertiesOf() : CarProperties(N) {}
    static void Describe(Schema<CarPropertiesOf>& s) { DescribeFor(s, N); }
};

using Car1_Properties = CarPropertiesOf<1>;
using Car2_Properties = CarPropertiesOf<2>;
using Car3_Properties = CarPropertiesOf<3>;
using Car4_Properties = CarPropertiesOf<4>;
using Car5_Properties = CarPropertiesOf<5>;
using Car6_Properties = CarPropertiesOf<6>;
using Car7_Properties = CarPropertiesOf<7>;
using Car8_Properties = CarPropertiesOf<8>;

}  // namespace ct
