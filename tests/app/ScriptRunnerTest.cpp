// Command scripts: numbers are taken whole and within their range, a
// script file must be a file of a sane size, `await` holds the script
// until an object shows (or fails when it never does), and `screenshot`
// asks the window for the frame.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"
#include "platform/core/ScreenshotRequest.h"
#include "platform/prefs/PrefsTempDir.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Every row must fail while loading, before any step runs, with an error that names the command.
TEST(ScriptRunner, NumbersOutOfRangeOrNotWholeAreSyntaxErrors) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The escaped quotes put a space inside a single argument, which shows that numbers are not
    // trimmed. Values just past a limit, such as 101 and -1.5, stand beside huge ones, infinity
    // and NaN. The await rows also check the argument count, which is one higher with "hidden".
    const Case cases[] = {
        {"timescale 1e300", "timescale: not a number from 0 to 100"},
        {"timescale 101", "timescale: not a number from 0 to 100"},
        {"timescale inf", "timescale: not a number"},
        {"timescale nan", "timescale: not a number"},
        {"timescale -1", "timescale: not a number"},
        {"timescale \" 2\"", "timescale: not a number"},
        {"wait \" -5\"", "wait: not a number of seconds"},
        {"wait 1x", "wait: not a number of seconds"},
        {"wait 0x10", "wait: not a number of seconds"},
        {"hold axis Horizontal 1e300", "hold axis: not a number from -1 to 1"},
        {"hold axis Horizontal -1.5", "hold axis: not a number from -1 to 1"},
        {"pointer 1e300 10 down", "pointer: x and y must be numbers"},
        {"pointer 10 \"5 \" down", "pointer: x and y must be numbers"},
        {"await /Canvas -1", "await: not a number of seconds"},
        {"await /Canvas", "await: expected 2 argument(s)"},
        {"await hidden /Canvas", "await: expected 3 argument(s)"},
        {"await hidden /Canvas x", "await: not a number of seconds"},
        {"screenshot", "screenshot: expected 1 argument(s)"},
        {"screenshot a.png b.png", "screenshot: expected 1 argument(s)"},
    };
    for (const Case& c : cases) {
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.Load(c.script, error)) << c.script;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.script << " -> " << error;
    }
    // The limits themselves are allowed: time scales 0 and 100, and an axis at -1. One script
    // holds all the lines, so a single refusal fails the check.
    ScriptRunner runner;
    std::string error;
    EXPECT_TRUE(runner.Load("timescale 0\ntimescale 100\nwait 0.5\nhold axis Vertical -1\npointer 0 720 move\n", error))
        << error;
}

// Covers three ways a script path can fail before its text is parsed: a folder, a file over the
// limit and a missing file.
TEST(ScriptRunner, ScriptFileMustBeAFileOfASaneSize) {
    test::PrefsTempDir dir;
    const auto big = dir.path() / "big.txt";
    // The padding grows until it passes 2u << 20, which is 2097152 bytes, well over the 1 MB
    // limit. It is all comment lines, so size is the only thing wrong with it.
    std::string text;
    while (text.size() <= (2u << 20)) text += "# a comment line that pads the file out\n";
    test::WriteBytes(big, text);
    struct Case {
        std::string file;
        const char* error;
    };
    const Case cases[] = {
        {dir.path().string(), "is a folder"},
        {big.string(), "is larger than 1 MB"},
        {(dir.path() / "absent.txt").string(), "cannot open script"},
    };
    for (const Case& c : cases) {
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.LoadFile(c.file, error)) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.file << " -> " << error;
    }
}

// A panel that a timer shows after a second, and one that never shows.
constexpr const char* kPanels = R"({"objects": [
    {"name": "Later", "active": false},
    {"name": "Never", "active": false}]})";

