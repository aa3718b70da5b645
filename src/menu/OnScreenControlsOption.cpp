/*
 * Steps a stored choice round three values and writes the matching caption on the button's image.
 * The choice lives in VehicleSettings; ShowChoice reads it back from there after each change.
 */
#include "menu/OnScreenControlsOption.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/lang/Phrase.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/ui/Image.h"

namespace ct {

namespace {
// The stored number is the index here, so reordering the captions would change what a saved choice
// says.
constexpr std::array<const char*, 3> kCaptions{N_("On-screen controls: Auto"), N_("On-screen controls: Always"),
                                               N_("On-screen controls: Never")};
}

void OnScreenControlsOption::Describe(Schema<OnScreenControlsOption>& s) {
    s.method("Next", &OnScreenControlsOption::Next);
}

void OnScreenControlsOption::Next() {
    // Goes 0, 1, 2 and back to 0.
    VehicleSettings::SetOnScreenControls((VehicleSettings::onScreenControls() + 1) %
                                         static_cast<int>(kCaptions.size()));
    ShowChoice();
}

void OnScreenControlsOption::ShowChoice() {
    const int choice = VehicleSettings::onScreenControls();
    if (Image* img = gameObject().GetComponent<Image>();
        img && choice >= 0 && choice < static_cast<int>(kCaptions.size()))
        img->caption = kCaptions[static_cast<size_t>(choice)];
}

}  // namespace ct
