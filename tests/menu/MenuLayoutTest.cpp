// The menu's screens as laid out: no words on one screen cover other words.
#include <gtest/gtest.h>

#include "menu/MainMenu.h"
#include "menu/MenuScene.h"
#include "platform/core/Activation.h"
#include "platform/ui/Image.h"
#include "support/Layout.h"

namespace ct {
namespace {

using namespace menu_scene;

TEST(MenuLayout, NoWordsCoverOtherWordsOnTheModeChoiceLockedOrNot) {
    // 0 keeps the stunt mode locked and its text on show; 7 unlocks it and takes the text away.
    // The two layouts are measured separately.
    for (int mission : {0, 7}) {
        SCOPED_TRACE(mission);
        Harness h;
        SeededSave(h, 0);
        h.prefs().SetInt("GameMission", mission);
        ASSERT_TRUE(OpenMenu(h));
        h.find(Missions)->SetActive(true);
        h.frame();
        // Makes sure the round really has the layout it is meant to measure. Without this, both
        // rounds could pass on the same one.
        EXPECT_EQ(h.active(Missions + "/StuntmodeText"), mission == 0);
        // Comparing with an empty list, rather than asking for empty(), makes a failure print the
        // words that overlap.
        EXPECT_EQ(layout::OverlappingWords(*h.find(Missions)), std::vector<std::string>{});
    }
}

// A popup over a screen dims it and is the only thing a click reaches.
TEST(MenuLayout, APopupDimsTheScreenBehindItAndTakesEveryPress) {
    struct Case {
        const char* opener;  // the controller's handler that shows the screen behind
        std::string popup;
    };
    const Case cases[] = {{"BackButton", Offer},
                          {"BackButton", Daily},
                          {"SettingsPanel", C + "/Game_Exit"},
                          {"MissionPanel", C + "/Game_Exit"},
                          {"CustomizationPanel", Offer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " then " + c.popup);
        Harness h;
        SeededSave(h, 0);
        ASSERT_TRUE(OpenMenu(h));
        // The daily panel is closed first, so that the popup under test is the one opened on top.
        // For the Daily row it is switched on again below.
        SetActive(h.find(Daily), false);
        // The handler is called by name with no delay, and the short run after it lets the screen
        // behind appear before the popup opens.
        Engine::Get().FindObjectOfType<MainMenu>()->Invoke(c.opener, 0);
        h.run(0.1);
        GameObject* popup = h.find(c.popup);
        ASSERT_TRUE(popup);
        popup->SetActive(true);
        h.frame();
        GameObject* backdrop = h.find(c.popup + "/Backdrop");
        ASSERT_TRUE(backdrop && backdrop->activeInHierarchy());
        auto* dim = backdrop->GetComponent<Image>();
        ASSERT_TRUE(dim);
        EXPECT_GT(dim->color.a, 0.4f) << "what lies behind is dimmed";
        // Guards the next check: if there were no buttons outside the popup, an empty list of
        // pressable ones would prove nothing.
        EXPECT_GT(layout::ButtonsOutside(*h.find(C), *popup), 0);
        EXPECT_EQ(layout::PressableOutside(*h.find(C), *popup), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace ct
