// The command line as a newcomer meets it: --help and --version, the
// answers to a typo, what a run says it did, scripts/play without a
// display, and the README's examples and exit codes, which must stay true.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/ExitCode.h"
#include "app/Options.h"
#include "platform/prefs/PrefsTempDir.h"
#include "support/RunProgram.h"

namespace ct {
namespace {

// The folder above the assets serves as the project root; the README, examples and scripts are
// looked up below it.
const std::filesystem::path kSource = std::filesystem::path(CT_DEFAULT_ASSETS).parent_path();
// Both the help text and the answer to an unknown scene must list each of these in double quotes,
// so a renamed scene has to be renamed here too.
const char* kScenes[] = {"Splash", "MainMenu", "3- DirorEzed", "StuntMode", "ZombieMode", "Tutorial"};

// Text with every run of spaces and line breaks made one space, so wrapped
// lines compare as the sentence they are.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The cast matters because std::isspace is undefined for a negative char, which bytes
        // outside ASCII can be.
        const bool space = std::isspace(static_cast<unsigned char>(c));
        // A space is added only when the result does not already end in one. Leading white space
        // also shrinks to one space instead of vanishing: "\n  a\t b" becomes " a b".
        if (!space) out += c;
        else if (out.empty() || out.back() != ' ') out += ' ';
    }
    return out;
}

// The rest of the line after `marker`, or nothing when it is not there.
std::string After(const std::string& text, const std::string& marker, size_t from = 0) {
    const size_t at = text.find(marker, from);
    if (at == std::string::npos) return {};
    const size_t start = at + marker.size();
    // When no line break follows, find returns npos, and npos - start is still large enough for
    // substr to run to the end of the text.
    return text.substr(start, text.find('\n', start) - start);
}

// The quotes keep a path with spaces as one argument on the command line.
std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// GoogleTest builds a new fixture for each test, so none sees another's saves. data() names a
// subfolder that the fixture never creates, which lets a test tell from its mere existence whether
// the program wrote anything.
class CommandLine : public ::testing::Test {
protected:
    const std::filesystem::path& dir() const { return scratch_.path(); }
    std::string data() const { return "--data-dir " + Quoted(dir() / "data"); }

private:
    test::PrefsTempDir scratch_;
};

TEST_F(CommandLine, HelpDescribesEveryFlagTheScenesTheSavesAndTheExitCodes) {
    const ProgramRun help = RunProgram("--help " + data());
    ASSERT_EQ(help.code, 0) << help.out;
    const std::string text = OneLine(help.out);
    // Each entry is expected as name, value placeholder if the flag has one, then its help text,
    // with single spaces between. The comparison uses the one-line text because the printed help
    // may wrap in the middle of a sentence.
    for (const Options::Flag& f : Options::Flags()) {
        EXPECT_NE(text.find(std::string(" ") + f.name + (f.value ? std::string(" ") + f.value : "") + " " +
                            OneLine(f.help)),
                  std::string::npos)
            << f.name << "\n"
            << help.out;
    }
    for (const char* scene : kScenes)
        EXPECT_NE(help.out.find("\"" + std::string(scene) + "\""), std::string::npos) << scene << "\n" << help.out;
    // The help must name the folder this very run would use, so the --data-dir given beside --help
    // has to be honoured.
    EXPECT_NE(help.out.find((dir() / "data").string()), std::string::npos) << help.out;
    for (const ExitCodeMeaning& e : kExitCodes)
        EXPECT_NE(text.find(" " + std::to_string(e.code) + " " + e.meaning), std::string::npos) << e.meaning;
    EXPECT_FALSE(std::filesystem::exists(dir() / "data")) << "--help wrote into the data folder";

    const ProgramRun version = RunProgram("--version");
    EXPECT_EQ(version.code, 0);
    const std::string number = After(version.out, "citytrades ");
    // Comparing the whole output shows that nothing is printed besides the name and number. Two
    // dots and nothing but digits otherwise means the form 1.2.3; an empty number would fail the
    // count of dots.
    EXPECT_EQ(version.out, "citytrades " + number + "\n");
    EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << version.out;
    EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << version.out;
}

TEST_F(CommandLine, AnUnknownSceneListsTheKnownOnesAndTouchesNothing) {
    const ProgramRun r = RunProgram("--headless --scene city " + data());
    EXPECT_EQ(r.code, kExitUsage) << r.out;
    EXPECT_NE(r.out.find("no scene named \"city\""), std::string::npos) << r.out;
    for (const char* scene : kScenes)
        EXPECT_NE(r.out.find("\"" + std::string(scene) + "\""), std::string::npos) << scene << "\n" << r.out;
    // The scene name is refused before a data folder is made, so a typo leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(dir() / "data"));
}

