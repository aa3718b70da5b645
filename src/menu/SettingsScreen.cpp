/*
 * Keeps the settings screen and the stored settings in step. Buttons change a setting and leave
 * their caption alone; Update rewrites the captions from the settings, so they also follow changes
 * made elsewhere. Sliders work the other way: Start copies the settings into them, and from then
 * on Update copies their positions back. The screen's own state is just the tab in force; the rest
 * lives in DisplaySettings and ControlBindings.
 */
#include "menu/SettingsScreen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/DisplaySettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/ControlBindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ct {
namespace {

// The tab number is the index. Each name serves twice: "Audio" is the page object and "AudioTab"
// the button that opens it.
constexpr std::array<const char*, SettingsScreen::kTabs> kTabNames{"Display", "Controls", "Audio"};
constexpr Color kActiveTab{0.184f, 0.435f, 0.690f, 1}, kTab{0.267f, 0.314f, 0.369f, 1};
// Indexed by the stored mode without a check, so the modulo in NextMode must match the number of
// captions. The same holds for the quality captions and NextQuality.
constexpr std::array<const char*, 3> kModeCaptions{N_("Windowed"), N_("Fullscreen"), N_("Borderless")};
constexpr std::array<const char*, 3> kQualityCaptions{N_("Low"), N_("Medium"), N_("High")};
// Needs an entry for each density from 0 up to DensityHigh.
constexpr std::array<const char*, 4> kDensityCaptions{N_("Off"), N_("Low"), N_("Normal"), N_("High")};
// Must stay in rising order: NextUiScale takes the first one larger than the current size.
constexpr std::array<float, 6> kUiScales{0.8f, 0.9f, 1.0f, 1.1f, 1.25f, 1.5f};

// Rounds instead of cutting, so a product that lands just under 90 still reads 90.
int Percent(float f) { return static_cast<int>(std::lround(f * 100)); }

// A slider and the setting it holds.
struct SliderRow {
    const char* name;
    float (*get)();
    void (*set)(float);
};
// The names are those of the slider objects under the screen; "VolumeSlider" is the music volume.
// A slider that is not found is skipped.
const SliderRow kSliders[] = {
    {"MasterSlider", &DisplaySettings::masterVolume, &DisplaySettings::SetMasterVolume},
    {"VolumeSlider", &DisplaySettings::musicVolume, &DisplaySettings::SetMusicVolume},
    {"SfxSlider", &DisplaySettings::effectsVolume, &DisplaySettings::SetEffectsVolume},
    {"SensitivitySlider", &DisplaySettings::steeringSensitivity, &DisplaySettings::SetSteeringSensitivity},
};

bool ValidAction(int a) { return a >= 0 && a < static_cast<int>(ControlBindings::kActions); }

}  // namespace

void SettingsScreen::Describe(Schema<SettingsScreen>& s) {
    s.method("ShowTab", &SettingsScreen::ShowTab)
        .method("NextMode", &SettingsScreen::NextMode)
        .method("NextResolution", &SettingsScreen::NextResolution)
        .method("ToggleVsync", &SettingsScreen::ToggleVsync)
        .method("NextQuality", &SettingsScreen::NextQuality)
        .method("NextUiScale", &SettingsScreen::NextUiScale)
        .method("ToggleGhosts", &SettingsScreen::ToggleGhosts)
        .method("NextTrafficDensity", &SettingsScreen::NextTrafficDensity)
        .method("ToggleTrafficDots", &SettingsScreen::ToggleTrafficDots)
        .method("RebindKey", &SettingsScreen::RebindKey)
        .method("RebindPad", &SettingsScreen::RebindPad)
        .method("ResetControls", &SettingsScreen::ResetControls);
}

// The sliders must be filled before the first Update, which would otherwise store their initial
// positions over the player's settings. A setting outside a slider's range is clamped here and
// then stored clamped: with a maximum of 1, a saved 1.4 becomes 1.
void SettingsScreen::Start() {
    for (const SliderRow& row : kSliders)
        if (Slider* s = SliderNamed(row.name)) s->value = std::clamp(row.get(), s->minValue, s->maxValue);
    ShowTab(tab_);
}

