/*
 * Checks how DialogueKeys turns Enter and Esc into button presses: first how it splits names into
 * words, then which button each key presses in a small scene. Clicks call Count on recorder
 * objects, so the counters tell which button ran. The second test hides and locks buttons step by
 * step in one scene, so its counts are running totals and its steps depend on their order.
 */
#include <gtest/gtest.h>

#include "WindowTestComponents.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DialogueKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIEventSystem.h"
#include "support/Harness.h"

namespace ct {
namespace {

TEST(DialogueKeys, SplitsButtonNamesIntoWords) {
    // Words come out in lower case, split at capitals, underscores and spaces, with digits
    // dropped. "Notification" must stay whole: it starts with "no" but is not a No button.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"yesPlay", {"yes", "play"}},
        {"Back_Btn2", {"back", "btn"}},
        {"NextButton", {"next", "button"}},
        {"Resume", {"resume"}},
        {"Notification", {"notification"}},
        {"btn no", {"btn", "no"}},
    };
    for (auto& [name, words] : cases) EXPECT_EQ(DialogueKeys::Words(name), words) << name;
}

// A Continue button under a dialogue with Next and No; a Yes button sits
// under the dialogue's panel, covered; the menu's Play and Exit buttons
// answer to no key.
const char* kScene = R"({ "objects": [
  { "name": "Recorder", "components": [{ "type": "WindowTestRecorder" }] },
  { "name": "Next", "components": [{ "type": "WindowTestRecorder" }] },
  { "name": "No", "components": [{ "type": "WindowTestRecorder" }] },
  { "name": "Yes", "components": [{ "type": "WindowTestRecorder" }] },
  { "name": "Stray", "components": [{ "type": "WindowTestRecorder" }] },
  { "name": "Canvas", "components": [{ "type": "Canvas" }, { "type": "RectTransform" }], "children": [
    { "name": "ContinueButton", "components": [
      { "type": "RectTransform", "anchorMin": [0.4, 0.8], "anchorMax": [0.6, 0.9] }, { "type": "Image" },
      { "type": "Button", "onClick": [{ "target": "/Recorder", "method": "Count" }] }] },
    { "name": "Play", "components": [
      { "type": "RectTransform", "anchorMin": [0.0, 0.8], "anchorMax": [0.15, 0.9] }, { "type": "Image" },
      { "type": "Button", "onClick": [{ "target": "/Stray", "method": "Count" }] }] },
    { "name": "Exit", "components": [
      { "type": "RectTransform", "anchorMin": [0.85, 0.8], "anchorMax": [1.0, 0.9] }, { "type": "Image" },
      { "type": "Button", "onClick": [{ "target": "/Stray", "method": "Count" }] }] },
    { "name": "yesCovered", "components": [
      { "type": "RectTransform", "anchorMin": [0.3, 0.3], "anchorMax": [0.4, 0.4] }, { "type": "Image" },
      { "type": "Button", "onClick": [{ "target": "/Yes", "method": "Count" }] }] },
    { "name": "Dialogue", "components": [
      { "type": "RectTransform", "anchorMin": [0.2, 0.2], "anchorMax": [0.8, 0.7] }, { "type": "Image", "color": "#202020" }],
      "children": [
        { "name": "Next_Btn", "components": [
          { "type": "RectTransform", "anchorMin": [0.6, 0.7], "anchorMax": [0.9, 0.9] }, { "type": "Image" },
          { "type": "Button", "onClick": [{ "target": "/Next", "method": "Count" }] }] },
        { "name": "NoBtn", "components": [
          { "type": "RectTransform", "anchorMin": [0.1, 0.7], "anchorMax": [0.4, 0.9] }, { "type": "Image" },
          { "type": "Button", "onClick": [{ "target": "/No", "method": "Count" }] }] }
      ] }
  ] }
] })";

// The path must name an object with a WindowTestRecorder, since the lookup's result is used
// without a null check.
int Count(Harness& h, const char* path) { return h.get<WindowTestRecorder>(path)->count; }

// One frame sees the key down and the next sees it up, so that a following Tap of the same key is
// a new press and not a held key.
void Tap(Harness& h, Key k) {
    Input::SetKey(k, true);
    h.frame();
    Input::SetKey(k, false);
    h.frame();
}

TEST(DialogueKeys, EnterAndEscPressTheShownDialoguesButtons) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kScene));
    UIEventSystem::Get();
    DialogueKeys keys;
    // The engine is handed the address of a local, so the system has to be removed before this
    // test returns.
    Engine::Get().AddSystem(&keys);
    h.frame();

    // Enter takes the dialogue's Next over the menu's Play, never the
    // covered Yes; Esc takes No.
    Tap(h, Key::Return);
    EXPECT_EQ(Count(h, "/Next"), 1);
    EXPECT_EQ(Count(h, "/Recorder"), 0);
    // yesCovered spans 0.3 to 0.4 both ways, inside the panel's 0.2 to 0.8 across and 0.2 to 0.7
    // down, and the panel comes later among the children.
    EXPECT_EQ(Count(h, "/Yes"), 0);
    Tap(h, Key::Escape);
    EXPECT_EQ(Count(h, "/No"), 1);

    // With the dialogue closed, the uncovered Yes wins over Continue; then
    // Continue; with Continue locked, nothing.
    h.find("/Canvas/Dialogue")->SetActive(false);
    Tap(h, Key::Return);
    // Nothing about the Yes button itself has changed; hiding the panel is enough to make it
    // answer.
    EXPECT_EQ(Count(h, "/Yes"), 1);
    h.find("/Canvas/yesCovered")->SetActive(false);
    Tap(h, Key::Return);
    EXPECT_EQ(Count(h, "/Recorder"), 1);
    h.get<Button>("/Canvas/ContinueButton")->interactable = false;
    Tap(h, Key::Return);
    // Still 1 from the step before: the locked button ignored this press.
    EXPECT_EQ(Count(h, "/Recorder"), 1);
    // A key held down presses once.
    h.get<Button>("/Canvas/ContinueButton")->interactable = true;
    Input::SetKey(Key::Return, true);
    // Half a second is 30 frames with the key down, yet the total below may rise only by one, from
    // 1 to 2.
    h.run(0.5);
    Input::SetKey(Key::Return, false);
    h.frame();
    EXPECT_EQ(Count(h, "/Recorder"), 2);
    // With nothing left to answer, Esc and Enter press nothing at all.
    h.find("/Canvas/ContinueButton")->SetActive(false);
    Tap(h, Key::Return);
    Tap(h, Key::Escape);
    // Play and Exit both count on this recorder, so zero here shows that neither was pressed at
    // any point in the test.
    EXPECT_EQ(Count(h, "/Stray"), 0);
    // `keys` is destroyed before `h`, whose destructor resets the engine, so the engine must let
    // go of it first.
    Engine::Get().RemoveSystem(&keys);
}

}  // namespace
}  // namespace ct
