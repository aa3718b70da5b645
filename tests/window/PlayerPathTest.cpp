// The player's own path through the real window: only SDL events go in,
// with the timing a person produces (a click or key tap whose down and up
// fall between two frames, keys held to drive), and nothing is pressed or
// driven through the engine directly.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "KeyboardDriver.h"
#include "WindowTestSupport.h"
#include "gameplay/GameManager.h"
#include "missions/UITextTypeWriters.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/packages/ads/AdServiceOverlay.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UINavigator.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;
using GM = GameManager;

// Drives the game with pushed input events and watches the engine's state to decide what to press
// next. The first test taps through menu screens, the second goes from the splash screen to the
// first mission checkpoint by keyboard, and the third reaches the city by gamepad. Each has a
// frame callback that acts, waits some frames or seconds for the game to respond and then looks
// again, returning false to close the window. Results are gathered in locals and checked once
// RunWindow returns, so a failed step is reported with its name or reason.
constexpr const char* kCity = "3- DirorEzed";

// A smaller window on 1/30 s frames: the keyboard run drives for minutes of
// game time.
WindowOptions Options(const Harness& h) {
    WindowOptions o = TestWindow(h.dataDir());
    o.width = 960;
    o.height = 540;
    // At this step the 20-frame wait at the start of the menu tests is about 0.67 s of game time,
    // and 4 frames are about 0.13 s.
    o.fixedDelta = 1.0f / 30.0f;
    return o;
}

bool Shown(const std::string& path) {
    // A path that finds no object counts as not shown, so callers can ask about screens of a scene
    // that is not loaded.
    GameObject* go = Engine::Get().FindPath(path);
    return go && go->activeInHierarchy();
}

std::string FocusPath() {
    GameObject* go = UINavigator::Get().Focused();
    // The word "none" matches no object path, so a lost focus fails the comparison and stays
    // readable in the message.
    return go ? go->Path() : "none";
}

bool AdOpen() {
    // Ads are looked for among the persistent objects, not in the current scene. A banner does not
    // count as open, so the player keeps driving while one shows.
    for (auto& root : Engine::Get().persistent().roots()) {
        if (!root->activeInHierarchy()) continue;
        auto* ad = root->GetComponentInChildren<AdServiceOverlay>();
        if (ad && ad->look() != AdServiceOverlay::Look::Banner) return true;
    }
    return false;
}

// Waits out `seconds` of frame time between a person's actions.
struct Pace {
    // Starting at 0 makes the first Ready() true, so the first action needs no wait.
    double until = 0;
    bool Ready(const WindowFrame& f) const { return f.time() >= until; }
    void After(const WindowFrame& f, double seconds) { until = f.time() + seconds; }
};

