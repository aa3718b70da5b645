// The menus without a mouse: the focus moves between shown controls, Enter
// presses it, Esc goes back; while driving, Enter and Esc answer dialogues.
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigator.h"
#include "support/Harness.h"

namespace ct {
namespace {

class NavRecorder : public Component {
public:
    static void Describe(Schema<NavRecorder>& s) {
        s.method("Count", &NavRecorder::Count).method("BackButton", &NavRecorder::Count);
    }
    int count = 0;
    void Count() { ++count; }
};
ComponentRegistration<NavRecorder> reg("NavTestRecorder");

// Stands for the driving code: claims the arrows every frame it is enabled.
class NavDriver : public Behaviour {
public:
    static void Describe(Schema<NavDriver>&) {}
    void Update() override { Input::ClaimDrivingKeys(); }
};
ComponentRegistration<NavDriver> regDriver("NavTestDriver");

TEST(UINavigator, SplitsButtonNamesIntoWords) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"yesPlay", {"yes", "play"}},
        {"Back_Btn2", {"back", "btn"}},
        {"NextButton", {"next", "button"}},
        {"Resume", {"resume"}},
        {"Notification", {"notification"}},
        {"btn no", {"btn", "no"}},
    };
    for (auto& [name, words] : cases) EXPECT_EQ(UINavigator::Words(name), words) << name;
}

std::string ButtonJson(const char* name, float x0, float y0, float x1, float y1, const char* recorder,
                       const char* method = "Count", const char* extra = "") {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  R"({ "name": "%s", "components": [
      { "type": "RectTransform", "anchorMin": [%g, %g], "anchorMax": [%g, %g] }, { "type": "Image" },
      { "type": "Button"%s, "onClick": [{ "target": "/%s", "method": "%s" }] }] })",
                  name, x0, y0, x1, y1, extra, recorder, method);
    return buf;
}

// A Continue button under a dialogue with Next and No; a Yes button sits
// under the dialogue's panel, covered; the menu's Play and Exit buttons
// answer to no word.
std::string DialogueScene() {
    return R"({ "objects": [
  { "name": "Driver", "components": [{ "type": "NavTestDriver" }] },
  { "name": "Recorder", "components": [{ "type": "NavTestRecorder" }] },
  { "name": "Next", "components": [{ "type": "NavTestRecorder" }] },
  { "name": "No", "components": [{ "type": "NavTestRecorder" }] },
  { "name": "Yes", "components": [{ "type": "NavTestRecorder" }] },
  { "name": "Stray", "components": [{ "type": "NavTestRecorder" }] },
  { "name": "Canvas", "components": [{ "type": "Canvas" }, { "type": "RectTransform" }], "children": [)" +
           ButtonJson("ContinueButton", 0.4f, 0.8f, 0.6f, 0.9f, "Recorder") + "," +
           ButtonJson("Play", 0.0f, 0.8f, 0.15f, 0.9f, "Stray") + "," +
           ButtonJson("Exit", 0.85f, 0.8f, 1.0f, 0.9f, "Stray") + "," +
           ButtonJson("yesCovered", 0.3f, 0.3f, 0.4f, 0.4f, "Yes") + R"(,
    { "name": "Dialogue", "components": [
      { "type": "RectTransform", "anchorMin": [0.2, 0.2], "anchorMax": [0.8, 0.7] }, { "type": "Image", "color": "#202020" }],
      "children": [)" +
           ButtonJson("Next_Btn", 0.6f, 0.7f, 0.9f, 0.9f, "Next") + "," +
           ButtonJson("NoBtn", 0.1f, 0.7f, 0.4f, 0.9f, "No") + R"(] }
  ] }
] })";
}

int Count(Harness& h, const char* path) { return h.get<NavRecorder>(path)->count; }

void Tap(Harness& h, Key k) {
    Input::SetKey(k, true);
    Input::SetKey(k, false);
    h.frame();
    h.frame();
}

struct NavHarness : Harness {
    NavHarness() {
        UIEventSystem::Get();
        UINavigator::Get();
    }
};

TEST(UINavigator, WhileDrivingEnterAndEscAnswerTheShownDialogue) {
    NavHarness h;
    ASSERT_TRUE(h.loadJson(DialogueScene()));
    h.frame();

    // Enter takes the dialogue's Next over the menu's Play, never the
    // covered Yes; Esc takes No.
    Tap(h, Key::Return);
    EXPECT_EQ(Count(h, "/Next"), 1);
    EXPECT_EQ(Count(h, "/Recorder"), 0);
    EXPECT_EQ(Count(h, "/Yes"), 0);
    Tap(h, Key::Escape);
    EXPECT_EQ(Count(h, "/No"), 1);
    EXPECT_EQ(UINavigator::Get().Focused(), nullptr);  // no focus ring while driving

    // With the dialogue closed, the uncovered Yes wins over Continue; then
    // Continue; with Continue locked, nothing.
    h.find("/Canvas/Dialogue")->SetActive(false);
    Tap(h, Key::Return);
    EXPECT_EQ(Count(h, "/Yes"), 1);
    h.find("/Canvas/yesCovered")->SetActive(false);
    Tap(h, Key::Return);
    EXPECT_EQ(Count(h, "/Recorder"), 1);
    h.get<Button>("/Canvas/ContinueButton")->interactable = false;
    Tap(h, Key::Return);
    EXPECT_EQ(Count(h, "/Recorder"), 1);
    // A key held down presses once.
    h.get<Button>("/Canvas/ContinueButton")->interactable = true;
    Input::SetKey(Key::Return, true);
    h.run(0.5);
    Input::SetKey(Key::Return, false);
    h.frame();
    EXPECT_EQ(Count(h, "/Recorder"), 2);
    // With nothing left to answer, Esc and Enter press nothing at all; the
    // arrows steer and move no focus.
    h.find("/Canvas/ContinueButton")->SetActive(false);
    Tap(h, Key::Return);
    Tap(h, Key::Escape);
    Tap(h, Key::Down);
    EXPECT_EQ(Count(h, "/Stray"), 0);
}

