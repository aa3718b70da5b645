#pragma once
// Which of a renderer's materials each part of a shape shows. The body of a
// shape shows the paint slot (the first material of kind paint, else the
// first that is neither glass nor light, else slot 0), so a repaint that
// swaps the paint slot is what the player sees; glass and light parts show
// the first material of their kind, or a stock one. A vehicle's lamps show
// the materials named for them (LampNames.h) where the list has them.
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/render/MeshBuilder.h"

namespace ct {

class MaterialPicker {
public:
    static Material Pick(const std::vector<Material>& materials, PartRole role);
    static bool Transparent(const Material& m) { return m.kind == MaterialKind::Glass || m.color.a < 0.99f; }
};

}  // namespace ct
