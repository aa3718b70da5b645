/*
 * Draws the map in two stages. Draw runs while the UI list is being built: it sets up an overhead
 * camera, queues it in pending_ and leaves a callback in the ImGui list. When ImGui renders that
 * list, RunNext takes the queued views in order through cursor_ and draws the scene at that point.
 * The markers are ordinary ImGui shapes placed by ToMap, which must get the same centre, heading
 * and half sizes as the camera, or they drift off the picture beneath.
 */
#include "platform/render/MiniMapRenderer.h"

#include <imgui.h>
#include <algorithm>
#include <cmath>

#include "platform/lang/Language.h"
#include "platform/render/EffectBuilder.h"
#include "platform/render/GlHeaders.h"
#include "platform/render/SpriteArt.h"

namespace ct {
namespace {

ImU32 U32(Color c) { return ImGui::ColorConvertFloat4ToU32({Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}); }

// UserCallbackData is the `this` that Draw passed in, so the renderer must outlive the rendering
// of the list.
void RunMapCallback(const ImDrawList*, const ImDrawCmd* cmd) {
    static_cast<MiniMapRenderer*>(cmd->UserCallbackData)->RunNext();
}

// Degrees from +z towards +x: a forward of (1, 0, 0) gives 90.
float YawOf(const GameObject& go) {
    Vec3 f = go.transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

}  // namespace

const GameObject* MiniMapRenderer::DisplayObject() const {
    const MiniMapView* m = scene_.miniMap();
    if (!m) return nullptr;
    GameObject* d = m->display.get();
    return d ? d : &m->gameObject();
}

// With heading 90 and both half sizes 100, a point 50 units along +x gives x = 0, z = 50, so (0,
// 0.5): straight ahead is up the map.
Vec2 MiniMapRenderer::ToMap(Vec3 world, Vec3 centre, float heading, float hw, float hh) {
    Vec3 d = world - centre;
    float a = heading * kDeg2Rad;
    // Turn the world so the heading points up the map.
    float x = d.x * std::cos(a) - d.z * std::sin(a);
    float z = d.x * std::sin(a) + d.z * std::cos(a);
    return {hw > 0 ? x / hw : 0, hh > 0 ? z / hh : 0};
}

void MiniMapRenderer::Draw(ImDrawList* dl, Rect r, int fbHeight) {
    const MiniMapView* m = scene_.miniMap();
    // The size check also keeps r.w from being zero in the division for hh below.
    if (!m || r.w < 4 || r.h < 4) return;
    GameObject* target = m->target.get();
    Vec3 centre = target ? target->transform().position() : m->transform().position();
    float heading = (target && m->rotateWithTarget) ? YawOf(*target) : 0.0f;
    float hw = std::max(1.0f, m->viewSize * 0.5f);
    // Keeps the scale equal on both axes: viewSize 100 in a 200 x 150 rect gives 50 and 37.5.
    float hh = hw * r.h / r.w;

    Pending p;
    RenderView& v = p.view;
    Quat rot = Quat::Euler(90, heading, 0);
    v.eye = centre + Vec3{0, 400, 0};
    v.forward = rot * Vec3::Forward();
    v.right = rot * Vec3::Right();
    v.up = rot * Vec3::Up();
    v.view = Mat4::View(v.eye, rot);
    v.proj = Mat4::Orthographic(-hw, hw, -hh, hh, 1, 1000);
    v.perspective = false;
    v.sky = false;
    v.ground = true;
    v.maxDistance = 1000;
    v.x = static_cast<int>(r.x);
    // GL counts y from the bottom: in a 720 high framebuffer, a rect at y 20 of height 150 starts
    // at 550.
    v.y = fbHeight - static_cast<int>(r.y + r.h);
    v.width = static_cast<int>(r.w);
    v.height = static_cast<int>(r.h);
    p.env.toLight = Vec3{0.3f, 1, 0.2f}.Normalized();
    p.env.ambient = 0.55f;
    // Fog begins far beyond maxDistance, so the map has none.
    p.env.fogStart = 1e6f;
    p.env.fogEnd = 1e6f + 1;
    p.env.groundColor = {0.3f, 0.36f, 0.3f, 1};
    EffectBuilder::Build(scene_, v, p.effects);
    p.rect = r;
    p.framebufferHeight = fbHeight;
    // One view is queued for one callback, in the same order; RunNext relies on that pairing.
    pending_.push_back(std::move(p));

    dl->AddRectFilled({r.x - 3, r.y - 3}, {r.x + r.w + 3, r.y + r.h + 3}, U32({0.05f, 0.06f, 0.08f, 0.9f}), 6);
    dl->AddCallback(&RunMapCallback, this);
    // The scene pass changes GL state, so ImGui's own state is set again before the markers are
    // drawn.
    dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);

