// Storyboards, the starter dialogue and the typewriter text.
#include <gtest/gtest.h>

#include "missions/MissionWorld.h"
#include "missions/StarterDialogueSystem.h"
#include "missions/StoryboardScene.h"
#include "missions/UITextTypeWriters.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/ui/Text.h"

namespace ct::test {
namespace {

// Opens a storyboard for its closing picture, as a task component does.
void Close(MissionWorld& w, const std::string& board) {
    // The board is shown first, then its third picture, then the storyboard is told. It is fetched
    // by its base type, so the same steps serve each trade's class.
    GameObject* go = w.find(board);
    go->SetActive(true);
    w.find(board + "/scene3image")->SetActive(true);
    go->GetComponent<Storyboard>()->ShowSceneImage();
}

TEST(Storyboards, NextOnTheIntroOpensTheConfirmation) {
    MissionWorld w(NoCar());
    const std::string board = w.board("GarbageModeScene2");
    w.find(board)->SetActive(true);
    w.h.frame();
    // The fixture builds all three pictures active, so the two hidden ones show that the
    // storyboard's start-up ran in this frame.
    EXPECT_TRUE(w.shown(board + "/scene1image"));
    EXPECT_FALSE(w.shown(board + "/scene2image"));
    EXPECT_FALSE(w.shown(board + "/scene3image"));
    EXPECT_TRUE(w.h.click(board + "/scene1image/Next"));
    EXPECT_FALSE(w.shown(board));
    EXPECT_TRUE(w.shown("/Canvas/Mission_Confirmation_Panel"));
}

TEST(Storyboards, ClosingPictureStaysTenSecondsOfGameTime) {
    struct Case {
        const char* name;
        double pressNextAt;  // < 0: never
        double pausedFor;    // seconds of real time at time scale 0, from 4 s on
    };
    // Pressing Next at 4 s closes the picture early and cancels the completion. The pause adds 6 s
    // of real time that must not count toward the ten.
    const Case cases[] = {{"untouched", -1, 0}, {"next pressed", 4, 0}, {"paused", -1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWorld w(NoCar());
        const std::string board = w.board("FireTruckSceneMode");
        w.find(board)->SetActive(true);
        // Without this frame the storyboard would start during the closing picture and go back to
        // its intro.
        w.h.frame();  // its first showing: the intro
        w.find(board)->SetActive(false);
        Close(w, board);
        EXPECT_FALSE(w.shown(board + "/scene1image"));
        EXPECT_TRUE(w.shown(board + "/scene3image"));
        w.h.run(4.0);
        if (c.pressNextAt >= 0) {
            EXPECT_TRUE(w.h.click(board + "/scene3image/Next"));
        }
        if (c.pausedFor > 0) {
            // The time scale is global, so it is put back to 1 before the run continues.
            Time::timeScale = 0;
            w.h.run(c.pausedFor);
            Time::timeScale = 1;
        }
        // Game time is now 4 + 5.8 = 9.8 s, just short of ten. In the paused case 15.8 s of real
        // time have passed, and the board must still be up.
        w.h.run(5.8);
        EXPECT_EQ(w.shown(board), c.pressNextAt < 0);
        EXPECT_FALSE(w.shown("/Canvas/Game_Complete_Panel"));
        // At 10.2 s the board closes and the completion panel opens, unless Next was pressed: then
        // the panel stays away for good.
        w.h.run(0.4);
        EXPECT_FALSE(w.shown(board));
        EXPECT_EQ(w.shown("/Canvas/Game_Complete_Panel"), c.pressNextAt < 0);
        w.h.run(2.0);
        // The log line is looked for at 12.2 s, so it may come later than the panel. Expecting one
        // rather than some also rules out a repeated completion.
        EXPECT_EQ(Log::Count("all done"), c.pressNextAt < 0 ? 1 : 0);
    }
}

TEST(Storyboards, EachClassKeepsItsFirstShownInstance) {
    MissionWorld w(NoCar().seeded([](PreferencesStore& p) {
        // The levels match the boards opened first: fire level 2 goes with boards[2],
        // "FireTruckSceneMode3", and taxi level 1 with boards[1], "taxiSceneMode2".
        p.SetInt(keys::FiretruckLevel, 2);
        p.SetInt(keys::TaxiLevel, 1);
    }));
    // Two taxi boards are shown one after the other to see that the second does not take over the
    // instance. The other two classes show that each keeps an instance of its own.
    for (const char* b : {"taxiSceneMode2", "taxiSceneMode", "FireTruckSceneMode3", "GarbageModeScene1"}) {
        w.find(w.board(b))->SetActive(true);
        w.h.frame();
    }
    EXPECT_EQ(TaxiScene::instance.get(), w.find(w.board("taxiSceneMode2"))->GetComponent<TaxiScene>());
    EXPECT_EQ(FireTruckScene::instance.get(), w.find(w.board("FireTruckSceneMode3"))->GetComponent<FireTruckScene>());
    EXPECT_EQ(GarbageScene::instance.get(), w.find(w.board("GarbageModeScene1"))->GetComponent<GarbageScene>());
    // One line per started board: two taxi boards give two lines although only the first became
    // the instance, and one fire board gives one.
    EXPECT_EQ(Log::Count("TaxiLevel 1"), 2);
    EXPECT_EQ(Log::Count("FiretruckLevel 2"), 1);
    // Shown again later, a storyboard keeps its pictures as they were left.
    w.h.click(w.board("taxiSceneMode2") + "/scene1image/Next");
    // The click hid the first picture along with the board. A start-up run again on this showing
    // would bring the picture back.
    w.find(w.board("taxiSceneMode2"))->SetActive(true);
    w.h.frame();
    EXPECT_FALSE(w.shown(w.board("taxiSceneMode2") + "/scene1image"));
}

// A world with a starter dialogue of `pages` pages at story step `mission`.
WorldOptions DialogueWorld(int pages, int mission) {
    // The popup and the hint are built active at the root, so the dialogue starts while the world
    // loads, and it is separate from the controller's popups under /Canvas/Popups.
    json objects = json::array();
    json kids = json::array(), list = json::array();
    const std::string path = "/Dialogue Popup";
    for (int k = 1; k <= pages; ++k) {
        kids.push_back(Obj("Page " + std::to_string(k), {{{"type", "RectTransform"}}},
                           {NextButton(path, "DialogueNext")}));
        list.push_back(path + "/Page " + std::to_string(k));
    }
    json popup = Obj("Dialogue Popup",
                     {{{"type", "StarterDialogueSystem"}, {"Dialogues", list}, {"AnimatedImage", "/Hint"}}}, kids);
    // The step is captured by value because the function runs later, in the MissionWorld
    // constructor, when this call's parameters are gone.
    return NoCar().with({popup, Obj("Hint")}).seeded([=](PreferencesStore& p) {
        p.SetInt(keys::GameMission, mission);
    });
}

TEST(StarterDialogue, PagesForwardAndTheLastPressSendsThePlayerOff) {
    // One page is the edge case: the loop below is skipped and the first press is already the
    // last.
    for (int pages : {3, 1}) {
        SCOPED_TRACE(pages);
        MissionWorld w(DialogueWorld(pages, 0));
        // The controller's popup starts hidden in the fixture, so it is shown here to make its
        // closing on the last press visible.
        w.gm().StarterMissionPopup->SetActive(true);
        EXPECT_TRUE(w.shown("/Dialogue Popup/Page 1"));
        EXPECT_FALSE(w.shown("/Hint"));
        // Each press moves on by exactly one page and leaves the controller's popup open.
        for (int k = 2; k <= pages; ++k) {
            EXPECT_TRUE(w.h.click("/Dialogue Popup/Page " + std::to_string(k - 1) + "/Next"));
            EXPECT_TRUE(w.shown("/Dialogue Popup/Page " + std::to_string(k)));
            EXPECT_FALSE(w.shown("/Dialogue Popup/Page " + std::to_string(k - 1)));
            EXPECT_TRUE(w.shown("/Canvas/Popups/StarterMissionPopup"));
        }
        // This press turns no page. It closes the controller's popup, shows the trade's place and
        // the hint, and selects the handling preset.
        EXPECT_TRUE(w.h.click("/Dialogue Popup/Page " + std::to_string(pages) + "/Next"));
        EXPECT_FALSE(w.shown("/Canvas/Popups/StarterMissionPopup"));
        EXPECT_TRUE(w.shown("/Places/Hospital Mode"));
        EXPECT_TRUE(w.shown("/Hint"));
        EXPECT_TRUE(w.shown("/Dialogue Popup/Page " + std::to_string(pages)));  // closes with its popup
        EXPECT_EQ(VehicleSettings::handlingPreset(), VehicleSettings::kFun);
        EXPECT_TRUE(w.shown("/Canvas/FunTick"));
        // Each press logs the step once, so three pages give three lines and one page gives one.
        // The count is for this world alone, so the log has to start empty with each new world.
        EXPECT_EQ(Log::Count("GameMission 0"), pages);
    }
}

TEST(StarterDialogue, TheStoryStepPicksTheTrade) {
    struct Case {
        int mission;
        const char* place;  // null: none
        const char* popup;
    };
    // Step 7 fits groups of three, the second of the third trade, but 13 belongs to the taxi's
    // third popup and not to the fifth trade. The trade can't be worked out as step / 3. Steps 15
    // and -2 lie outside the story and pick nothing.
    const Case cases[] = {{7, "Fire Truck Mode", "StarterFiretruckMission2Popup"},
                          {13, "Taxi Mode", "StartertaxiMission3Popup"},
                          {15, nullptr, nullptr},
                          {-2, nullptr, nullptr}};
    const char* places[] = {"Hospital Mode", "Truck Mode", "Fire Truck Mode", "Taxi Mode", "CarParking Mode"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        MissionWorld w(DialogueWorld(1, c.mission));
        // Every popup is opened, and below every marker is switched on, so whatever the press
        // hides can be told from what was hidden before.
        for (GameObject* p = w.find("/Canvas/Popups"); auto& child : p->children()) child->SetActive(true);
        for (const char* place : places) w.find(std::string("/Places/") + place)->GetComponent<MiniMapMarker>()->Show();
        w.h.click("/Dialogue Popup/Page 1/Next");
        for (const char* place : places) {
            const bool chosen = c.place && std::string(place) == c.place;
            EXPECT_EQ(w.shown(std::string("/Places/") + place), chosen) << place;
            // Without a trade the places are hidden but the markers keep the state set above, so
            // all five stay on.
            EXPECT_EQ(w.find(std::string("/Places/") + place)->GetComponent<MiniMapMarker>()->shown, chosen || !c.place)
                << place;
        }
        int popupsShown = 0;
        for (auto& child : w.find("/Canvas/Popups")->children()) popupsShown += child->activeSelf() ? 1 : 0;
        // One of the fifteen popups closes for a valid step, and none outside the story.
        EXPECT_EQ(popupsShown, c.popup ? 14 : 15);
        if (c.popup) {
            EXPECT_FALSE(w.shown(std::string("/Canvas/Popups/") + c.popup));
        }
        // The hint and the handling preset do not depend on the step: they follow the last press
        // even when no trade is chosen.
        EXPECT_TRUE(w.shown("/Hint"));
        EXPECT_EQ(VehicleSettings::handlingPreset(), VehicleSettings::kFun);
    }
}

// A label with a typewriter, made (shown for the first time) by the test.
WorldOptions Label(const std::string& text) {
    // Hidden at load so that typing begins when the test shows the label, not during the
    // constructor's frame; this lets the tests time the beats from a start they know.
    return NoCar().with({Hidden(Obj("Label", {{{"type", "Text"}, {"text", text}}, {{"type", "UITextTypeWriters"}}}))});
}

// The first character is already there when this returns, before another frame has run.
Text* MakeLabel(MissionWorld& w) {
    w.find("/Label")->SetActive(true);
    return w.find("/Label")->GetComponent<Text>();
}

TEST(Typewriter, OneCharacterEveryEighthOfASecond) {
    struct Case {
        std::string story;
        std::vector<std::string> steps;  // the label just before each next 0.125 s
    };
    // Step k is read 0.02 s before the next beat: "H" at 0.105 s, "Hi" at 0.23 s. The repeated
    // "Hi!" checks that nothing follows the end. Accented letters and the euro sign take several
    // bytes but one beat. The literal is split before "5" because a hex escape would otherwise
    // take that digit in.
    const Case cases[] = {
        {"Hi!", {"H", "Hi", "Hi!", "Hi!"}},
        {"Caf\xC3\xA9 \xE2\x82\xAC"
         "5",
         {"C", "Ca", "Caf", "Caf\xC3\xA9", "Caf\xC3\xA9 ", "Caf\xC3\xA9 \xE2\x82\xAC"}},
        {"", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        MissionWorld w(Label(c.story));
        const double start = Time::time;
        Text* label = MakeLabel(w);
        // The whole text is kept in `story`, since the label itself holds just the part typed so
        // far.
        EXPECT_EQ(w.find("/Label")->GetComponent<UITextTypeWriters>()->story, c.story);
        EXPECT_EQ(label->text, c.steps[0]);
        for (size_t k = 0; k < c.steps.size(); ++k) {
            w.h.runUntil([&] { return Time::time >= start + 0.125 * (k + 1) - 0.02; }, 1.0);
            EXPECT_EQ(label->text, c.steps[k]) << "at " << Time::time - start << " s";
        }
    }
}

TEST(Typewriter, PauseStopsTheTyping) {
    MissionWorld w(Label("abc"));
    Text* label = MakeLabel(w);
    // A second at time scale 0 would be enough for eight more beats. After the pause, 0.13 s gives
    // exactly one, so the lost time is not made up.
    Time::timeScale = 0;
    w.h.run(1.0);
    EXPECT_EQ(label->text, "a");
    Time::timeScale = 1;
    w.h.run(0.13);
    EXPECT_EQ(label->text, "ab");
}

// Popups hide and show their pages while they set up, and a player may
// close one mid-sentence; long frames must not slow the beat either.
TEST(Typewriter, HidingOrSlowFramesNeverLoseCharacters) {
    struct Case {
        const char* name;
        double hideAt, hiddenFor;  // hideAt < 0: never hidden
        float dt;
    };
    const Case cases[] = {
        {"hidden and shown in one frame", 0, 0, 1.0f / 60},
        {"hidden for a second mid-word", 0.3, 1.0, 1.0f / 60},
        {"frames longer than a character", -1, 0, 0.3f},
    };
    // Eleven characters need ten beats because the first appears at once, so the text is whole
    // after 1.25 s.
    const std::string story = "Hello there";  // whole after 10 beats
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWorld w(Label(story));
        const double start = Time::time;
        Text* label = MakeLabel(w);
        double away = 0;
        if (c.hideAt >= 0) {
            // By 0.3 s the beats at 0, 0.125 and 0.25 have passed, so the label reads "Hel".
            // Showing it again must neither restart nor clear it, and the hidden second moves the
            // end from 1.25 s to 2.25 s.
            w.h.runUntil([&] { return Time::time >= start + c.hideAt; }, 5.0);
            const std::string before = label->text;
            w.find("/Label")->SetActive(false);
            w.h.run(c.hiddenFor);
            w.find("/Label")->SetActive(true);
            EXPECT_EQ(label->text, before);
            away = c.hiddenFor;
        }
        const double whole = start + away + 10 * UITextTypeWriters::kCharacterSeconds;
        w.h.runUntil([&] { return Time::time >= whole - 0.05; }, 5.0, c.dt);
        // A frame of 0.3 s can jump from before this window to past the last beat, so the
        // one-short check is made with short frames only.
        if (c.dt < 0.05f) {
            EXPECT_EQ(label->text, story.substr(0, story.size() - 1));
        }
        // One extra frame is allowed, because a long frame may end well after the moment the last
        // character was due.
        w.h.runUntil([&] { return Time::time >= whole + c.dt; }, 5.0, c.dt);
        EXPECT_EQ(label->text, story);
        // Running on shows that the typing stops at the end and does not add or repeat characters.
        w.h.run(2.0);
        EXPECT_EQ(label->text, story);
    }
}

TEST(Typewriter, CharactersNeverSplitAUtf8Sequence) {
    using Pieces = std::vector<std::string>;
    // Sequences of one, two and four bytes each come back as one piece.
    EXPECT_EQ(UITextTypeWriters::Characters("a\xC3\xA9\xF0\x9F\x9A\x95"),
              (Pieces{"a", "\xC3\xA9", "\xF0\x9F\x9A\x95"}));
    // A broken sequence is typed byte by byte rather than swallowing what follows.
    EXPECT_EQ(UITextTypeWriters::Characters("\xC3x\xE2\x82"), (Pieces{"\xC3", "x", "\xE2", "\x82"}));
    // Empty text gives no pieces at all, not one empty piece.
    EXPECT_TRUE(UITextTypeWriters::Characters("").empty());
}

}  // namespace
}  // namespace ct::test
