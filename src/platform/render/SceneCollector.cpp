#include "platform/render/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MaterialPicker.h"

namespace ct {
namespace {

constexpr float kBlobLift = 0.1f;

float ColumnLength(const Mat4& m, int c) {
    return std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c));
}

}  // namespace

// Components are told apart by their registered type, compared by pointer:
// a big city has thousands of objects and this walk runs every frame.
SceneCollector::Kind SceneCollector::KindOf(const Component& c) {
    const ComponentType* t = &c.type();
    for (auto& [type, kind] : kinds_)
        if (type == t) return kind;
    static const std::pair<const char*, Kind> kNames[] = {
        {"MeshRenderer", Kind::Mesh},    {"Light", Kind::Light},
        {"LineRenderer", Kind::Line},    {"ParticleSystem", Kind::Particles},
        {"MiniMapMarker", Kind::Marker}, {"MiniMapView", Kind::MiniMap},
        {"Rigidbody", Kind::Body},       {"CapsuleCollider", Kind::Capsule}};
    Kind k = Kind::Other;
    for (auto& [name, kind] : kNames)
        if (t->name == name) k = kind;
    kinds_.emplace_back(t, k);
    return k;
}

void SceneCollector::Collect() {
    items_.clear();
    lines_.clear();
    particles_.clear();
    markers_.clear();
    blobs_.clear();
    miniMap_ = nullptr;
    sun_ = nullptr;
    renderers_ = 0;
    Engine& e = Engine::Get();
    for (auto& root : e.scene().roots()) Walk(*root, Mat4::Identity(), false);
    for (auto& root : e.persistent().roots()) Walk(*root, Mat4::Identity(), false);
}

void SceneCollector::Walk(GameObject& go, const Mat4& parent, bool moving) {
    if (!go.activeInHierarchy() || go.destroying()) return;
    const Transform& t = go.transform();
    Mat4 world = parent * Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    moving = moving || Moves(go);
    Add(go, world, moving);
    for (size_t i = 0; i < go.children().size(); ++i) Walk(*go.children()[i], world, moving);
}

void SceneCollector::CollectModel(GameObject& root, std::vector<DrawItem>& out) {
    std::swap(items_, out);
    items_.clear();
    for (auto& child : root.children()) WalkModel(*child, Mat4::Identity());
    std::swap(items_, out);
}

void SceneCollector::WalkModel(GameObject& go, const Mat4& parent) {
    if (go.destroying()) return;
    const Transform& t = go.transform();
    Mat4 world = parent * Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    for (auto& comp : go.components())
        if (KindOf(*comp) == Kind::Mesh && comp->enabled())
            AddRenderer(go, static_cast<const MeshRenderer&>(*comp), world, false);
    for (auto& child : go.children()) WalkModel(*child, world);
}

// Vehicles have bodies and people stand in capsules; everything else in a
// city stays where it is.
bool SceneCollector::Moves(const GameObject& go) {
    for (auto& comp : go.components()) {
        const Kind k = KindOf(*comp);
        if (k == Kind::Body || k == Kind::Capsule) return true;
    }
    return false;
}

void SceneCollector::Add(GameObject& go, const Mat4& world, bool moving) {
    for (auto& comp : go.components()) {
        const Component& c = *comp;
        Kind kind = KindOf(c);
        if (kind == Kind::Other || !c.enabled() || c.destroying()) continue;
        // The registered type names the exact class, so the casts below
        // need no run-time check.
        switch (kind) {
            case Kind::Mesh: AddRenderer(go, static_cast<const MeshRenderer&>(c), world, moving); break;
            case Kind::Light:
                if (!sun_) {
                    sun_ = static_cast<const Light*>(&c);
                    sunDirection_ = world.TransformVector(Vec3::Forward()).Normalized();
                }
                break;
            case Kind::Line: lines_.push_back({static_cast<const LineRenderer*>(&c), world}); break;
            case Kind::Particles: particles_.push_back(static_cast<const ParticleSystem*>(&c)); break;
            case Kind::Marker: {
                auto* m = static_cast<const MiniMapMarker*>(&c);
                if (!m->shown) break;
                Vec3 f = world.TransformVector(Vec3::Forward());
                markers_.push_back({m, world.TransformPoint({}), std::atan2(f.x, f.z) * kRad2Deg});
                break;
            }
            case Kind::Body:
                if (wantBlobs_) AddBodyBlob(go, world);
                break;
            case Kind::Capsule:
                if (wantBlobs_) AddCapsuleBlob(c, world);
                break;
            case Kind::MiniMap:
                if (!miniMap_ && static_cast<const MiniMapView&>(c).drawing)
                    miniMap_ = static_cast<const MiniMapView*>(&c);
                break;
            case Kind::Other: break;
        }
    }
}

