// Every screen of every scene laid out at the window shapes players have,
// from 4:3 to 21:9 and 720p to 4K, and at the UI scale's ends: nothing cut
// by the window's edge, no two controls on each other, no control too small
// to hit, every text fitting its rect, everything at the edge it belongs to
// and on the panel it belongs on. The game's own layout check reads the
// rects (no pixels); the screens come from scripted visits and from the
// autopilots playing the story and the stunt courses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/RunProgram.h"

namespace {

struct Case {
    const char* name;
    const char* args;    // after --headless and the data folder
    const char* script;  // its last line ends the run (or the autopilot does)
};

// The menu's screens, each opened the way a player opens it.
constexpr const char* kMenuScreens = R"(wait 1
check layouts
press /Canvas/Main_Menu/Menu/Play
wait 0.5
check layouts
press /Canvas/Mission_Menu/Replays
wait 0.3
check layouts
press /Canvas/Replays_Panel/Card/Back
wait 0.3
press /Canvas/Mission_Menu/Home
press /Canvas/Main_Menu/Menu/Garage
wait 1
check layouts
press /Canvas/Customization_Menu/upgradebutton
wait 0.5
check layouts
press /Canvas/Customization_Menu/colorbutton
wait 0.5
check layouts
press /Canvas/Customization_Menu/SpecialCars
wait 0.5
check layouts
press "/Canvas/Special_Cars_Panel/Pages/Class A/Cadilac 1/View"
wait 0.5
check layouts
press /Canvas/Back_Button
press /Canvas/Back_Button
press /Canvas/Back_Button
press /Canvas/Main_Menu/Menu/Shop
wait 0.5
check layouts
press "/Canvas/Purchase_Panel/Tabs/Cash"
wait 0.3
check layouts
press "/Canvas/Purchase_Panel/Tabs/Free Cash"
wait 0.3
check layouts
press "/Canvas/Purchase_Panel/Tabs/Offers"
wait 0.3
check layouts
press /Canvas/Back_Button
press /Canvas/Main_Menu/Menu/Settings
wait 0.5
check layouts
press /Canvas/Settings_Panel/Card/ControlsTab
wait 0.3
check layouts
press /Canvas/Settings_Panel/Card/AudioTab
wait 0.3
check layouts
press /Canvas/Settings_Panel/Card/Done
press "/Canvas/Main_Menu/Menu/Daily Reward"
wait 0.5
check layouts
press /Canvas/Back_Button
press "/Canvas/Main_Menu/Menu/Free Coins"
wait 0.5
check layouts
press /Canvas/Reward_Asking_Panel/Card/No
press /Canvas/ExitButton
wait 0.3
check layouts
)";

// The city's screens the story's drive does not stop at.
constexpr const char* kCityScreens = R"(wait 2
check layouts
wait 10
check layouts
press /Canvas/HUD/PauseBtn
wait 0.3
check layouts
press /Canvas/Pause_Panel/Box/Resume
show /Canvas/Game_Failed_Panel
wait 0.1
check layouts
hide /Canvas/Game_Failed_Panel
show /Canvas/FuelEndPanel
wait 0.1
check layouts
hide /Canvas/FuelEndPanel
show /Canvas/Notice_Panel
wait 0.1
check layouts
)";

constexpr const char* kModeScreens = R"(watch layouts
wait 3
press /Canvas/HUD/PauseBtn
wait 1
)";

// A replay's bar, over the course it plays on (the driving HUD makes way).
constexpr const char* kReplayBar = R"(wait 1
hide /Canvas/HUD
show /Canvas/ReplayBar
wait 0.1
check layouts
)";

constexpr const char* kWatchAll = "watch layouts\nwait 100000\n";

const Case kCases[] = {
    {"menu", "--scene MainMenu", kMenuScreens},
    {"city", "--scene \"3- DirorEzed\"", kCityScreens},
    {"story", "--autoplay", kWatchAll},
    {"stunt", "--scene StuntMode --autoplay --courses 2", kWatchAll},
    {"zombie", "--scene ZombieMode", kModeScreens},
    {"replay bar", "--scene StuntMode", kReplayBar},
    {"tutorial", "--scene Tutorial --seconds 40", kWatchAll},
};

TEST(WindowShape, EveryScreenFitsEveryWindowShape) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("ct-shape-" + std::to_string(rd()));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto data = dir / c.name;
        std::filesystem::create_directories(data);
        const auto file = data / "script.txt";
        std::ofstream(file) << c.script;
        const ct::ProgramRun run = ct::RunProgram("--headless --data-dir '" + data.string() + "' --script '" +
                                                  file.string() + "' " + c.args);
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_NE(run.out.find(" = ok"), std::string::npos) << run.out;  // something was checked
        EXPECT_EQ(run.out.find("layout: "), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("texts not measured"), std::string::npos) << run.out;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