void SettingsScreen::Update() {
    SyncSliders();
    ShowCaptions();
}

void SettingsScreen::OnDisable() { ControlBindings::CancelCapture(); }

// The slider wins over the setting: a value changed elsewhere while this screen updates is set
// back to the slider's position. The comparison keeps the setter from being called while nothing
// moves.
void SettingsScreen::SyncSliders() {
    for (const SliderRow& row : kSliders)
        if (Slider* s = SliderNamed(row.name); s && s->value != row.get()) row.set(s->value);
}

// A wrong number is turned away before tab_ changes, so tab_ stays a valid index.
void SettingsScreen::ShowTab(int tab) {
    if (tab < 0 || tab >= kTabs) {
        Log::Warning("SettingsScreen: no tab " + std::to_string(tab) + "; the screen stays as it is");
        return;
    }
    tab_ = tab;
    for (int i = 0; i < kTabs; ++i) {
        const std::string name = kTabNames[static_cast<size_t>(i)];
        if (GameObject* page = gameObject().FindChild(name)) page->SetActive(i == tab);
        // The tab in force is marked in the buttons' blue.
        if (GameObject* button = gameObject().FindChild(name + "Tab"))
            if (Image* img = button->GetComponent<Image>()) img->color = i == tab ? kActiveTab : kTab;
    }
    // A key button waiting for a press may now be on a hidden page, so the wait ends here, even
    // when the same tab is pressed again.
    ControlBindings::CancelCapture();
    ShowCaptions();
}

void SettingsScreen::NextMode() { DisplaySettings::SetMode((DisplaySettings::mode() + 1) % 3); }

void SettingsScreen::NextResolution() {
    const auto& list = DisplaySettings::resolutions();
    // An empty list has no front to fall back on.
    if (list.empty()) return;
    auto at = std::find(list.begin(), list.end(), DisplaySettings::resolution());
    // The next smaller one, round to the largest; a size not in the list
    // (a window dragged by hand) goes to the largest.
    DisplaySettings::SetResolution(at == list.end() || at + 1 == list.end() ? list.front() : *(at + 1));
}

void SettingsScreen::ToggleVsync() { DisplaySettings::SetVsync(!DisplaySettings::vsync()); }
void SettingsScreen::ToggleGhosts() { DisplaySettings::SetGhosts(!DisplaySettings::ghosts()); }
void SettingsScreen::NextQuality() { DisplaySettings::SetQuality((DisplaySettings::quality() + 1) % 3); }
// Wraps after DensityHigh, so the value after the highest is 0.
void SettingsScreen::NextTrafficDensity() {
    DisplaySettings::SetTrafficDensity((DisplaySettings::trafficDensity() + 1) % (DisplaySettings::DensityHigh + 1));
}
void SettingsScreen::ToggleTrafficDots() { DisplaySettings::SetTrafficOnMinimap(!DisplaySettings::trafficOnMinimap()); }

void SettingsScreen::NextUiScale() {
    const float now = DisplaySettings::uiScale();
    // The margin keeps a stored size a hair below a step from choosing that same step again. From
    // 1.1 the first above 1.105 is 1.25; from 1.5 there is none, so it goes round to 0.8; an
    // in-between 0.97 moves to 1.0.
    auto next = std::find_if(kUiScales.begin(), kUiScales.end(), [&](float s) { return s > now + 0.005f; });
    DisplaySettings::SetUiScale(next == kUiScales.end() ? kUiScales.front() : *next);
}

// The number is checked before it is cast to an Action. From then on ShowCaptions shows the button
// as waiting, until the capture ends.
void SettingsScreen::RebindKey(int action) {
    if (ValidAction(action)) ControlBindings::BeginCapture(static_cast<Action>(action), BindDevice::Keyboard);
    else Log::Warning("SettingsScreen: no action " + std::to_string(action));
}

