#include "platform/render/ShapeCatalog.h"

#include <algorithm>

namespace ct {

ShapeCatalog::ShapeCatalog() {
    for (const std::string& name : MeshBuilder::ShapeNames()) {
        Shape shape;
        shape.radius = 0;
        std::vector<MeshPart> coarse = MeshBuilder::BuildCoarse(name);
        auto built = MeshBuilder::Build(name);
        for (size_t i = 0; i < built.size(); ++i) {
            MeshPart& part = built[i];
            shape.radius = std::max(shape.radius, part.data.radius());
            shape.parts.push_back({static_cast<int>(parts_.size()), part.role});
            parts_.push_back(std::move(part));
            lod_.push_back(-1);
            if (i < coarse.size()) {
                // parts_.size() is the number the coarse part is about to get: two first parts
                // with coarse forms get ids 0 and 2, and lod_ becomes 1, -1, 3, -1.
                lod_[parts_.size() - 1] = static_cast<int>(parts_.size());
                parts_.push_back(std::move(coarse[i]));
                lod_.push_back(-1);
            }
        }
        shapes_.emplace(name, std::move(shape));
    }
}

const ShapeCatalog::Shape& ShapeCatalog::Find(const std::string& name, bool* known) const {
    auto it = shapes_.find(name);
    if (known) *known = it != shapes_.end();
    return it != shapes_.end() ? it->second : shapes_.at("box");
}

}  // namespace ct
