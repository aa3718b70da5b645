// The showroom car's paint buttons and fixed read-outs.
#include <gtest/gtest.h>

#include "cars/Some_Car_Values.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "support/Harness.h"
#include "support/SceneBuilder.h"

namespace ct {
namespace {

// The car `carName` with eight paints P0..P7 and a body of three
// materials A, B, C; a title and an engine bar for its read-outs.
std::string ShowroomScene(const std::string& carName) {
    using Obj = test::SceneBuilder::Object;
    nlohmann::json paints = nlohmann::json::array();
    // The names follow the index, so a material called P4 later proves that paint number 4 was the
    // one applied.
    for (int k = 0; k < 8; ++k) paints.push_back({{"name", "P" + std::to_string(k)}, {"kind", "paint"}});
    const nlohmann::json body = nlohmann::json::array({{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}}});
    test::SceneBuilder scene;
    scene.add(Obj("Title").with("Text"));
    scene.add(Obj("Bar").with("Slider"));
    scene.add(Obj(carName)
                  .with("Some_Car_Values", {{"MyBody", "~/Body"},
                                            {"Car_Name_Text", "/Title"},
                                            {"Engine_Slider", "/Bar"},
                                            {"Engine_Value", 0.65},
                                            {"materialss", paints}})
                  .child(Obj("Body").with("MeshRenderer", {{"materials", body}})));
    return scene.text();
}

// The slot depends on the whole model name, case included: "Mercedes" paints slot 1 and "Ruf CTR3"
// slot 2, while "Mercedes 1" and "ruf ctr3" fall back to slot 0 like any unknown car.
TEST(Some_Car_Values, PaintSlotFollowsTheModelName) {
    struct Case {
        const char* name;
        size_t slot;
    };
    const auto check = [](const Case& c) {
        Harness h;
        ASSERT_TRUE(h.loadJson(ShowroomScene(c.name)));
        h.frame();
        // No ownership is asked for here.
        h.find(std::string("/") + c.name)->GetComponent<Some_Car_Values>()->Paint(4);
        EXPECT_EQ(h.prefs().GetInt("Material"), 4);
        const auto& mats = h.get<MeshRenderer>(std::string("/") + c.name + "/Body")->materials;
        // Only the chosen slot may change. For slot 1 the expected names are A, P4, C, since 'A' +
        // s gives back the letter each slot started with.
        for (size_t s = 0; s < 3; ++s)
            EXPECT_EQ(mats[s].name, s == c.slot ? "P4" : std::string(1, static_cast<char>('A' + s))) << s;
        // The paint is saved under the shared "Material" key alone; this key must stay absent, not
        // merely zero.
        EXPECT_FALSE(h.prefs().Get("Car1Material"));
    };
    for (const Case& c : {Case{"Corvette c7", 1}, Case{"Infiniti fx50", 1}, Case{"Mercedes", 1}, Case{"Ruf CTR3", 2},
                          Case{"City Hatch", 0}, Case{"Mercedes 1", 0}, Case{"ruf ctr3", 0}}) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

TEST(Some_Car_Values, ShowsItsNameAndFixedBars) {
    Harness h;
    ASSERT_TRUE(h.loadJson(ShowroomScene("Ruf 3")));
    // The bar starts away from the car's 0.65, so finding 0.65 after the frame shows that the
    // component wrote it.
    h.get<Slider>("/Bar")->value = 0.1f;
    h.frame();
    EXPECT_EQ(h.text("/Title"), "Ruf 3");
    EXPECT_FLOAT_EQ(h.get<Slider>("/Bar")->value, 0.65f);
}

}  // namespace
}  // namespace ct
