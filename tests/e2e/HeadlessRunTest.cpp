// The program itself, run headless from the outside: splash to menu, the
// first-run seeding, the prefs tool and command scripts.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using RunResult = ct::ProgramRun;
RunResult Exec(const std::string& args) { return ct::RunProgram(args); }

// Counts matches that do not overlap, since pos jumps past each one. The searched text must not be
// empty, or pos would never move on.
int Occurrences(const std::string& text, const std::string& line) {
    int n = 0;
    size_t pos = 0;
    while ((pos = text.find(line, pos)) != std::string::npos) {
        ++n;
        pos += line.size();
    }
    return n;
}

// Each test gets a folder of its own, which is both the data folder and the place for its scripts.
// Runs within one test share it, and this is how a later run sees what an earlier one saved.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The random number keeps tests running at the same time out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() / ("ct-e2e-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string data() const { return "--data-dir '" + dir_.string() + "'"; }
    // Writes the text to a new numbered file, script1.txt, then script2.txt and so on, so one test
    // can use several scripts. It returns the finished option, ready to be added to a command
    // line.
    std::string script(const std::string& text) {
        auto f = dir_ / ("script" + std::to_string(++scripts_) + ".txt");
        std::ofstream(f) << text;
        return "--script '" + f.string() + "'";
    }
    std::filesystem::path dir_;
    int scripts_ = 0;
};

TEST_F(HeadlessRun, SplashGoesToTheMenuWhichSeedsTheFirstRunOnce) {
    // The scene is printed at 1.9 and at 2.1 seconds, so the splash must give way to the menu
    // between the two. The last wait ends at 2.9, just inside the 3 seconds allowed.
    RunResult first = Exec("--headless --seconds 3 " + data() + " " +
                           script("wait 1.9\nprint scene\nwait 0.2\nprint scene\nwait 0.8\n"));
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_NE(first.out.find("scene = Splash"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("scene = MainMenu"), std::string::npos) << first.out;
    EXPECT_EQ(Occurrences(first.out, "Cans 1000\n"), 1) << first.out;

    // A separate process reads the value, so the coins must have reached the store on disk and not
    // just the game's memory.
    RunResult coins = Exec("prefs get Coins " + data());
    EXPECT_EQ(coins.code, 0);
    EXPECT_EQ(coins.out, "2000\n");

    RunResult second = Exec("--headless --seconds 3 " + data());
    EXPECT_EQ(second.code, 0);
    // The search leaves out the amount, so a second seeding with another number would be caught
    // too.
    EXPECT_EQ(Occurrences(second.out, "Cans "), 0) << second.out;
}

TEST_F(HeadlessRun, AStoreAlreadySeededIsNeverSeededAgain) {
    // The flag is set before the game has ever run on this folder. Coins then stay unset and print
    // as 0, where a seeded store would hold 2000.
    ASSERT_EQ(Exec("prefs set OneTime int 1 " + data()).code, 0);
    RunResult r = Exec("--headless --scene MainMenu " + data() + " " + script("wait 0.5\nprint pref Coins int\n"));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("pref Coins = 0"), std::string::npos) << r.out;
    EXPECT_EQ(Occurrences(r.out, "Cans "), 0);
}

// Keys in a script reach the menus as a player's do: the focus shows,
// moves, and Enter presses it.
TEST_F(HeadlessRun, ScriptedKeysWorkTheMenuAndPrintTheFocus) {
    // The first Down only makes the focus appear, on Play; the second moves it to Garage. Up
    // returns to Play, and Return opens the mission menu, where the focus lands on Story. The
    // expected lines are one unbroken block, so their order counts.
    RunResult r = Exec("--headless --scene MainMenu " + data() + " " +
                       script("wait 0.5\nprint focus\n"
                              "hold key Down\nrelease key Down\nwait 0.1\nprint focus\n"
                              "hold key Down\nrelease key Down\nwait 0.1\nprint focus\n"
                              "hold key Up\nrelease key Up\nwait 0.1\n"
                              "hold key Return\nrelease key Return\nwait 0.2\nprint active /Canvas/Mission_Menu\n"
                              "print focus\n"));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("focus = none\n"
                         "focus = /Canvas/Main_Menu/Menu/Play\n"
                         "focus = /Canvas/Main_Menu/Menu/Garage\n"
                         "active /Canvas/Mission_Menu = true\n"
                         "focus = /Canvas/Mission_Menu/Story\n"),
              std::string::npos)
        << r.out;
}

// The counts and positions that checks of the city's life read.
TEST_F(HeadlessRun, ScriptsPrintTagCountsAndPositions) {
    // A tag that nothing carries counts as 0 and the run goes on, whereas asking for the position
    // of an absent object ends it with code 3.
    RunResult r = Exec("--headless --scene MainMenu " + data() + " " +
                       script("wait 0.2\nprint count MainCamera\nprint count NoSuchTag\nprint position /Canvas\n"));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("count MainCamera = 1\ncount NoSuchTag = 0\nposition /Canvas = "), std::string::npos) << r.out;
    RunResult missing = Exec("--headless --scene MainMenu " + data() + " " + script("print position /Nowhere\n"));
    EXPECT_EQ(missing.code, 3);
    EXPECT_NE(missing.out.find("no object at /Nowhere"), std::string::npos) << missing.out;
}

