#pragma once
// Every built-in shape, built once: its parts numbered so the renderer can
// batch instances by part, and its bounding radius for culling.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace ct {

class ShapeCatalog {
public:
    struct PartRef {
        int id;
        PartRole role;
    };
    struct Shape {
        std::vector<PartRef> parts;
        float radius = 0.87f;
    };

    ShapeCatalog();
    // The shape for a renderer's mesh name; unknown names fall back to the
    // box (and are logged once by the caller).
    const Shape& Find(const std::string& name, bool* known = nullptr) const;
    const std::vector<MeshPart>& parts() const { return parts_; }
    // For each part, the coarse part drawn in its place when it is small on
    // screen, or -1.
    const std::vector<int>& lodParts() const { return lod_; }

private:
    std::vector<MeshPart> parts_;
    std::vector<int> lod_;
    std::unordered_map<std::string, Shape> shapes_;
};

}  // namespace ct
