#pragma once
// Draws the game's UI objects through ImGui's draw lists, back to front in
// the engine's UI order: images (colour, fill, picture, caption), texts,
// buttons (greyed when not interactable, darker while held), sliders. UI
// events stay with the engine's UIEventSystem; this only draws.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

struct ImDrawList;
struct ImFont;

namespace ct {

class Canvas;
class UiFonts;

class UiRenderer {
public:
    explicit UiRenderer(const UiFonts& fonts);

    // Extra drawing for a UI object (the minimap's view), called at its
    // place in the draw order.
    using ObjectHook = std::function<void(ImDrawList*, GameObject&, Rect)>;
    void SetObjectHook(ObjectHook hook) { hook_ = std::move(hook); }
    // Pictures drawn elsewhere (the model icons), asked first: true when it
    // drew the sprite.
    using SpriteHook = std::function<bool(ImDrawList*, const std::string&, Rect, Color)>;
    void SetSpriteHook(SpriteHook hook) { spriteHook_ = std::move(hook); }

    void Draw(ImDrawList* list);

    // Text laid out in a rect: wrapped at the rect's width, shrunk (down to
    // half size) until it fits its height with no word split over two lines
    // (a word too long even at half size is split).
    struct Layout {
        float size = 0;
        std::vector<std::pair<size_t, size_t>> lines;  // byte ranges
        std::vector<float> widths;
        float height = 0;
        bool splitsWord = false;
    };
    static Layout LayOut(const std::string& text, ImFont* font, float size, float width, float height);

    // Where a label's text or a picture's caption goes and at what size
    // before it shrinks to fit: written once for drawing and for the check
    // that every text fits in every language.
    struct TextBox {
        Rect rect;
        float size = 0;
    };
    static TextBox LabelBox(Rect r, float fontSize, float canvasScale);
    // A caption over a picture sits on a band along its foot; one on a
    // plain panel fills the panel's middle.
    static TextBox CaptionBox(Rect r, float canvasScale, bool overPicture);
    // Why `text` laid out in `box` is not wholly readable: wider or taller
    // than its box at the smallest size, or a word split over two lines;
    // empty when it fits.
    static std::string Overflow(const std::string& text, ImFont* font, TextBox box);
    void DrawText(ImDrawList* list, const std::string& text, Rect r, float size, Color c, int align, bool shadow);

    static constexpr float kMaxTextPixels = 400;
    static constexpr Color kFocusColor{1.0f, 0.85f, 0.2f, 1};

    // A canvas draws only while it and every canvas above it are enabled.
    static bool CanvasShown(const GameObject& go);

private:
    Color TintFor(GameObject& go) const;
    void DrawFocus(ImDrawList* list);

    const UiFonts& fonts_;
    ObjectHook hook_;
    SpriteHook spriteHook_;
    GameObject* hoverButton_ = nullptr;
    bool pointerDown_ = false;
    std::set<std::string> unknownSprites_;
};

}  // namespace ct
