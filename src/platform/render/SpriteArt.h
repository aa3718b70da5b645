#pragma once
// The game's pictures, drawn from shapes (no image files): icons for coins,
// cash, fuel, the trades, the driving controls and the menus. An Image's
// `sprite` names one; its colour tints it (white shows the picture's own
// colours). Each picture fits the largest square in its rect, turned by
// `degrees` about the centre (a steering wheel that turns).
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct ImDrawList;

namespace ct {

class UiFonts;

class SpriteArt {
public:
    // False (nothing drawn) for a name that has no picture.
    static bool Draw(ImDrawList* list, const std::string& name, Rect r, Color tint, float degrees = 0);
    static bool Known(const std::string& name);
    // The fonts for the labels inside pictures (null: ImGui's current one).
    static void SetFonts(const UiFonts* fonts);
    static std::vector<std::string> Names();
};

}  // namespace ct