// Runs a table of steps against frame numbers. The first acts on frame 20 and is checked on 24,
// which schedules the second for frame 30. A screen that fails to appear is noted and the later
// steps still run, so one run can report several failures.
TEST(PlayerPath, ClicksAndTapsBetweenTwoFramesLand) {
    Harness h(true);
    ASSERT_TRUE(h.load("MainMenu"));
    WindowOptions o = Options(h);
    // Each step: what the player does between two frames, and what must
    // show a few frames later.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* expect;
    };
    const std::vector<Step> steps = {
        {"click on Play",
         [] {
             const Vec2 at = RectOf("/Canvas/Main_Menu/Menu/Play").Center();
             // Both events are queued within one callback, so the press and the release reach the
             // front end together, before the next frame.
             WindowFrame::PushMouseButton(at, true);
             WindowFrame::PushMouseButton(at, false);
         },
         "/Canvas/Mission_Menu"},
        {"Esc tap goes back home", [] { TapKey(Key::Escape); }, "/Canvas/Main_Menu"},
        {"Esc tap on the home screen asks before quitting", [] { TapKey(Key::Escape); }, "/Canvas/Game_Exit"},
        {"B tap says no",
         [] {
             WindowFrame::PushGamepad("b", 1);
             WindowFrame::PushGamepad("b", 0);
         },
         "/Canvas/Main_Menu"},
        {"Return tap presses the focused Play", [] { TapKey(Key::Return); }, "/Canvas/Mission_Menu"},
    };
    size_t step = 0;
    int next = 20, check = -1;
    std::vector<std::string> failures;
    o.afterFrame = [&](WindowFrame& f) {
        // The check comes before the act so that it judges the step already performed. After the
        // last one, step equals steps.size() and must not be used as an index, hence the return
        // that follows.
        if (f.frame() == check) {
            if (!Shown(steps[step].expect))
                failures.push_back(std::string(steps[step].what) + ": " + steps[step].expect + " not shown");
            ++step;
            next = f.frame() + 6;
        }
        if (step >= steps.size()) return false;
        if (f.frame() == next) {
            steps[step].act();
            check = f.frame() + 4;
        }
        return true;
    };
    ASSERT_EQ(RunWindow(o), 0);
    EXPECT_EQ(step, steps.size());
    for (auto& e : failures) ADD_FAILURE() << e;
    // Esc on the home screen must open the question only; it must not already have asked the
    // engine to quit.
    EXPECT_FALSE(Engine::Get().quitRequested());
}

// The first starter dialogue's pages as the city file writes them.
std::vector<std::string> FirstDialoguePages() {
    // The expected pages come from the scene file, so rewording a dialogue there needs no change
    // here. The number of pages is still fixed by the test that calls this.
    std::ifstream in(Harness::assetsDir() / "scenes" / "city.json");
    nlohmann::json city = nlohmann::json::parse(in);
    std::vector<std::string> pages;
    // A std::function is used because the lambda calls itself for the children. It visits an
    // object before its children, in file order, so the pages come out in the order they are
    // written.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& o,
                                                                              const std::string& path) {
        // Roots are walked with an empty parent path, so paths start with a slash, as in
        // "/Canvas/...". An object without a name adds an empty part instead of throwing.
        const std::string p = path + "/" + o.value("name", "");
        if (p.find("/StarterMissionPopup/Dialogue Box/Dialogue ") != std::string::npos && o.value("name", "") == "Line")
            for (auto& c : o["components"])
                if (c.value("type", "") == "Text") pages.push_back(c.value("text", ""));
        // Objects without children fall back to an empty array, which ends the recursion.
        for (auto& child : o.value("children", nlohmann::json::array())) walk(child, p);
    };
    for (auto& o : city["objects"]) walk(o, "");
    return pages;
}

// The page Enter would turn now, when it is a typed dialogue line.
UITextTypeWriters* TypedLineBeside(Button& next) {
    // The typed line is expected to be a direct child of the button's parent. A null result means
    // an ordinary button, which the caller presses without waiting.
    GameObject* page = next.gameObject().parent();
    if (!page) return nullptr;
    for (auto& child : page->children())
        if (auto* tw = child->GetComponent<UITextTypeWriters>()) return tw;
    return nullptr;
}

