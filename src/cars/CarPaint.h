#pragma once
// A repaint is a material swap: one slot of the body's material list takes
// one of the car's eight paints. Shared by the garage's per-car panels, the
// showroom cars and the cars the player drives.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Material.h"

namespace ct {

class OnceLog;

class CarPaint {
public:
    static constexpr int kPaints = 8;

    // The paint operations by paint index: default, red, green, yellow,
    // orange, blue, light blue, black.
    static const std::array<const char*, kPaints>& OperationNames();
    static bool ValidIndex(int index) { return index >= 0 && index < kPaints; }

    // The body's material list as the scene set it (empty without a body or
    // a renderer on it).
    static std::vector<Material> BodyMaterials(const Ref<GameObject>& body);

    // Puts paint `index` of `materialss` into `slot` of `mats` and hands the
    // whole list to the body's renderer. False, with one line in `log` per
    // kind of fault, when the index, the paint, the slot or the body is
    // missing; then nothing changes.
    static bool Apply(const Ref<GameObject>& body, std::vector<Material>& mats, const std::vector<Material>& materialss,
                      std::size_t slot, int index, OnceLog& log, const std::string& who);
};

}  // namespace ct
