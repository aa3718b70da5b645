/*
 * Holds the player's display, sound and driving settings in one State for the whole process.
 * Setters check a value, log and drop a bad one, and pass a good one to Change, which raises the
 * revision only when something differs. Readers can compare revisions to notice a change. The name
 * functions turn the numbered choices into text and back. Nothing here locks the state.
 */
#include "platform/core/DisplaySettings.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ResetHooks.h"

namespace ct {
namespace {

// A name's place in the table is the number stored for it, here and in the tables below, so
// reordering a table changes what a stored number means.
constexpr std::array<const char*, 3> kModeNames{"windowed", "fullscreen", "borderless"};
constexpr std::array<const char*, 4> kDensityNames{"off", "low", "normal", "high"};
// Low, medium, high: name, draw distance and particle scale.
struct QualityRow {
    const char* name;
    float drawDistance;
    float particles;
};
constexpr std::array<QualityRow, 3> kQualities{{{"low", 0.6f, 0.35f}, {"medium", 0.8f, 0.7f}, {"high", 1.0f, 1.0f}}};

std::vector<Resolution> DesktopSizes() { return {{1920, 1080}, {1600, 900}, {1366, 768}, {1280, 720}}; }

struct State {
    int mode = DisplaySettings::Windowed;
    Resolution resolution;
    bool vsync = true;
    int quality = DisplaySettings::High;
    float masterVolume = 1.0f;
    float musicVolume = 0.8f;
    float effectsVolume = 1.0f;
    float sensitivity = 1.0f;
    int density = DisplaySettings::DensityNormal;
    float uiScale = 1.0f;
    bool ghosts = true;
    bool trafficDots = true;
    std::vector<Resolution> resolutions = DesktopSizes();
    uint64_t revision = 0;
};
State& S() {
    static State s;
    return s;
}

template <size_t N, typename T>
int IndexOf(const std::array<T, N>& table, std::string_view name, const char* T::*field) {
    // Compares text, not pointers, and case counts. The field pointer tells which member of a row
    // holds the name.
    for (size_t i = 0; i < N; ++i)
        if (name == table[i].*field) return static_cast<int>(i);
    return -1;
}

template <typename T>
void Change(T& slot, T value) {
    // Setting the value already held does nothing, so writing all settings again leaves the
    // revision alone.
    if (slot == value) return;
    slot = value;
    ++S().revision;
    ResetHooks::Add(&DisplaySettings::Reset);  // a changed setting goes back at the next engine reset
}

bool InTable(int i, size_t n, const char* what) {
    // The sign is checked first, because a negative number cast to size_t would turn into a huge
    // one.
    if (i >= 0 && static_cast<size_t>(i) < n) return true;
    Log::Warning(std::string("display settings: no ") + what + " " + std::to_string(i));
    return false;
}

}  // namespace

int DisplaySettings::mode() { return S().mode; }
void DisplaySettings::SetMode(int m) {
    if (InTable(m, kModeNames.size(), "display mode")) Change(S().mode, m);
}
Resolution DisplaySettings::resolution() { return S().resolution; }
void DisplaySettings::SetResolution(Resolution r) {
    // Both limits are themselves allowed. The size need not be in the resolutions() list.
    if (r.width < kMinSize || r.height < kMinSize || r.width > kMaxSize || r.height > kMaxSize) {
        Log::Warning("display settings: no resolution " + std::to_string(r.width) + "x" + std::to_string(r.height));
        return;
    }
    Change(S().resolution, r);
}
bool DisplaySettings::vsync() { return S().vsync; }
void DisplaySettings::SetVsync(bool on) { Change(S().vsync, on); }
int DisplaySettings::quality() { return S().quality; }
void DisplaySettings::SetQuality(int q) {
    if (InTable(q, kQualities.size(), "graphics quality")) Change(S().quality, q);
}
float DisplaySettings::drawDistanceScale() { return kQualities[static_cast<size_t>(S().quality)].drawDistance; }
float DisplaySettings::particleScale() { return kQualities[static_cast<size_t>(S().quality)].particles; }
static void SetVolume(float& slot, float v, const char* what) {
    // NaN would pass both comparisons, so it is tested by itself. A bad volume is refused, not
    // clamped: 1.2 leaves the old value in place.
    if (!std::isfinite(v) || v < 0 || v > 1) {
        Log::Warning(std::string("display settings: ") + what + " volume outside 0..1");
        return;
    }
    Change(slot, v);
}
float DisplaySettings::masterVolume() { return S().masterVolume; }
void DisplaySettings::SetMasterVolume(float v) { SetVolume(S().masterVolume, v, "master"); }
float DisplaySettings::musicVolume() { return S().musicVolume; }
void DisplaySettings::SetMusicVolume(float v) { SetVolume(S().musicVolume, v, "music"); }
float DisplaySettings::effectsVolume() { return S().effectsVolume; }
void DisplaySettings::SetEffectsVolume(float v) { SetVolume(S().effectsVolume, v, "effects"); }
float DisplaySettings::uiScale() { return S().uiScale; }
void DisplaySettings::SetUiScale(float v) {
    // Kept to whole percents, so a slider's steps and the settings file agree.
    if (!std::isfinite(v) || v < kMinUiScale - 0.001f || v > kMaxUiScale + 0.001f) {
        Log::Warning("display settings: UI scale outside 0.8..1.5");
        return;
    }
    // 1.234 is kept as 1.23. The small tolerance above lets in a value just past a limit, which
    // rounding brings back: 0.7995 becomes 0.8. Rounding before Change also means that 1.001 after
    // 1.0 is no change.
    Change(S().uiScale, std::round(v * 100) / 100);
}
bool DisplaySettings::ghosts() { return S().ghosts; }
void DisplaySettings::SetGhosts(bool on) { Change(S().ghosts, on); }
int DisplaySettings::trafficDensity() { return S().density; }
void DisplaySettings::SetTrafficDensity(int d) {
    if (InTable(d, kDensityNames.size(), "traffic density")) Change(S().density, d);
}
bool DisplaySettings::trafficOnMinimap() { return S().trafficDots; }
void DisplaySettings::SetTrafficOnMinimap(bool on) { Change(S().trafficDots, on); }
float DisplaySettings::steeringSensitivity() { return S().sensitivity; }
void DisplaySettings::SetSteeringSensitivity(float s) {
    // Both limits are allowed, and a refused value keeps the old sensitivity.
    if (!std::isfinite(s) || s < kMinSensitivity || s > kMaxSensitivity) {
        Log::Warning("display settings: steering sensitivity outside 0.5..2");
        return;
    }
    Change(S().sensitivity, s);
}

const std::vector<Resolution>& DisplaySettings::resolutions() { return S().resolutions; }
void DisplaySettings::SetResolutions(std::vector<Resolution> list) {
    // An empty list brings back the built-in sizes, so there is always something to choose from.
    // The revision stays as it is, since no chosen setting changes; the reset hook is added here
    // because Change is not used.
    S().resolutions = list.empty() ? DesktopSizes() : std::move(list);
    ResetHooks::Add(&DisplaySettings::Reset);
}

uint64_t DisplaySettings::revision() { return S().revision; }

template <size_t N>
static const char* NameAt(const std::array<const char*, N>& names, int i) {
    // A number outside the table gives an empty string, never null.
    return i >= 0 && static_cast<size_t>(i) < N ? names[static_cast<size_t>(i)] : "";
}
template <size_t N>
static int NameIndex(const std::array<const char*, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    // The setters refuse -1, so passing an unknown name's result to SetMode logs a warning and
    // keeps the current mode.
    return -1;
}
const char* DisplaySettings::ModeName(int m) { return NameAt(kModeNames, m); }
// "borderless" gives 2, and ModeName(2) gives it back.
int DisplaySettings::ModeFromName(std::string_view name) { return NameIndex(kModeNames, name); }
const char* DisplaySettings::DensityName(int d) { return NameAt(kDensityNames, d); }
int DisplaySettings::DensityFromName(std::string_view name) { return NameIndex(kDensityNames, name); }
const char* DisplaySettings::QualityName(int q) {
    return q >= 0 && static_cast<size_t>(q) < kQualities.size() ? kQualities[static_cast<size_t>(q)].name : "";
}
int DisplaySettings::QualityFromName(std::string_view name) { return IndexOf(kQualities, name, &QualityRow::name); }

// Everything returns to its default, the list of resolutions and the revision included, so the
// revision can also go down.
void DisplaySettings::Reset() { S() = State{}; }

}  // namespace ct
