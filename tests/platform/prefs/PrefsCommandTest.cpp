/*
 * Runs the preference commands in-process and checks their exit code, output and error text.
 * RunPrefs works on a store the test keeps open, so commands can build on earlier ones; RunTool
 * gets only a data folder, which brings opening the store and refusing a busy folder under test.
 * In these cases 0 means done, 1 a request that was understood but could not be met, and 2
 * arguments that were rejected. Tests of what was saved close the store and open the same file
 * again.
 */
#include "platform/prefs/PrefsCommand.h"

#include "platform/core/DataDirLock.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsTempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <bit>
#include <charconv>
#include <cstring>
#include <sstream>

namespace ct {
namespace {

using test::PrefsTempDir;
using test::WriteBytes;

struct CommandResult {
    int code;
    std::string out, err;
};

CommandResult RunPrefs(PreferencesStore& store, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunPrefsCommand(store, args, out, err);
    return {code, out.str(), err.str()};
}

// One command and what it must give. `out` is compared whole, while `errContains` need only appear
// somewhere in the error text; left empty, it demands that no error text was written at all.
struct Step {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string errContains;
};

// The listing once every row has run. Entries come out sorted by key, not in the order they were
// set: Coins is set first yet follows Cash.
const std::string kListed =
    "Car1status float 1\n"
    "Cash int 2147483647\n"
    "Coins int -2147483648\n"
    "ConfirmationMode string Hospital Mode\n";

// Rows run in order against one store and depend on each other. Coins stays 2000 through the
// rejected sets, which the later get rows prove, and Car1status goes float, int, float so that it
// ends as kListed expects. Inserting or moving a row can change what later ones see.
const Step kSteps[] = {
    {{"set", "Coins", "int", "2000"}, 0, "", ""},
    {{"set", "Car1status", "float", "1"}, 0, "", ""},
    {{"set", "ConfirmationMode", "string", "Hospital Mode"}, 0, "", ""},
    {{"get", "Coins"}, 0, "2000\n", ""},
    {{"get", "ConfirmationMode"}, 0, "Hospital Mode\n", ""},
    {{"get", "Missing"}, 1, "", "no key \"Missing\""},
    // Numbers are taken whole or not at all.
    {{"set", "Coins", "int", "12abc"}, 2, "", "not a whole number"},
    {{"set", "Coins", "int", ""}, 2, "", "not a whole number"},
    {{"set", "Coins", "int", "2147483648"}, 2, "", "not a whole number"},
    {{"set", "Coins", "int", "-2147483649"}, 2, "", "not a whole number"},
    {{"set", "Coins", "int", " 5"}, 2, "", "not a whole number"},
    {{"set", "Coins", "int", "1.5"}, 2, "", "not a whole number"},
    {{"set", "Coins", "int", "0x10"}, 2, "", "not a whole number"},
    {{"set", "Car1status", "float", "abc"}, 2, "", "not a number"},
    {{"set", "Car1status", "float", "1e39"}, 2, "", "not a number"},
    {{"set", "Car1status", "float", ""}, 2, "", "not a number"},
    {{"set", "Car1status", "float", "1.5x"}, 2, "", "not a number"},
    {{"set", "Coins", "double", "1"}, 2, "", "unknown type \"double\""},
    {{"get", "Coins"}, 0, "2000\n", ""},
    // A key keeps its type unless the change is asked for.
    {{"set", "Coins", "string", "999999"}, 1, "", "\"Coins\" holds an int (2000); it was left as it is"},
    {{"set", "Coins", "float", "1"}, 1, "", "add --change-type"},
    {{"get", "--typed", "Coins"}, 0, "int 2000\n", ""},
    {{"set", "--change-type", "Car1status", "int", "1"}, 0, "", ""},
    {{"get", "Car1status", "--typed"}, 0, "int 1\n", ""},
    {{"set", "--change-type", "Car1status", "float", "1"}, 0, "", ""},
    {{"set", "--typed", "Coins", "int", "1"}, 2, "", "usage:"},
    {{"list", "--change-type"}, 2, "", "usage:"},
    // Usage.
    {{}, 2, "", "usage:"},
    {{"frobnicate"}, 2, "", "usage:"},
    {{"get"}, 2, "", "usage:"},
    {{"set", "Coins", "int"}, 2, "", "usage:"},
    {{"set", "Coins", "int", "1", "2"}, 2, "", "usage:"},
    {{"list", "extra"}, 2, "", "usage:"},
    // The ends of the int range are values like any other.
    {{"set", "Coins", "int", "-2147483648"}, 0, "", ""},
    {{"set", "Cash", "int", "2147483647"}, 0, "", ""},
    {{"list"}, 0, kListed, ""},
};

class PrefsCommandTest : public testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
    PrefsTempDir dir_;
};

TEST_F(PrefsCommandTest, ListGetSetTable) {
    {
        // The inner scope destroys this store before the file is opened again, so the second
        // listing has to come from what was saved.
        PreferencesStore store(dir_.file());
        for (const auto& step : kSteps) {
            const CommandResult r = RunPrefs(store, step.args);
            std::string joined;
            // Brackets make an empty argument visible in a failure, as in [set][Coins][int][].
            for (const auto& a : step.args) joined += "[" + a + "]";
            EXPECT_EQ(r.code, step.code) << joined;
            EXPECT_EQ(r.out, step.out) << joined;
            if (step.errContains.empty()) EXPECT_EQ(r.err, "") << joined;
            else EXPECT_NE(r.err.find(step.errContains), std::string::npos) << joined << ": " << r.err;
        }
    }
    PreferencesStore reopened(dir_.file());
    EXPECT_EQ(RunPrefs(reopened, {"list"}).out, kListed);
}

TEST_F(PrefsCommandTest, ResetEmptiesTheFile) {
    {
        PreferencesStore store(dir_.file());
        store.SetInt("Coins", 1);
        store.SetString("ConfirmationMode", "Taxi Mode");
        const CommandResult r = RunPrefs(store, {"reset"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(RunPrefs(store, {"list"}).out, "");
        EXPECT_EQ(RunPrefs(store, {"get", "Coins"}).code, 1);
    }
    // The commands above ask the store that did the reset; a new one shows that the file lost the
    // keys too.
    PreferencesStore reopened(dir_.file());
    EXPECT_TRUE(reopened.All().empty());
}

TEST_F(PrefsCommandTest, FloatsPrintSoTheyReadBack) {
    PreferencesStore store;
    // A failed ASSERT returns from the lambda only, so the remaining texts are still tried.
    const auto check = [&](const char* text) {
        ASSERT_EQ(RunPrefs(store, {"set", "F", "float", text}).code, 0);
        float wanted = 0;
        // The expected value is rounded to float as well: 16777217 has no float of its own and
        // becomes 16777216, so the printed text need not match the typed one.
        std::from_chars(text, text + std::strlen(text), wanted);

        const CommandResult r = RunPrefs(store, {"get", "F"});
        ASSERT_EQ(r.code, 0);
        ASSERT_FALSE(r.out.empty());
        float printed = 0;
        // The last character, the newline, is left out; the check for empty output keeps size() -
        // 1 from wrapping. Parsing must end exactly there, so trailing text fails.
        const auto [end, ec] = std::from_chars(r.out.data(), r.out.data() + r.out.size() - 1, printed);
        EXPECT_TRUE(ec == std::errc() && end == r.out.data() + r.out.size() - 1) << r.out;
        // Bits are compared because == would accept 0 for -0 and would reject nan even against
        // itself.
        EXPECT_EQ(std::bit_cast<uint32_t>(printed), std::bit_cast<uint32_t>(wanted)) << "printed " << r.out;
    };
    for (const char* text :
         {"0.1", "-0", "1e-45", "1.17549435e-38", "3.4028235e38", "16777217", "inf", "-inf", "nan", "-123.456"}) {
        SCOPED_TRACE(text);
        check(text);
    }
}

TEST_F(PrefsCommandTest, StoredControlCharactersAreShownEscaped) {
    PreferencesStore store;
    // Control characters come out as visible escapes, and a stored backslash is doubled to tell it
    // from one that starts an escape. Keys are treated the same way, which keeps each listed entry
    // on one line.
    store.SetString("Evil", "a\nb\x1b[31m\\");
    store.SetString("Line\nBreak", "v");
    EXPECT_EQ(RunPrefs(store, {"list"}).out, "Evil string a\\nb\\x1b[31m\\\\\nLine\\nBreak string v\n");
    EXPECT_EQ(RunPrefs(store, {"get", "Evil"}).out, "a\\nb\\x1b[31m\\\\\n");
}

TEST_F(PrefsCommandTest, ChangesThatCannotBeSavedAreReportedAsFailures) {
    // A file where the folder should be: the store can only run in memory.
    WriteBytes(dir_.path() / "blocker", "not a folder");
    PreferencesStore store(dir_.path() / "blocker" / "prefs.sqlite");
    ASSERT_FALSE(store.persistent());

    CommandResult r = RunPrefs(store, {"set", "Coins", "int", "5"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("could not save \"Coins\""), std::string::npos) << r.err;
    r = RunPrefs(store, {"reset"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("nothing was reset"), std::string::npos) << r.err;
}

CommandResult RunTool(const std::filesystem::path& dataDir, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunPrefsTool(dataDir, args, out, err);
    return {code, out.str(), err.str()};
}

TEST_F(PrefsCommandTest, TheToolReadsWithoutChangingAndChangesOnlyWhenNoGameRuns) {
    {
        SCOPED_TRACE("a damaged store");
        WriteBytes(dir_.file(), std::string(8192, '\0') + "not a store");
        const std::string bytes = test::ReadBytes(dir_.file());
        for (const auto& args :
             std::vector<std::vector<std::string>>{{"list"}, {"get", "Coins"}, {"set", "Coins", "int", "1"}}) {
            const CommandResult r = RunTool(dir_.path(), args);
            EXPECT_EQ(r.code, 1) << args[0];
            EXPECT_NE(r.err.find(dir_.file().string() + " is not a readable store ("), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("it was left as it is"), std::string::npos) << r.err;
        }
        // Even the set must leave the file byte for byte as it was. The single folder entry is
        // that file, so nothing was left beside it.
        EXPECT_EQ(test::ReadBytes(dir_.file()), bytes);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
        std::filesystem::remove(dir_.file());
    }
    {
        SCOPED_TRACE("no folder yet");
        const auto absent = dir_.path() / "absent";
        EXPECT_EQ(RunTool(absent, {"list"}).code, 0);
        EXPECT_EQ(RunTool(absent, {"get", "Coins"}).code, 1);
        EXPECT_FALSE(std::filesystem::exists(absent));
    }
    {
        SCOPED_TRACE("a game holds the folder");
        // The value is stored before the lock is taken, as a set would be refused afterwards.
        ASSERT_EQ(RunTool(dir_.path(), {"set", "Coins", "int", "2000"}).code, 0);
        const DataDirLock game(dir_.path(), std::chrono::milliseconds(0));
        ASSERT_TRUE(game.held());
        for (const auto& args : std::vector<std::vector<std::string>>{{"set", "Coins", "int", "1"}, {"reset"}}) {
            const CommandResult r = RunTool(dir_.path(), args);
            EXPECT_EQ(r.code, 1) << args[0];
            // This test process holds the lock, so its own id is the one reported.
            EXPECT_NE(r.err.find("is in use by process " + std::to_string(getpid())), std::string::npos) << r.err;
        }
        // Reading works while the lock is held, and 2000 shows that neither the set nor the reset
        // took effect.
        EXPECT_EQ(RunTool(dir_.path(), {"get", "Coins"}).out, "2000\n");
    }
}

}  // namespace
}  // namespace ct
