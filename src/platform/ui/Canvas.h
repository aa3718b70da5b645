#pragma once
// The root of a UI tree: its rect is the screen; its scale factor maps
// canvas units (a 1280 x 720 reference) to pixels. `alpha` fades the whole
// tree at once (a banner that fades in and out).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class Canvas : public Component {
public:
    static void Describe(Schema<Canvas>& s);
    Vec2 referenceResolution{1280, 720};
    int sortingOrder = 0;
    float alpha = 1;
    float scaleFactor() const;

    // Canvases register while enabled, so the UI is found without walking
    // the whole scene every frame (a city holds thousands of objects).
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Canvas*>& Enabled();
};

}  // namespace ct