// A small state machine: Home and ModeChoice each press Enter once, and City repeats the same
// decisions every frame until the checkpoint is done. In the city the order matters: ads first,
// then any button Enter would press, and only then driving, so the car is never steered while a
// dialogue or an ad is waiting.
TEST(PlayerPath, KeyboardOnlyFromHomeToTheFirstCheckpoint) {
    Harness h(true);
    ASSERT_TRUE(h.load("Splash"));
    WindowOptions o = Options(h);
    const std::vector<std::string> expectedPages = FirstDialoguePages();
    // Guards the later comparison: if the walk found no pages, an empty list would match a run
    // that read none.
    ASSERT_EQ(expectedPages.size(), 3u);

    enum class Phase { Home, ModeChoice, City, Done } phase = Phase::Home;
    Pace pace;
    KeyboardDriver driver;
    std::vector<std::string> pagesRead;
    std::string storyFocus;
    bool accepted = false, reached = false;
    Ref<GameObject> firstCheckpoint;
    double pageShownAt = -1;
    std::string stuck;
    constexpr double kMaxSeconds = 400;
    int shot = 0;
    std::string err;

    o.afterFrame = [&](WindowFrame& f) {
        const float dt = o.fixedDelta;
        // Game time, not real time. Setting stuck before stopping gives the failure a reason,
        // since the final check expects it to be empty.
        if (f.time() > kMaxSeconds) {
            stuck = "out of time";
            return false;
        }
        const std::string scene = Engine::Get().scene().name();
        // Holds back every decision below, driving included, until the last pause is over. Only
        // the time limit above is checked regardless.
        if (!pace.Ready(f)) return true;
        switch (phase) {
            case Phase::Home:
                if (scene == "MainMenu" && Shown("/Canvas/Main_Menu")) {
                    pace.After(f, 1.0);  // the player looks at the screen first
                    // The pause is renewed on each look, so if home is first seen at 2.5 s, the
                    // next look is at about 3.5 s and presses Enter. The mode choice is then
                    // examined about a second later.
                    if (f.time() > 3) {
                        TapKey(Key::Return);
                        phase = Phase::ModeChoice;
                    }
                }
                return true;
            case Phase::ModeChoice:
                if (!Shown("/Canvas/Mission_Menu")) {
                    stuck = "Enter on the home screen did not open the mode choice";
                    return false;
                }
                // The focus is read before Enter is pressed, because the press leaves this screen.
                storyFocus = FocusPath();
                TapKey(Key::Return);
                phase = Phase::City;
                pace.After(f, 0.5);
                return true;
            case Phase::City: break;
            case Phase::Done: return false;
        }
        // The city may take a while to load; until it is the current scene, nothing is pressed.
        if (scene != kCity) return true;
        if (AdOpen()) {
            // Drive keys are let go before Esc, so the car is not still being driven behind the
            // ad.
            driver.Stop();
            TapKey(Key::Escape);
            pace.After(f, 0.5);
            return true;
        }
        if (Button* next = UINavigator::Target(true, true)) {
            driver.Stop();
            // The typed text is compared with the full story on each frame. While they differ
            // nothing is pressed; 30 s on one page without finishing is reported as stuck, with
            // the text reached so far.
            if (UITextTypeWriters* line = TypedLineBeside(*next)) {
                // Read to the end of the page, then turn it.
                if (pageShownAt < 0) pageShownAt = f.time();
                const std::string& typed = line->txt ? line->txt->text : std::string();
                if (typed != line->story) {
                    if (f.time() - pageShownAt > 30) {
                        stuck = "page stopped typing at \"" + typed + "\"";
                        return false;
                    }
                    return true;
                }
                if (shot++ == 0) f.Save(ShotDir() / "player_path_dialogue.png", err);
                pagesRead.push_back(typed);
                // Resetting the time lets the next page start its own 30 s limit.
                pageShownAt = -1;
            }
            // Noted before the key goes in, while the button is still the one Enter would press.
            if (next->gameObject().name() == "Yes") accepted = true;
            TapKey(Key::Return);
            pace.After(f, 0.5);
            return true;
        }
        GM* gm = GM::instance.get();
        if (!gm) return true;
        // Where to: the mission's first checkpoint once a level shows, else
        // the place the dialogue named.
        GameObject* goal = nullptr;
        // Takes the first active level in trade order and looks for a checkpoint inside it. The
        // result stays null if no level is active or the level has no tagged child.
        for (const GM::Trade& t : GM::Trades())
            for (auto& level : gm->*t.levels)
                if (!goal && level && level->activeInHierarchy()) goal = level->FindInChildrenWithTag("Checkpoint");
        // The first checkpoint found is kept for the rest of the run, as the one to compare
        // against.
        if (goal && !firstCheckpoint) firstCheckpoint = goal;
        // Arrival is seen as a change of goal, not measured by distance: once the search returns
        // another checkpoint, or none, the first one is done. Held keys are released before the
        // run ends.
        if (firstCheckpoint && goal != firstCheckpoint.get()) {
            reached = true;
            driver.ReleaseAll();
            f.Save(ShotDir() / "player_path_checkpoint.png", err);
            phase = Phase::Done;
            return false;
        }
        // Without a checkpoint the car heads for the first active trade place. If there is none
        // either, goal stays null and the driver stops.
        if (!goal)
            for (const GM::Trade& t : GM::Trades())
                if (auto& place = gm->*t.place; place && place->activeInHierarchy()) goal = place.get();
        if (goal) driver.Drive(*goal, dt);
        else driver.Stop();
        return true;
    };
    ASSERT_EQ(RunWindow(o), 0);
    EXPECT_EQ(stuck, "");
    EXPECT_EQ(storyFocus, "/Canvas/Mission_Menu/Story");
    // Compares content and order, so a skipped, repeated or swapped page fails.
    EXPECT_EQ(pagesRead, expectedPages);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(h.prefs().GetInt("HospitalMode"), 1);
    EXPECT_TRUE(reached);
}

