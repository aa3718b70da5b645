// The desktop share bridge: a plain-text send lands on the clipboard and in
// the log, with a note on screen that fades by itself.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Schema.h"
#include "platform/core/Time.h"
#include "platform/packages/share/Clipboard.h"
#include "platform/packages/share/ShareBridgeDesktop.h"
#include "platform/packages/share/ShareBridgeNote.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ServiceTestEnv.h"
#include "support/Harness.h"
#include "support/TestTypes.h"

namespace ct {
namespace {

// Sends text through ShareBridgeDesktop and checks the results: the clipboard, a log line and a
// note object in the scene. SendIntent builds an intent and its chooser, StartActivity performs
// the share, and the harness then runs frames so the note can hold, fade and vanish. Handles are
// ids that belong to the bridge that gave them out, so a test hands them back to that same bridge.
// The probe records focus callbacks and has to stay empty while the note is up. Other tests cover
// a repeated share, refused input and released handles.
class FocusProbe : public Behaviour {
public:
    static void Describe(Schema<FocusProbe>&) {}
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
};

using Id = ShareBridge::ObjectId;

// A send intent built the way the platform expects, returned as the chooser.
Id SendIntent(ShareBridge& b, const std::string& type, const std::string& text, Id& activity) {
    Id cls = b.ClassHandle("android.content.Intent");
    Id intent = b.NewObject("android.content.Intent");
    b.SetAction(intent, b.GetStaticString(cls, "ACTION_SEND"));
    b.SetType(intent, type);
    b.PutExtra(intent, b.GetStaticString(cls, "EXTRA_TEXT"), text);
    // The activity goes out through the reference because StartActivity needs it next to the
    // returned chooser.
    activity = b.CurrentActivity();
    return b.CreateChooser(cls, intent, "Share");
}

TEST(ShareBridgeDesktop, PlainTextGoesToTheClipboardWithANoteThatFadesByItself) {
    Harness h;
    ServiceTestEnv env;
    auto* probe = Engine::Get().scene().CreateObject("Probe")->AddComponent<FocusProbe>();
    ShareBridgeDesktop bridge;
    Id activity = 0;
    // The query string, semicolon and shell characters would expose any escaping, trimming or
    // splitting, since the checks below compare the whole string.
    const std::string text = "https://store.example/x?id=a.b; rm -rf ~ $(reboot)";
    Id chooser = SendIntent(bridge, "text/plain", text, activity);
    bridge.StartActivity(activity, chooser);

    EXPECT_EQ(Clipboard::GetText(), text) << "the text is handed over as it is, as data";
    EXPECT_TRUE(Log::Contains("Share: " + text));
    EXPECT_TRUE(h.active("/ShareNote"));
    EXPECT_EQ(h.text("/ShareNote/Panel/Note"), "Copied to the clipboard");
    EXPECT_EQ(h.text("/ShareNote/Panel/Text"), text);
    EXPECT_FALSE(h.get<Image>("/ShareNote/Panel")->raycastTarget) << "presses go to the game under it";

    // Real time: a paused game does not keep it up.
    Time::timeScale = 0;
    h.run(ShareBridgeNote::kHoldSeconds - 0.1);
    EXPECT_FLOAT_EQ(h.get<Text>("/ShareNote/Panel/Note")->color.a, 1);
    // The previous run stopped 0.1 s before the end of the hold, so this one lands at hold plus
    // half the fade. An even fade gives an alpha near 0.5, and the 0.2 to 0.8 window leaves room
    // for frame rounding.
    h.run(ShareBridgeNote::kFadeSeconds / 2 + 0.1);
    const float half = h.get<Text>("/ShareNote/Panel/Note")->color.a;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    // Half a fade was left, so a full one runs past the end. The object itself must be gone, not
    // just transparent.
    h.run(ShareBridgeNote::kFadeSeconds);
    EXPECT_EQ(h.find("/ShareNote"), nullptr);
    EXPECT_TRUE(probe->seen.empty()) << "the note takes no focus";
}

TEST(ShareBridgeDesktop, ASecondShareRefreshesTheNoteAndItsTime) {
    Harness h;
    ServiceTestEnv env;
    ShareBridgeDesktop bridge;
    Id activity = 0;
    bridge.StartActivity(activity, SendIntent(bridge, "text/plain", "first", activity));
    h.run(ShareBridgeNote::kHoldSeconds);
    bridge.StartActivity(activity, SendIntent(bridge, "text/plain", "second", activity));
    EXPECT_EQ(h.text("/ShareNote/Panel/Text"), "second");
    EXPECT_EQ(Clipboard::GetText(), "second");
    // Measured from the first send this is almost two holds, so a full alpha shows that the second
    // send restarted the time.
    h.run(ShareBridgeNote::kHoldSeconds - 0.1);
    EXPECT_TRUE(h.active("/ShareNote"));
    EXPECT_FLOAT_EQ(h.get<Text>("/ShareNote/Panel/Text")->color.a, 1);
    int notes = 0;
    // A lookup by path is content with one match, so all objects are counted to catch a second
    // note stacked on the first.
    Engine::Get().ForEachObject([&](GameObject& go) { notes += go.name() == "ShareNote"; });
    EXPECT_EQ(notes, 1);
}

TEST(ShareBridgeDesktop, RefusesWhatItCannotHandle) {
    Harness h;
    ServiceTestEnv env;
    ShareBridgeDesktop bridge;
    Id activity = 0;
    Id chooser = SendIntent(bridge, "image/png", "x", activity);
    // Building an image intent succeeds; the type is refused at the start, with a different
    // exception from the one for unknown names and wrong handles.
    EXPECT_THROW(bridge.StartActivity(activity, chooser), std::runtime_error);
    EXPECT_FALSE(h.active("/ShareNote"));
    EXPECT_THROW(bridge.NewObject("java.lang.Runtime"), std::invalid_argument);
    Id cls = bridge.ClassHandle("android.content.Intent");
    EXPECT_THROW(bridge.GetStaticString(cls, "ACTION_NOPE"), std::invalid_argument);
    EXPECT_THROW(bridge.SetType(cls, "text/plain"), std::invalid_argument) << "a class is not an intent";
}

TEST(ShareBridgeDesktop, ReleasedObjectsAreGone) {
    ShareBridgeDesktop bridge;
    Id activity = 0;
    Id chooser = SendIntent(bridge, "text/plain", "x", activity);
    // The four are the class, the intent, the activity and the chooser.
    EXPECT_EQ(bridge.liveObjects(), 4u);
    // Ids count up from 1 in a fresh bridge and the chooser is made last, so this range covers
    // them all.
    for (Id id = 1; id <= chooser; ++id) bridge.Release(id);
    EXPECT_EQ(bridge.liveObjects(), 0u);
    EXPECT_THROW(bridge.StartActivity(activity, chooser), std::invalid_argument);
}

}  // namespace

// Called by the tests' main (support/TestTypes.cpp).
void RegisterShareBridgeTestTypes() { RegisterComponent<FocusProbe>("ShareBridgeTestFocusProbe"); }

}  // namespace ct
