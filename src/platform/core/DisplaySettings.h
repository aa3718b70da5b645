#pragma once
// The player's display, sound and steering choices as the game sees them:
// the settings screen reads and changes them here, and the window front end
// applies what changed before the next frame and keeps it in its settings
// file. Without a window (headless) the choices are kept and nothing is
// applied. Every setter refuses a value outside its range (logged).
#include <cstdint>
#include <string_view>
#include <vector>

namespace ct {

struct Resolution {
    int width = 1280;
    int height = 720;
    bool operator==(const Resolution&) const = default;
};

class DisplaySettings {
public:
    enum Mode { Windowed = 0, Fullscreen = 1, Borderless = 2 };
    enum Quality { Low = 0, Medium = 1, High = 2 };
    // How busy the city's streets are: traffic cars and people on foot.
    enum Density { DensityOff = 0, DensityLow = 1, DensityNormal = 2, DensityHigh = 3 };

    static int mode();
    static void SetMode(int mode);
    static Resolution resolution();
    static void SetResolution(Resolution r);
    static bool vsync();
    static void SetVsync(bool on);
    static int quality();
    static void SetQuality(int quality);
    // What the quality level scales: how far the scene is drawn and how
    // many particles an effect emits.
    static float drawDistanceScale();
    static float particleScale();
    static float masterVolume();  // 0..1
    static void SetMasterVolume(float v);
    static float musicVolume();  // 0..1
    static void SetMusicVolume(float v);
    static float effectsVolume();  // 0..1
    static void SetEffectsVolume(float v);
    // The size of every screen's UI on top of its fit to the window: 1 as
    // laid out, 0.8..1.5.
    static float uiScale();
    static void SetUiScale(float scale);
    static int trafficDensity();
    static void SetTrafficDensity(int density);
    // Whether a stunt course shows the ghost car of its best run.
    static bool ghosts();
    static void SetGhosts(bool on);
    // Whether the minimap shows the traffic's cars as dots.
    static bool trafficOnMinimap();
    static void SetTrafficOnMinimap(bool on);
    static float steeringSensitivity();  // 0.5..2, 1 as the car is tuned
    static void SetSteeringSensitivity(float s);

    // The resolutions the display offers, largest first (the front end
    // fills them in; headless, the common desktop sizes).
    static const std::vector<Resolution>& resolutions();
    static void SetResolutions(std::vector<Resolution> list);

    // Grows by one at each change, so the front end applies and saves once.
    static uint64_t revision();

    static const char* ModeName(int mode);           // "windowed", "fullscreen", "borderless"
    static int ModeFromName(std::string_view name);  // -1 for anything else
    static const char* QualityName(int quality);     // "low", "medium", "high"
    static int QualityFromName(std::string_view name);
    static const char* DensityName(int density);  // "off", "low", "normal", "high"
    static int DensityFromName(std::string_view name);

    static constexpr float kMinSensitivity = 0.5f, kMaxSensitivity = 2.0f;
    static constexpr float kMinUiScale = 0.8f, kMaxUiScale = 1.5f;
    static constexpr int kMinSize = 320, kMaxSize = 16384;

    static void Reset();
};

}  // namespace ct
