#pragma once
// Reads the shown screen's laid-out rects and says what a player would find
// wrong at this window size: a control cut by the window's edge, two
// controls on top of each other, a control too small to hit, a text that
// does not fit its rect at its own size, something that belongs at an edge
// of the screen but has drifted from it, or something that sat on its panel
// at the size the screen was laid out for and has left it. The layout tests
// run it (the script command `check layout`) at many window shapes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ct {

class LayoutCheck {
public:
    // Whether a text laid out at `px` pixels (wrapped at words) fits a rect
    // of w x h. The window layer supplies it with the UI's own font;
    // without one the texts are not checked.
    using TextFits = std::function<bool(const std::string& text, float px, float w, float h)>;
    static void SetTextFits(TextFits fits);
    static bool measuresText();

    // The smallest side of a control, in pixels at the window's size.
    static constexpr float kMinControlPixels = 20;
    // How near an edge (in canvas units, at the reference size) a thing is
    // taken to belong to that edge.
    static constexpr float kEdgeBand = 80;

    // One line a fault, naming the object's path.
    static std::vector<std::string> Run();

    // The window shapes every screen is checked at: the common desktop
    // sizes from 4:3 to 21:9, and the UI scale's ends.
    struct Size {
        int width, height;
        float uiScale;
    };
    static const std::vector<Size>& Sizes();
    // Run at each of them (the window and the settings untouched); a
    // fault's line starts with the size.
    static std::vector<std::string> RunAtSizes();
    // Which UI is shown: changes when a screen, panel or page opens or
    // closes, so a watcher checks each screen once.
    static uint64_t ShownSignature();
};

}  // namespace ct
