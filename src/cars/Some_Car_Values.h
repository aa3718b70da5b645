#pragma once
// A showroom car in the menu: its fixed stat bars and name, and the paint
// buttons that repaint it. Which body slot takes the paint depends on the
// car model, told apart by the object's name.
#include <string>
#include <utility>
#include <vector>

#include "cars/OnceLog.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/graphics/Material.h"

namespace ct {

class Slider;
class Text;

class Some_Car_Values : public Behaviour {
public:
    static void Describe(Schema<Some_Car_Values>& s);

    float Brakes_value = 0, Engine_Value = 0, Gear_Value = 0, Handling_Value = 0, Booster_Value = 0, Grip_Value = 0;
    Ref<Text> Car_Name_Text;
    Ref<Slider> Brakes_Slider, Gear_Slider, Engine_Slider, Handling_Slider, Booster_Slider, Tyres_Slider;
    Ref<GameObject> MyBody;
    std::vector<Material> materialss;
    std::vector<Material> mats;

    void Start() override;
    void Update() override;

    // Paint operation `index` (0 = the car's own paint .. 7 = black).
    void Paint(int index);
    // The body slot painted on a car object of this name.
    static int PaintSlotFor(const std::string& objectName);

private:
    template <int K>
    void PaintNamed() {
        Paint(K);
    }
    template <int... K>
    static void DescribePaints(Schema<Some_Car_Values>& s, std::integer_sequence<int, K...>);

    OnceLog log_;
};

}  // namespace ct
