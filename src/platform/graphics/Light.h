#pragma once
// The scene's sun and sky: a directional light along its object's forward
// axis, an ambient level, and distance fog.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class Light : public Component {
public:
    static void Describe(Schema<Light>& s);
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    float ambient = 0.35f;
    Color fogColor{0.7f, 0.8f, 0.9f, 1};
    float fogStart = 120;
    float fogEnd = 450;
};

}  // namespace ct
