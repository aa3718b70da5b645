/*
 * Scales, places and tints simple shapes, then appends them to an ImGui draw list. Each shape
 * method sends its points through P and its colour through C, and multiplies lengths such as radii
 * and line widths by `size`, so a picture keeps its proportions at any size. Later calls draw over
 * earlier ones.
 */
#pragma once
// Draws the UI's pictures made in code (sprites, portraits) in a unit space
// of their own (x right, y down), mapped onto the screen at `origin` with
// `size` pixels a unit and tinted as the picture is.
#include <imgui.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/UiFonts.h"

namespace ct {

// Borrows the draw list and the fonts, so both must outlive the pen.
struct DrawPen {
    ImDrawList* dl;
    ImVec2 origin;
    float size;
    Color tint;
    const UiFonts* fonts = nullptr;  // for Label; ImGui's own font without it

    // With origin (100, 50) and size 20, the point (0.5, -1) lands at (110, 30).
    ImVec2 P(float x, float y) const { return {origin.x + x * size, origin.y + y * size}; }
    // Multiplies channel by channel, alpha included: a tint alpha of 0.5 halves the opacity of
    // each shape.
    ImU32 C(Color c) const {
        return ImGui::ColorConvertFloat4ToU32({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    void Circle(float x, float y, float r, Color c) const { dl->AddCircleFilled(P(x, y), r * size, C(c), 32); }
    void Ring(float x, float y, float r, float w, Color c) const {
        dl->AddCircle(P(x, y), r * size, C(c), 32, w * size);
    }
    // Approximates the ellipse with a 40-sided convex polygon, its points 9 degrees apart.
    void Oval(float x, float y, float rx, float ry, Color c) const {
        constexpr int kSteps = 40;
        std::array<ImVec2, kSteps> pts;
        for (int i = 0; i < kSteps; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSteps;
            pts[static_cast<size_t>(i)] = P(x + std::cos(a) * rx, y + std::sin(a) * ry);
        }
        dl->AddConvexPolyFilled(pts.data(), kSteps, C(c));
    }
    void Box(float x0, float y0, float x1, float y1, Color c, float round = 0) const {
        dl->AddRectFilled(P(x0, y0), P(x1, y1), C(c), round * size);
    }
    void Frame(float x0, float y0, float x1, float y1, Color c, float w, float round = 0) const {
        dl->AddRect(P(x0, y0), P(x1, y1), C(c), round * size, 0, w * size);
    }
    void Tri(float ax, float ay, float bx, float by, float cx, float cy, Color c) const {
        dl->AddTriangleFilled(P(ax, ay), P(bx, by), P(cx, cy), C(c));
    }
    void Line(float ax, float ay, float bx, float by, Color c, float w) const {
        dl->AddLine(P(ax, ay), P(bx, by), C(c), w * size);
    }
    // Angles are in radians. As y points down, a growing angle turns clockwise on screen.
    // PathStroke also empties the path, so the next arc starts afresh.
    void Arc(float x, float y, float r, float a0, float a1, Color c, float w) const {
        dl->PathArcTo(P(x, y), r * size, a0, a1, 16);
        dl->PathStroke(C(c), 0, w * size);
    }
    // The points must outline a convex shape, in order, because the fill is ImGui's convex one.
    void Poly(std::initializer_list<ImVec2> pts, Color c) const {
        std::vector<ImVec2> v;
        for (auto p : pts) v.push_back(P(p.x, p.y));
        dl->AddConvexPolyFilled(v.data(), static_cast<int>(v.size()), C(c));
    }
    // Centres the text on (cx, cy) by measuring it at its final pixel height: h = 0.5 at size 40
    // gives 20 pixels. The huge width limit and the zero wrap width keep it from being cut or
    // wrapped.
    void Label(const char* text, float cx, float cy, float h, Color c) const {
        const float px = h * size;
        ImFont* f = fonts ? fonts->For(px) : ImGui::GetFont();
        const ImVec2 ts = f->CalcTextSizeA(px, 1e9f, 0, text);
        dl->AddText(f, px, {P(cx, cy).x - ts.x / 2, P(cx, cy).y - ts.y / 2}, C(c), text);
    }
};

}  // namespace ct
