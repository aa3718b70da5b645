// What a window player is told about saving: the strip while writes fail,
// "Saved" once they land, and the window of a second game whose save is in
// use; checked on real frames.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "WindowTestSupport.h"
#include "platform/core/DataDirLock.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveNotice.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "support/Harness.h"
#include "support/RunProgram.h"

namespace ct {
namespace {

using namespace windowtest;

// Text pixels of the strip: its warm yellow on the dark panel.
int StripTextPixels(const Pixels& p) {
    return Count(p, RectOf("/SaveNotice/Strip"), [](Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.7f; });
}

TEST(SaveNoticeWindow, TheStripSaysSavesFailAndThenSaved) {
    Harness h(true);
    ASSERT_TRUE(h.load("MainMenu"));
    SaveNotice notice(&h.prefs());
    const std::filesystem::path file = h.prefs().file();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);

    WindowOptions o = TestWindow(h.dataDir());
    std::string failing, afterwards;
    int failingPixels = 0, savedPixels = 0, savedAt = -1;
    o.afterFrame = [&](WindowFrame& f) {
        if (f.frame() == 2) {
            // Another program's long transaction, then a purchase.
            sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            h.prefs().SetInt("Coins", 1234);
        }
        if (f.frame() == 6) {
            failing = notice.shown();
            Pixels p = f.Capture();
            failingPixels = StripTextPixels(p);
            std::string err;
            Screenshot::SavePng(p, ShotDir() / "save_notice_failing.png", err);
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        }
        if (f.frame() > 6 && savedAt < 0 && notice.shown() == "Saved") {
            savedAt = f.frame();
            Pixels p = f.Capture();
            savedPixels = StripTextPixels(p);
            std::string err;
            Screenshot::SavePng(p, ShotDir() / "save_notice_saved.png", err);
        }
        if (savedAt >= 0 && f.frame() > savedAt + 200) {
            afterwards = notice.shown();
            return false;
        }
        return f.frame() < 2000;
    };
    EXPECT_EQ(RunWindow(o), 0);
    sqlite3_close(other);
    EXPECT_EQ(failing, "Progress is not being saved: the save file is busy in another program");
    EXPECT_GT(failingPixels, 200);
    EXPECT_GE(savedAt, 0);
    EXPECT_GT(savedPixels, 30);
    EXPECT_EQ(afterwards, "");  // gone a few seconds later
    EXPECT_EQ(PreferencesStore(file, PreferencesStore::Access::Read).GetInt("Coins"), 1234);
}

// The game in a window of its own. In the sanitizer build the system's GL
// and D-Bus libraries leave allocations behind at exit, some from drivers
// already unloaded; the game's own leaks are checked by the headless runs.
std::string RunGame(const std::string& args, int& code) {
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const ProgramRun r = RunProgram(args);
    unsetenv("ASAN_OPTIONS");
    code = r.code;
    return r.out;
}

TEST(SaveNoticeWindow, AStoreLockedAtStartGetsTheFirstRunsCoinsOnceFree) {
    const auto dir = std::filesystem::temp_directory_path() / ("ct-lockstart-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Another program holds the file for the first three seconds of a fresh
    // run from the splash.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    int code = -1;
    const std::string out = RunGame("--data-dir '" + dir.string() + "' --seconds 6", code);
    release.join();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Progress is not being saved: the save file is busy in another program"), std::string::npos)
        << out;
    EXPECT_NE(out.find("Saved"), std::string::npos) << out;
    int getCode = -1;
    EXPECT_EQ(RunGame("prefs get Coins --data-dir '" + dir.string() + "'", getCode), "2000\n");
    std::filesystem::remove_all(dir);
}

TEST(SaveNoticeWindow, ASecondGameShowsTheSaveIsInUseAndWritesNothing) {
    const auto dir = std::filesystem::temp_directory_path() / ("ct-inuse-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const DataDirLock running(dir, std::chrono::milliseconds(0));  // this test stands in for the first game
    ASSERT_TRUE(running.held());
    const auto shot = ShotDir() / "save_in_use.png";
    std::filesystem::remove(shot);
    int code = -1;
    const std::string out =
        RunGame("--data-dir '" + dir.string() + "' --screenshot '" + shot.string() + "' --screenshot-after 1", code);
    EXPECT_EQ(code, 7) << out;
    EXPECT_NE(out.find("Progress is not being saved: the save in " + dir.string() + " is in use by process " +
                       std::to_string(getpid())),
              std::string::npos)
        << out;
    EXPECT_TRUE(std::filesystem::exists(shot)) << out;  // the window was up and showed it
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ct
