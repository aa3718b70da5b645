// The menu scene's wiring: every handler of the controller and of the
// garage's car panels has a labelled button that calls it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cars/CarProperties.h"
#include "cars/Some_Car_Values.h"
#include "menu/MenuScene.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ct {
namespace {

using namespace menu_scene;

bool Labelled(GameObject& go) {
    if (auto* img = go.GetComponent<Image>(); img && (!img->caption.empty() || !img->sprite.empty())) return true;
    for (auto& child : go.children())
        if (child->GetComponent<Text>()) return true;
    return false;
}

// Handler names bound, by the type of the component they call.
std::map<std::string, std::set<std::string>> BoundHandlers(bool requireLabel, std::vector<std::string>& unlabelled) {
    std::map<std::string, std::set<std::string>> bound;
    Engine::Get().ForEachObject([&](GameObject& go) {
        auto* button = go.GetComponent<Button>();
        if (!button) return;
        if (requireLabel && !Labelled(go)) unlabelled.push_back(go.Path());
        for (const ButtonBinding& b : button->onClick)
            if (b.target && b.method) bound[b.target->type().name].insert(b.method->name);
    });
    return bound;
}

TEST(MenuScene, EveryHandlerHasALabelledButton) {
    Harness h;
    ASSERT_TRUE(OpenMenu(h));
    std::vector<std::string> unlabelled;
    auto bound = BoundHandlers(true, unlabelled);
    EXPECT_TRUE(unlabelled.empty()) << unlabelled.front();

    // The claim handler is told by the calendar, whose claim button is bound.
    const std::set<std::string> notButtons = {"OnClaimPrizeDailyRewards"};
    for (const MethodInfo& m : ComponentRegistry::Find("MainMenu")->methods) {
        if (!notButtons.count(m.name)) {
            EXPECT_TRUE(bound["MainMenu"].count(m.name)) << "MainMenu." << m.name;
        }
    }
    EXPECT_TRUE(bound["DailyRewardWidget"].count("ClaimPrize"));

    // Each car panel's stat buttons and paints; buycartxt is its own routine.
    for (int n = 1; n <= 8; ++n) {
        const std::string type = "Car" + std::to_string(n) + "_Properties";
        for (const MethodInfo& m : ComponentRegistry::Find(type)->methods) {
            if (m.name == "buycartxt" || m.name.find("_Values_Display") != std::string::npos) continue;
            EXPECT_TRUE(bound[type].count(m.name)) << type << "." << m.name;
        }
    }
}

// The showroom paint and the car's own paint land in the same body slot,
// so a swatch never paints one slot and the stored paint another.
TEST(MenuScene, ShowroomAndPanelPaintTheSameSlot) {
    Harness h;
    ASSERT_TRUE(OpenMenu(h));
    const auto check = [&](int i) {
        GameObject* model = h.find(GarageModel(i));
        ASSERT_NE(model, nullptr);
        auto* panel = h.find(CarPanel(i))->GetComponent<CarProperties>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Some_Car_Values::PaintSlotFor(model->name()), panel->row().paintSlot) << model->name();
        EXPECT_EQ(panel->row().number, i + 1);
        EXPECT_EQ(panel->MyBody.get(), model->FindChild("Body"));
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(GarageModel(i));
        check(i);
    }
}

}  // namespace
}  // namespace ct
