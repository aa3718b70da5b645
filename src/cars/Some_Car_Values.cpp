/*
 * Shows one showroom car's fixed stats and name in the menu every frame, and repaints its body
 * when a paint button is pressed. Start fetches the body's materials into mats; Paint saves the
 * chosen index, looks up the material slot by the object's name and hands both to CarPaint along
 * with mats and materialss. The object's name is therefore both the text shown and the key to the
 * paint slot, so renaming a car object can change which part is painted.
 */
#include "cars/Some_Car_Values.h"

#include <array>

#include "cars/CarPaint.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"

namespace ct {

namespace {

struct NamedSlot {
    const char* objectName;
    int slot;
};

// Models whose paintwork is not the first material of the body.
constexpr std::array<NamedSlot, 4> kNamedSlots = {{
    {"Corvette c7", 1},
    {"Infiniti fx50", 1},
    {"Mercedes", 1},
    {"Ruf CTR3", 2},
}};

}  // namespace

void Some_Car_Values::Describe(Schema<Some_Car_Values>& s) {
    s.field("Brakes_value", &Some_Car_Values::Brakes_value)
        .field("Engine_Value", &Some_Car_Values::Engine_Value)
        .field("Gear_Value", &Some_Car_Values::Gear_Value)
        .field("Handling_Value", &Some_Car_Values::Handling_Value)
        .field("Booster_Value", &Some_Car_Values::Booster_Value)
        .field("Grip_Value", &Some_Car_Values::Grip_Value)
        .field("Car_Name_Text", &Some_Car_Values::Car_Name_Text)
        .field("Brakes_Slider", &Some_Car_Values::Brakes_Slider)
        .field("Gear_Slider", &Some_Car_Values::Gear_Slider)
        .field("Engine_Slider", &Some_Car_Values::Engine_Slider)
        .field("Handling_Slider", &Some_Car_Values::Handling_Slider)
        .field("Booster_Slider", &Some_Car_Values::Booster_Slider)
        .field("Tyres_Slider", &Some_Car_Values::Tyres_Slider)
        .field("MyBody", &Some_Car_Values::MyBody)
        .field("materialss", &Some_Car_Values::materialss);
    DescribePaints(s, std::make_integer_sequence<int, CarPaint::kPaints>{});
}

// Binds operation name K to PaintNamed<K> for each paint, so the order of CarPaint::OperationNames
// decides which index a button paints.
template <int... K>
void Some_Car_Values::DescribePaints(Schema<Some_Car_Values>& s, std::integer_sequence<int, K...>) {
    (s.method(CarPaint::OperationNames()[K], &Some_Car_Values::PaintNamed<K>), ...);
}

// The whole name must match, case included: "Ruf CTR3" gives slot 2, while a name not in the
// table, even "Mercedes 2", gives slot 0.
int Some_Car_Values::PaintSlotFor(const std::string& objectName) {
    for (const NamedSlot& n : kNamedSlots)
        if (objectName == n.objectName) return n.slot;
    return 0;
}

void Some_Car_Values::Start() { mats = CarPaint::BodyMaterials(MyBody); }

void Some_Car_Values::Update() {
    // Grip_Value feeds Tyres_Slider; the other five pairs share a name. A slider that is not set
    // is skipped below.
    const std::array<std::pair<Slider*, float>, 6> bars = {{{Brakes_Slider.get(), Brakes_value},
                                                            {Gear_Slider.get(), Gear_Value},
                                                            {Engine_Slider.get(), Engine_Value},
                                                            {Handling_Slider.get(), Handling_Value},
                                                            {Booster_Slider.get(), Booster_Value},
                                                            {Tyres_Slider.get(), Grip_Value}}};
    for (auto [bar, value] : bars)
        if (bar) bar->value = value;
    if (Car_Name_Text) Car_Name_Text->text = gameObject().name();
}

void Some_Car_Values::Paint(int index) {
    // A bad index is refused before anything is saved, so the stored paint stays as it was.
    if (!CarPaint::ValidIndex(index)) {
        log_.Warning("Some_Car_Values on " + gameObject().Path() + ": no paint " + std::to_string(index));
        return;
    }
    // The key carries no car number, so cars using this class share one saved paint index.
    Prefs().SetInt(keys::Material, index);
    // A press can come before the first frame of a car just shown.
    if (mats.empty()) mats = CarPaint::BodyMaterials(MyBody);
    const int slot = PaintSlotFor(gameObject().name());
    CarPaint::Apply(MyBody, mats, materialss, static_cast<size_t>(slot), index, log_,
                    "Some_Car_Values on " + gameObject().Path());
}

}  // namespace ct