// Walks the menus by pad and compares the focus after each input. A step's expected focus is
// checked just before the next step acts, 8 frames later, so the menu has time to react.
TEST(PlayerPath, GamepadOnlyThroughTheMenusToTheCity) {
    Harness h(true);
    ASSERT_TRUE(h.load("MainMenu"));
    WindowOptions o = Options(h);
    const auto pad = [](const char* button) {
        WindowFrame::PushGamepad(button, 1);
        WindowFrame::PushGamepad(button, 0);
    };
    // The pad's buttons pressed in turn, with where the focus must be after.
    struct Step {
        std::function<void()> act;
        const char* focus;
    };
    // The stick stays up for 8 frames until the next step centres it. Focus must move from Garage
    // to Play and still be on Play after the return to centre. The last step has no focus to
    // check, because it leaves for the city.
    const std::vector<Step> steps = {
        {[&] { pad("dpdown"); }, "/Canvas/Main_Menu/Menu/Play"},  // the first press shows the focus
        {[&] { pad("dpdown"); }, "/Canvas/Main_Menu/Menu/Garage"},
        {[] {
             WindowFrame::PushGamepad("lefty", -1);  // stick up
         },
         "/Canvas/Main_Menu/Menu/Play"},
        {[] { WindowFrame::PushGamepad("lefty", 0); }, "/Canvas/Main_Menu/Menu/Play"},
        {[&] { pad("a"); }, "/Canvas/Mission_Menu/Story"},
        {[&] { pad("a"); }, nullptr},
    };
    size_t step = 0;
    int next = 20;
    std::vector<std::string> failures;
    bool inCity = false;
    o.afterFrame = [&](WindowFrame& f) {
        if (step < steps.size() && f.frame() == next) {
            // On frame 28 the second step is due: the focus is first compared with what step 0
            // expects, then the step runs. Step 0 has nothing before it to compare.
            if (step > 0 && steps[step - 1].focus && FocusPath() != steps[step - 1].focus)
                failures.push_back("after step " + std::to_string(step - 1) + " focus is " + FocusPath());
            steps[step++].act();
            next = f.frame() + 8;
        }
        inCity = Engine::Get().scene().name() == kCity;
        // Ends as soon as the city is the current scene, or after 30 s of game time, in which case
        // inCity is still false and the test fails.
        return !inCity && f.time() < 30;
    };
    ASSERT_EQ(RunWindow(o), 0);
    for (auto& e : failures) ADD_FAILURE() << e;
    EXPECT_TRUE(inCity);
}

}  // namespace
}  // namespace ct
