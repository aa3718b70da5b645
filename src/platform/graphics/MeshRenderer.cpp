/*
 * Maps the mesh name to a shape and fills material slots on demand. The names must keep the order
 * of MeshShape, and an unknown one draws as a box.
 */
#include "platform/graphics/MeshRenderer.h"

namespace ct {

void MeshRenderer::Describe(Schema<MeshRenderer>& s) {
    s.field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows);
}

MeshShape MeshRenderer::shape() const {
    static const char* kNames[] = {"box", "cylinder", "sphere", "plane", "ramp", "wheel", "capsule"};
    for (int i = 0; i < 7; ++i)
        if (mesh == kNames[i]) return static_cast<MeshShape>(i);
    return MeshShape::Box;
}

void MeshRenderer::SetMaterial(size_t slot, const Material& m) {
    // Slots skipped over get default materials.
    if (slot >= materials.size()) materials.resize(slot + 1);
    materials[slot] = m;
}

}  // namespace ct
