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
#include "support/SceneBuilder.h"
#include "support/TestTypes.h"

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

// Stands for the driving code: claims the arrows every frame it is enabled.
class NavDriver : public Behaviour {
public:
    static void Describe(Schema<NavDriver>&) {}
    void Update() override { Input::ClaimDrivingKeys(); }
};

TEST(UINavigator, SplitsButtonNamesIntoWords) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"yesPlay", {"yes", "play"}}, {"Back_Btn2", {"back", "btn"}},     {"NextButton", {"next", "button"}},
        {"Resume", {"resume"}},       {"Notification", {"notification"}}, {"btn no", {"btn", "no"}},
    };
    for (auto& [name, words] : cases) EXPECT_EQ(UINavigator::Words(name), words) << name;
}

using Obj = test::SceneBuilder::Object;

// A button with an image from `anchorMin` to `anchorMax` whose click runs
// `method` on the recorder object `recorder`.
Obj NavButton(const char* name, Vec2 anchorMin, Vec2 anchorMax, const char* recorder, const char* method = "Count",
              nlohmann::json fields = nlohmann::json::object()) {
    return Obj(name).rect(anchorMin, anchorMax).with("Image").button(std::string("/") + recorder, method, fields);
}

Obj Recorder(const char* name) { return Obj(name).with("NavTestRecorder"); }

// A Continue button under a dialogue with Next and No; a Yes button sits
// under the dialogue's panel, covered; the menu's Play and Exit buttons
// answer to no word.
std::string DialogueScene() {
    test::SceneBuilder scene;
    scene.add(Obj("Driver").with("NavTestDriver"));
    for (const char* r : {"Recorder", "Next", "No", "Yes", "Stray"}) scene.add(Recorder(r));
    scene.add(Obj("Canvas")
                  .with("Canvas")
                  .with("RectTransform")
                  .child(NavButton("ContinueButton", {0.4f, 0.8f}, {0.6f, 0.9f}, "Recorder"))
                  .child(NavButton("Play", {0.0f, 0.8f}, {0.15f, 0.9f}, "Stray"))
                  .child(NavButton("Exit", {0.85f, 0.8f}, {1.0f, 0.9f}, "Stray"))
                  .child(NavButton("yesCovered", {0.3f, 0.3f}, {0.4f, 0.4f}, "Yes"))
                  .child(Obj("Dialogue")
                             .rect({0.2f, 0.2f}, {0.8f, 0.7f})
                             .with("Image", {{"color", "#202020"}})
                             .child(NavButton("Next_Btn", {0.6f, 0.7f}, {0.9f, 0.9f}, "Next"))
                             .child(NavButton("NoBtn", {0.1f, 0.7f}, {0.4f, 0.9f}, "No"))));
    return scene.text();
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
    test::SceneBuilder scene;
    for (const char* r : {"First", "Second", "Third", "Back", "Exit"}) scene.add(Recorder(r));
    scene.add(Obj("Canvas")
                  .with("Canvas")
                  .with("RectTransform")
                  .child(NavButton("A", {0.1f, 0.1f}, {0.3f, 0.2f}, "First"))
                  .child(NavButton("B", {0.1f, 0.3f}, {0.3f, 0.4f}, "Second", "Count", {{"defaultFocus", true}}))
                  .child(NavButton("C", {0.1f, 0.5f}, {0.3f, 0.6f}, "Third"))
                  .child(Obj("Volume").rect({0.5f, 0.3f}, {0.8f, 0.4f}).with("Slider", {{"value", 0.5}}))
                  .child(NavButton("Done", {0.8f, 0.8f}, {0.95f, 0.9f}, "Back", "BackButton"))
                  .child(NavButton("ExitButton", {0.8f, 0.0f}, {0.95f, 0.05f}, "Exit")));
    return scene.text();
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
        {[&] {
             Input::SetKey(Key::Shift, true);
             Tap(h, Key::Tab);
             Input::SetKey(Key::Shift, false);
         },
         "Volume"},
        {[&] { Tap(h, Key::Left); }, "Volume"},  // a slider takes left and right
        {[&] {
             Input::SetGamepadAxis("Vertical", 0.9f);
             h.frame();
             Input::SetGamepadAxis("Vertical", 0);
             h.frame();
         },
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

// Called by the tests' main (support/TestTypes.cpp).
void RegisterNavigatorTestTypes() {
    RegisterComponent<NavRecorder>("NavTestRecorder");
    RegisterComponent<NavDriver>("NavTestDriver");
}

}  // namespace ct