TEST_F(HeadlessRun, ScriptErrorsAndUnknownScenesFailLoudly) {
    // A script that cannot be parsed gives 2, with the line number; one that parses but names an
    // absent button gives 3 when that step is reached.
    RunResult syntax = Exec("--headless " + data() + " " + script("wait soon\n"));
    EXPECT_EQ(syntax.code, 2);
    EXPECT_NE(syntax.out.find("line 1: wait: not a number"), std::string::npos) << syntax.out;

    RunResult missing = Exec("--headless " + data() + " " + script("press /Canvas/NoSuchButton\n"));
    EXPECT_EQ(missing.code, 3);
    EXPECT_NE(missing.out.find("no button at /Canvas/NoSuchButton"), std::string::npos) << missing.out;

    RunResult scene = Exec("--headless --scene Nowhere " + data());
    EXPECT_NE(scene.code, 0);
    EXPECT_NE(scene.out.find("no scene named \"Nowhere\""), std::string::npos) << scene.out;
}

TEST_F(HeadlessRun, EveryShippedSceneLoadsCleanly) {
    // Both the code and the text are checked, so a scene reported as FAILED is caught even if the
    // command exits with 0.
    RunResult r = Exec("check-scenes");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("FAILED"), std::string::npos) << r.out;
}

}  // namespace

namespace {
TEST_F(HeadlessRun, RandomPlayKeepsProgressSane) {
    // The seeds share one data folder, so runs 2 and 3 play on from the progress the run before
    // them left.
    for (int seed : {1, 2, 3}) {
        RunResult r = Exec("--headless --random-play " + std::to_string(seed) + " --events 3000 " + data());
        EXPECT_EQ(r.code, 0) << r.out;
        // The leading space matters: without it "10 violations" would pass as well.
        EXPECT_NE(r.out.find(" 0 violations"), std::string::npos) << r.out;
    }
}
}  // namespace

namespace {
TEST_F(HeadlessRun, TheAutopilotFinishesStuntLevelOneAndMovesOn) {
    RunResult r = Exec("--headless --autoplay --scene StuntMode --seconds 150 " + data());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("stunt level 1 complete"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("now on stunt level 2"), std::string::npos) << r.out;
    // The stored number is one below the level on show: 1 while the game is on level 2.
    EXPECT_EQ(Exec("prefs get StuntLevels " + data()).out, "1\n");
}
}  // namespace

namespace {
// The first garage car, which fails on any obstacle it touches, driven
// through every course by the autopilot from a fresh save, pressing Next
// after each as a player would.
TEST_F(HeadlessRun, TheAutopilotFinishesAllTenStuntCoursesWithTheFirstGarageCar) {
    RunResult r = Exec("--headless --autoplay --scene StuntMode --courses all " + data());
    ASSERT_EQ(r.code, 0) << r.out;
    // The search moves forward only, so the levels must be completed in order from 1 to 10.
    size_t from = 0;
    for (int level = 1; level <= 10; ++level) {
        // The words after the number keep level 1 from matching the line of level 10.
        const std::string line = "stunt level " + std::to_string(level) + " complete in ";
        const size_t at = r.out.find(line, from);
        ASSERT_NE(at, std::string::npos) << line << "\n" << r.out;
        const size_t end = r.out.find('\n', at);
        // "GarageCar1" has 10 characters, so this compares the very end of the line: each course
        // must be finished in the first car.
        EXPECT_TRUE(r.out.compare(end - 10, 10, "GarageCar1") == 0) << r.out.substr(at, end - at);
        from = end;
    }
    // After the tenth course the game wraps round to level 1, stored as 0.
    EXPECT_NE(r.out.find("now on stunt level 1\n", from), std::string::npos) << r.out;
    EXPECT_EQ(Exec("prefs get StuntLevels " + data()).out, "0\n");
}

TEST_F(HeadlessRun, CoursesTakesACountOrAll) {
    RunResult two = Exec("--headless --autoplay --scene StuntMode --courses 2 " + data());
    ASSERT_EQ(two.code, 0) << two.out;
    // Two courses from a new save finish levels 1 and 2, which leaves the game on level 3.
    EXPECT_NE(two.out.find("now on stunt level 3\nautopilot: stunt run complete, 2 stunt level(s) finished"),
              std::string::npos)
        << two.out;
    // The quotes turn the last entry into an empty argument, which is a bad value rather than a
    // missing one. "3x" makes sure that a number followed by other text is refused instead of read
    // as 3.
    for (const char* bad : {"0", "-2", "ten", "3x", ""}) {
        RunResult r = Exec("--headless --autoplay --scene StuntMode --courses '" + std::string(bad) + "' " + data());
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.out.find("--courses: not a number of courses or \"all\""), std::string::npos) << r.out;
    }
    // The flag stands last, after the data folder, so there is really nothing for it to take as a
    // value.
    RunResult missing = Exec("--headless --autoplay --scene StuntMode " + data() + " --courses");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.out.find("--courses needs a value"), std::string::npos) << missing.out;
}
}  // namespace
