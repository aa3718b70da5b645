/*
 * Walks the UI objects in draw order and turns each into ImGui draw-list shapes: image or panel,
 * caption, slider, label, then the object hook, with the focus ring over them all. Draw first
 * records which button is under the pointer and whether it is pressed, because the tint of each
 * later object depends on it. Text goes through one layout routine that wraps and shrinks it, and
 * the overflow check uses the same routine, so its verdict matches what is drawn when it is given
 * the same font and box.
 */
#include "platform/render/UiRenderer.h"

#include <imgui.h>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/packages/vehicle/VehicleSteeringWheel.h"
#include "platform/packages/vehicle/VehicleTouchButton.h"
#include "platform/render/SpriteArt.h"
#include "platform/render/UiFonts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigator.h"

namespace ct {
namespace {

// Tints may push a channel past 1 (hover multiplies by 1.08), so each is clamped before packing:
// 0.5 brightens to 0.54, while pure white stays white.
ImU32 U32(Color c) { return ImGui::ColorConvertFloat4ToU32({Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}); }

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// A NaN would pass through comparisons unpredictably, so it counts as empty.
float Fill(float f) { return std::isnan(f) ? 0.0f : Clamp01(f); }

// The on-screen turn of a UI object: a positive Z rotation turns it
// anticlockwise, as the scene files mean it; screen y grows downwards.
float ScreenDegrees(const GameObject& go) {
    // Angles above 180 are folded to the short way round before the sign flips: 350 becomes -10
    // and is returned as 10, while 30 is returned as -30.
    float z = go.transform().localEulerAngles().z;
    if (z > 180) z -= 360;
    return -z;
}

// The driving controls' own pictures, for a control whose image names none.
template <class T>
const T* Find(const GameObject& go, const char* typeName) {
    // The cast is unchecked: typeName has to name exactly the class T, or the pointer would be
    // read as the wrong type.
    for (auto& c : go.components())
        if (c->type().name == typeName) return static_cast<const T*>(c.get());
    return nullptr;
}

// Besides naming a fallback picture, this adds the wheel's angle to `turn` and reports `held`.
// Both matter even when the image names its own sprite, which then still turns and darkens. For
// other objects it returns null and leaves both untouched.
const char* DefaultSprite(const GameObject& go, float& turn, bool& held) {
    if (auto* wheel = Find<VehicleSteeringWheel>(go, "VehicleSteeringWheel")) {
        turn += wheel->angle();
        held = wheel->held();
        return "steering_wheel";
    }
    if (auto* b = Find<VehicleTouchButton>(go, "VehicleTouchButton")) {
        static const char* kByRole[] = {"pedal_gas", "pedal_brake", "arrow_left", "arrow_right", "handbrake"};
        held = b->held();
        // The role indexes the table above, so a value outside 0 to 4 gets the plain dot instead
        // of reading past its end.
        return b->role >= 0 && b->role < 5 ? kByRole[b->role] : "dot";
    }
    return nullptr;
}

// A driving control or something drawn on one.
bool InDrivingControl(const GameObject& go) {
    // The search starts at the object itself and climbs, so a label or icon parented to a pedal is
    // hidden together with it.
    for (const GameObject* o = &go; o; o = o->parent())
        if (Find<VehicleTouchButton>(*o, "VehicleTouchButton") ||
            Find<VehicleSteeringWheel>(*o, "VehicleSteeringWheel"))
            return true;
    return false;
}

// Returns the nearest button, counting the object itself. A null start gives null, so a hit test
// that found nothing can be passed straight in.
Button* ButtonAbove(GameObject* go) {
    for (; go; go = go->parent())
        if (auto* b = go->GetComponent<Button>()) return b;
    return nullptr;
}

}  // namespace

UiRenderer::UiRenderer(const UiFonts& fonts) : fonts_(fonts) {}

bool UiRenderer::CanvasShown(const GameObject& go) {
    // One disabled canvas anywhere up the chain hides the object; ancestors without a canvas don't
    // count.
    for (const GameObject* o = &go; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

// Looks up to the enclosing button, so the icon and label inside it change along with its panel.
// Interactable is tested first, so a greyed button doesn't react to the pointer.
Color UiRenderer::TintFor(GameObject& go) const {
    Button* b = ButtonAbove(&go);
    if (!b) return Color::White();
    if (!b->interactable) return {0.55f, 0.55f, 0.55f, 0.6f};
    if (&b->gameObject() == hoverButton_)
        return pointerDown_ ? Color{0.78f, 0.78f, 0.78f, 1} : Color{1.08f, 1.08f, 1.08f, 1};
    return Color::White();
}

UiRenderer::Layout UiRenderer::LayOut(const std::string& text, ImFont* font, float size, float width, float height) {
    Layout out;
    if (!(size > 0) || !font) return out;
    // Shrink in steps of 10% down to half size (seven steps at most).
    for (float s = size; s >= size * 0.45f; s *= 0.9f) {
        out = Layout{};
        out.size = s;
        float scale = s / font->FontSize;
        size_t start = 0;
        // The test is <= so that an empty paragraph still yields a line: "a\n" gives two lines,
        // the second empty and of zero width.
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            size_t paraEnd = nl == std::string::npos ? text.size() : nl;
            const char* p = text.c_str() + start;
            const char* end = text.c_str() + paraEnd;
            do {
                // The wrap position depends on the scale, so lines are cut afresh for each size
                // tried. A width of zero or less turns wrapping off.
                const char* cut = width > 0 ? font->CalcWordWrapPositionA(scale, p, end, width) : end;
                // Takes at least one byte when not even one glyph fits; without this p would not
                // advance and the loop would never end.
                if (cut <= p) cut = std::min(end, p + 1);
                // ImGui breaks at spaces and after these; anywhere else it cut a word.
                if (cut < end && *cut != ' ' && std::string_view(".,;!?\"-/").find(cut[-1]) == std::string_view::npos)
                    out.splitsWord = true;
                const char* trimmed = cut;
                while (trimmed > p && trimmed[-1] == ' ') --trimmed;
                // Lines are kept as byte offsets into `text`, so they have meaning only with that
                // same string. Spaces at the cut are left out, which keeps centred and
                // right-aligned lines true to their visible width.
                out.lines.emplace_back(static_cast<size_t>(p - text.c_str()),
                                       static_cast<size_t>(trimmed - text.c_str()));
                out.widths.push_back(font->CalcTextSizeA(s, 1e9f, 0, p, trimmed).x);
                p = cut;
                while (p < end && *p == ' ') ++p;
            } while (p < end);
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        out.height = static_cast<float>(out.lines.size()) * s;
        float widest = out.widths.empty() ? 0 : *std::max_element(out.widths.begin(), out.widths.end());
        // Half a pixel of slack absorbs rounding. A split word counts as a failure even when the
        // box is big enough, so a smaller size is tried to keep the word whole.
        if (out.height <= height + 0.5f && widest <= width + 0.5f && !out.splitsWord) break;
    }
    return out;
}

UiRenderer::TextBox UiRenderer::LabelBox(Rect r, float fontSize, float canvasScale) {
    // The cap is the one DrawText applies, so a check made with this box starts from the size that
    // is drawn.
    return {r, std::min(fontSize * canvasScale, kMaxTextPixels)};
}

UiRenderer::TextBox UiRenderer::CaptionBox(Rect r, float canvasScale, bool overPicture) {
    if (overPicture) {
        // For a picture 100 high at scale 1 the size is 20: the strip starts 73 down, is 24 high
        // and ends 3 above the foot.
        const float size = std::min(r.h * 0.2f, 24 * canvasScale);
        return {{r.x, r.y + r.h - size * 1.35f, r.w, size * 1.2f}, size};
    }
    return {{r.x + r.w * 0.05f, r.y, r.w * 0.9f, r.h}, std::min(r.h * 0.42f, 34 * canvasScale)};
}

std::string UiRenderer::Overflow(const std::string& text, ImFont* font, TextBox box) {
    // Text this small is not drawn at all, so it cannot overflow.
    if (text.empty() || !(box.size > 0.5f)) return {};
    // The layout has already shrunk as far as it may, so whatever still sticks out here has no
    // smaller size left to try.
    const Layout l = LayOut(text, font, box.size, box.rect.w, box.rect.h);
    const float widest = l.widths.empty() ? 0 : *std::max_element(l.widths.begin(), l.widths.end());
    if (widest > box.rect.w + 0.5f) return "wider than its box";
    if (l.height > box.rect.h + 0.5f) return "taller than its box";
    if (l.splitsWord) return "a word split over two lines";
    return {};
}

void UiRenderer::DrawText(ImDrawList* dl, const std::string& text, Rect r, float size, Color c, int align,
                          bool shadow) {
    // The negated comparisons also catch NaN, which would slip through a plain `size <= 0.5f`.
    if (text.empty() || !(size > 0.5f) || !(c.a > 0.003f)) return;
    size = std::min(size, kMaxTextPixels);
    ImFont* font = fonts_.For(size);
    Layout l = LayOut(text, font, size, r.w, r.h);
    // The block is centred on its height, so text too tall for the rect sticks out equally above
    // and below.
    float y = r.y + (r.h - l.height) * 0.5f;
    ImU32 col = U32(c);
    ImU32 shade = U32({0, 0, 0, 0.55f * c.a});
    float off = std::max(1.0f, l.size * 0.06f);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const char* b = text.c_str() + l.lines[i].first;
        const char* e = text.c_str() + l.lines[i].second;
        // 0 aligns left and 2 right; other values centre. Each line is placed by its own width.
        float x = align == 0 ? r.x : align == 2 ? r.x + r.w - l.widths[i] : r.x + (r.w - l.widths[i]) * 0.5f;
        if (shadow) dl->AddText(font, l.size, {x + off, y + off}, shade, b, e);
        dl->AddText(font, l.size, {x, y}, col, b, e);
        y += l.size;
    }
}

void UiRenderer::Draw(ImDrawList* dl) {
    hoverButton_ = nullptr;
    pointerDown_ = Input::GetMouseButton(0);
    // Taken once per frame, before the walk: TintFor compares against this pointer for each object
    // drawn. A hit on a button's child counts as a hit on the button.
    if (Button* b = ButtonAbove(UIEventSystem::HitTest(Input::mousePosition()))) hoverButton_ = &b->gameObject();
    // Hidden controls still answer a touch, which brings them back.
    const bool controlsShown = VehicleSettings::OnScreenControlsShown();

    UIEventSystem::ForEachInDrawOrder([&](GameObject& go, Canvas& canvas) {
        if (!CanvasShown(go)) return;
        if (!controlsShown && InDrivingControl(go)) return;
        auto* rt = go.GetComponent<RectTransform>();
        if (!rt) return;
        Rect r = rt->ScreenRect();
        // (Written so that a NaN from bad offsets draws nothing.)
        if (!(r.w > 0 && r.h > 0 && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w + r.h))) return;
        const float scale = canvas.scaleFactor();
        Color tint = TintFor(go);
        // The canvas alpha goes into the tint, so panels, pictures, captions, sliders and labels
        // all fade together.
        tint.a *= Fill(canvas.alpha);
        float degrees = ScreenDegrees(go);
        bool held = false;
        const char* control = DefaultSprite(go, degrees, held);
        if (held) tint = Mul(tint, {0.75f, 0.75f, 0.75f, 1});
        auto* button = go.GetComponent<Button>();

        if (auto* img = go.GetComponent<Image>(); img && img->enabled()) {
            Color c = Mul(img->color, tint);
            float fill = Fill(img->fillAmount);
            bool clip = fill < 1;
            // A partial fill cuts the picture from the right instead of squeezing it: at 0.25 only
            // the left quarter shows. The clip is intersected with the one already in force.
            if (clip) dl->PushClipRect({r.x, r.y}, {r.x + r.w * fill, r.y + r.h}, true);
            bool drawn = false;
            if (!img->sprite.empty()) {
                // The hook goes first and can replace a built-in picture of the same name; it gets
                // no rotation, unlike SpriteArt.
                drawn = (spriteHook_ && spriteHook_(dl, img->sprite, r, c)) ||
                        SpriteArt::Draw(dl, img->sprite, r, c, degrees);
                // The set remembers names already reported, so a missing picture is logged once
                // and not on every frame.
                if (!drawn && unknownSprites_.insert(img->sprite).second)
                    Log::Warning("ui: no picture named \"" + img->sprite + "\" (" + go.Path() + "); drawn as a panel");
            }
            if (!drawn && c.a > 0.003f) {
                // A radius above half the shorter side makes no sense for a rounded rect, so it
                // stops there, giving a pill or a circle.
                float round = std::min(img->cornerRadius * scale, std::min(r.w, r.h) * 0.5f);
                // Pressable panels get a darker lip under them, so buttons
                // read as buttons.
                if (button) {
                    Color lip{c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a};
                    dl->AddRectFilled({r.x, r.y + 3 * scale}, {r.x + r.w, r.y + r.h + 3 * scale}, U32(lip), round);
                }
                dl->AddRectFilled({r.x, r.y}, {r.x + r.w, r.y + r.h}, U32(c), round);
            }
            // A driving control with neither picture nor caption shows its
            // own picture on its panel, so it is never a blank patch.
            if (!drawn && control && img->caption.empty()) SpriteArt::Draw(dl, control, r, tint, degrees);
            // Popped before the caption, so a partly filled bar still shows its whole text.
            if (clip) dl->PopClipRect();
            const std::string& caption = img->ShownCaption();
            if (!caption.empty() && drawn) {
                // Over a picture the caption sits along its foot on a dark
                // band, so both stay readable.
                const TextBox box = CaptionBox(r, scale, true);
                const float size = box.size;
                ImFont* font = fonts_.For(size);
                // The band follows the caption's unwrapped width but no further than the rect;
                // DrawText shrinks or wraps longer text inside the box.
                float tw = std::min(font->CalcTextSizeA(size, 1e9f, 0, caption.c_str()).x, r.w);
                ImVec2 c{r.x + r.w * 0.5f, box.rect.y + size * 0.6f};
                dl->AddRectFilled({c.x - tw / 2 - size * 0.35f, c.y - size * 0.62f},
                                  {c.x + tw / 2 + size * 0.35f, c.y + size * 0.62f}, U32(Mul({0, 0, 0, 0.6f}, tint)),
                                  size * 0.3f);
                DrawText(dl, caption, box.rect, size, Mul(Color::White(), tint), 1, false);
            } else if (!caption.empty()) {
                // Light panels get dark text. Focus yellow (1, 0.85, 0.2) would score about 0.82
                // and count as light. A panel with alpha of 0.3 or less shows mostly what lies
                // behind it, so it keeps white text. The shadow below goes only under the white
                // text.
                Color tc = Luminance(img->color) > 0.62f && img->color.a > 0.3f ? Color{0.1f, 0.1f, 0.12f, 1}
                                                                                : Color::White();
                const TextBox box = CaptionBox(r, scale, false);
                DrawText(dl, caption, box.rect, box.size, Mul(tc, tint), 1, tc.r > 0.5f);
            }
        }

        if (auto* s = go.GetComponent<Slider>()) {
            float v = Fill(s->normalizedValue());
            // In a rect 50 high the track is 20 thick and the knob's radius 22.5; the floor of 4
            // keeps a flat slider visible.
            float h = std::max(4.0f, r.h * 0.4f);
            float y0 = r.y + (r.h - h) * 0.5f;
            // An Image on the same object has already been drawn and serves as the track.
            if (!go.GetComponent<Image>())
                dl->AddRectFilled({r.x, y0}, {r.x + r.w, y0 + h}, U32(Mul({0.1f, 0.12f, 0.15f, 0.85f}, tint)),
                                  h * 0.5f);
            if (v > 0)
                dl->AddRectFilled({r.x, y0}, {r.x + r.w * v, y0 + h}, U32(Mul({0.32f, 0.78f, 0.42f, 1}, tint)),
                                  h * 0.5f);
            // The knob marks a slider that can be moved; a read-only one is a plain progress bar.
            if (s->interactable)
                dl->AddCircleFilled({r.x + r.w * v, r.y + r.h * 0.5f}, std::max(h, r.h * 0.45f),
                                    U32(Mul(Color::White(), tint)), 24);
        }

        if (auto* t = go.GetComponent<Text>(); t && t->enabled()) {
            Color c = Mul(t->color, tint);
            const TextBox box = LabelBox(r, t->fontSize, scale);
            DrawText(dl, t->Shown(), box.rect, box.size, c, static_cast<int>(t->alignment), Luminance(t->color) > 0.5f);
        }

        // Runs last for the object, so its drawing covers the object's own parts but lies under
        // objects that come later. Objects skipped above never reach it.
        if (hook_) hook_(dl, go, r);
    });
    // After the walk, so no later panel can cover the ring.
    DrawFocus(dl);
}

// The keyboard / gamepad focus: a bright ring with a dark edge, so it reads
// on light and dark panels alike.
void UiRenderer::DrawFocus(ImDrawList* dl) {
    GameObject* go = UINavigator::Get().Focused();
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    Rect r = rt->ScreenRect();
    // One non-finite term makes the whole sum non-finite, so a single test covers all four values.
    if (!(r.w > 0 && r.h > 0 && std::isfinite(r.x + r.y + r.w + r.h))) return;
    const float pad = 4, round = std::min(12.0f, std::min(r.w, r.h) * 0.5f);
    // This dark ring spans 5 to 7 pixels outside the rect and the bright one 2 to 6, so drawing
    // the bright one second leaves a thin dark rim around it.
    dl->AddRect({r.x - pad - 2, r.y - pad - 2}, {r.x + r.w + pad + 2, r.y + r.h + pad + 2},
                U32({0.05f, 0.05f, 0.08f, 0.9f}), round + 2, 0, 2);
    dl->AddRect({r.x - pad, r.y - pad}, {r.x + r.w + pad, r.y + r.h + pad}, U32(kFocusColor), round, 0, 4);
}

}  // namespace ct