void SceneCollector::AddBodyBlob(GameObject& go, const Mat4& world) {
    const BoxCollider* box = go.GetComponent<BoxCollider>();
    if (!box) return;
    const Vec3 scale{ColumnLength(world, 0), ColumnLength(world, 1), ColumnLength(world, 2)};
    const Vec3 bottom = world.TransformPoint(box->center - Vec3{0, box->size.y * 0.5f, 0});
    // From just under the body, so the ray meets the ground and not the car.
    RaycastHit hit;
    if (!Physics::Raycast(bottom - Vec3{0, 0.05f, 0}, {0, -1, 0}, hit, 4)) return;
    Vec3 along = world.TransformVector(Vec3::Forward());
    along.y = 0;
    along = along.Length() > 1e-4f ? along.Normalized() : Vec3::Forward();
    // Road surfaces lie a few centimetres over the ground the ray finds (they
    // have no colliders); the blob floats just above them.
    // A little wider than the body, so it shows round the car from behind.
    blobs_.push_back({hit.point + Vec3{0, kBlobLift, 0}, along, 0.5f * box->size.z * scale.z + 0.7f,
                      0.5f * box->size.x * scale.x + 0.6f});
}

void SceneCollector::AddCapsuleBlob(const Component& c, const Mat4& world) {
    const auto& capsule = static_cast<const CapsuleCollider&>(c);
    if (capsule.isTrigger) return;
    const float scale = std::max(ColumnLength(world, 0), ColumnLength(world, 2));
    const Vec3 feet = world.TransformPoint(capsule.center - Vec3{0, capsule.height * 0.5f, 0});
    const float r = 1.4f * capsule.radius * scale;
    blobs_.push_back({feet + Vec3{0, 0.04f, 0}, Vec3::Forward(), r, r});
}

void SceneCollector::AddRenderer(GameObject& go, const MeshRenderer& rr, const Mat4& world, bool moving) {
    const MeshRenderer* r = &rr;
    ++renderers_;
    bool known = true;
    const ShapeCatalog::Shape& shape = shapes_.Find(r->mesh, &known);
    if (!known && unknownMeshes_.insert(r->mesh).second)
        Log::Warning("renderer: unknown mesh \"" + r->mesh + "\" on " + go.Path() + ", drawn as a box");
    Vec3 scale{ColumnLength(world, 0), ColumnLength(world, 1), ColumnLength(world, 2)};
    DrawItem item;
    item.centre = world.TransformPoint({});
    item.radius = shape.radius * std::max({scale.x, scale.y, scale.z});
    item.castsShadow = r->castShadows;
    item.moving = moving;
    std::copy(std::begin(world.m), std::end(world.m), item.data.model);
    world.NormalMatrix(item.data.normal);
    item.data.params[1] = scale.x;
    item.data.params[2] = scale.y;
    item.data.params[3] = scale.z;
    for (const ShapeCatalog::PartRef& part : shape.parts) {
        Material m = MaterialPicker::Pick(r->materials, part.role);
        item.part = part.id;
        // Glass the size of a building is drawn solid: a glass tower reads as
        // one, and blending whole facades is what a software renderer can
        // least afford. Car windows stay see-through; so do glows (the
        // markers' beams) and a faint wall of plain colour (the zombie
        // yard's zone), which drawn solid fills the view the moment the
        // camera is outside it.
        item.transparent = MaterialPicker::Transparent(m) &&
                           (item.radius < kSeeThroughRadius || m.kind != MaterialKind::Glass);
        if (item.transparent) item.castsShadow = false;
        item.data.color[0] = m.color.r;
        item.data.color[1] = m.color.g;
        item.data.color[2] = m.color.b;
        item.data.color[3] = m.color.a;
        item.data.params[0] = static_cast<float>(m.kind);
        items_.push_back(item);
    }
}

}  // namespace ct