TEST_F(CommandLine, AFlagMissingItsValueSaysSoAndTakesNoOtherFlag) {
    // The parser must not take --headless as the name of a scene, so the message has to name both
    // the flag that lacks its value and the flag found in its place.
    const ProgramRun r = RunProgram("--scene --headless " + data());
    EXPECT_EQ(r.code, kExitUsage) << r.out;
    EXPECT_NE(r.out.find("--scene needs a value before --headless"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("citytrades --help"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir() / "data"));
}

TEST_F(CommandLine, ASceneRunSaysOnceWhatItLoaded) {
    const ProgramRun r = RunProgram("--headless --scene MainMenu --seconds 0.1 " + data());
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string line = "scene: loaded \"MainMenu\" from " + (kSource / "assets/scenes/main_menu.json").string();
    EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << r.out;
    // The search resumes one character after the start of the first match, so that match is not
    // found again and a second report of a load fails the test.
    EXPECT_EQ(r.out.find("scene: loaded", r.out.find(line) + 1), std::string::npos) << r.out;
}

TEST_F(CommandLine, AnAutoplayCutShortBySecondsSaysHowFarItGot) {
    // With no --scene the autopilot plays the story. Three seconds are too few for even one
    // mission, so the run must end with the unfinished code and a count of 0.
    const ProgramRun story = RunProgram("--headless --autoplay --seconds 3 " + data());
    EXPECT_EQ(story.code, kExitAutopilotUnfinished) << story.out;
    EXPECT_NE(story.out.find("autopilot: --seconds 3 ran out before the story was over: 0 of 15 story missions done"),
              std::string::npos)
        << story.out;
    // Without --courses the goal is a single level, hence "0 of 1".
    const ProgramRun stunt = RunProgram("--headless --autoplay --scene StuntMode --seconds 2 " + data());
    EXPECT_EQ(stunt.code, kExitAutopilotUnfinished) << stunt.out;
    EXPECT_NE(stunt.out.find("--seconds 2 ran out before the stunt run was over: 0 of 1 stunt level(s) finished"),
              std::string::npos)
        << stunt.out;
}

// Headless, a setting changed on the settings screen is kept in
// window.json as the window keeps it; a run that changes none writes no file.
TEST_F(CommandLine, HeadlessSettingsAreKeptInTheWindowFile) {
    const auto file = dir() / "data" / "window.json";
    // This run has to come first: it changes no setting, and the file's absence can only be
    // checked before the second run creates it.
    ASSERT_EQ(RunProgram("--headless --scene MainMenu --seconds 0.2 " + data()).code, 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    const auto script = dir() / "settings.txt";
    // The temporary stream is closed at the end of the statement, so the script is completely on
    // disk before the program reads it. The waits give the menu and the settings panel time to
    // appear before the next press.
    std::ofstream(script) << "wait 0.3\npress /Canvas/Main_Menu/Menu/Settings\nwait 0.1\n"
                             "press /Canvas/Settings_Panel/Card/Display/ModeChoice\nwait 0.1\n";
    const ProgramRun r = RunProgram("--headless --scene MainMenu --script " + Quoted(script) + " " + data());
    ASSERT_EQ(r.code, 0) << r.out;
    std::ifstream in(file);
    // If the file was not written, the stream yields nothing and the search below fails on an
    // empty string.
    const std::string saved{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(saved.find("\"displayMode\": \"fullscreen\""), std::string::npos) << saved;
}

// What a script writer looks for: the buttons that can be pressed now, and
// none of a hidden panel's.
TEST_F(CommandLine, PrintTreeListsTheShownButtonsUnderAPath) {
    const auto script = dir() / "tree.txt";
    // The second path does not exist, which makes the run end with the script-failed code; the
    // tree printed before it must still be in the output.
    std::ofstream(script) << "wait 0.5\nprint tree /Canvas\nprint tree /Canvas/Nowhere\n";
    const ProgramRun r = RunProgram("--headless --scene MainMenu --script " + Quoted(script) + " " + data());
    EXPECT_EQ(r.code, kExitScriptFailed) << r.out;
    EXPECT_NE(r.out.find("tree /Canvas: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  /Canvas/Main_Menu/Menu/Play\n"), std::string::npos) << r.out;
    // A path that contains a space is printed in quotes, one without is printed bare.
    EXPECT_NE(r.out.find("\n  \"/Canvas/Main_Menu/Menu/Daily Reward\"\n"), std::string::npos) << r.out;
    // The mission menu is still hidden at this point, so its button must not be offered.
    EXPECT_EQ(r.out.find("/Canvas/Mission_Menu/Story"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no object at /Canvas/Nowhere"), std::string::npos) << r.out;
}

// Every `citytrades … --script examples/…` line of the README, run as
// written, exits 0 and prints each `# prints:` line of its script; every
// example script is in the README.
TEST_F(CommandLine, TheReadmeExamplesRunAsWritten) {
    const std::string readme = test::ReadBytes(kSource / "README.md");
    std::set<std::string> shown;
    std::istringstream readmeLines(readme);
    for (std::string line; std::getline(readmeLines, line);) {
        const std::string marker = "--script examples/";
        // Only lines that start with the program's name count as commands, so a script merely
        // mentioned in a sentence is not run.
        if (line.rfind("citytrades ", 0) != 0 || line.find(marker) == std::string::npos) continue;
        std::string args = line.substr(std::string("citytrades ").size());
        // Drops a trailing shell comment; without a '#', find returns npos and the whole string is
        // kept.
        args = args.substr(0, args.find('#'));
        // Points at "examples/" rather than at the flag. In "--headless --script examples/a.txt"
        // the marker is at 11 and "--script " has 9 characters, so the file name starts at 20.
        const size_t at = args.find(marker) + std::string("--script ").size();
        const std::string file = args.substr(at, args.find(' ', at) - at);
        SCOPED_TRACE(file);
        shown.insert(file);
        ASSERT_TRUE(std::filesystem::is_regular_file(kSource / file));
        // The relative path is replaced by a full one, so the example works whatever folder the
        // test runs from.
        args.replace(at, file.size(), Quoted(kSource / file));
        // Each example starts from an empty save; otherwise progress made by an earlier one could
        // change what it prints.
        std::filesystem::remove_all(dir() / "data");
        const ProgramRun r = RunProgram(args + " " + data());
        EXPECT_EQ(r.code, 0) << r.out;
        std::istringstream lines(test::ReadBytes(kSource / file));
        int expected = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("# prints: ", 0) != 0) continue;
            ++expected;
            // "# prints: " is 10 characters long, so the rest is the expected text. The added line
            // break pins its end, while its start may fall anywhere in a line.
            EXPECT_NE(r.out.find(line.substr(10) + "\n"), std::string::npos) << line << "\n" << r.out;
        }
        EXPECT_GT(expected, 0) << "an example that shows nothing";
    }
    // The check in the other direction: a script added to the folder without a README line fails
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "examples"))
        EXPECT_TRUE(shown.count("examples/" + entry.path().filename().string()))
            << entry.path() << " is not in the README";
}

// The README must hold a table row for each code in exactly this form, "| code | meaning |", with
// the same wording the program uses.
TEST(Readme, ListsEveryExitCodeWithItsMeaning) {
    const std::string readme = test::ReadBytes(kSource / "README.md");
    for (const ExitCodeMeaning& e : kExitCodes)
        EXPECT_NE(readme.find("| " + std::to_string(e.code) + " | " + e.meaning + " |\n"), std::string::npos)
            << e.code << " " << e.meaning;
}

// Without a display, scripts/play lets the autopilot play in a new folder of
// its own, says which, and leaves the player's save alone.
TEST_F(CommandLine, PlayWithoutADisplayUsesAFreshFolderNeverThePlayersSave) {
    const auto home = dir() / "home";
    std::filesystem::create_directories(home);
    // Both display variables are removed to force the path without a window. HOME and TMPDIR point
    // into the scratch folder, so the script's new folder can be recognised by its parent, and
    // CITYTRADES_BIN makes it start the program under test.
    const ProgramRun r = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + Quoted(home) +
                                  " XDG_DATA_HOME= TMPDIR=" + Quoted(dir()) + " CITYTRADES_BIN=" CT_BINARY " " +
                                  Quoted(kSource / "scripts/play") + " --seconds 2");
    // Two seconds cannot finish the story, so the unfinished code is the expected result here and
    // not a failure.
    EXPECT_EQ(r.code, kExitAutopilotUnfinished) << r.out;
    const std::filesystem::path folder = After(r.out, "in a fresh data folder, ");
    ASSERT_FALSE(folder.empty()) << r.out;
    EXPECT_EQ(folder.parent_path(), dir()) << r.out;
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite")) << r.out;
    EXPECT_NE(r.out.find("This run's save is in " + folder.string()), std::string::npos) << r.out;
    // The home folder was created empty, so a single file in it would mean the run had reached the
    // player's own place for saves.
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the player's home was written to";
}

}  // namespace
}  // namespace ct
