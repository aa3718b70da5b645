/*
 * Draws named pictures into an ImGui draw list from code alone. A table maps each name to a
 * function that draws with a pen in unit coordinates; shapes go down in order, so later ones cover
 * earlier ones. Draw looks in the table first and then tries the name as a portrait. For a table
 * picture it fits a pen to the rect, runs the function and, if asked, turns the vertices that were
 * added. The fonts pointer is shared state, set through SetFonts before the labels need it.
 */
#include "platform/render/SpriteArt.h"

#include <imgui.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "platform/render/DrawPen.h"
#include "platform/render/Portrait.h"
#include "platform/render/TableKeys.h"
#include "platform/render/UiFonts.h"

namespace ct {
namespace {

// Not owned: Draw copies the pointer into each pen, so the fonts must outlive the drawing. It
// stays null until SetFonts is called.
const UiFonts* gFonts = nullptr;

// Pictures are drawn in a unit square (0,0 top left .. 1,1 bottom right)
// mapped onto the picture's square on screen.
using Pen = DrawPen;

constexpr Color kGold{0.98f, 0.78f, 0.2f, 1}, kGoldDark{0.78f, 0.52f, 0.08f, 1};
constexpr Color kWhite{1, 1, 1, 1}, kDark{0.12f, 0.13f, 0.16f, 1}, kGrey{0.55f, 0.58f, 0.62f, 1};
constexpr Color kRed{0.86f, 0.2f, 0.18f, 1}, kGreen{0.25f, 0.74f, 0.36f, 1}, kBlue{0.2f, 0.5f, 0.9f, 1};
constexpr Color kYellow{0.98f, 0.86f, 0.25f, 1}, kOrange{0.96f, 0.55f, 0.15f, 1};

// Turns the vertices added since `first` about `o` (screen y grows down, so
// a positive angle turns clockwise on screen).
void TurnSince(ImDrawList* dl, int first, ImVec2 o, float degrees) {
    // Works on finished vertices, so it turns fills, strokes and text alike. With 90 degrees a
    // point 10 to the right of `o` (dx 10, dy 0) lands at (0, 10), which is below it.
    const float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    for (int i = first; i < dl->VtxBuffer.Size; ++i) {
        ImVec2& v = dl->VtxBuffer[i].pos;
        // Both offsets are taken before `v` is written, since `v` refers to the vertex itself and
        // the new y still needs the old x.
        const float dx = v.x - o.x, dy = v.y - o.y;
        v = {o.x + dx * c - dy * s, o.y + dx * s + dy * c};
    }
}

void Arrow(const Pen& p, float angleDeg, Color c) {
    // An arrow pointing right, turned by angleDeg (screen y grows down).
    float a = angleDeg * kDeg2Rad;
    // Turns a point about the centre while still in unit coordinates. With -90 degrees the tip
    // (0.82, 0.5) goes to (0.5, 0.18), so the arrow points up.
    auto R = [&](float x, float y) {
        float dx = x - 0.5f, dy = y - 0.5f;
        return ImVec2{0.5f + dx * std::cos(a) - dy * std::sin(a), 0.5f + dx * std::sin(a) + dy * std::cos(a)};
    };
    // The disc goes first, as a backing for the arrow. Its radius of 0.47 holds the arrow at every
    // angle, as no corner is farther than 0.32 from the centre.
    p.Circle(0.5f, 0.5f, 0.47f, {0, 0, 0, 0.35f});
    // The shaft runs to 0.52 and the head starts at 0.5; the overlap leaves no seam between them.
    p.Poly({R(0.22f, 0.4f), R(0.52f, 0.4f), R(0.52f, 0.6f), R(0.22f, 0.6f)}, c);
    p.Poly({R(0.5f, 0.2f), R(0.82f, 0.5f), R(0.5f, 0.8f)}, c);
}

// Shared by the car, the taxi and the stunt ramp. The cabin reaches down to 0.5 and the body
// starts at 0.48, so the two join without a gap, and the wheels come last to lie over the body.
void CarShape(const Pen& p, Color body) {
    p.Poly({{0.3f, 0.32f}, {0.68f, 0.32f}, {0.8f, 0.5f}, {0.2f, 0.5f}}, body);
    p.Box(0.08f, 0.48f, 0.92f, 0.7f, body, 0.06f);
    p.Poly({{0.34f, 0.36f}, {0.48f, 0.36f}, {0.48f, 0.48f}, {0.27f, 0.48f}}, {0.7f, 0.85f, 0.95f, 1});
    p.Poly({{0.52f, 0.36f}, {0.65f, 0.36f}, {0.73f, 0.48f}, {0.52f, 0.48f}}, {0.7f, 0.85f, 0.95f, 1});
    for (float x : {0.27f, 0.73f}) {
        p.Circle(x, 0.7f, 0.1f, kDark);
        p.Circle(x, 0.7f, 0.045f, kGrey);
    }
}

// Shared by the ambulance and the two lorries. Cargo box and cab meet at x = 0.62, and callers
// draw their own marks on top afterwards, so those marks depend on these coordinates.
void TruckShape(const Pen& p, Color body, Color cargo) {
    p.Box(0.06f, 0.28f, 0.62f, 0.7f, cargo, 0.03f);
    p.Poly({{0.62f, 0.38f}, {0.8f, 0.38f}, {0.94f, 0.54f}, {0.94f, 0.7f}, {0.62f, 0.7f}}, body);
    p.Poly({{0.66f, 0.42f}, {0.78f, 0.42f}, {0.88f, 0.54f}, {0.66f, 0.54f}}, {0.7f, 0.85f, 0.95f, 1});
    for (float x : {0.22f, 0.42f, 0.8f}) {
        p.Circle(x, 0.72f, 0.09f, kDark);
        p.Circle(x, 0.72f, 0.04f, kGrey);
    }
}

using Art = std::function<void(const Pen&)>;

// Built on the first call and kept for the life of the program, so iterators and references into
// it stay valid. The map holds one picture per name: a second entry under a name already used
// would not show up beside the first.
const std::map<std::string, Art>& Table() {
    // clang-format off
    static const std::map<std::string, Art> t = {
        {"coin", [](const Pen& p) {
             p.Circle(0.5f, 0.5f, 0.46f, kGoldDark);
             p.Circle(0.5f, 0.5f, 0.38f, kGold);
             p.Label("$", 0.5f, 0.52f, 0.5f, kGoldDark);
         }},
        {"cash", [](const Pen& p) {
             p.Box(0.06f, 0.24f, 0.94f, 0.76f, {0.2f, 0.55f, 0.3f, 1}, 0.05f);
             p.Box(0.12f, 0.3f, 0.88f, 0.7f, {0.45f, 0.8f, 0.5f, 1}, 0.03f);
             p.Circle(0.5f, 0.5f, 0.15f, {0.2f, 0.55f, 0.3f, 1});
             p.Label("$", 0.5f, 0.51f, 0.24f, {0.85f, 1, 0.85f, 1});
         }},
        {"fuel", [](const Pen& p) {
             p.Box(0.2f, 0.18f, 0.68f, 0.9f, kRed, 0.06f);
             p.Box(0.28f, 0.28f, 0.6f, 0.48f, {1, 0.85f, 0.8f, 1}, 0.03f);
             p.Box(0.26f, 0.08f, 0.5f, 0.18f, kDark, 0.02f);
             p.Line(0.68f, 0.3f, 0.82f, 0.42f, kDark, 0.06f);
             p.Line(0.82f, 0.42f, 0.82f, 0.72f, kDark, 0.06f);
         }},
        {"star", [](const Pen& p) {
             ImVec2 pts[10];
             for (int i = 0; i < 10; ++i) {
                 // Ten points 36 degrees apart, starting straight up at -90. Even ones are tips at
                 // radius 0.48, odd ones the notches at 0.2.
                 float a = -kPi / 2 + i * kPi / 5;
                 float r = (i % 2 == 0) ? 0.48f : 0.2f;
                 pts[i] = {0.5f + r * std::cos(a), 0.52f + r * std::sin(a)};
             }
             // The star as a whole is concave, so it is filled as five convex kites, each from the
             // centre through a notch, a tip and the next notch. Adding 9 steps back by one
             // without going negative: for tip 0 the notch before it is point 9.
             for (int i = 0; i < 10; i += 2)
                 p.Poly({{0.5f, 0.52f}, pts[(i + 9) % 10], pts[i], pts[(i + 1) % 10]}, kYellow);
         }},
        {"lock", [](const Pen& p) {
             p.Ring(0.5f, 0.38f, 0.18f, 0.08f, kGrey);
             p.Box(0.24f, 0.42f, 0.76f, 0.88f, kGold, 0.06f);
             p.Circle(0.5f, 0.6f, 0.06f, kDark);
             p.Box(0.48f, 0.6f, 0.52f, 0.76f, kDark);
         }},
        {"tick", [](const Pen& p) {
             p.Circle(0.5f, 0.5f, 0.46f, kGreen);
             p.Line(0.27f, 0.52f, 0.44f, 0.68f, kWhite, 0.1f);
             p.Line(0.44f, 0.68f, 0.74f, 0.34f, kWhite, 0.1f);
         }},
        {"cross", [](const Pen& p) {
             p.Circle(0.5f, 0.5f, 0.46f, kRed);
             p.Line(0.32f, 0.32f, 0.68f, 0.68f, kWhite, 0.1f);
             p.Line(0.68f, 0.32f, 0.32f, 0.68f, kWhite, 0.1f);
         }},
        {"arrow_right", [](const Pen& p) { Arrow(p, 0, kWhite); }},
        {"arrow_left", [](const Pen& p) { Arrow(p, 180, kWhite); }},
        {"arrow_up", [](const Pen& p) { Arrow(p, -90, kWhite); }},
        {"arrow_down", [](const Pen& p) { Arrow(p, 90, kWhite); }},
        {"pedal_gas", [](const Pen& p) {
             // A tall pedal with a green chevron: forward.
             p.Box(0.26f, 0.06f, 0.74f, 0.94f, kDark, 0.08f);
             // Ribs 0.06 high at a step of 0.16; the last spans 0.78 to 0.84, inside the pedal's
             // end at 0.94. More ribs would need a smaller step.
             for (int i = 0; i < 5; ++i) p.Box(0.32f, 0.14f + i * 0.16f, 0.68f, 0.2f + i * 0.16f, kGrey, 0.02f);
             // The chevron is concave on its underside, so it is made of two convex halves that
             // share the edge at x = 0.5.
             p.Poly({{0.5f, 0.3f}, {0.66f, 0.46f}, {0.58f, 0.46f}, {0.5f, 0.38f}}, kGreen);
             p.Poly({{0.5f, 0.3f}, {0.5f, 0.38f}, {0.42f, 0.46f}, {0.34f, 0.46f}}, kGreen);
         }},
        {"pedal_brake", [](const Pen& p) {
             // A wide pedal with a red bar: stop.
             p.Box(0.14f, 0.26f, 0.86f, 0.86f, kDark, 0.08f);
             for (int i = 0; i < 3; ++i) p.Box(0.2f, 0.34f + i * 0.16f, 0.8f, 0.4f + i * 0.16f, kGrey, 0.02f);
             // Lies over the middle rib (0.5 to 0.56) and is narrower than it, so the rib's ends
             // still show on both sides.
             p.Box(0.3f, 0.5f, 0.7f, 0.6f, kRed, 0.02f);
         }},
        {"handbrake", [](const Pen& p) {
             p.Circle(0.5f, 0.5f, 0.46f, {0, 0, 0, 0.4f});
             p.Ring(0.5f, 0.5f, 0.3f, 0.07f, kRed);
             p.Label("P", 0.5f, 0.5f, 0.34f, kRed);
         }},
        {"steering_wheel", [](const Pen& p) {
             p.Ring(0.5f, 0.5f, 0.42f, 0.1f, kDark);
             // The same radius as the dark ring but a thinner line, so dark edges remain on both
             // sides of the grey.
             p.Ring(0.5f, 0.5f, 0.42f, 0.04f, kGrey);
             p.Circle(0.5f, 0.5f, 0.12f, kDark);
             p.Line(0.1f, 0.5f, 0.38f, 0.5f, kDark, 0.08f);
             p.Line(0.62f, 0.5f, 0.9f, 0.5f, kDark, 0.08f);
             p.Line(0.5f, 0.62f, 0.5f, 0.9f, kDark, 0.08f);
             // Marks the top of the wheel: it stands upright at 0 degrees and goes round with the
             // rest when Draw is given an angle.
             p.Box(0.46f, 0.06f, 0.54f, 0.14f, kRed);
         }},
        {"pause", [](const Pen& p) {
             p.Circle(0.5f, 0.5f, 0.46f, {0, 0, 0, 0.35f});
             p.Box(0.34f, 0.28f, 0.45f, 0.72f, kWhite, 0.02f);
             p.Box(0.55f, 0.28f, 0.66f, 0.72f, kWhite, 0.02f);
         }},
        {"play", [](const Pen& p) {
             p.Circle(0.5f, 0.5f, 0.46f, kGreen);
             p.Tri(0.4f, 0.28f, 0.72f, 0.5f, 0.4f, 0.72f, kWhite);
         }},
        {"restart", [](const Pen& p) {
             p.Circle(0.5f, 0.5f, 0.46f, kBlue);
             // Calls made straight on the draw list take pixels, so the centre goes through p.P
             // and the radius and thickness are multiplied by p.size. The arc runs clockwise from
             // -54 to 234 degrees, which leaves a gap of 72 degrees at the top, and the arrowhead
             // sits on its start.
             p.dl->PathArcTo(p.P(0.5f, 0.5f), 0.24f * p.size, -kPi * 0.3f, kPi * 1.3f, 24);
             p.dl->PathStroke(p.C(kWhite), 0, 0.08f * p.size);
             p.Tri(0.62f, 0.2f, 0.8f, 0.34f, 0.6f, 0.42f, kWhite);
         }},
        {"home", [](const Pen& p) {
             p.Tri(0.5f, 0.12f, 0.9f, 0.5f, 0.1f, 0.5f, kWhite);
             p.Box(0.22f, 0.48f, 0.78f, 0.88f, kWhite);
             p.Box(0.42f, 0.62f, 0.58f, 0.88f, {0.3f, 0.3f, 0.35f, 1});
         }},
        {"settings", [](const Pen& p) {
             for (int i = 0; i < 8; ++i) {
                 float a = i * kPi / 4;
                 // Eight thick spokes, 45 degrees apart, become the gear's teeth: the hub drawn
                 // after them covers all but the outer 0.12 of their length.
                 p.Line(0.5f, 0.5f, 0.5f + 0.42f * std::cos(a), 0.5f + 0.42f * std::sin(a), kGrey, 0.14f);
             }
             p.Circle(0.5f, 0.5f, 0.3f, kGrey);
             p.Circle(0.5f, 0.5f, 0.12f, kDark);
         }},
        {"car", [](const Pen& p) { CarShape(p, kRed); }},
        {"taxi", [](const Pen& p) {
             CarShape(p, kYellow);
             p.Box(0.42f, 0.24f, 0.58f, 0.32f, kDark, 0.01f);
         }},
        {"ambulance", [](const Pen& p) {
             TruckShape(p, kWhite, kWhite);
             // Both bars of the cross are centred on (0.34, 0.49), the middle of the cargo box in
             // TruckShape. Moving that box means moving these too.
             p.Box(0.28f, 0.36f, 0.4f, 0.62f, kRed);
             p.Box(0.21f, 0.43f, 0.47f, 0.55f, kRed);
         }},
        {"garbage_truck", [](const Pen& p) { TruckShape(p, {0.3f, 0.6f, 0.3f, 1}, {0.25f, 0.45f, 0.25f, 1}); }},
        {"fire_truck", [](const Pen& p) {
             TruckShape(p, kRed, kRed);
             p.Line(0.1f, 0.24f, 0.6f, 0.24f, kGrey, 0.03f);
             p.Line(0.1f, 0.3f, 0.6f, 0.3f, kGrey, 0.03f);
         }},
        {"parking", [](const Pen& p) {
             p.Box(0.1f, 0.1f, 0.9f, 0.9f, kBlue, 0.14f);
             p.Label("P", 0.5f, 0.52f, 0.62f, kWhite);
         }},
        {"map_pin", [](const Pen& p) {
             p.Tri(0.26f, 0.42f, 0.74f, 0.42f, 0.5f, 0.94f, kRed);
             // Covers the flat top of the triangle, which at y = 0.42 is slightly narrower than
             // the circle, so only the point shows below.
             p.Circle(0.5f, 0.38f, 0.28f, kRed);
             p.Circle(0.5f, 0.38f, 0.11f, kWhite);
         }},
        {"crosshair", [](const Pen& p) {
             p.Ring(0.5f, 0.5f, 0.34f, 0.05f, kRed);
             // Each row is one stroke, from (ax, ay) to (bx, by). They stop 0.2 short of the
             // centre, which keeps the dot there apart. All rows need the same array type for the
             // braced list to compile.
             for (auto [ax, ay, bx, by] : {std::array{0.5f, 0.04f, 0.5f, 0.3f}, std::array{0.5f, 0.7f, 0.5f, 0.96f},
                                           std::array{0.04f, 0.5f, 0.3f, 0.5f}, std::array{0.7f, 0.5f, 0.96f, 0.5f}})
                 p.Line(ax, ay, bx, by, kRed, 0.05f);
             p.Circle(0.5f, 0.5f, 0.04f, kRed);
         }},
        {"fire", [](const Pen& p) {
             p.Circle(0.5f, 0.5f, 0.46f, kRed);
             p.Circle(0.5f, 0.5f, 0.36f, kOrange);
             p.Label("FIRE", 0.5f, 0.5f, 0.22f, kWhite);
         }},
        {"trophy", [](const Pen& p) {
             p.Poly({{0.24f, 0.14f}, {0.76f, 0.14f}, {0.68f, 0.5f}, {0.32f, 0.5f}}, kGold);
             p.Circle(0.5f, 0.44f, 0.18f, kGold);
             p.Box(0.45f, 0.56f, 0.55f, 0.74f, kGoldDark);
             p.Box(0.3f, 0.74f, 0.7f, 0.86f, kGoldDark, 0.02f);
         }},
        {"gift", [](const Pen& p) {
             p.Box(0.14f, 0.4f, 0.86f, 0.9f, kRed, 0.03f);
             p.Box(0.1f, 0.28f, 0.9f, 0.42f, {0.95f, 0.3f, 0.28f, 1}, 0.02f);
             p.Box(0.44f, 0.28f, 0.56f, 0.9f, kYellow);
             p.Ring(0.4f, 0.2f, 0.08f, 0.05f, kYellow);
             p.Ring(0.6f, 0.2f, 0.08f, 0.05f, kYellow);
         }},
        {"video", [](const Pen& p) {
             p.Box(0.08f, 0.2f, 0.92f, 0.8f, kDark, 0.08f);
             p.Tri(0.42f, 0.34f, 0.66f, 0.5f, 0.42f, 0.66f, kWhite);
         }},
        {"share", [](const Pen& p) {
             p.Line(0.3f, 0.5f, 0.7f, 0.26f, kWhite, 0.05f);
             p.Line(0.3f, 0.5f, 0.7f, 0.74f, kWhite, 0.05f);
             for (auto [x, y] : {std::pair{0.3f, 0.5f}, std::pair{0.7f, 0.26f}, std::pair{0.7f, 0.74f}})
                 p.Circle(x, y, 0.12f, kWhite);
         }},
        {"sound", [](const Pen& p) {
             p.Poly({{0.14f, 0.38f}, {0.3f, 0.38f}, {0.3f, 0.62f}, {0.14f, 0.62f}}, kWhite);
             // The speaker's outline is concave where the box meets the cone, so it is filled as
             // two convex pieces that share the edge at x = 0.3.
             p.Poly({{0.3f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f}, {0.3f, 0.62f}}, kWhite);
             p.dl->PathArcTo(p.P(0.52f, 0.5f), 0.2f * p.size, -0.8f, 0.8f, 12);
             // PathStroke also empties the path. Without it here the next arc would be joined to
             // this one by a line.
             p.dl->PathStroke(p.C(kWhite), 0, 0.05f * p.size);
             p.dl->PathArcTo(p.P(0.52f, 0.5f), 0.34f * p.size, -0.8f, 0.8f, 12);
             p.dl->PathStroke(p.C(kWhite), 0, 0.05f * p.size);
         }},
        {"shop", [](const Pen& p) {
             p.Poly({{0.12f, 0.3f}, {0.88f, 0.3f}, {0.78f, 0.86f}, {0.22f, 0.86f}}, kOrange);
             // From pi to 2 pi is the upper half of a circle, because y grows down; this is the
             // bag's handle.
             p.dl->PathArcTo(p.P(0.5f, 0.32f), 0.18f * p.size, kPi, 2 * kPi, 16);
             p.dl->PathStroke(p.C(kDark), 0, 0.05f * p.size);
         }},
        {"garage", [](const Pen& p) {
             p.Poly({{0.06f, 0.4f}, {0.5f, 0.1f}, {0.94f, 0.4f}}, kGrey);
             p.Box(0.12f, 0.4f, 0.88f, 0.92f, kGrey);
             p.Box(0.22f, 0.5f, 0.78f, 0.92f, kDark);
             for (int i = 0; i < 4; ++i) p.Line(0.22f, 0.58f + i * 0.09f, 0.78f, 0.58f + i * 0.09f, kGrey, 0.02f);
         }},
        {"speedometer", [](const Pen& p) {
             p.Circle(0.5f, 0.5f, 0.46f, {0, 0, 0, 0.55f});
             // Sweeps from 144 to 396 degrees, that is 252 degrees over the top, leaving an even
             // gap of 108 at the bottom.
             p.dl->PathArcTo(p.P(0.5f, 0.5f), 0.38f * p.size, kPi * 0.8f, kPi * 2.2f, 24);
             p.dl->PathStroke(p.C(kWhite), 0, 0.04f * p.size);
         }},
        {"minimap_frame", [](const Pen& p) {
             p.Ring(0.5f, 0.5f, 0.48f, 0.04f, kWhite);
         }},
        {"player_arrow", [](const Pen& p) {
             p.Tri(0.5f, 0.08f, 0.86f, 0.9f, 0.5f, 0.7f, kWhite);
             p.Tri(0.5f, 0.08f, 0.5f, 0.7f, 0.14f, 0.9f, {0.85f, 0.85f, 0.9f, 1});
         }},
        {"dot", [](const Pen& p) { p.Circle(0.5f, 0.5f, 0.46f, kWhite); }},
        // The house ads' pictures: the stunt ramp with a car in the air, a
        // zombie, the shop's coins.
        {"stunt_ramp", [](const Pen& p) {
             p.Poly({{0.04f, 0.9f}, {0.5f, 0.9f}, {0.5f, 0.62f}}, kOrange);
             p.Poly({{0.5f, 0.9f}, {0.96f, 0.9f}, {0.96f, 0.84f}, {0.5f, 0.84f}}, kDark);
             // The far end rises with x to stay near the slope of the ramp: the three stripes end
             // at y = 0.79, 0.73 and 0.67.
             for (float x : {0.14f, 0.26f, 0.38f}) p.Line(x, 0.88f, x + 0.06f, 0.84f - (x - 0.04f) * 0.5f, kYellow, 0.025f);
             for (int i = 0; i < 3; ++i) p.Line(0.42f + i * 0.05f, 0.56f - i * 0.05f, 0.5f + i * 0.05f, 0.5f - i * 0.05f, kWhite, 0.02f);
             // The car leaves the ramp nose up.
             const int first = p.dl->VtxBuffer.Size;
             // A second pen at half size puts the whole car in the square from (0.42, 0.08) to
             // (0.92, 0.58), with the same tint and fonts.
             CarShape(Pen{p.dl, p.P(0.42f, 0.08f), p.size * 0.5f, p.tint, p.fonts}, kRed);
             // The pivot (0.67, 0.33) is the centre of the car's square. Only vertices from
             // `first` on are turned, so the ramp stays level; a turn asked of Draw is then
             // applied on top to both.
             TurnSince(p.dl, first, p.P(0.67f, 0.33f), -18);
         }},
        {"zombie", [](const Pen& p) {
             constexpr Color skin{0.55f, 0.74f, 0.42f, 1}, shirt{0.36f, 0.3f, 0.5f, 1}, torn{0.26f, 0.2f, 0.38f, 1};
             p.Box(0.3f, 0.5f, 0.7f, 0.96f, shirt, 0.06f);
             // The tears are darker patches over the shirt, not holes, so the background does not
             // show through.
             p.Poly({{0.3f, 0.84f}, {0.4f, 0.96f}, {0.3f, 0.96f}}, torn);
             p.Poly({{0.58f, 0.9f}, {0.66f, 0.96f}, {0.52f, 0.96f}}, torn);
             // Arms held out in front.
             p.Box(0.02f, 0.54f, 0.34f, 0.64f, skin, 0.04f);
             p.Box(0.66f, 0.58f, 0.98f, 0.68f, skin, 0.04f);
             p.Circle(0.5f, 0.32f, 0.24f, skin);
             p.Circle(0.41f, 0.3f, 0.065f, kWhite);
             p.Circle(0.6f, 0.28f, 0.05f, kWhite);
             p.Circle(0.42f, 0.31f, 0.03f, kRed);
             p.Circle(0.6f, 0.29f, 0.025f, kRed);
             p.Box(0.4f, 0.42f, 0.62f, 0.46f, kDark, 0.01f);
             // Teeth hang from the mouth's upper edge at 0.42 and stop at 0.45, short of its lower
             // edge, so they must follow the dark box.
             for (float x : {0.45f, 0.51f, 0.57f}) p.Box(x, 0.42f, x + 0.025f, 0.45f, kWhite);
         }},
        {"coin_pile", [](const Pen& p) {
             // Stacks of coins with one standing in front.
             for (auto [x, n] : {std::pair{0.24f, 4}, std::pair{0.5f, 6}, std::pair{0.76f, 3}})
                 for (int i = 0; i < n; ++i) {
                     // Coins stack upwards from the bottom, 0.09 apart, which is also the height
                     // of a dark box, so the edges meet without gaps. In the stack of six the last
                     // has y = 0.43 and its gold top reaches 0.35.
                     const float y = 0.88f - i * 0.09f;
                     p.Box(x - 0.17f, y - 0.06f, x + 0.17f, y + 0.03f, kGoldDark, 0.03f);
                     p.Box(x - 0.17f, y - 0.08f, x + 0.17f, y - 0.02f, kGold, 0.03f);
                 }
             p.Circle(0.68f, 0.66f, 0.2f, kGoldDark);
             p.Circle(0.68f, 0.66f, 0.16f, kGold);
             p.Label("$", 0.68f, 0.67f, 0.22f, kGoldDark);
         }},
    };
    // clang-format on
    return t;
}

}  // namespace

void SpriteArt::SetFonts(const UiFonts* fonts) { gFonts = fonts; }

// Makes the same two checks as Draw, so a name is known here exactly when Draw returns true for
// it.
bool SpriteArt::Known(const std::string& name) { return Table().count(name) > 0 || Portrait::Parse(name).has_value(); }

// Lists the table's pictures alone; portrait names are parsed rather than stored, so they are not
// among them.
std::vector<std::string> SpriteArt::Names() { return TableKeys(Table()); }

bool SpriteArt::Draw(ImDrawList* dl, const std::string& name, Rect r, Color tint, float degrees) {
    // The table comes first, so a picture there wins over a portrait of the same name.
    auto it = Table().find(name);
    if (it == Table().end()) {
        const auto look = Portrait::Parse(name);
        // The angle is not passed on, so `degrees` has no effect on portraits.
        if (look) Portrait::Draw(dl, *look, r, tint);
        return look.has_value();
    }
    float size = std::min(r.w, r.h);
    // A rect with no area draws nothing but still returns true, because the result tells whether
    // the name has a picture, not whether anything was drawn.
    if (size <= 0) return true;
    // Centres the square in the rect: for one at (10, 20) measuring 100 by 60, size is 60 and the
    // pen starts at (30, 20).
    Pen pen{dl, {r.x + (r.w - size) / 2, r.y + (r.h - size) / 2}, size, tint, gFonts};
    int first = dl->VtxBuffer.Size;
    it->second(pen);
    // The centre of the rect is also that of the square, so the picture turns in place. Corners
    // more than half a side from it can swing outside the rect.
    if (degrees != 0) TurnSince(dl, first, {r.x + r.w / 2, r.y + r.h / 2}, degrees);
    return true;
}

}  // namespace ct
