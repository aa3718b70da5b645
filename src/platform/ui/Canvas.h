#pragma once
// The root of a UI tree: its rect is the screen; its scale factor maps
// canvas units to pixels. By default the reference size (1280 x 720) fits
// the window whole, so a wider or taller window only adds room at the sides
// or at the top and bottom, where the anchors put it; `match` (0 width .. 1
// height) follows one side instead. The player's UI scale then grows or
// shrinks it, never so far that fewer than `minimumSize` units remain: every
// screen is laid out to fit that. `alpha` fades the whole tree at once (a
// banner that fades in and out).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class Canvas : public Component {
public:
    static void Describe(Schema<Canvas>& s);
    // The size every screen is laid out at.
    static constexpr Vec2 kReference{1280, 720};
    Vec2 referenceResolution = kReference;
    float match = -1;  // below 0: fit the reference size whole
    Vec2 minimumSize{1152, 648};
    int sortingOrder = 0;
    float alpha = 1;
    float scaleFactor() const;

    // Canvases register while enabled, so the UI is found without walking
    // the whole scene every frame (a city holds thousands of objects).
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Canvas*>& Enabled();

    // While one lives, the screen is w x h and the player's UI scale is
    // `uiScale`: the layout checks lay a screen out at other sizes without
    // touching the window or the settings. They nest.
    class LayoutAt {
    public:
        LayoutAt(int w, int h, float uiScale);
        ~LayoutAt();
        LayoutAt(const LayoutAt&) = delete;
        LayoutAt& operator=(const LayoutAt&) = delete;

    private:
        int width_, height_;
        float uiScale_;
    };
};

}  // namespace ct