// Plays a two-line script at 60 steps a second against a small scene. The print after the await
// leaves a mark in the output that shows when the script moved on.
TEST(ScriptRunner, AwaitHoldsTheScriptUntilTheObjectShowsAndFailsWhenItNeverDoes) {
    struct Case {
        const char* what;
        const char* await;  // what follows "await"
        double showAt;      // when /Later is shown, seconds into the run, or < 0: never
        bool passes;
        double doneBy;  // the script's last line has run by then
    };
    // Each await gets 2 seconds, so the failing rows finish just after 2 and have until 2.1. An
    // object that does not exist counts as hidden, so waiting for it to hide passes at once while
    // waiting for it to show runs out of time.
    const Case cases[] = {
        {"shown in time", "/Later", 1.0, true, 1.1},
        {"shown at once", "/Later", 0.0, true, 0.05},
        {"never shown", "/Never", -1, false, 2.1},
        {"no such object", "/Absent", -1, false, 2.1},
        {"hidden already", "hidden /Never", -1, true, 0.05},
        {"absent counts as hidden", "hidden /Absent", -1, true, 0.05},
        {"never hidden", "hidden /Later", 0.0, false, 2.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        ASSERT_TRUE(h.loadJson(kPanels));
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.Load(std::string("await ") + c.await + " 2\nprint scene\n", error)) << error;
        std::ostringstream out;
        double t = 0;
        bool printedEarly = false;
        // The 3 second cap lies beyond the 2 second wait, so a runner that never finishes fails
        // the checks below instead of hanging the test.
        while (t < 3 && !runner.finished()) {
            // The object is shown before the step, so with showAt 0 the first step already finds
            // it active. That lets "shown at once" pass right away and keeps "never hidden"
            // waiting to its end.
            if (c.showAt >= 0 && t >= c.showAt) h.find("/Later")->SetActive(true);
            runner.Step(1.0f / 60.0f, out);
            h.frame();
            t += 1.0 / 60.0;
            // The 0.05 second margin is three frames, which absorbs rounding in the summed time.
            // Rows with showAt 0 or below are left out, as their line may print at once or after a
            // timeout.
            if (c.showAt > 0 && t < c.showAt - 0.05 && !out.str().empty()) printedEarly = true;
        }
        EXPECT_FALSE(printedEarly) << "the line after await ran before the object showed";
        EXPECT_TRUE(runner.finished());
        EXPECT_LE(t, c.doneBy);
        EXPECT_NE(out.str().find("scene = "), std::string::npos) << "the script goes on after a failed await";
        // A timed-out await adds one failure but does not stop the script, so both outcomes reach
        // the print line.
        EXPECT_EQ(runner.failures(), c.passes ? 0 : 1);
    }
}

// Runs the same script with and without someone to take the picture; only the request differs.
TEST(ScriptRunner, ScreenshotIsAskedOfTheWindowAndOnlyWarnedAboutWithoutOne) {
    for (bool window : {true, false}) {
        SCOPED_TRACE(window ? "a window" : "headless");
        Harness h;
        // The taker setting is static and outlives the runner, so each pass sets it and puts it
        // back to false at the end.
        ScreenshotRequest::SetTaker(window);
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.Load("screenshot shots/home.png\nprint scene\n", error)) << error;
        std::ostringstream out;
        // One step runs the screenshot line alone. The script gives way there even when headless,
        // so its timing is the same in both passes.
        runner.Step(1.0f / 60.0f, out);
        EXPECT_TRUE(out.str().empty()) << "the next line waits for the frame the picture is of";
        // Take hands over the pending request and clears it, which is why the second call below
        // must come back empty.
        const auto asked = ScreenshotRequest::Take();
        EXPECT_EQ(asked.has_value(), window);
        if (asked) {
            EXPECT_EQ(asked->string(), "shots/home.png");
        }
        EXPECT_FALSE(ScreenshotRequest::Take()) << "a request is taken once";
        runner.Step(1.0f / 60.0f, out);
        EXPECT_NE(out.str().find("scene = "), std::string::npos);
        // A screenshot with no window does not count as a failure, so the same script can also run
        // headless.
        EXPECT_EQ(runner.failures(), 0);
        ScreenshotRequest::SetTaker(false);
    }
}

}  // namespace
}  // namespace ct
