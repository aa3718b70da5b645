// The language in the window, the way a player changes it: the settings
// screen's language button clicked with the mouse turns the menu German on
// the next frame, with no reload; then the garage, a dialogue and the
// mission-complete panel are photographed in German for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "WindowSteps.h"
#include "WindowTestSupport.h"
#include "gameplay/GameManager.h"
#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/lang/Language.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

constexpr const char* kPlay = "/Canvas/Main_Menu/Menu/Play";
constexpr const char* kLanguage = "/Canvas/Settings_Panel/Card/Display/LanguageChoice";

std::string CaptionShown(Harness& h, const char* path) {
    const Image* img = h.get<Image>(path);
    return img ? img->ShownCaption() : "(none)";
}

bool Active(const Ref<GameObject>& go) { return ActiveInHierarchy(go); }

TEST(LanguageWindow, TheSettingsButtonTurnsTheGameGermanAtOnce) {
    Harness h(true);
    ASSERT_TRUE(h.load("MainMenu"));
    Steps s;
    Rect play;
    ASSERT_TRUE(s.Run(h, {
                             s.Wait(10),
                             s.Do([&] { play = RectOf(kPlay); }),
                             s.Shoot("lang_en_home"),
                             s.Click("/Canvas/Main_Menu/Menu/Settings"),
                             s.Wait(4),
                             s.Click(kLanguage),  // English to German
                             s.Wait(2),
                             s.Note("button", [&] { return CaptionShown(h, kLanguage); }),
                             s.Shoot("lang_de_settings"),
                             s.Click("/Canvas/Settings_Panel/Card/Done"),
                             s.Wait(4),
                             s.Note("play", [&] { return CaptionShown(h, kPlay); }),
                             s.Shoot("lang_de_home"),
                             s.Click("/Canvas/Main_Menu/Menu/Garage"),
                             s.Wait(20),
                             s.Shoot("lang_de_garage"),
                             s.Do([] { Engine::Get().sceneManager().LoadSceneAsync("3- DirorEzed"); }),
                             Steps::SceneIs("3- DirorEzed"),
                             Steps::Until([] {
                                 GameManager* gm = GameManager::instance.get();
                                 return gm && Active(gm->StarterMissionPopup);
                             }),
                             // The dialogue types itself out; a faster clock saves the wait.
                             s.Do([] { Time::timeScale = 10; }),
                             s.Wait(140),
                             s.Do([] { Time::timeScale = 1; }),
                             s.Shoot("lang_de_dialogue"),
                             s.Do([] { SetActive(GameManager::instance->Game_Complete_Panel, true); }),
                             s.Wait(6),
                             s.Note("complete",
                                    [&] { return h.get<Text>("/Canvas/Game_Complete_Panel/Box/Title")->Shown(); }),
                             s.Shoot("lang_de_mission_complete"),
                         }));
    EXPECT_EQ(Language::current(), "de");
    EXPECT_EQ(s.seen["button"], "Sprache: Deutsch");
    EXPECT_EQ(s.seen["play"], "Spielen");
    EXPECT_EQ(s.seen["complete"], "AUFTRAG ERLEDIGT");
    // The Play button was drawn again in its new words, not only renamed.
    const Pixels& en = s.shots["lang_en_home"];
    const Pixels& de = s.shots["lang_de_home"];
    int changed = 0;
    for (int y = static_cast<int>(play.y); y < static_cast<int>(play.y + play.h); ++y)
        for (int x = static_cast<int>(play.x); x < static_cast<int>(play.x + play.w); ++x)
            changed += !Near(en.At(x, y), de.At(x, y), 0.1f);
    EXPECT_GT(changed, 100) << "the Play button looks the same in both languages";
}

}  // namespace
}  // namespace ct
