// The city from a fresh save, run by the program itself headless: the first
// popup comes at ten seconds and the car drives meanwhile.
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

using ct::ProgramRun;
// Runs the program through RunProgram and judges it by exit code and output alone: a timed script
// goes in, and the active states it prints are searched for in r.out.
ProgramRun Exec(const std::string& args) { return ct::RunProgram(args); }

TEST(HeadlessCity, AFreshSaveShowsTheFirstPopupAtTenSecondsWhileTheCarDrives) {
    std::random_device rd;
    // The random suffix gives each run its own empty data directory, hence a fresh save.
    const auto dir = std::filesystem::temp_directory_path() / ("ct-city-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "drive.txt";
    // The temporary stream closes at the end of this statement, before the program reads the file.
    // The prints fall at 9.8 s and 10.2 s, either side of the popup.
    std::ofstream(script) << "hold axis Vertical 1\n"
                             "wait 9.8\n"
                             "print active \"/Canvas/Starter Popups/StarterMissionPopup\"\n"
                             "wait 0.4\n"
                             "print active \"/Canvas/Starter Popups/StarterMissionPopup\"\n"
                             "print active /Canvas/HUD/FuelBar\n";
    const ProgramRun r = Exec("--headless --scene \"3- DirorEzed\" --seconds 15 --data-dir '" + dir.string() +
                              "' --script '" + script.string() + "'");
    // Removed before the assertions, since a failing ASSERT returns at once.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.out;
    const auto first = r.out.find("/Canvas/Starter Popups/StarterMissionPopup = false");
    const auto shown = r.out.find("/Canvas/Starter Popups/StarterMissionPopup = true");
    ASSERT_NE(first, std::string::npos) << r.out;
    ASSERT_NE(shown, std::string::npos) << r.out;
    EXPECT_LT(first, shown);
    EXPECT_NE(r.out.find("Starter popup StarterMissionPopup"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
}

}  // namespace
