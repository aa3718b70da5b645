// The desktop share bridge: a plain-text send lands on the clipboard and in
// the log, with a sheet that holds the focus until it is closed.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Schema.h"
#include "platform/core/Log.h"
#include "platform/packages/Clipboard.h"
#include "platform/packages/ShareBridgeDesktop.h"
#include "services/ServiceTestEnv.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Checks a share that opens a sheet which takes the focus from the game. SendIntent prepares the
// chooser, StartActivity performs the share, and the test then reads the clipboard, the log, the
// sheet's texts and the focus changes noted by the probe. Pressing Close hands the focus back at
// once, while the sheet object is looked for again only after a further frame. Refused input and
// released handles are tested without a sheet on screen.
class FocusProbe : public Behaviour {
public:
    static void Describe(Schema<FocusProbe>&) {}
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
};
// Runs during static initialisation, so the type is registered before the tests start.
static ComponentRegistration<FocusProbe> reg("ShareBridgeTestFocusProbe");

using Id = ShareBridge::ObjectId;

// A send intent built the way the platform expects, returned as the chooser.
Id SendIntent(ShareBridge& b, const std::string& type, const std::string& text, Id& activity) {
    Id cls = b.ClassHandle("android.content.Intent");
    Id intent = b.NewObject("android.content.Intent");
    b.SetAction(intent, b.GetStaticString(cls, "ACTION_SEND"));
    b.SetType(intent, type);
    b.PutExtra(intent, b.GetStaticString(cls, "EXTRA_TEXT"), text);
    activity = b.CurrentActivity();
    return b.CreateChooser(cls, intent, "Share");
}

TEST(ShareBridgeDesktop, PlainTextGoesToTheClipboardAndASheetHoldsTheFocus) {
    Harness h;
    ServiceTestEnv env;
    // The probe has to exist before the share, or it would miss the loss of focus when the sheet
    // opens.
    auto* probe = Engine::Get().scene().CreateObject("Probe")->AddComponent<FocusProbe>();
    ShareBridgeDesktop bridge;
    Id activity = 0;
    const std::string text = "https://store.example/x?id=a.b; rm -rf ~ $(reboot)";
    Id chooser = SendIntent(bridge, "text/plain", text, activity);
    bridge.StartActivity(activity, chooser);

    EXPECT_EQ(Clipboard::GetText(), text) << "the text is handed over as it is, as data";
    EXPECT_TRUE(Log::Contains("Share: " + text));
    EXPECT_TRUE(h.active("/ShareSheet"));
    // The title is the last argument that SendIntent gives to CreateChooser.
    EXPECT_EQ(h.text("/ShareSheet/Panel/Title"), "Share");
    EXPECT_EQ(h.text("/ShareSheet/Panel/Text"), text);
    EXPECT_EQ(probe->seen, std::vector<bool>{false});

    ASSERT_TRUE(h.click("/ShareSheet/Panel/Close"));
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
    // This second press comes in the same frame as the first. If it were accepted, the probe could
    // be told of a second return of focus.
    EXPECT_FALSE(h.click("/ShareSheet/Panel/Close")) << "a closed sheet gives the focus back once";
    h.frame();
    EXPECT_EQ(h.find("/ShareSheet"), nullptr);
}

TEST(ShareBridgeDesktop, RefusesWhatItCannotHandle) {
    Harness h;
    ServiceTestEnv env;
    ShareBridgeDesktop bridge;
    Id activity = 0;
    Id chooser = SendIntent(bridge, "image/png", "x", activity);
    EXPECT_THROW(bridge.StartActivity(activity, chooser), std::runtime_error);
    // The refusal must come before anything is shown, so a failed send leaves no sheet behind.
    EXPECT_FALSE(h.active("/ShareSheet"));
    EXPECT_THROW(bridge.NewObject("java.lang.Runtime"), std::invalid_argument);
    Id cls = bridge.ClassHandle("android.content.Intent");
    EXPECT_THROW(bridge.GetStaticString(cls, "ACTION_NOPE"), std::invalid_argument);
    EXPECT_THROW(bridge.SetType(cls, "text/plain"), std::invalid_argument) << "a class is not an intent";
}

TEST(ShareBridgeDesktop, ReleasedObjectsAreGone) {
    ShareBridgeDesktop bridge;
    Id activity = 0;
    Id chooser = SendIntent(bridge, "text/plain", "x", activity);
    EXPECT_EQ(bridge.liveObjects(), 4u);
    // Works because a fresh bridge numbers its handles from 1 and the chooser gets the highest
    // one.
    for (Id id = 1; id <= chooser; ++id) bridge.Release(id);
    EXPECT_EQ(bridge.liveObjects(), 0u);
    EXPECT_THROW(bridge.StartActivity(activity, chooser), std::invalid_argument);
}

}  // namespace
}  // namespace ct
