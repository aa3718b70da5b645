#pragma once
// Where the settings file (window.json) is read and written.
//
// The settings are the player's choices for this machine (its display, keys,
// pads and volumes), not progress, so they live where a desktop keeps
// programs' settings, $XDG_CONFIG_HOME/citytrades; a backup or a copy of
// the saves to another machine then takes the progress without this
// display's window size. A data folder named with --data-dir keeps both,
// so a run on a folder of its own (a test, CI, a second player) never reads
// or changes the player's settings.
//
// Earlier builds kept window.json in the data folder: until the settings
// are first written to their new place, they are read from the old one,
// which is left as it was.
#include <filesystem>
#include <string>

namespace ct {

struct SettingsPlace {
    std::filesystem::path read;   // this run's settings come from here
    std::filesystem::path write;  // and a change goes here

    static SettingsPlace For(const std::string& fileName, const std::filesystem::path& dataDir, bool dataDirFromFlag,
                             const std::filesystem::path& configDir);
};

}  // namespace ct
