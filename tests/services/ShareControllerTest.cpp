// The share button: one share at a time, presses ignored until the player
// is back in the game (and for the first second), and the store link it
// shares.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/share/Clipboard.h"
#include "services/ServiceTestEnv.h"
#include "services/ShareController.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Drives the share button through simulated clicks, then reads the outcome from the log, the
// clipboard and the on-screen note. A click on the button runs ShareDefaultMessage on the
// ShareButton beside it, while the ShareController sits on an object of its own, so most tests
// load this small scene with both. Time passes only through frame() and run(), and focus changes
// are sent by hand, which lets a test hold a share open or end it. The last test repeats the press
// in two of the game's real scenes.
constexpr const char* kScene = R"({"objects": [
    {"name": "Share", "components": [ {"type": "ShareController"} ]},
    {"name": "Canvas", "components": [ {"type": "Canvas"}, {"type": "RectTransform"} ], "children": [
        {"name": "ShareBtn", "components": [
            {"type": "RectTransform"}, {"type": "ShareButton"},
            {"type": "Button", "onClick": [ {"target": "/Canvas/ShareBtn", "method": "ShareDefaultMessage"} ]} ]} ]} ]})";

const std::string kLink = "https://play.google.com/store/apps/details?id=com.tovrel.citytrades";

// Counts only shares of the default link, so a test that changes the host or the application id
// has to look at the clipboard instead. Tests that expect exactly 1 or 2 rely on the count
// starting at zero.
int Shares() { return Log::Count("Share: " + kLink); }

// The order of the members matters: env is built after the harness and destroyed before it, and
// both are ready when the constructor body loads the scene.
struct ShareFixture {
    Harness h;
    ServiceTestEnv env;
    ShareFixture() { EXPECT_TRUE(h.loadJson(kScene)); }
    // Checks that the click reached the button, not that a share followed: a press that is ignored
    // passes here too.
    void press() { EXPECT_TRUE(h.click("/Canvas/ShareBtn")); }
    // The player switches to another window (to paste the link) and back.
    static void leave() { Engine::Get().FocusChanged(false); }
    static void comeBack() { Engine::Get().FocusChanged(true); }
};

// The first two presses fall in the same frame and the third in a later one, so both kinds of
// repeat are covered.
TEST(ShareController, TwoQuickPressesShareOnce) {
    ShareFixture f;
    f.press();
    f.press();
    f.h.frame();
    f.press();
    f.h.frame();
    EXPECT_EQ(Shares(), 1);
    EXPECT_TRUE(f.h.active("/ShareNote"));
}

TEST(ShareController, PressInTheFirstSecondIsIgnoredEvenWithTheFocusKept) {
    ShareFixture f;
    f.press();
    f.h.frame();
    f.h.run(0.5);
    f.press();
    f.h.frame();
    EXPECT_EQ(Shares(), 1);
    // 0.5 s and 0.6 s add up to 1.1 s since the first share, just past the one-second limit.
    f.h.run(0.6);
    f.press();
    f.h.frame();
    EXPECT_EQ(Shares(), 2);
}

TEST(ShareController, SharingLastsUntilThePlayerIsBack) {
    ShareFixture f;
    f.press();
    f.h.frame();
    f.leave();
    // Five seconds is well past the first second, so only the missing focus can hold back the next
    // press.
    f.h.run(5);
    f.press();
    f.h.frame();
    EXPECT_EQ(Shares(), 1) << "the player is still away";
    f.comeBack();
    f.h.frame();
    f.press();
    f.h.frame();
    EXPECT_EQ(Shares(), 2);
}

TEST(ShareController, SharedTextIsTheStoreLinkEndingWithTheApplicationId) {
    struct Case {
        const char* host;
        const char* appId;
        const char* link;
    } cases[] = {
        {"https://play.google.com", "com.tovrel.citytrades",
         "https://play.google.com/store/apps/details?id=com.tovrel.citytrades"},
        {"https://store.example/", "com.other.build", "https://store.example/store/apps/details?id=com.other.build"},
        {"https://store.example", "a&b=c d#", "https://store.example/store/apps/details?id=a%26b%3Dc%20d%23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appId);
        // A new fixture for each case, since the share before it would still be running and its
        // settings would remain.
        ShareFixture f;
        f.env.settings().SetString("share.storeHost", c.host);
        f.env.settings().SetString("app.id", c.appId);
        f.press();
        f.h.frame();
        EXPECT_EQ(Clipboard::GetText(), c.link);
        EXPECT_EQ(f.h.text("/ShareNote/Panel/Text"), c.link);
    }
}

TEST(ShareController, HidingTheControllerMidShareDoesNotBlockLaterShares) {
    ShareFixture f;
    f.press();
    f.h.frame();
    f.leave();
    f.h.find("/Share")->SetActive(false);
    f.h.find("/Share")->SetActive(true);
    // The focus has not returned and the first second is not over, so this press counts only if
    // hiding the controller ended the share.
    f.press();
    f.h.frame();
    EXPECT_EQ(Shares(), 2);
}

TEST(ShareController, ButtonWithoutAControllerDoesNothing) {
    Harness h;
    ServiceTestEnv env;
    ASSERT_TRUE(h.loadJson(R"({"objects": [ {"name": "B", "components": [ {"type": "ShareButton"},
        {"type": "Button", "onClick": [ {"target": "/B", "method": "ShareDefaultMessage"} ]} ]} ]})"));
    EXPECT_TRUE(h.click("/B"));
    h.frame();
    EXPECT_TRUE(Log::Contains("share: this scene has no ShareController"));
    EXPECT_FALSE(h.active("/ShareNote"));
}

// Where a player shares: the menu's home screen and the city's complete
// panel, each button with its scene's controller.
TEST(ShareController, TheHomeScreenAndTheCompletePanelShareTheStoreLink) {
    struct Case {
        const char* scene;
        const char* panel;  // shown the way the game shows it, or null when up from the start
        const char* button;
    } cases[] = {
        {"MainMenu", nullptr, "/Canvas/Main_Menu/Share"},
        {"3- DirorEzed", "/Canvas/Game_Complete_Panel", "/Canvas/Game_Complete_Panel/Box/Share"},
    };
    // A failed ASSERT leaves only this lambda, so the other scene is still tested.
    const auto check = [](const Case& c) {
        Harness h;
        ServiceTestEnv env;
        h.prefs().SetInt("OneTime", 1);
        ASSERT_TRUE(h.load(c.scene));
        h.frame();
        if (c.panel) h.find(c.panel)->SetActive(true);
        h.frame();
        const int before = Shares();
        ASSERT_TRUE(h.click(c.button));
        h.frame();
        EXPECT_EQ(Shares() - before, 1);
        EXPECT_EQ(Clipboard::GetText(), kLink);
        EXPECT_TRUE(h.active("/ShareNote"));
        EXPECT_EQ(h.text("/ShareNote/Panel/Note"), "Copied to the clipboard");
        EXPECT_EQ(h.text("/ShareNote/Panel/Text"), kLink);
        h.run(3);
        EXPECT_FALSE(h.active("/ShareNote")) << "the note has faded";
        EXPECT_TRUE(h.click(c.button));
        h.frame();
        EXPECT_EQ(Shares() - before, 2) << "the next press shares again";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        check(c);
    }
}

}  // namespace
}  // namespace ct
