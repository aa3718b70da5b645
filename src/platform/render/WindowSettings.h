#pragma once
// The window's own settings file (window.json; app/SettingsPlace.h says where): the
// display (size, mode, vsync, graphics quality), the sound volumes, the
// steering sensitivity, the on-screen driving controls and the key and
// pad bindings. Kept apart from the game's saved progress. A file that cannot be read leaves the defaults in force and
// is never written over, so a hand edit with a typo is not lost.
#include <filesystem>
#include <map>
#include <string>

#include "platform/input/ControlBindings.h"

namespace ct {

class WindowSettings {
public:
    static constexpr const char* kFileName = "window.json";

    int width = 1280;  // the window's size, or the fullscreen resolution
    int height = 720;
    std::string displayMode = "windowed";  // windowed, fullscreen, borderless
    bool vsync = true;
    std::string quality = "high";  // low, medium, high
    float masterVolume = 1.0f;     // 0..1
    float musicVolume = 0.8f;
    float effectsVolume = 1.0f;
    float steeringSensitivity = 1.0f;       // 0.5..2
    std::string onScreenControls = "auto";  // auto, always, never
    float uiScale = 1.0f;                   // 0.8..1.5
    std::string language;                   // en, de, es, fr; empty: the system's, the first time
    bool ghosts = true;                     // the ghost car of a stunt course's best run
    std::string trafficDensity = "normal";  // off, low, normal, high
    bool trafficOnMinimap = true;
    // Action name ("driveUp") to its keys or pad buttons; actions left out
    // keep their defaults.
    std::map<std::string, ControlBindings::Slots> keys, pad;

    // Into the game's settings (DisplaySettings, ControlBindings, the
    // vehicle package's on-screen controls) and back. A binding that
    // another action holds is refused and named in `error`.
    bool ApplyToGame(std::string& error) const;
    void ReadFromGame();

    // Reads `file`; a missing file is the defaults. Returns false (with the
    // reason in `error`) when the file exists but is unusable.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Save(const std::filesystem::path& file, std::string& error) const;
    // True when the last Load found a broken file (Save refuses then).
    bool fileBroken() const { return broken_; }

    static constexpr int kMinSize = 320;
    static constexpr int kMaxSize = 16384;

private:
    bool broken_ = false;
};

}  // namespace ct
