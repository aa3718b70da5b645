/*
 * Turns a text name into a Look and paints it as a small flat portrait made of ImGui shapes. Parse
 * is strict: a name gives a complete Look or nothing. Draw fits a card into the rect and paints
 * from back to front, so the order of its calls decides what covers what. The helpers share one
 * coordinate system, where x runs from 0 to 1 and y from 0 at the top to 1.25, and DrawPen maps it
 * to pixels.
 */
#include "platform/render/Portrait.h"
#include "platform/render/DrawPen.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <vector>

namespace ct {
namespace {

// Parse casts an index in this list to Portrait::Hair, so the order must match the enum. The same
// holds for kExtras and Portrait::Extra.
constexpr std::array<const char*, 5> kHair{"short", "long", "bun", "bald", "curly"};
constexpr std::array<const char*, 6> kExtras{"none", "headset", "helmet", "cap", "glasses", "beard"};

std::optional<Color> Hex(const std::string& s) {
    // Checked before stoul, which would otherwise throw on text that is not a number and accept
    // signs, a 0x prefix or trailing characters.
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    // "ff8000" gives red 1, green 128 / 255 = 0.502 and blue 0.
    const unsigned long v = std::stoul(s, nullptr, 16);
    return Color{static_cast<float>((v >> 16) & 255) / 255, static_cast<float>((v >> 8) & 255) / 255,
                 static_cast<float>(v & 255) / 255, 1};
}

// The match is exact, including case; an unknown name gives nullopt, which makes Parse refuse the
// whole portrait.
template <size_t N>
std::optional<size_t> IndexIn(const std::array<const char*, N>& names, const std::string& s) {
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) return i;
    return std::nullopt;
}

// A factor above 1 lightens and can take a channel past 1: 0.9 by 1.25 is 1.125. Alpha is left
// alone.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A portrait is drawn on a 1 x 1.25 card fitted into the rect.
using Card = DrawPen;

constexpr float kPi = 3.14159265f;
// The head spans x 0.28 to 0.72 and y 0.23 to 0.77. Ears, hair and face use fixed numbers chosen
// around it, so moving the head means moving them as well.
constexpr float kHeadX = 0.5f, kHeadY = 0.5f, kHeadRx = 0.22f, kHeadRy = 0.27f;

// Must be painted before the head, which then hides the middle of the long hair and the lower part
// of the bun.
void HairBehind(const Card& k, const Portrait::Look& l) {
    if (l.style == Portrait::Hair::Long) k.Box(0.26f, 0.36f, 0.74f, 0.86f, l.hair, 0.12f);
    if (l.style == Portrait::Hair::Bun) k.Circle(0.5f, 0.2f, 0.1f, l.hair);
}

void HairOnTop(const Card& k, const Portrait::Look& l) {
    switch (l.style) {
        case Portrait::Hair::Bald:
            k.Oval(0.29f, 0.5f, 0.03f, 0.07f, l.hair);
            k.Oval(0.71f, 0.5f, 0.03f, 0.07f, l.hair);
            break;
        case Portrait::Hair::Curly:
            for (int i = 0; i < 7; ++i) {
                // Seven curls spread over the top of the head, from 1.05 pi to 1.95 pi. As y
                // points down, angles between pi and 2 pi lie above the centre: i = 3 gives 1.5
                // pi, the curl at (0.5, 0.22).
                const float a = kPi * (1.05f + 0.9f * static_cast<float>(i) / 6);
                k.Circle(kHeadX + std::cos(a) * 0.2f, 0.42f + std::sin(a) * 0.2f, 0.075f, l.hair);
            }
            break;
        default:
            // A cap of hair over the top of the head with a side parting.
            k.dl->PathArcTo(k.P(kHeadX, 0.46f), kHeadRx * 1.06f * k.size, kPi, 2 * kPi, 24);
            k.dl->PathFillConvex(k.C(l.hair));
            k.Box(0.28f, 0.4f, 0.72f, 0.47f, l.hair, 0.02f);
            // These locks lie over the sides of the face, in front of the hair that HairBehind
            // painted.
            if (l.style == Portrait::Hair::Long) k.Box(0.27f, 0.42f, 0.33f, 0.66f, l.hair, 0.03f);
            if (l.style == Portrait::Hair::Long) k.Box(0.67f, 0.42f, 0.73f, 0.66f, l.hair, 0.03f);
            break;
    }
}

void Face(const Card& k, const Portrait::Look& l) {
    const Color ink{0.13f, 0.12f, 0.14f, 1};
    k.Circle(0.42f, 0.52f, 0.022f, ink);
    k.Circle(0.58f, 0.52f, 0.022f, ink);
    k.Circle(0.426f, 0.514f, 0.007f, {1, 1, 1, 1});
    k.Circle(0.586f, 0.514f, 0.007f, {1, 1, 1, 1});
    // The brows take their colour from the hair, so a bald head has them too.
    k.Line(0.385f, 0.475f, 0.45f, 0.47f, Shade(l.hair, 0.8f), 0.014f);
    k.Line(0.55f, 0.47f, 0.615f, 0.475f, Shade(l.hair, 0.8f), 0.014f);
    k.Line(0.5f, 0.55f, 0.49f, 0.6f, Shade(l.skin, 0.75f), 0.012f);
    // Angles between 0 and pi lie below the centre, so this arc curves as a smile.
    k.Arc(0.5f, 0.6f, 0.07f, 0.2f * kPi, 0.8f * kPi, {0.55f, 0.22f, 0.2f, 1}, 0.016f);
    k.Circle(0.385f, 0.6f, 0.03f, {0.95f, 0.55f, 0.5f, 0.35f});
    k.Circle(0.615f, 0.6f, 0.03f, {0.95f, 0.55f, 0.5f, 0.35f});
}

// Painted last, since these things sit over both hair and face.
void TradeMark(const Card& k, const Portrait::Look& l) {
    const Color steel{0.2f, 0.21f, 0.24f, 1};
    switch (l.extra) {
        case Portrait::Extra::Headset:
            k.Arc(kHeadX, 0.48f, 0.25f, 1.05f * kPi, 1.95f * kPi, steel, 0.03f);
            k.Box(0.23f, 0.46f, 0.29f, 0.58f, steel, 0.02f);
            k.Box(0.71f, 0.46f, 0.77f, 0.58f, steel, 0.02f);
            k.Line(0.26f, 0.57f, 0.4f, 0.66f, steel, 0.014f);
            k.Circle(0.41f, 0.665f, 0.018f, steel);
            break;
        case Portrait::Extra::Helmet:
            // A radius of 0.25 covers the plain cap of hair, whose radius is about 0.233.
            k.dl->PathArcTo(k.P(kHeadX, 0.43f), 0.25f * k.size, kPi, 2 * kPi, 24);
            k.dl->PathFillConvex(k.C({0.8f, 0.14f, 0.1f, 1}));
            k.Box(0.2f, 0.41f, 0.8f, 0.455f, {0.7f, 0.1f, 0.08f, 1}, 0.02f);
            k.Box(0.46f, 0.24f, 0.54f, 0.4f, {0.95f, 0.78f, 0.2f, 1}, 0.01f);
            break;
        case Portrait::Extra::Cap:
            k.dl->PathArcTo(k.P(kHeadX, 0.41f), 0.21f * k.size, kPi, 2 * kPi, 24);
            k.dl->PathFillConvex(k.C(Shade(l.clothes, 0.8f)));
            // The brim reaches 0.26 right of the centre but only 0.2 left, so the peak points
            // right.
            k.Box(0.3f, 0.39f, 0.76f, 0.43f, Shade(l.clothes, 0.6f), 0.02f);
            break;
        case Portrait::Extra::Glasses: {
            const Color frame{0.15f, 0.15f, 0.18f, 1};
            // Outlines only, centred on the eyes from Face so that these show through. The bridge
            // runs from 0.47 to 0.53, where the two rings end.
            k.dl->AddCircle(k.P(0.42f, 0.52f), 0.05f * k.size, k.C(frame), 20, 0.012f * k.size);
            k.dl->AddCircle(k.P(0.58f, 0.52f), 0.05f * k.size, k.C(frame), 20, 0.012f * k.size);
            k.Line(0.47f, 0.515f, 0.53f, 0.515f, frame, 0.012f);
            break;
        }
        case Portrait::Extra::Beard:
            k.dl->PathArcTo(k.P(kHeadX, 0.58f), 0.19f * k.size, 0.05f * kPi, 0.95f * kPi, 20);
            k.dl->PathFillConvex(k.C(l.hair));
            // The beard has covered the mouth from Face, so a slightly smaller one is painted over
            // it.
            k.Arc(0.5f, 0.6f, 0.06f, 0.2f * kPi, 0.8f * kPi, {0.5f, 0.2f, 0.18f, 1}, 0.014f);
            break;
        case Portrait::Extra::None: break;
    }
}

}  // namespace