    // Markers over the map, clipped to it.
    dl->PushClipRect({r.x, r.y}, {r.x + r.w, r.y + r.h}, true);
    const float icon = std::clamp(r.w / 14.0f, 8.0f, 28.0f);
    auto toScreen = [&](Vec2 map) { return ImVec2{r.x + (map.x + 1) * 0.5f * r.w, r.y + (1 - map.y) * 0.5f * r.h}; };
    for (const MarkerItem& item : scene_.markers()) {
        const MiniMapMarker& mk = *item.marker;
        Vec2 map = ToMap(item.position, centre, heading, hw, hh);
        bool inView = std::fabs(map.x) <= 1 && std::fabs(map.y) <= 1;
        float size = icon * std::clamp(mk.size, 0.2f, 5.0f) * (inView ? 1.0f : 0.75f);
        // Off the map: hold it on the edge, in its direction.
        float edge = std::max(std::fabs(map.x), std::fabs(map.y));
        // edge is above 1 here, so the division holds. A marker at (2, 0.5) is scaled by 0.46 to
        // (0.92, 0.23).
        if (!inView) map = map * (0.92f / edge);
        ImVec2 s = toScreen(map);
        Rect box{s.x - size / 2, s.y - size / 2, size, size};
        // Yaw is taken relative to the map's turn: 120 on a map turned 90 shows as 30.
        float turn = mk.rotateWithObject ? item.yaw - heading : 0.0f;
        if (mk.icon == "dot" || !SpriteArt::Known(mk.icon == "arrow" ? "player_arrow" : mk.icon)) {
            dl->AddCircleFilled(s, size * 0.5f, U32({0, 0, 0, 0.6f}), 16);
            dl->AddCircleFilled(s, size * 0.38f, U32(mk.color), 16);
        } else {
            SpriteArt::Draw(dl, mk.icon == "arrow" ? "player_arrow" : mk.icon, box, mk.color, turn);
        }
        if (!mk.label.empty() && inView) {
            const std::string& label = Language::Translate(mk.label);
            ImVec2 ts = ImGui::CalcTextSize(label.c_str());
            dl->AddText({s.x - ts.x / 2, s.y + size * 0.55f}, U32(Color::White()), label.c_str());
        }
    }
    if (target) {
        // The player: an arrow at the centre, pointing where the car faces.
        float turn = m->rotateWithTarget ? 0.0f : YawOf(*target);
        ImVec2 c = toScreen({0, 0});
        SpriteArt::Draw(dl, "player_arrow", {c.x - icon * 0.6f, c.y - icon * 0.6f, icon * 1.2f, icon * 1.2f},
                        {0.3f, 0.85f, 1, 1}, turn);
    }
    dl->PopClipRect();
    dl->AddRect({r.x - 1, r.y - 1}, {r.x + r.w + 1, r.y + r.h + 1}, U32({1, 1, 1, 0.85f}), 4, 0, 2);
}

void MiniMapRenderer::RunNext() {
    if (cursor_ >= pending_.size()) return;
    Pending& p = pending_[cursor_++];
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor; without it the whole UI drawn so far
    // would be wiped.
    glScissor(p.view.x, p.view.y, p.view.width, p.view.height);
    glClearColor(0.3f, 0.36f, 0.3f, 1);
    // A depth clear has no effect while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The items are read now, not when the view was queued, so the collector must still hold them.
    renderer_.Draw(p.view, scene_.items(), p.env, p.effects);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace ct
