#pragma once
// Walks the live scene once a frame and lists what the 3D view draws: one
// item per part of every shown MeshRenderer, with its world matrix, its
// material and a bounding sphere. World matrices are built top-down in the
// same walk, so deep car hierarchies cost one multiply per object.
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/packages/minimap/MiniMapView.h"
#include "platform/render/Mat4.h"
#include "platform/render/ShapeCatalog.h"

namespace ct {

class MeshRenderer;

// One instance as the GPU reads it.
struct InstanceData {
    float model[16];
    float normal[9];  // rows of the normal matrix
    float color[4];
    float params[4];  // material kind, world scale x, y, z
};

struct DrawItem {
    int part = 0;
    bool transparent = false;
    bool castsShadow = true;
    bool moving = false;  // under a body or a person: its shadow is drawn every frame
    Vec3 centre;
    float radius = 0;
    InstanceData data;
};

// A line with the matrix that places its local points.
struct LineItem {
    const LineRenderer* line;
    Mat4 world;
};

// A soft dark patch on the ground under a vehicle or a person, drawn in
// place of real shadows at low quality.
struct BlobItem {
    Vec3 centre;  // on the ground
    Vec3 along;   // unit, on the ground: the long axis
    float halfLength = 1, halfWidth = 1;
};

// A shown minimap marker where its object is this frame.
struct MarkerItem {
    const MiniMapMarker* marker;
    Vec3 position;
    float yaw;  // degrees about world up
};

class SceneCollector {
public:
    explicit SceneCollector(const ShapeCatalog& shapes) : shapes_(shapes) {}

    void Collect();
    // The draw items of `root`'s children and everything under them, shown
    // or not, placed as if `root` stood at the origin unturned (a model
    // drawn on its own, for an icon). Leaves the frame's lists alone.
    void CollectModel(GameObject& root, std::vector<DrawItem>& out);
    // Transparent materials on things larger than this (metres of bounding
    // radius) are drawn opaque.
    static constexpr float kSeeThroughRadius = 6;
    const std::vector<DrawItem>& items() const { return items_; }
    // The scene's sun (the first shown Light), or null.
    const Light* sun() const { return sun_; }
    Vec3 sunDirection() const { return sunDirection_; }  // the way the light travels
    int renderers() const { return renderers_; }
    const std::vector<LineItem>& lines() const { return lines_; }
    const std::vector<const ParticleSystem*>& particles() const { return particles_; }
    const std::vector<MarkerItem>& markers() const { return markers_; }
    // Blobs are only looked for when asked (they cost a ray each).
    void SetBlobs(bool on) { wantBlobs_ = on; }
    const std::vector<BlobItem>& blobs() const { return blobs_; }
    // The first shown minimap that is drawing, or null.
    const MiniMapView* miniMap() const { return miniMap_; }

private:
    void Walk(GameObject& go, const Mat4& parent, bool moving);
    void WalkModel(GameObject& go, const Mat4& parent);
    bool Moves(const GameObject& go);
    void Add(GameObject& go, const Mat4& world, bool moving);
    void AddRenderer(GameObject& go, const MeshRenderer& r, const Mat4& world, bool moving);
    void AddBodyBlob(GameObject& go, const Mat4& world);
    void AddCapsuleBlob(const Component& capsule, const Mat4& world);
    enum class Kind { Other, Mesh, Light, Line, Particles, Marker, MiniMap, Body, Capsule };
    Kind KindOf(const Component& c);

    const ShapeCatalog& shapes_;
    std::vector<DrawItem> items_;
    std::vector<LineItem> lines_;
    std::vector<const ParticleSystem*> particles_;
    std::vector<MarkerItem> markers_;
    std::vector<BlobItem> blobs_;
    bool wantBlobs_ = false;
    const MiniMapView* miniMap_ = nullptr;
    std::vector<std::pair<const ComponentType*, Kind>> kinds_;
    const Light* sun_ = nullptr;
    Vec3 sunDirection_{0.4f, -0.8f, 0.45f};
    int renderers_ = 0;
    std::set<std::string> unknownMeshes_;
};

}  // namespace ct
