// A player whose settings an earlier build kept in the data folder starts
// this one: the old settings are in force, the first change lands in the
// config folder with them, and the old file is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/PrefsTempDir.h"
#include "support/RunProgram.h"

namespace ct {
namespace {

namespace fs = std::filesystem;

TEST(SettingsMove, OldSettingsAreReadAndTheFirstChangeGoesToTheConfigFolder) {
    const test::PrefsTempDir home;
    const fs::path oldFile = home.path() / ".local/share/citytrades/window.json";
    const fs::path newFile = home.path() / ".config/citytrades/window.json";
    fs::create_directories(oldFile.parent_path());
    const std::string old = "{\"quality\": \"low\", \"musicVolume\": 0.25}\n";
    test::WriteBytes(oldFile, old);
    const fs::path script = home.path() / "settings.txt";
    std::ofstream(script) << "wait 0.3\npress /Canvas/Main_Menu/Menu/Settings\nwait 0.1\n"
                             "press /Canvas/Settings_Panel/Card/Display/ModeChoice\nwait 0.1\n";
    const std::string game = "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME='" + home.path().string() + "' " + CT_BINARY;

    const ProgramRun help = RunShell(game + " --help");
    EXPECT_NE(help.out.find("(read from " + oldFile.string()), std::string::npos) << help.out;

    const ProgramRun quiet = RunShell(game + " --headless --scene MainMenu --seconds 0.2");
    ASSERT_EQ(quiet.code, 0) << quiet.out;
    EXPECT_FALSE(fs::exists(newFile)) << "a run that changed nothing wrote the settings";

    const ProgramRun r = RunShell(game + " --headless --scene MainMenu --script '" + script.string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string saved = test::ReadBytes(newFile);
    EXPECT_NE(saved.find("\"displayMode\": \"fullscreen\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"quality\": \"low\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"musicVolume\": 0.25"), std::string::npos) << saved;
    EXPECT_EQ(test::ReadBytes(oldFile), old);
    EXPECT_TRUE(fs::exists(home.path() / ".local/share/citytrades/prefs.sqlite")) << "the saves moved too";
    EXPECT_EQ(RunShell(game + " --help").out.find("(read from"), std::string::npos);
}

}  // namespace
}  // namespace ct