// A menu: a column of three buttons, a slider beside it, a "Done" button
// that goes back (by the method it runs), an exit button; "B" is where the
// focus opens.
std::string MenuScene() {
    return R"({ "objects": [
  { "name": "First", "components": [{ "type": "NavTestRecorder" }] },
  { "name": "Second", "components": [{ "type": "NavTestRecorder" }] },
  { "name": "Third", "components": [{ "type": "NavTestRecorder" }] },
  { "name": "Back", "components": [{ "type": "NavTestRecorder" }] },
  { "name": "Exit", "components": [{ "type": "NavTestRecorder" }] },
  { "name": "Canvas", "components": [{ "type": "Canvas" }, { "type": "RectTransform" }], "children": [)" +
           ButtonJson("A", 0.1f, 0.1f, 0.3f, 0.2f, "First") + "," +
           ButtonJson("B", 0.1f, 0.3f, 0.3f, 0.4f, "Second", "Count", R"(, "defaultFocus": true)") + "," +
           ButtonJson("C", 0.1f, 0.5f, 0.3f, 0.6f, "Third") + R"(,
    { "name": "Volume", "components": [
      { "type": "RectTransform", "anchorMin": [0.5, 0.3], "anchorMax": [0.8, 0.4] },
      { "type": "Slider", "value": 0.5 }] },)" +
           ButtonJson("Done", 0.8f, 0.8f, 0.95f, 0.9f, "Back", "BackButton") + "," +
           ButtonJson("ExitButton", 0.8f, 0.0f, 0.95f, 0.05f, "Exit") + R"(
  ] }
] })";
}

std::string FocusName() {
    GameObject* go = UINavigator::Get().Focused();
    return go ? go->name() : "none";
}

TEST(UINavigator, ArrowsTabAndThePadMoveAVisibleFocusThatEnterPresses) {
    NavHarness h;
    ASSERT_TRUE(h.loadJson(MenuScene()));
    h.frame();
    EXPECT_EQ(FocusName(), "none");  // nothing shows until a key is used

    // Each row: what the player does, where the focus is afterwards.
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[&] { Tap(h, Key::Down); }, "B"},  // the first key shows the default
        {[&] { Tap(h, Key::Down); }, "C"},
        {[&] { Tap(h, Key::W); }, "B"},
        {[&] { Tap(h, Key::Up); }, "A"},
        {[&] { Tap(h, Key::S); }, "B"},
        {[&] { Tap(h, Key::Right); }, "Volume"},
        {[&] { Tap(h, Key::Tab); }, "Done"},
        {[&] { Input::SetKey(Key::Shift, true); Tap(h, Key::Tab); Input::SetKey(Key::Shift, false); }, "Volume"},
        {[&] { Tap(h, Key::Left); }, "Volume"},  // a slider takes left and right
        {[&] { Input::SetGamepadAxis("Vertical", 0.9f); h.frame(); Input::SetGamepadAxis("Vertical", 0); h.frame(); },
         "ExitButton"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].first();
        EXPECT_EQ(FocusName(), steps[i].second) << "step " << i;
    }
    EXPECT_NEAR(h.get<Slider>("/Canvas/Volume")->value, 0.4f, 1e-5f);

    Tap(h, Key::Tab);  // round to the first
    Tap(h, Key::Down);
    EXPECT_EQ(FocusName(), "B");
    Tap(h, Key::Return);
    EXPECT_EQ(Count(h, "/Second"), 1);

    // A held arrow moves once, then repeats.
    Input::SetKey(Key::Up, true);
    h.run(0.3);
    EXPECT_EQ(FocusName(), "A");
    Input::SetKey(Key::Up, false);
    h.frame();

    // Esc goes back, never presses the focused control; a click hides the ring.
    Tap(h, Key::Escape);
    EXPECT_EQ(Count(h, "/Back"), 1);
    EXPECT_EQ(Count(h, "/First"), 0);
    Input::SetPointer({5, 5}, true);
    Input::SetPointer({5, 5}, false);
    h.frame();
    EXPECT_EQ(FocusName(), "none");

    // A closed screen hands the ring to what is left; with no way back
    // shown, Esc takes the exit button.
    Tap(h, Key::Down);
    h.find("/Canvas/A")->SetActive(false);
    h.find("/Canvas/B")->SetActive(false);
    h.find("/Canvas/Done")->SetActive(false);
    h.frame();
    EXPECT_EQ(FocusName(), "C");
    Tap(h, Key::Escape);
    EXPECT_EQ(Count(h, "/Exit"), 1);
}

}  // namespace
}  // namespace ct
