#pragma once
// Per-car chase-camera framing: whenever its car is shown, the city's
// camera takes this car's height and distance and the minimap follows it,
// so the vehicle the player was handed last is the one in view.
#include "platform/core/Component.h"
#include "platform/core/Schema.h"

namespace ct {

class CameraSettings : public Component {
public:
    static void Describe(Schema<CameraSettings>& s);
    float Height = 2.5f;
    float Distance = 6.5f;
    void OnEnable() override;
};

}  // namespace ct
