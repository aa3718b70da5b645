#pragma once
// The window's own settings file (window.json in the data directory): size,
// fullscreen, vsync, master volume and the on-screen driving controls. Kept apart from the game's saved
// progress. A file that cannot be read leaves the defaults in force and is
// never written over, so a hand edit with a typo is not lost.
#include <filesystem>
#include <string>

namespace ct {

class WindowSettings {
public:
    static constexpr const char* kFileName = "window.json";

    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    float masterVolume = 1.0f;  // 0..1
    std::string onScreenControls = "auto";  // auto, always, never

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
