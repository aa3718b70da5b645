// Where an installed game and a game in its build folder find their assets,
// and where the settings file is read and written, also for a player whose
// settings an earlier build kept in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AssetsPlace.h"
#include "app/SettingsPlace.h"
#include "platform/prefs/PrefsTempDir.h"

namespace ct {
namespace {

namespace fs = std::filesystem;

class Places : public ::testing::Test {
protected:
    fs::path at(const char* rel) const { return scratch_.path() / rel; }
    void make(const char* rel) const {
        fs::create_directories(at(rel).parent_path());
        std::ofstream(at(rel)) << "{}";
    }

private:
    test::PrefsTempDir scratch_;
};

TEST_F(Places, AssetsComeFromTheFlagTheVariableTheInstallBesideTheProgramOrTheSourceTree) {
    const fs::path installed = at("usr/bin/citytrades"), bare = at("opt/bin/citytrades"), built = "/src/assets";
    const fs::path assets = AssetsPlace::InstalledBeside(installed);
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "index.json") << "{}";
    // A folder without the scene index is not the game's.
    fs::create_directories(AssetsPlace::InstalledBeside(bare) / "settings");
    struct Case {
        std::optional<std::string> flag;
        const char* env;
        fs::path program;
        fs::path expected;
    };
    const Case cases[] = {
        {"/flag", "/env", installed, "/flag"},      {std::nullopt, "/env", installed, "/env"},
        {std::nullopt, "", installed, assets},      {std::nullopt, nullptr, installed, assets},
        {std::nullopt, nullptr, bare, built},       {std::nullopt, nullptr, at("build/release/citytrades"), built},
        {std::nullopt, nullptr, fs::path(), built},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetsPlace::Choose(c.flag, c.env, c.program, built), c.expected)
            << (c.flag ? *c.flag : "-") << " " << (c.env ? c.env : "null") << " " << c.program;
}

TEST_F(Places, SettingsMoveToTheConfigFolderAndAreReadFromTheDataFolderUntilThen) {
    const fs::path data = at("data"), config = at("config");
    struct Case {
        const char* name;
        bool fromFlag;
        bool oldFile, newFile;
        fs::path read, write;
    };
    const Case cases[] = {
        {"a fresh player", false, false, false, config / "window.json", config / "window.json"},
        {"an earlier build's file", false, true, false, data / "window.json", config / "window.json"},
        {"both files: the new one wins", false, true, true, config / "window.json", config / "window.json"},
        {"--data-dir keeps it", true, false, false, data / "window.json", data / "window.json"},
        {"--data-dir with a config file", true, true, true, data / "window.json", data / "window.json"},
    };
    for (const Case& c : cases) {
        fs::remove_all(data);
        fs::remove_all(config);
        if (c.oldFile) make("data/window.json");
        if (c.newFile) make("config/window.json");
        const SettingsPlace p = SettingsPlace::For("window.json", data, c.fromFlag, config);
        EXPECT_EQ(p.read, c.read) << c.name;
        EXPECT_EQ(p.write, c.write) << c.name;
    }
    // A broken entry at the new place is not passed over for older settings.
    fs::remove_all(config);
    fs::create_directories(config / "window.json");
    make("data/window.json");
    EXPECT_EQ(SettingsPlace::For("window.json", data, false, config).read, config / "window.json");
}

}  // namespace
}  // namespace ct
