// The menu's screens as laid out: no words on one screen cover other words.
#include <gtest/gtest.h>

#include "menu/MenuScene.h"
#include "support/Layout.h"

namespace ct {
namespace {

using namespace menu_scene;

TEST(MenuLayout, NoWordsCoverOtherWordsOnTheModeChoiceLockedOrNot) {
    for (int mission : {0, 7}) {
        SCOPED_TRACE(mission);
        Harness h;
        SeededSave(h, 0);
        h.prefs().SetInt("GameMission", mission);
        ASSERT_TRUE(OpenMenu(h));
        h.find(Missions)->SetActive(true);
        h.frame();
        EXPECT_EQ(h.active(Missions + "/StuntmodeText"), mission == 0);
        EXPECT_EQ(layout::OverlappingWords(*h.find(Missions)), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace ct
