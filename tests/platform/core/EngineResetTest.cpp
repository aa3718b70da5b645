// A new run starts from the defaults: whatever engine-wide setting the last
// run changed (time, the screen, input, the vehicle package's choices, a
// fixed reward clock, the in-memory clipboard, the service settings) is back
// after Engine::Reset, so no test has to put it back by hand.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/ads/ServiceSettings.h"
#include "platform/packages/dailyreward/DailyRewardClock.h"
#include "platform/packages/share/Clipboard.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "support/Harness.h"

namespace ct {
namespace {

TEST(EngineReset, PutsEveryEngineWideSettingBack) {
    constexpr int64_t kFixedClock = 1'000'000'000;
    struct Row {
        const char* setting;
        std::function<void()> change;
        std::function<bool()> atDefault;
    };
    const Row rows[] = {
        {"time scale", [] { Time::timeScale = 0; }, [] { return Time::timeScale == 1; }},
        {"screen", [] { Screen::SetResolution(1920, 1080, true); },
         [] { return Screen::width == 1280 && Screen::height == 720 && !Screen::fullScreen; }},
        {"held axis", [] { Input::SetAxis("Vertical", 1); }, [] { return Input::GetAxisRaw("Vertical") == 0; }},
        {"handling preset", [] { VehicleSettings::SetHandlingPreset(VehicleSettings::kDrift); },
         [] { return VehicleSettings::handlingPreset() == VehicleSettings::kStandard; }},
        {"steering mode", [] { VehicleSettings::SetSteeringMode(VehicleSettings::SteeringWheel); },
         [] { return VehicleSettings::steeringMode() == VehicleSettings::TouchButtons; }},
        {"on-screen controls", [] { VehicleSettings::SetOnScreenControls(VehicleSettings::ControlsNever); },
         [] { return VehicleSettings::onScreenControls() == VehicleSettings::ControlsAuto; }},
        {"reward clock", [] { DailyRewardClock::Set(kFixedClock); },
         [] { return DailyRewardClock::Now() != kFixedClock; }},
        {"clipboard", [] { Clipboard::SetText("left over"); }, [] { return Clipboard::GetText().empty(); }},
        {"service setting", [] { ServiceSettings::Get().SetFloat("ads.loadDelaySeconds", 0.25f); },
         [] { return ServiceSettings::Get().GetFloat("ads.loadDelaySeconds") == 2; }},
    };
    Harness h;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        row.change();
        EXPECT_FALSE(row.atDefault()) << "the change did not take";
        Engine::Get().Reset();
        EXPECT_TRUE(row.atDefault());
    }
}

}  // namespace
}  // namespace ct
