/*
 * Checks that settings survive a trip through their JSON file and that bad input leaves defaults
 * in place. Each test works on one file in a scratch directory: it writes text or saves a struct
 * there, loads it, then compares fields and the error text. Where the game is involved,
 * ApplyToGame pushes loaded values into the language and the bindings, and ReadFromGame pulls the
 * language back before a save. Those live outside the struct, so the tests that apply settings end
 * with a reset.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/input/ControlBindings.h"
#include "platform/lang/Language.h"
#include "platform/render/WindowSettings.h"

namespace ct {
namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        // Tests within one process share the path, which works because TearDown removes it after
        // each.
        dir_ = std::filesystem::temp_directory_path() / ("ct-wset-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        file_ = dir_ / WindowSettings::kFileName;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Load. Opening it also truncates, which lets the loops below write case after case.
    void Write(const std::string& text) { std::ofstream(file_) << text; }
    std::string Read() {
        std::ifstream in(file_);
        // Stream buffer iterators keep whitespace, so the text comes back unchanged; a file that
        // cannot be opened reads as an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path dir_, file_;
};

TEST_F(WindowSettingsTest, MissingFileIsDefaultsAndSaveRoundTrips) {
    WindowSettings s;
    std::string err;
    // SetUp makes only the directory, so there is no file yet: Load counts that as success.
    ASSERT_TRUE(s.Load(file_, err)) << err;
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_TRUE(s.vsync);
    // Every value set here differs from its default, so a field that Save or Load dropped would
    // show up in the second struct. The fractions are exact in binary.
    s.width = 1600;
    s.height = 900;
    s.displayMode = "fullscreen";
    s.vsync = false;
    s.quality = "low";
    s.masterVolume = 0.25f;
    s.musicVolume = 0.5f;
    s.effectsVolume = 0.125f;
    s.steeringSensitivity = 1.5f;
    s.onScreenControls = "never";
    s.trafficDensity = "high";
    s.trafficOnMinimap = false;
    s.keys["driveUp"] = {"I", ""};
    s.pad["back"] = {"y", ""};
    ASSERT_TRUE(s.Save(file_, err)) << err;
    WindowSettings back;
    ASSERT_TRUE(back.Load(file_, err)) << err;
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_EQ(back.displayMode, "fullscreen");
    EXPECT_FALSE(back.vsync);
    EXPECT_EQ(back.quality, "low");
    EXPECT_FLOAT_EQ(back.masterVolume, 0.25f);
    EXPECT_FLOAT_EQ(back.musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(back.effectsVolume, 0.125f);
    EXPECT_FLOAT_EQ(back.steeringSensitivity, 1.5f);
    EXPECT_EQ(back.onScreenControls, "never");
    EXPECT_EQ(back.trafficDensity, "high");
    EXPECT_FALSE(back.trafficOnMinimap);
    EXPECT_EQ(back.keys["driveUp"][0], "I");
    EXPECT_EQ(back.pad["back"][0], "y");
}

// Two kinds of bad value are told apart. A number out of range is clamped and Load still succeeds:
// width 99999 becomes kMaxSize, height 10 becomes kMinSize, volume 7 becomes 1. A wrong type, an
// unknown word or a root that is not an object makes Load return false, yet good fields beside it
// are still taken, as height 800 is in the second row.
TEST_F(WindowSettingsTest, BadValuesAreReportedAndKeepTheirDefaults) {
    struct Case {
        const char* text;
        int width, height;
        float volume;
        bool loads;
        // The initializer lets rows that don't concern the controls leave this out and expect the
        // default.
        const char* controls = "auto";
    };
    const Case cases[] = {
        {R"({"width": 99999, "height": 10, "masterVolume": 7})", WindowSettings::kMaxSize, WindowSettings::kMinSize, 1,
         true},
        {R"({"width": "wide", "vsync": 1, "height": 800})", 1280, 800, 1, false},
        {R"({"masterVolume": -3})", 1280, 720, 0, true},
        {R"([1, 2])", 1280, 720, 1, false},
        {R"({"onScreenControls": "always"})", 1280, 720, 1, true, "always"},
        {R"({"onScreenControls": "sometimes"})", 1280, 720, 1, false},
        {R"({"onScreenControls": 2})", 1280, 720, 1, false},
    };
    for (const Case& c : cases) {
        Write(c.text);
        WindowSettings s;
        std::string err;
        EXPECT_EQ(s.Load(file_, err), c.loads) << c.text << " " << err;
        EXPECT_EQ(s.width, c.width) << c.text;
        EXPECT_EQ(s.height, c.height) << c.text;
        EXPECT_FLOAT_EQ(s.masterVolume, c.volume) << c.text;
        EXPECT_EQ(s.onScreenControls, c.controls) << c.text;
    }
}

// Each new field with a value it cannot take: reported by name, the rest of
// the file still read, the field at its default.
TEST_F(WindowSettingsTest, BadDisplayAudioAndBindingValuesAreNamedAndKeepDefaults) {
    struct Case {
        const char* text;
        const char* named;  // in the report
    };
    // Each row puts a valid width of 1600 after the bad entry; finding 1600 afterwards proves that
    // reading went on past the error.
    const Case cases[] = {
        {R"({"displayMode": "maximised", "width": 1600})", "displayMode"},
        {R"({"displayMode": true, "width": 1600})", "displayMode"},
        {R"({"quality": "ultra", "width": 1600})", "quality"},
        {R"({"musicVolume": "loud", "width": 1600})", "musicVolume"},
        {R"({"effectsVolume": null, "width": 1600})", "effectsVolume"},
        {R"({"steeringSensitivity": "fast", "width": 1600})", "steeringSensitivity"},
        {R"({"trafficDensity": "rush hour", "width": 1600})", "trafficDensity"},
        {R"({"trafficDensity": 2, "width": 1600})", "trafficDensity"},
        {R"({"trafficOnMinimap": "yes", "width": 1600})", "trafficOnMinimap"},
        {R"({"keys": {"driveUp": ["NoSuchKey"]}, "width": 1600})", "keys.driveUp"},
        {R"({"keys": {"jump": ["J"]}, "width": 1600})", "keys.jump"},
        {R"({"keys": {"driveUp": ["I", "J", "K"]}, "width": 1600})", "keys.driveUp"},
        {R"({"keys": ["I"], "width": 1600})", "keys"},
        {R"({"pad": {"confirm": ["Return"]}, "width": 1600})", "pad.confirm"},
        {R"({"colourBlind": true, "width": 1600})", "colourBlind (unknown)"},
        {R"({"language": "klingon", "width": 1600})", "language (not one of en de es fr)"},
        {R"({"language": 7, "width": 1600})", "language"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        // A fresh struct for each row, so no value carries over from the row before.
        WindowSettings s;
        std::string err;
        EXPECT_FALSE(s.Load(file_, err)) << c.text;
        EXPECT_NE(err.find(c.named), std::string::npos) << c.text << ": " << err;
        EXPECT_EQ(s.width, 1600) << c.text;
        EXPECT_EQ(s.displayMode, "windowed") << c.text;
        EXPECT_EQ(s.quality, "high") << c.text;
        EXPECT_FLOAT_EQ(s.musicVolume, 0.8f) << c.text;
        EXPECT_FLOAT_EQ(s.effectsVolume, 1.0f) << c.text;
        EXPECT_FLOAT_EQ(s.steeringSensitivity, 1.0f) << c.text;
        EXPECT_EQ(s.trafficDensity, "normal") << c.text;
        EXPECT_TRUE(s.trafficOnMinimap) << c.text;
        // A refused binding leaves no entry behind, not even an empty one for its action.
        EXPECT_TRUE(s.keys.empty() && s.pad.empty()) << c.text;
    }
    // Out of range is held to the range; a file from before the display
    // modes keeps its fullscreen as the desktop's.
    Write(R"({"steeringSensitivity": 9, "musicVolume": -1, "fullscreen": true})");
    // None of these three is an error: 9 is clamped to 2, -1 to 0, and the old flag is translated,
    // so Load returns true.
    WindowSettings s;
    std::string err;
    EXPECT_TRUE(s.Load(file_, err)) << err;
    EXPECT_FLOAT_EQ(s.steeringSensitivity, 2.0f);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.0f);
    EXPECT_EQ(s.displayMode, "borderless");
}

// Bindings from the file that another action already holds are refused as
// they are applied; the rest are taken.
TEST_F(WindowSettingsTest, TheLanguageIsTheSystemsUntilChosenAndThenKept) {
    // Set before ApplyToGame, which falls back to the system's language when the file names none.
    // The variable belongs to the whole process, so it is unset again once the save is checked.
    setenv("LANGUAGE", "es", 1);
    WindowSettings s;
    std::string err;
    ASSERT_TRUE(s.Load(file_, err)) << err;
    EXPECT_EQ(s.language, "");
    ASSERT_TRUE(s.ApplyToGame(err)) << err;
    EXPECT_EQ(Language::current(), "es") << "a file without a language takes the system's";
    // Copies the language in use into the struct, turning the empty setting into "es"; from then
    // on the saved file holds a definite choice.
    s.ReadFromGame();
    ASSERT_TRUE(s.Save(file_, err)) << err;
    EXPECT_NE(Read().find(R"("language": "es")"), std::string::npos) << Read();
    unsetenv("LANGUAGE");

    Write(R"({"language": "fr"})");
    // The struct still holds "es" from the first half, so Load has to replace it for "fr" to win.
    ASSERT_TRUE(s.Load(file_, err)) << err;
    ASSERT_TRUE(s.ApplyToGame(err)) << err;
    EXPECT_EQ(Language::current(), "fr") << "the saved choice, whatever the system says";
    // Overrides the language for this run only; ReadFromGame has to keep "fr" and not pick up
    // "de".
    Language::SetForRun("de");  // --lang de
    s.ReadFromGame();
    EXPECT_EQ(s.language, "fr") << "a run's language is not saved as the choice";
    Engine::Get().Reset();
}

TEST_F(WindowSettingsTest, AppliedBindingsThatClashAreRefused) {
    Write(R"({"keys": {"driveUp": ["I", ""], "handbrake": ["Left", ""]}, "pad": {"confirm": ["y", ""]}})");
    WindowSettings s;
    std::string err;
    ASSERT_TRUE(s.Load(file_, err)) << err;
    EXPECT_FALSE(s.ApplyToGame(err));
    EXPECT_NE(err.find("handbrake"), std::string::npos) << err;
    EXPECT_EQ(ControlBindings::Describe(Action::DriveUp, BindDevice::Keyboard).English(), "I");
    EXPECT_EQ(ControlBindings::Describe(Action::Handbrake, BindDevice::Keyboard).English(), "Space");
    EXPECT_EQ(ControlBindings::Describe(Action::Confirm, BindDevice::Gamepad).English(), "Y");
    ControlBindings::Reset();
}

// The text breaks off into invalid JSON, so Load fails and width stays 1280 although 1600 came
// before the break. Save on the same struct must then refuse, so that a person's damaged file can
// still be mended by hand.
TEST_F(WindowSettingsTest, AnUnreadableFileIsNeverWrittenOver) {
    Write("{ \"width\": 1600, oops");
    WindowSettings s;
    std::string err;
    EXPECT_FALSE(s.Load(file_, err));
    EXPECT_NE(err.find(WindowSettings::kFileName), std::string::npos);
    EXPECT_EQ(s.width, 1280);
    EXPECT_FALSE(s.Save(file_, err));
    EXPECT_EQ(Read(), "{ \"width\": 1600, oops");
}

}  // namespace
}  // namespace ct
