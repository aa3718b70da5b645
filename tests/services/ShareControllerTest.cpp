// The share button: one share sheet at a time, presses ignored until the
// player is back (and for the first second), and the store link it shares.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/packages/Clipboard.h"
#include "services/ShareController.h"
#include "services/ServiceTestEnv.h"
#include "support/Harness.h"

namespace ct {
namespace {

constexpr const char* kScene = R"({"objects": [
    {"name": "Share", "components": [ {"type": "ShareController"} ]},
    {"name": "Canvas", "components": [ {"type": "Canvas"}, {"type": "RectTransform"} ], "children": [
        {"name": "ShareBtn", "components": [
            {"type": "RectTransform"}, {"type": "ShareButton"},
            {"type": "Button", "onClick": [ {"target": "/Canvas/ShareBtn", "method": "ShareDefaultMessage"} ]} ]} ]} ]})";

const std::string kLink = "https://play.google.com/store/apps/details?id=com.tovrel.citytrades";

int SheetsOpened() { return Log::Count("Share: " + kLink); }

struct ShareFixture {
    Harness h;
    ServiceTestEnv env;
    ShareFixture() { EXPECT_TRUE(h.loadJson(kScene)); }
    void press() { EXPECT_TRUE(h.click("/Canvas/ShareBtn")); }
    void closeSheet() { EXPECT_TRUE(h.click("/ShareSheet/Panel/Close")); }
};

TEST(ShareController, TwoQuickPressesOpenOneSheet) {
    ShareFixture f;
    f.press();
    f.press();
    f.h.frame();
    f.press();
    f.h.frame();
    EXPECT_EQ(SheetsOpened(), 1);
    EXPECT_TRUE(f.h.active("/ShareSheet"));
}

TEST(ShareController, PressInTheFirstSecondIsIgnoredEvenWithTheFocusBack) {
    ShareFixture f;
    f.press();
    f.h.frame();
    f.closeSheet();  // the player comes straight back
    f.h.run(0.5);
    f.press();
    f.h.frame();
    EXPECT_EQ(SheetsOpened(), 1);
    f.h.run(0.6);
    f.press();
    f.h.frame();
    EXPECT_EQ(SheetsOpened(), 2);
}

TEST(ShareController, SharingLastsUntilThePlayerIsBack) {
    ShareFixture f;
    f.press();
    f.h.frame();
    f.h.run(5);
    f.press();
    f.h.frame();
    EXPECT_EQ(SheetsOpened(), 1) << "the sheet is still open";
    f.closeSheet();
    f.h.frame();
    f.press();
    f.h.frame();
    EXPECT_EQ(SheetsOpened(), 2);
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
        ShareFixture f;
        f.env.settings().SetString("share.storeHost", c.host);
        f.env.settings().SetString("app.id", c.appId);
        f.press();
        f.h.frame();
        EXPECT_EQ(Clipboard::GetText(), c.link);
        EXPECT_EQ(f.h.text("/ShareSheet/Panel/Text"), c.link);
    }
}

TEST(ShareController, HidingTheControllerMidShareDoesNotBlockLaterShares) {
    ShareFixture f;
    f.press();
    f.h.frame();
    f.h.find("/Share")->SetActive(false);
    f.h.find("/Share")->SetActive(true);
    f.closeSheet();
    f.press();
    f.h.frame();
    EXPECT_EQ(SheetsOpened(), 2);
}

TEST(ShareController, ButtonWithoutAControllerDoesNothing) {
    Harness h;
    ServiceTestEnv env;
    ASSERT_TRUE(h.loadJson(R"({"objects": [ {"name": "B", "components": [ {"type": "ShareButton"},
        {"type": "Button", "onClick": [ {"target": "/B", "method": "ShareDefaultMessage"} ]} ]} ]})"));
    EXPECT_TRUE(h.click("/B"));
    h.frame();
    EXPECT_TRUE(Log::Contains("share: this scene has no ShareController"));
    EXPECT_FALSE(h.active("/ShareSheet"));
}

}  // namespace
}  // namespace ct
