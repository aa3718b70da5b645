#pragma once
// Draws a shape at its object's transform with a list of materials. The
// shape is one of the built-in meshes, sized by the object's scale
// (a unit box, cylinder, sphere, plane, ramp; "wheel" is a cylinder on its
// side). Sub-parts of a car are child objects with their own renderers;
// `materials[0]` is the main surface, further slots are for parts of a
// compound shape (windows, lights).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Schema.h"
#include "platform/graphics/Material.h"

namespace ct {

enum class MeshShape { Box = 0, Cylinder = 1, Sphere = 2, Plane = 3, Ramp = 4, Wheel = 5, Capsule = 6 };

class MeshRenderer : public Component {
public:
    static void Describe(Schema<MeshRenderer>& s);
    std::string mesh = "box";  // box | cylinder | sphere | plane | ramp | wheel | capsule
    std::vector<Material> materials{Material{}};
    bool castShadows = true;

    MeshShape shape() const;
    // Paint slot helpers used by the game's repaint code.
    const Material* material(size_t slot) const { return slot < materials.size() ? &materials[slot] : nullptr; }
    void SetMaterial(size_t slot, const Material& m);
};

}  // namespace ct
