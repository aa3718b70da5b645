// Command scripts: numbers are taken whole and within their range, and a
// script file must be a file of a sane size.
#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "platform/prefs/PrefsTempDir.h"

namespace ct {
namespace {

TEST(ScriptRunner, NumbersOutOfRangeOrNotWholeAreSyntaxErrors) {
    struct Case {
        const char* script;
        const char* error;
    };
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
    };
    for (const Case& c : cases) {
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.Load(c.script, error)) << c.script;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.script << " -> " << error;
    }
    ScriptRunner runner;
    std::string error;
    EXPECT_TRUE(runner.Load("timescale 0\ntimescale 100\nwait 0.5\nhold axis Vertical -1\npointer 0 720 move\n", error))
        << error;
}

TEST(ScriptRunner, ScriptFileMustBeAFileOfASaneSize) {
    test::PrefsTempDir dir;
    const auto big = dir.path() / "big.txt";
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

}  // namespace
}  // namespace ct
