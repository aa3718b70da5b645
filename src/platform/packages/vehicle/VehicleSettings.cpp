#include "platform/packages/vehicle/VehicleSettings.h"

#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ResetHooks.h"
#include "platform/input/Input.h"

namespace ct {

namespace {

// The handling table. Grip numbers are tyre friction (about the road's mu);
// the drift row keeps the rear looser than the front so power and the
// handbrake swing the tail out, the fun row sticks and catches slides.
// clang-format off
constexpr std::array<HandlingPreset, 4> kPresets{{
    //  name      engine top  front  rear  hbrake power steer hiSpd steerSpd roll yawStab slideRec downF angDamp counter maxSlip
    {"Standard", 1.00f, 1.00f, 1.35f, 1.30f, 0.55f, 0.00f, 1.00f, 0.40f, 160.0f, 0.30f, 0.30f, 0.10f, 2.0f, 0.10f, 0.00f, 0.0f},
    {"Sport",    1.25f, 1.15f, 1.60f, 1.55f, 0.60f, 0.00f, 0.95f, 0.35f, 220.0f, 0.25f, 0.25f, 0.10f, 3.5f, 0.10f, 0.00f, 0.0f},
    {"Drift",    1.20f, 1.00f, 1.45f, 1.05f, 0.40f, 0.30f, 1.20f, 0.60f, 300.0f, 0.30f, 0.00f, 0.00f, 1.0f, 0.10f, 0.50f, 40.0f},
    {"Fun",      1.10f, 1.00f, 2.20f, 2.30f, 0.90f, 0.00f, 1.00f, 0.45f, 240.0f, 0.10f, 0.80f, 0.70f, 4.0f, 0.30f, 0.00f, 25.0f},
}};
// clang-format on

int gPreset = VehicleSettings::kStandard;
int gSteering = VehicleSettings::TouchButtons;
int gControls = VehicleSettings::ControlsAuto;
constexpr std::array<const char*, 3> kControlsNames{"auto", "always", "never"};

// A changed setting goes back to the default at the next engine reset.
void Changed() { ResetHooks::Add(&VehicleSettings::Reset); }

}  // namespace

int VehicleSettings::handlingPreset() { return gPreset; }
int VehicleSettings::presetCount() { return static_cast<int>(kPresets.size()); }

void VehicleSettings::SetHandlingPreset(int index) {
    if (index < 0 || index >= presetCount()) {
        Log::Warning("VehicleSettings: no handling preset " + std::to_string(index) + "; keeping " +
                     std::to_string(gPreset));
        return;
    }
    gPreset = index;
    Changed();
}

const HandlingPreset* VehicleSettings::Preset(int index) {
    if (index < 0 || index >= presetCount()) {
        Log::Warning("VehicleSettings: no handling preset " + std::to_string(index));
        return nullptr;
    }
    return &kPresets[static_cast<size_t>(index)];
}

const HandlingPreset& VehicleSettings::CurrentPreset() { return kPresets[static_cast<size_t>(gPreset)]; }

int VehicleSettings::steeringMode() { return gSteering; }

void VehicleSettings::SetSteeringMode(int mode) {
    if (mode < TouchButtons || mode > SteeringWheel) {
        Log::Warning("VehicleSettings: no steering mode " + std::to_string(mode) + "; keeping " +
                     std::to_string(gSteering));
        return;
    }
    gSteering = mode;
    Changed();
}

int VehicleSettings::onScreenControls() { return gControls; }

void VehicleSettings::SetOnScreenControls(int choice) {
    if (choice < ControlsAuto || choice > ControlsNever) {
        Log::Warning("VehicleSettings: no on-screen controls choice " + std::to_string(choice) + "; keeping " +
                     kControlsNames[static_cast<size_t>(gControls)]);
        return;
    }
    gControls = choice;
    Changed();
}

bool VehicleSettings::OnScreenControlsShown() {
    switch (gControls) {
        case ControlsAlways: return true;
        case ControlsNever: return false;
        default: return Input::lastDevice() == InputDevice::Pointer;
    }
}

const char* VehicleSettings::OnScreenControlsName(int choice) {
    return choice >= 0 && choice < static_cast<int>(kControlsNames.size()) ? kControlsNames[static_cast<size_t>(choice)]
                                                                           : "auto";
}

int VehicleSettings::OnScreenControlsFromName(std::string_view name) {
    for (size_t i = 0; i < kControlsNames.size(); ++i)
        if (name == kControlsNames[i]) return static_cast<int>(i);
    return -1;
}

void VehicleSettings::Reset() {
    gPreset = kStandard;
    gSteering = TouchButtons;
    gControls = ControlsAuto;
}

}  // namespace ct
