#pragma once
// The shapes of the mission markers, in the unit cube like every shape. Their
// vertex shade carries how strongly each point glows, which a translucent
// light material turns into how opaque it is:
//   glow_ring  a flat ring facing up, bright at its rim, fading inwards
//   beam       an open tube along Y, bright at its foot, fading upwards
//   arrow      a flat arrow facing up, pointing towards +Z
#include <string>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace ct {

class MarkerMesh {
public:
    static bool Known(const std::string& shape);
    static std::vector<MeshPart> Build(const std::string& shape);
    static const std::vector<std::string>& Names();
};

}  // namespace ct
