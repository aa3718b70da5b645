#pragma once
// The low-poly people: a torso, a head with its hair, and arms and legs
// that hang from their pivot (the origin is the shoulder or the hip, the
// limb reaches down to y = -1) so a figure swings them by turning the
// limb's object. The torso and head fit the unit cube like the other
// shapes; each object's scale gives the build.
//   figure_torso  shirt (slot 0), neck in skin (slot 1)
//   figure_head   skin (slot 0), hair (slot 1)
//   figure_arm    sleeve (slot 0), hand in skin (slot 1)
//   figure_leg    trousers (slot 0), shoe in the stock dark trim
#include <string>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace ct {

class FigureMesh {
public:
    static bool Known(const std::string& shape);
    static std::vector<MeshPart> Build(const std::string& shape);
    static const std::vector<std::string>& ShapeNames();

    // One cross-section of a lofted part: at height y an ellipse of half
    // widths hx, hz whose middle sits dz forward.
    struct Ring {
        float y, hx, hz, dz = 0;
    };
    // A closed, capped tube through the rings (bottom to top).
    static void AddLoft(MeshData& m, const std::vector<Ring>& rings, int segments, float shade = 1);
};

}  // namespace ct
