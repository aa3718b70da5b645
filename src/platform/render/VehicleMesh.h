#pragma once
// The vehicle bodies, one mesh per model, built by one routine from a row of
// differences (VehicleStyles.cpp): a hull cut from a side profile with its
// wheel arches, a greenhouse (closed, open or a truck cab), bumpers, grille
// and lamps. Each row is drawn in metres at its model's nominal size and
// fitted to the unit cube, so a body object is placed like any shape: at
// (0, bodyBase + height / 2, 0) and scaled by (width, height, length), front
// towards +Z. Two pieces go over a body at the same place and scale:
// "stripes_<name>" (racing stripes along its top) and "wing_<name>" (a rear
// wing on its deck). Wheels, light bars and signs stay separate objects.
#include <string>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace ct {

class VehicleMesh {
public:
    static bool Known(const std::string& shape);
    // The parts of a named body (empty for an unknown name).
    static std::vector<MeshPart> Build(const std::string& shape);
    static const std::vector<std::string>& Names();
};

}  // namespace ct
