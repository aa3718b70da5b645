#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/WindowSettings.h"

namespace ct {
namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("ct-wset-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        file_ = dir_ / WindowSettings::kFileName;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& text) { std::ofstream(file_) << text; }
    std::string Read() {
        std::ifstream in(file_);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path dir_, file_;
};

TEST_F(WindowSettingsTest, MissingFileIsDefaultsAndSaveRoundTrips) {
    WindowSettings s;
    std::string err;
    ASSERT_TRUE(s.Load(file_, err)) << err;
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_TRUE(s.vsync);
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    s.vsync = false;
    s.masterVolume = 0.25f;
    s.onScreenControls = "never";
    ASSERT_TRUE(s.Save(file_, err)) << err;
    WindowSettings back;
    ASSERT_TRUE(back.Load(file_, err)) << err;
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_FALSE(back.vsync);
    EXPECT_FLOAT_EQ(back.masterVolume, 0.25f);
    EXPECT_EQ(back.onScreenControls, "never");
}

TEST_F(WindowSettingsTest, BadValuesAreReportedAndKeepTheirDefaults) {
    struct Case {
        const char* text;
        int width, height;
        float volume;
        bool loads;
        const char* controls = "auto";
    };
    const Case cases[] = {
        {R"({"width": 99999, "height": 10, "masterVolume": 7})", WindowSettings::kMaxSize, WindowSettings::kMinSize, 1, true},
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
