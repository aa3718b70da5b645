/*
 * Keeps the centre and heading of a top-down view and converts world positions into map
 * coordinates for whoever draws it. Follow refreshes both from the target on enable and in each
 * LateUpdate; WorldToMap and Markers read them, so their results are relative to the last Follow.
 * The extent and footprints come straight from the static physics world and do not depend on the
 * view.
 */
#include "platform/packages/minimap/MiniMapView.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"

namespace ct {

void MiniMapView::Describe(Schema<MiniMapView>& s) {
    s.field("target", &MiniMapView::target)
        .field("display", &MiniMapView::display)
        .field("viewSize", &MiniMapView::viewSize)
        .field("rotateWithTarget", &MiniMapView::rotateWithTarget)
        .field("drawing", &MiniMapView::drawing)
        .method("SetDrawing", &MiniMapView::SetDrawing);
}

bool MiniMapView::isDrawing() const {
    if (!drawing || !isActiveAndEnabled()) return false;
    // Without a display the view's own object stands in, so the canvas search starts there.
    const GameObject* shown = display ? display.get() : &gameObject();
    if (!shown->activeInHierarchy()) return false;
    // The nearest canvas above the display decides, as the game switches the
    // map by that canvas alone.
    for (const GameObject* o = shown; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c->enabled();
    return true;
}

MiniMapView* MiniMapView::Main() {
    MiniMapView* found = nullptr;
    Engine::Get().ForEachActive([&](GameObject& go) {
        // ForEachActive has no early exit here, so later objects are passed over once a view is
        // found.
        if (found) return;
        if (auto* v = go.GetComponent<MiniMapView>(); v && v->isDrawing()) found = v;
    });
    return found;
}

void MiniMapView::Follow() {
    GameObject* t = target.get();
    // With the target gone or inactive the last centre and heading stay, and the map holds still
    // instead of jumping to the origin.
    if (!t || !t->activeInHierarchy()) return;
    center_ = t->transform().position();
    if (rotateWithTarget) {
        Vec3 f = t->transform().forward();
        // A target facing straight up or down has no direction on the ground, so the previous
        // heading is kept. Facing +x gives 90 degrees.
        if (f.x * f.x + f.z * f.z > 1e-8f) heading_ = std::atan2(f.x, f.z) * kRad2Deg;
    } else {
        heading_ = 0;
    }
}

void MiniMapView::OnEnable() { Follow(); }
void MiniMapView::LateUpdate() { Follow(); }

Vec2 MiniMapView::WorldToMap(Vec3 world) const {
    float dx = world.x - center_.x, dz = world.z - center_.z;
    // Turn the world so the heading points up the map.
    float a = -heading_ * kDeg2Rad;
    // With heading 90 and viewSize 160, a point 40 units along +x of the centre turns to rx 0, rz
    // 40 and lands at (0, 0.5): straight ahead, halfway to the top edge.
    float rx = dx * std::cos(a) + dz * std::sin(a);
    float rz = -dx * std::sin(a) + dz * std::cos(a);
    // A zero or negative viewSize falls back to a half-width of 1, which avoids dividing by zero.
    float half = viewSize > 0 ? viewSize * 0.5f : 1.0f;
    return {rx / half, rz / half};
}

std::vector<MiniMapView::Marker> MiniMapView::Markers() const {
    std::vector<Marker> out;
    Engine::Get().ForEachActive([&](GameObject& go) {
        for (auto& c : go.components()) {
            // Walking the components instead of asking for one lets an object carry several
            // markers.
            auto* m = dynamic_cast<MiniMapMarker*>(c.get());
            if (!m || !m->visible()) continue;
            Vec3 w = go.transform().position();
            Vec2 p = WorldToMap(w);
            float rot = 0;
            if (m->rotateWithObject) {
                Vec3 f = go.transform().forward();
                // Relative to the map's own turn, and not wrapped: facing 170 with heading -170
                // gives 340.
                rot = std::atan2(f.x, f.z) * kRad2Deg - heading_;
            }
            // Markers outside the view are returned too, with inView false, so the caller can drop
            // them or pin them to the edge. The source pointer is not owning.
            out.push_back({w, p, std::fabs(p.x) <= 1 && std::fabs(p.y) <= 1, rot, m->color, m->icon, m->label, m->size,
                           m});
        }
    });
    return out;
}

Rect MiniMapView::WorldExtent() const {
    Bounds b = PhysicsWorld::Get().staticBounds();
    Vec3 lo = b.min();
    // The extents are half sizes, so they are doubled for the Rect's width and height.
    return {lo.x, lo.z, b.extents.x * 2, b.extents.z * 2};
}

std::vector<MiniMapView::Footprint> MiniMapView::StaticFootprints() const {
    std::vector<Footprint> out;
    PhysicsWorld::Get().ForEachStaticBox([&](const PhysicsWorld::StaticBox& box) {
        Vec3 f = box.rotation * Vec3::Forward();
        // Same convention as heading_: 0 faces +z and 90 faces +x.
        float yaw = std::atan2(f.x, f.z) * kRad2Deg;
        float top = box.center.y + box.halfExtents.y;
        out.push_back({{box.center.x, box.center.z}, {box.halfExtents.x, box.halfExtents.z}, yaw, top});
    });
    return out;
}

}  // namespace ct