void SettingsScreen::RebindPad(int action) {
    if (ValidAction(action)) ControlBindings::BeginCapture(static_cast<Action>(action), BindDevice::Gamepad);
    else Log::Warning("SettingsScreen: no action " + std::to_string(action));
}

void SettingsScreen::ResetControls() { ControlBindings::ResetToDefaults(); }

// A name without an object or an image is passed over, so a layout may leave out a choice.
void SettingsScreen::Caption(const std::string& name, Phrase caption) {
    if (GameObject* go = gameObject().FindDescendant(name))
        if (Image* img = go->GetComponent<Image>()) img->SetCaption(std::move(caption));
}

// Returns null when the object or its slider is missing; callers test for it.
Slider* SettingsScreen::SliderNamed(const std::string& name) const {
    GameObject* go = gameObject().FindDescendant(name);
    return go ? go->GetComponent<Slider>() : nullptr;
}

// The size chosen, and what the window holds of it when a screen would no
// longer fit at that size.
Phrase SettingsScreen::UiScaleCaption() const {
    const int chosen = Percent(DisplaySettings::uiScale());
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return Say("UI size: {0}%").Num(chosen);
    // fit is the canvas scale at size 1 and the current screen size. The inner braces matter:
    // plain must be gone before the scale is read again, or both readings would be taken at size 1
    // and the ratio would say 100%.
    float fit = 1;
    {
        Canvas::LayoutAt plain(Screen::width, Screen::height, 1);
        fit = canvas->scaleFactor();
    }
    // If the scale is 1.5 at size 1 and 1.8 now, 120% is shown; with 150% chosen the caption reads
    // "UI size: 150% (120% fits)".
    const int shown = Percent(canvas->scaleFactor() / fit);
    if (shown == chosen) return Say("UI size: {0}%").Num(chosen);
    return Say("UI size: {0}% ({1}% fits)").Num(chosen).Num(shown);
}

// Runs on each Update, and at once from ShowTab so that a newly opened page does not show old
// captions.
void SettingsScreen::ShowCaptions() {
    const Resolution r = DisplaySettings::resolution();
    Caption("ModeChoice", Say("Display: {0}").Word(kModeCaptions[static_cast<size_t>(DisplaySettings::mode())]));
    Caption("ResolutionChoice",
            Say("Resolution: {0} x {1}").Name(std::to_string(r.width)).Name(std::to_string(r.height)));
    Caption("VsyncChoice", DisplaySettings::vsync() ? Say("Vsync: On") : Say("Vsync: Off"));
    Caption("GhostChoice", DisplaySettings::ghosts() ? Say("Ghost cars: On") : Say("Ghost cars: Off"));
    Caption("QualityChoice",
            Say("Graphics quality: {0}").Word(kQualityCaptions[static_cast<size_t>(DisplaySettings::quality())]));
    Caption("UiScaleChoice", UiScaleCaption());
    Caption("TrafficChoice",
            Say("Traffic: {0}").Word(kDensityCaptions[static_cast<size_t>(DisplaySettings::trafficDensity())]));
    Caption("TrafficDotsChoice", DisplaySettings::trafficOnMinimap() ? Say("Traffic on the minimap: On")
                                                                     : Say("Traffic on the minimap: Off"));
    const auto capture = ControlBindings::capturing();
    for (size_t i = 0; i < ControlBindings::kActions; ++i) {
        const Action a = static_cast<Action>(i);
        for (auto [prefix, device] : {std::pair{"Key", BindDevice::Keyboard}, std::pair{"Pad", BindDevice::Gamepad}}) {
            // Both the action and the device must match, so one button asks for a press while the
            // other device's button for that action keeps its binding.
            const bool waiting = capture && capture->first == a && capture->second == device;
            Caption(prefix + std::to_string(i), waiting ? Say("Press...") : ControlBindings::Describe(a, device));
        }
    }
    // Written each time, so the line also clears once the bindings have no more to say.
    if (GameObject* go = gameObject().FindDescendant("Message"))
        if (Text* t = go->GetComponent<Text>()) t->Set(ControlBindings::messagePhrase());
}

}  // namespace ct