// Reads skin/hair/style/clothes/extra after the prefix, as in "f0c8a0/402010/bun/3060a0/cap". The
// clothes colour comes after the style, so it is parts[3].
std::optional<Portrait::Look> Portrait::Parse(const std::string& name) {
    if (name.rfind(kPrefix, 0) != 0) return std::nullopt;
    std::vector<std::string> parts;
    std::stringstream ss(name.substr(std::string(kPrefix).size()));
    for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
    // An empty field in the middle still counts as a part and then fails its lookup below. One
    // slash at the very end adds no part.
    if (parts.size() != 5) return std::nullopt;
    const auto skin = Hex(parts[0]), hair = Hex(parts[1]), clothes = Hex(parts[3]);
    const auto style = IndexIn(kHair, parts[2]);
    const auto extra = IndexIn(kExtras, parts[4]);
    if (!skin || !hair || !clothes || !style || !extra) return std::nullopt;
    return Look{*skin, *hair, *clothes, static_cast<Hair>(*style), static_cast<Extra>(*extra)};
}

void Portrait::Draw(ImDrawList* dl, const Look& look, Rect r, Color tint) {
    // The card is 1.25 times as tall as it is wide: a 100 x 100 rect gives unit 80, so an 80 x 100
    // card with 10 free on either side.
    const float unit = std::min(r.w, r.h / 1.25f);
    // Returns before the clip rect is pushed, so push and pop stay paired.
    if (unit <= 0) return;
    const Card k{dl, {r.x + (r.w - unit) / 2, r.y + (r.h - unit * 1.25f) / 2}, unit, tint};
    // The shoulders run on below the card's edge, cut off as in a photo.
    dl->PushClipRect({r.x, r.y}, {r.x + r.w, r.y + r.h}, true);
    HairBehind(k, look);
    // Shoulders in their clothes, a collar, the neck.
    k.Oval(0.5f, 1.18f, 0.42f, 0.34f, look.clothes);
    // The neck is a little darker than the face, and its top is hidden by the head painted later.
    k.Box(0.43f, 0.7f, 0.57f, 0.86f, Shade(look.skin, 0.88f), 0.04f);
    k.dl->AddTriangleFilled(k.P(0.36f, 0.86f), k.P(0.5f, 0.96f), k.P(0.44f, 0.84f), k.C(Shade(look.clothes, 1.25f)));
    k.dl->AddTriangleFilled(k.P(0.64f, 0.86f), k.P(0.5f, 0.96f), k.P(0.56f, 0.84f), k.C(Shade(look.clothes, 1.25f)));
    // The ears are centred on the head's edges, so they must come before the head, which covers
    // their inner halves.
    k.Oval(0.28f, 0.54f, 0.035f, 0.055f, Shade(look.skin, 0.92f));
    k.Oval(0.72f, 0.54f, 0.035f, 0.055f, Shade(look.skin, 0.92f));
    k.Oval(kHeadX, kHeadY, kHeadRx, kHeadRy, look.skin);
    HairOnTop(k, look);
    Face(k, look);
    TradeMark(k, look);
    dl->PopClipRect();
}

}  // namespace ct
