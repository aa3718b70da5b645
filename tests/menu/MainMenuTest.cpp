// The menu's start, per-frame read-outs, navigation and settings, on the
// real menu scene.
#include <gtest/gtest.h>

#include <array>

#include "menu/MainMenu.h"
#include "menu/MenuScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/ui/Slider.h"

namespace ct {
namespace {

using namespace menu_scene;

// No SeededSave here, so the menu opens on a store without OneTime. The 2000 coins, the 10 wheels
// and car 0 are therefore what the first start itself puts in place.
TEST(MainMenu, FreshInstallOpensOnHomeWithCarZeroAndStuntLocked) {
    Harness h;
    ASSERT_TRUE(OpenMenu(h));
    EXPECT_TRUE(h.active(Home));
    EXPECT_TRUE(h.active(ExitButton));
    EXPECT_FALSE(h.active(BackButton));
    for (const std::string& hidden : {Garage, Missions, Shop, Special, Daily, Offer, C + "/Settings_Panel",
                                      C + "/Game_Exit", C + "/LoadingScreen", C + "/playspgarage"})
        EXPECT_FALSE(h.active(hidden)) << hidden;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(h.find(GarageModel(i))->activeSelf(), i == 0) << i;
    EXPECT_FALSE(Interactable(h, Missions + "/StuntMode"));
    // The mission screen is hidden at this point, so the text's own flag is read rather than
    // whether it can be seen.
    EXPECT_TRUE(h.find(Missions + "/StuntmodeText")->activeSelf());
    EXPECT_EQ(h.text(Missions + "/Levels/Levels_Text"), "0");
    EXPECT_EQ(h.text(Garage + "/UpgradeRims/Rims_Count"), "10 / 50");
    EXPECT_EQ(h.text(C + "/Wallet/TotalCoinsText"), "2000");
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST(MainMenu, StuntModeUnlocksAfterTheSeventhMission) {
    // An ASSERT leaves only the function it stands in. With each row in a lambda, a menu that
    // fails to open ends that row and the next still runs on a new Harness.
    const auto check = [](int mission, bool unlocked) {
        Harness h;
        SeededSave(h, 0);
        // Written before OpenMenu, so the menu's start already finds the mission number in the
        // store.
        h.prefs().SetInt("GameMission", mission);
        ASSERT_TRUE(OpenMenu(h));
        EXPECT_EQ(Interactable(h, Missions + "/StuntMode"), unlocked);
        EXPECT_EQ(h.find(Missions + "/StuntmodeText")->activeSelf(), !unlocked);
    };
    // 6 is the last locked value and 7 the first open one; 15 shows that the choice stays open
    // further on. Naming std::pair once gives the list its type, which the bare braces could not.
    for (auto [mission, unlocked] : {std::pair{6, false}, {7, true}, {15, true}}) {
        SCOPED_TRACE(testing::Message() << "GameMission " << mission);
        check(mission, unlocked);
    }
}

TEST(MainMenu, TicksFollowTheClaimedDayAndIgnoreOthers) {
    Harness h;
    SeededSave(h, 0);
    ASSERT_TRUE(OpenMenu(h));
    // Gives the six ticks as one string, day 1 first, so three claimed days read "111000" and a
    // failure shows the whole row.
    auto ticks = [&] {
        std::string shown;
        for (int d = 1; d <= 6; ++d)
            shown += h.find(Daily + "/Card/Day" + std::to_string(d) + "/tick" +
                            std::array{"one", "two", "three", "four", "five", "six"}[d - 1])
                             ->activeSelf()
                         ? '1'
                         : '0';
        return shown;
    };
    struct Case {
        int prize;
        const char* expect;
    };
    // The order of the rows matters, because one menu runs through them all. 9 and -1 must leave
    // the "111000" set by 3, and 7 must leave the "111111" set by 6. 0 is a valid value and clears
    // the row, so 2 then starts from no ticks.
    for (const Case& c : {Case{3, "111000"}, Case{9, "111000"}, Case{-1, "111000"}, Case{6, "111111"},
                          Case{7, "111111"}, Case{0, "000000"}, Case{2, "110000"}}) {
        // Only the store is changed. One frame has to be enough for the menu to read it again.
        h.prefs().SetInt("PrizeClaimed", c.prize);
        h.frame();
        EXPECT_EQ(ticks(), c.expect) << c.prize;
    }
}

TEST(MainMenu, WheelBarMovesOnlyOnWholeSteps) {
    Harness h;
    SeededSave(h, 0);
    ASSERT_TRUE(OpenMenu(h));
    auto* bar = h.get<Slider>(Garage + "/UpgradeRims/Rim_Slider");
    ASSERT_NE(bar, nullptr);
    struct Case {
        int wheels;
        float bar;
    };
    // The bar shows wheels / 50, so 30 gives 0.6 and 10 gives 0.2. The other rows depend on the
    // one before: 35 keeps the 0.6 of 30, while 0 and 60 keep the 1.0 of 50. Sorting the rows
    // would change what they expect.
    for (const Case& c :
         {Case{30, 0.6f}, Case{35, 0.6f}, Case{50, 1.0f}, Case{0, 1.0f}, Case{60, 1.0f}, Case{10, 0.2f}}) {
        h.prefs().SetInt("WheelsValue", c.wheels);
        h.frame();
        EXPECT_FLOAT_EQ(bar->value, c.bar) << c.wheels;
    }
}

TEST(MainMenu, VolumeSlidersApplyOnTheNextFrameAndAreKeptForTheWindow) {
    Harness h;
    SeededSave(h, 0);
    ASSERT_TRUE(OpenMenu(h));
    auto* music = h.get<AudioSource>("/Audio/Music");
    auto* sfx = h.get<AudioSource>("/Audio/SFX");
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    // Setting the value moves the slider alone. The frame below carries it to the audio source and
    // to DisplaySettings.
    h.get<Slider>(Settings + "/Audio/VolumeSlider")->value = 0.25f;
    h.get<Slider>(Settings + "/Audio/SfxSlider")->value = 0.5f;
    h.frame();
    EXPECT_FLOAT_EQ(music->volume, 0.25f);
    EXPECT_FLOAT_EQ(sfx->volume, 0.5f);
    EXPECT_FLOAT_EQ(DisplaySettings::musicVolume(), 0.25f);  // what the window keeps in its file
    // The menu opened again plays at the kept volume before its settings are shown.
    ASSERT_TRUE(OpenMenu(h));
    // All three are looked up again by path, since the pointers taken above belong to the menu
    // that was loaded first.
    EXPECT_FLOAT_EQ(h.get<Slider>(Settings + "/Audio/VolumeSlider")->value, 0.25f);
    EXPECT_FLOAT_EQ(h.get<AudioSource>("/Audio/Music")->volume, 0.25f);
    EXPECT_FLOAT_EQ(h.get<AudioSource>("/Audio/SFX")->volume, 0.5f);
}

// Every button plays the click once, except the levels button; a few
// play it once more on the way (a short balance, or a step that runs
// another handler).
TEST(MainMenu, ButtonsPlayTheClick) {
    struct Case {
        std::string button;
        int clicks;
    };
    // The garage clicks twice: it runs the step back from a special car too.
    const std::vector<Case> cases = {
        {HomeMenu + "/Settings", 1},
        {HomeMenu + "/Shop", 1},
        {HomeMenu + "/Daily Reward", 1},
        {HomeMenu + "/Free Coins", 1},
        {HomeMenu + "/Garage", 2},
        {HomeMenu + "/Play", 1},
        {ExitButton, 1},
        {Missions + "/Zombies", 1},
        {Missions + "/Levels", 0},
    };
    const auto check = [](const Case& c) {
        Harness h;
        SeededSave(h, 100);
        ASSERT_TRUE(OpenMenu(h));
        h.find(Missions)->SetActive(true);  // the mode buttons sit on the mission screen
        // Clicks() is a running count of the audio backend's plays, so it is read after the menu
        // has opened and only the difference is compared. No frame is run before the second
        // reading: the sound has to start within the press.
        const int before = Clicks();
        EXPECT_TRUE(h.click(c.button));
        EXPECT_EQ(Clicks() - before, c.clicks);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        check(c);
    }
}

// The comparison is exact: a name the menu does not know only clicks.
TEST(MainMenu, UnknownModeNameOnlyClicks) {
    Harness h;
    SeededSave(h, 100);
    ASSERT_TRUE(OpenMenu(h));
    h.click(HomeMenu + "/Garage");
    h.click(Garage + "/Select");
    h.frame();
    // Taken after the garage steps, so whatever choosing a car writes is already in the snapshot.
    const auto before = h.prefs().All();
    const int clicks = Clicks();
    // Calling the handler directly lets the test pass names of its own: wrong case, a trailing
    // space, a shortened name and an empty one. Each must click once, which makes the 4 below.
    for (const char* name : {"zombies", "Zombies ", "Stunt", ""}) h.get<MainMenu>("/MainMenu")->MissionToSelect(name);
    // Gives a delayed load or write time to show itself before the checks.
    h.run(0.2);
    EXPECT_EQ(Clicks() - clicks, 4);
    EXPECT_EQ(h.prefs().All(), before);
    EXPECT_FALSE(h.active(C + "/LoadingScreen"));
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 0);
}

TEST(MainMenu, BackFromASpecialCarShowsTheGarageCarAgain) {
    Harness h;
    SeededSave(h, 0);
    ASSERT_TRUE(OpenMenu(h));
    h.click(HomeMenu + "/Garage");
    h.click(Garage + "/SpecialCars");
    h.click(Special + "/Tabs/ClassB");
    h.click(Special + "/Pages/Class B/Camaro 3/View");
    h.frame();
    EXPECT_TRUE(h.active(SpecialModels + "Camaro 3"));
    EXPECT_TRUE(h.active(Views + "/Camaro3props"));
    // Back from a special car's view leads straight to the home screen, not to the list of special
    // cars.
    EXPECT_TRUE(h.click(BackButton));
    h.frame();
    EXPECT_TRUE(h.active(Home));
    EXPECT_FALSE(h.active(Views + "/Camaro3props"));
    EXPECT_FALSE(h.active(SpecialModels + "Camaro 3")) << "a car only looked at is not the player's";
    // Viewing the Camaro must not change the chosen car, so model 0 alone is on again.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(h.active(GarageModel(i)), i == 0) << i;
    // Entering the garage once more shows that the viewed car was really dropped and does not come
    // back with the showroom.
    h.click(HomeMenu + "/Garage");
    h.frame();
    EXPECT_FALSE(h.active(SpecialModels + "Camaro 3"));
    EXPECT_TRUE(h.active(GarageModel(0)));
}

// One menu is walked from screen to screen, so each press relies on the screen the step before has
// left. A step moved or removed breaks those after it.
TEST(MainMenu, ScreensFollowTheirFixedPatterns) {
    Harness h;
    SeededSave(h, 0);
    ASSERT_TRUE(OpenMenu(h));
    h.click(HomeMenu + "/Settings");
    EXPECT_TRUE(h.active(C + "/Settings_Panel"));
    EXPECT_TRUE(h.active(ExitButton));
    EXPECT_FALSE(h.active(Home));
    h.click(Settings + "/Done");
    EXPECT_TRUE(h.active(Home));
    EXPECT_FALSE(h.active(C + "/Settings_Panel"));

    h.click(HomeMenu + "/Garage");
    EXPECT_TRUE(h.active(Garage));
    // The garage shows the back button in place of the exit button; the mission screen further
    // down swaps them again.
    EXPECT_TRUE(h.active(BackButton));
    EXPECT_FALSE(h.active(ExitButton));
    h.click(Garage + "/SpecialCars");
    EXPECT_TRUE(h.active(Special));
    EXPECT_FALSE(h.active(Garage));
    h.click(Special + "/Garage");
    EXPECT_TRUE(h.active(Garage));
    EXPECT_FALSE(h.active(Special));

    h.click(Garage + "/Select");
    EXPECT_TRUE(h.active(Missions));
    EXPECT_TRUE(h.active(ExitButton));
    EXPECT_FALSE(h.active(BackButton));
    h.click(Missions + "/Home");
    EXPECT_TRUE(h.active(Home));

    h.click(ExitButton);
    EXPECT_TRUE(h.active(C + "/Game_Exit"));
    EXPECT_FALSE(h.active(Home));
    h.click(C + "/Game_Exit/Card/No");
    EXPECT_TRUE(h.active(Home));
    // Checked between the two answers, so the quit request can only come from Yes.
    EXPECT_FALSE(Engine::Get().quitRequested());
    h.click(ExitButton);
    h.click(C + "/Game_Exit/Card/Yes");
    EXPECT_TRUE(Engine::Get().quitRequested());
    // One line in total, across both presses of the exit button and both answers.
    EXPECT_EQ(Log::Count("Ad Here"), 1);
}

TEST(MainMenu, SteeringButtonsSetThePackageMode) {
    Harness h;
    SeededSave(h, 0);
    ASSERT_TRUE(OpenMenu(h));
    h.click(HomeMenu + "/Settings");
    ASSERT_TRUE(h.click(Settings + "/ControlsTab"));
    struct Case {
        const char* button;
        int mode;
    };
    // Gyro and Tilt share mode 1. TouchButtons stands between them and sets 0, so the last 1 must
    // come from Tilt and cannot be left over from Gyro.
    for (const Case& c : {Case{"SteeringControl", 2}, Case{"Gyro", 1}, Case{"TouchButtons", 0}, Case{"Tilt", 1}}) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(h.click(Settings + "/Controls/" + c.button));
        EXPECT_EQ(VehicleSettings::steeringMode(), c.mode);
    }
    // Not kept in the store.
    EXPECT_EQ(h.prefs().All().count("SteeringMode"), 0u);
}

// A save whose garage index has gone bad shows nothing for it and says so
// once, instead of reading outside the car arrays.
TEST(MainMenu, OutOfRangeCarIndexShowsNoCar) {
    Harness h;
    SeededSave(h, 5000);
    // The eight cars have indexes 0 to 7, so 12 lies past the end of the array.
    h.prefs().SetInt("CarIndex", 12);
    ASSERT_TRUE(OpenMenu(h));
    // Several frames pass here, so the counts of 1 below also prove that the messages are not
    // repeated on every frame.
    h.run(0.2);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(h.find(GarageModel(i))->activeSelf()) << i;
    EXPECT_EQ(Log::Count("MainMenu: Total_Cars has no element 12 (8 set); left as it is"), 1);
    EXPECT_EQ(Log::Count("MainMenu: Car_Price has no element 12; price text left as it is"), 1);
    // With no price to charge, the purchase must stop before it touches the 5000 coins.
    h.get<MainMenu>("/MainMenu")->BuyCar();
    EXPECT_EQ(h.prefs().GetInt("Coins"), 5000);
    EXPECT_EQ(Log::Count("MainMenu: Car_Price has no element 12; nothing bought"), 1);
}

}  // namespace
}  // namespace ct
