// The zombie yard and the share buttons as a player reaches them in the
// window: Share on the home screen and on the mission-complete panel puts
// the link on the clipboard with a note that fades, and Play then Zombies
// open the yard, whose HUD names the wave, the zombies left and what ends
// the wave. Every press is a real mouse click through the window front end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "WindowSteps.h"
#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/packages/ads/ServiceSettings.h"
#include "platform/packages/share/Clipboard.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

float ShareNear(const Pixels& p, Rect r, Color c, float tolerance) {
    const int n = Count(p, r, [&](Color x) { return Near(x, c, tolerance); });
    return r.w * r.h > 0 ? static_cast<float>(n) / (r.w * r.h) : 0;
}

// The note sits low on the right, clear of the menu's buttons; its first
// line is green.
const Rect kNote{448, 576, 794, 108};
const Color kNoteGreen{0.48f, 0.85f, 0.56f, 1};

std::string StoreLink() {
    return ServiceSettings::Get().GetString("share.storeHost") +
           "/store/apps/details?id=" + ServiceSettings::Get().GetString("app.id");
}

std::string NoteShown() { return Engine::Get().FindPath("/ShareNote") ? "shown" : "gone"; }

TEST(ModeAndShareWindow, ShareFromHomeThenZombiesFromTheModeChoice) {
    Harness h(true);
    h.prefs().SetInt("OneTime", 1);
    ASSERT_TRUE(h.load("MainMenu"));
    auto text = [&](const std::string& path) { return [&h, path] { return h.text(path); }; };
    Steps s;
    ASSERT_TRUE(s.Run(h, {
                             s.Wait(20),  // the showroom settles
                             s.Shoot("share_home_before"),
                             s.Click("/Canvas/Main_Menu/Share"),
                             s.Wait(6),
                             s.Shoot("share_home_note"),
                             s.Note("clipboard", [] { return Clipboard::GetText(); }),
                             s.Wait(200),  // a little over three seconds
                             s.Shoot("share_home_after"),
                             s.Note("note", NoteShown),
                             s.Click("/Canvas/Main_Menu/Menu/Play"),
                             s.Wait(10),
                             s.Shoot("mode_choice"),
                             s.Click("/Canvas/Mission_Menu/Zombies"),
                             Steps::SceneIs("ZombieMode"),
                             s.Wait(30),
                             s.Shoot("zombie_hud"),
                             s.Note("wave", text("/Canvas/HUD/WaveCard/WaveText")),
                             s.Note("left", text("/Canvas/HUD/WaveCard/LeftText")),
                             // The rest of the wave falls at once: the yard moves on.
                             s.Do([] {
                                 for (GameObject* z : Engine::Get().FindAllWithTag("Enemy")) Destroy(z);
                             }),
                             s.Wait(4),
                             s.Shoot("zombie_wave_cleared"),
                             s.Note("next wave", text("/Canvas/HUD/WaveCard/WaveText")),
                             s.Note("banner", text("/Canvas/HUD/ClearedBanner/ClearedText")),
                         }));

    EXPECT_EQ(s.seen["clipboard"], StoreLink());
    EXPECT_GT(ShareNear(s.shots["share_home_note"], kNote, kNoteGreen, 0.12f), 0.01f);
    EXPECT_LT(ShareNear(s.shots["share_home_before"], kNote, kNoteGreen, 0.12f), 0.002f);
    EXPECT_LT(ShareNear(s.shots["share_home_after"], kNote, kNoteGreen, 0.12f), 0.002f);
    EXPECT_EQ(s.seen["note"], "gone");

    EXPECT_EQ(s.seen["wave"], "WAVE 1 OF 5");
    EXPECT_EQ(s.seen["left"], "5 zombies left");
    EXPECT_EQ(s.seen["next wave"], "WAVE 2 OF 5");
    EXPECT_EQ(s.seen["banner"], "Wave 1 cleared! Here comes wave 2");
    // The card's gold wave line, and the banner's green, drawn on the frame.
    const Rect card{410, 12, 460, 112}, banner{310, 140, 660, 60};
    const Color bannerGreen{0.18f, 0.55f, 0.3f, 1};
    EXPECT_GT(ShareNear(s.shots["zombie_hud"], card, Hex("#f2c14e"), 0.12f), 0.01f);
    EXPECT_GT(ShareNear(s.shots["zombie_wave_cleared"], banner, bannerGreen, 0.1f), 0.4f);
    EXPECT_LT(ShareNear(s.shots["zombie_hud"], banner, bannerGreen, 0.1f), 0.05f);
}

TEST(ModeAndShareWindow, ShareFromTheMissionCompletePanel) {
    Harness h(true);
    h.prefs().SetInt("OneTime", 1);
    ASSERT_TRUE(h.load("3- DirorEzed"));
    Steps s;
    ASSERT_TRUE(s.Run(h, {
                             s.Wait(5),
                             // As a finished level leaves it (the task components do this).
                             s.Do([&h] { h.find("/Canvas/Game_Complete_Panel")->SetActive(true); }),
                             s.Wait(5),
                             s.Click("/Canvas/Game_Complete_Panel/Box/Share"),
                             s.Wait(6),
                             s.Shoot("share_complete_panel"),
                             s.Note("clipboard", [] { return Clipboard::GetText(); }),
                             s.Note("panel",
                                    [&h] { return h.active("/Canvas/Game_Complete_Panel") ? "shown" : "hidden"; }),
                         }));
    EXPECT_EQ(s.seen["clipboard"], StoreLink());
    EXPECT_EQ(s.seen["panel"], "shown") << "sharing leaves the panel and its Next where they were";
    EXPECT_GT(ShareNear(s.shots["share_complete_panel"], kNote, kNoteGreen, 0.12f), 0.01f);
}

}  // namespace
}  // namespace ct
