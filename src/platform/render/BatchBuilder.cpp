/*
 * Turns a list of draw items into batches that share a part and a kind, with their instance data
 * laid out back to back. Build serves the camera view and BuildCasters the shadow pass. Both fill
 * the same batches_ and instances_, so each call replaces the result of the one before.
 */
#include "platform/render/BatchBuilder.h"

#include <algorithm>

namespace ct {

// The kind travels as a float; adding 0.5 rounds it, so 1.9999 gives 2 and not 1. Values out of
// range fall back to kind 0.
int BatchBuilder::KindOf(const DrawItem& it) {
    const int k = static_cast<int>(it.data.params[0] + 0.5f);
    return k >= 0 && k < kKinds ? k : 0;
}

void BatchBuilder::Build(const std::vector<DrawItem>& items, const Frustum& view, Vec3 eye, Vec3 forward,
                         float maxDistance, float pixelsPerUnit, const std::vector<int>* lodParts, bool perspective) {
    // Only the inner lists are emptied, so their memory is reused by the next call; slots left
    // empty are skipped in emit.
    for (auto& v : opaque_) v.clear();
    for (auto& v : transparent_) v.clear();
    batches_.clear();
    instances_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (!view.Intersects(it.centre, it.radius)) continue;
        float depth = Dot(it.centre - eye, forward);
        // Depth is measured along forward, and an item goes only when even its nearest point is
        // too far.
        if (depth - it.radius > maxDistance) continue;
        auto part = static_cast<size_t>(it.part);
        // With perspective, an item at or around the eye has no meaningful size on screen, and the
        // division could be by zero, so it is kept in full detail. A pixelsPerUnit of 0 turns off
        // both size tests.
        if (pixelsPerUnit > 0 && (!perspective || depth > it.radius)) {
            float pixels = perspective ? it.radius * pixelsPerUnit / depth : it.radius * pixelsPerUnit;
            if (pixels < kMinPixels) continue;
            if (lodParts && pixels < kCoarsePixels && part < lodParts->size() && (*lodParts)[part] >= 0)
                part = static_cast<size_t>((*lodParts)[part]);
        }
        auto& lists = it.transparent ? transparent_ : opaque_;
        const size_t slot = part * kKinds + static_cast<size_t>(KindOf(it));
        if (lists.size() <= slot) lists.resize(slot + 1);
        lists[slot].push_back({depth, static_cast<uint32_t>(i)});
    }
    // Kind by kind, so the view changes programs once a kind and not at
    // every part (a software renderer sets up much anew at each change).
    auto emit = [&](std::vector<std::vector<Key>>& lists, bool transparent) {
        const size_t parts = (lists.size() + kKinds - 1) / kKinds;
        // With 3 kinds and 7 slots there are 3 parts, visited as slots 0, 3, 6, then 1, 4, 7 and
        // so on. Slot 7 does not exist, hence the bounds check.
        for (size_t at = 0; at < parts * kKinds; ++at) {
            const size_t p = (at % parts) * kKinds + at / parts;  // kind at / parts, part at % parts
            if (p >= lists.size()) continue;
            auto& keys = lists[p];
            if (keys.empty()) continue;
            // Blending needs the far items drawn first; opaque items go near to far so the depth
            // test can reject what they hide.
            if (transparent)
                std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.depth > b.depth; });
            else std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.depth < b.depth; });
            // Takes instances_.size() before the items are added, so it is the batch's first
            // index.
            Batch b{static_cast<int>(p / kKinds), static_cast<int>(p % kKinds), instances_.size(), keys.size(),
                    transparent};
            for (const Key& k : keys) instances_.push_back(items[k.item].data);
            batches_.push_back(b);
        }
    };
    emit(opaque_, false);
    emit(transparent_, true);
}

// Collects either the moving or the still casters, as asked. Lists are indexed by part alone here,
// kind is always 0, and depth is left at 0 because nothing is sorted.
void BatchBuilder::BuildCasters(const std::vector<DrawItem>& items, const Frustum& light, bool moving) {
    for (auto& v : opaque_) v.clear();
    batches_.clear();
    instances_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (!it.castsShadow || it.transparent || it.moving != moving || !light.Intersects(it.centre, it.radius))
            continue;
        auto part = static_cast<size_t>(it.part);
        if (opaque_.size() <= part) opaque_.resize(part + 1);
        opaque_[part].push_back({0, static_cast<uint32_t>(i)});
    }
    for (size_t p = 0; p < opaque_.size(); ++p) {
        if (opaque_[p].empty()) continue;
        batches_.push_back({static_cast<int>(p), 0, instances_.size(), opaque_[p].size(), false});
        for (const Key& k : opaque_[p]) instances_.push_back(items[k.item].data);
    }
}

}  // namespace ct
