#pragma once
// Turns the frame's draw items into instanced batches for one view: items
// outside the view (or past the fog) are dropped, the rest are grouped by
// mesh part into one contiguous instance buffer. Opaque batches run front
// to back so the depth test rejects hidden city blocks early, kind by kind
// so the view changes programs once a kind; transparent
// ones come after, back to front.
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/render/Frustum.h"
#include "platform/render/SceneCollector.h"

namespace ct {

struct Batch {
    int part = 0;
    int kind = 0;      // MaterialKind: each kind is drawn by a program of its own
    size_t first = 0;  // index into instances()
    size_t count = 0;
    bool transparent = false;
};

class BatchBuilder {
public:
    // `pixelsPerUnit` is the view's size in pixels of one world unit (at
    // distance 1 for a perspective view; 0 turns size checks off): things
    // that would cover about a pixel are left out, and small round things
    // are drawn with the coarse part `lodParts` maps them to (-1: none).
    void Build(const std::vector<DrawItem>& items, const Frustum& view, Vec3 eye, Vec3 forward, float maxDistance,
               float pixelsPerUnit = 0, const std::vector<int>* lodParts = nullptr, bool perspective = true);
    static constexpr float kMinPixels = 2.5f;   // on-screen radius below which nothing is drawn
    static constexpr float kCoarsePixels = 28;  // on-screen radius below which the coarse part is drawn
    // The opaque shadow casters inside `light` that move or stay (`moving`),
    // by part, in no order (a depth-only pass gains nothing from sorting).
    void BuildCasters(const std::vector<DrawItem>& items, const Frustum& light, bool moving);
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<InstanceData>& instances() const { return instances_; }

private:
    struct Key {
        float depth;
        uint32_t item;
    };
    static constexpr int kKinds = kMaterialKinds;
    static int KindOf(const DrawItem& it);
    std::vector<std::vector<Key>> opaque_, transparent_;  // by part and kind: part * kKinds + kind
    std::vector<Batch> batches_;
    std::vector<InstanceData> instances_;
};

}  // namespace ct
