#include "menu/SettingsScreen.h"

#include <algorithm>
#include <array>

#include "platform/core/DisplaySettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/ControlBindings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ct {
namespace {

constexpr std::array<const char*, SettingsScreen::kTabs> kTabNames{"Display", "Controls", "Audio"};
constexpr Color kActiveTab{0.184f, 0.435f, 0.690f, 1}, kTab{0.267f, 0.314f, 0.369f, 1};
constexpr std::array<const char*, 3> kModeCaptions{"Windowed", "Fullscreen", "Borderless"};
constexpr std::array<const char*, 3> kQualityCaptions{"Low", "Medium", "High"};
constexpr std::array<const char*, 4> kDensityCaptions{"Off", "Low", "Normal", "High"};

// A slider and the setting it holds.
struct SliderRow {
    const char* name;
    float (*get)();
    void (*set)(float);
};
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
        .method("NextTrafficDensity", &SettingsScreen::NextTrafficDensity)
        .method("ToggleTrafficDots", &SettingsScreen::ToggleTrafficDots)
        .method("RebindKey", &SettingsScreen::RebindKey)
        .method("RebindPad", &SettingsScreen::RebindPad)
        .method("ResetControls", &SettingsScreen::ResetControls);
}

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

void SettingsScreen::SyncSliders() {
    for (const SliderRow& row : kSliders)
        if (Slider* s = SliderNamed(row.name); s && s->value != row.get()) row.set(s->value);
}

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
    ControlBindings::CancelCapture();
    ShowCaptions();
}

void SettingsScreen::NextMode() { DisplaySettings::SetMode((DisplaySettings::mode() + 1) % 3); }

void SettingsScreen::NextResolution() {
    const auto& list = DisplaySettings::resolutions();
    if (list.empty()) return;
    auto at = std::find(list.begin(), list.end(), DisplaySettings::resolution());
    // The next smaller one, round to the largest; a size not in the list
    // (a window dragged by hand) goes to the largest.
    DisplaySettings::SetResolution(at == list.end() || at + 1 == list.end() ? list.front() : *(at + 1));
}

void SettingsScreen::ToggleVsync() { DisplaySettings::SetVsync(!DisplaySettings::vsync()); }
void SettingsScreen::NextQuality() { DisplaySettings::SetQuality((DisplaySettings::quality() + 1) % 3); }
void SettingsScreen::NextTrafficDensity() {
    DisplaySettings::SetTrafficDensity((DisplaySettings::trafficDensity() + 1) % (DisplaySettings::DensityHigh + 1));
}
void SettingsScreen::ToggleTrafficDots() { DisplaySettings::SetTrafficOnMinimap(!DisplaySettings::trafficOnMinimap()); }

void SettingsScreen::RebindKey(int action) {
    if (ValidAction(action)) ControlBindings::BeginCapture(static_cast<Action>(action), BindDevice::Keyboard);
    else Log::Warning("SettingsScreen: no action " + std::to_string(action));
}

void SettingsScreen::RebindPad(int action) {
    if (ValidAction(action)) ControlBindings::BeginCapture(static_cast<Action>(action), BindDevice::Gamepad);
    else Log::Warning("SettingsScreen: no action " + std::to_string(action));
}

void SettingsScreen::ResetControls() { ControlBindings::ResetToDefaults(); }

void SettingsScreen::Caption(const std::string& name, const std::string& caption) {
    if (GameObject* go = gameObject().FindDescendant(name))
        if (Image* img = go->GetComponent<Image>()) img->caption = caption;
}

Slider* SettingsScreen::SliderNamed(const std::string& name) const {
    GameObject* go = gameObject().FindDescendant(name);
    return go ? go->GetComponent<Slider>() : nullptr;
}

void SettingsScreen::ShowCaptions() {
    const Resolution r = DisplaySettings::resolution();
    Caption("ModeChoice", std::string("Display: ") + kModeCaptions[static_cast<size_t>(DisplaySettings::mode())]);
    Caption("ResolutionChoice", "Resolution: " + std::to_string(r.width) + " x " + std::to_string(r.height));
    Caption("VsyncChoice", std::string("Vsync: ") + (DisplaySettings::vsync() ? "On" : "Off"));
    Caption("QualityChoice",
            std::string("Graphics quality: ") + kQualityCaptions[static_cast<size_t>(DisplaySettings::quality())]);
    Caption("TrafficChoice",
            std::string("Traffic: ") + kDensityCaptions[static_cast<size_t>(DisplaySettings::trafficDensity())]);
    Caption("TrafficDotsChoice",
            std::string("Traffic on the minimap: ") + (DisplaySettings::trafficOnMinimap() ? "On" : "Off"));
    const auto capture = ControlBindings::capturing();
    for (size_t i = 0; i < ControlBindings::kActions; ++i) {
        const Action a = static_cast<Action>(i);
        for (auto [prefix, device] : {std::pair{"Key", BindDevice::Keyboard}, std::pair{"Pad", BindDevice::Gamepad}}) {
            const bool waiting = capture && capture->first == a && capture->second == device;
            Caption(prefix + std::to_string(i), waiting ? "Press..." : ControlBindings::Describe(a, device));
        }
    }
    if (GameObject* go = gameObject().FindDescendant("Message"))
        if (Text* t = go->GetComponent<Text>()) t->text = ControlBindings::message();
}

}  // namespace ct
