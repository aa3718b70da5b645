/*
 * Repaints a car by changing one entry of a caller-held material list and giving the renderer the
 * whole list. BodyMaterials supplies that list first, and Apply then edits it, so the other slots
 * keep their materials.
 */
#include "cars/CarPaint.h"

#include "cars/OnceLog.h"
#include "platform/graphics/MeshRenderer.h"

namespace ct {

// A name's position is its paint index, which callers use to bind it to a paint, so the order must
// not change.
const std::array<const char*, CarPaint::kPaints>& CarPaint::OperationNames() {
    static const std::array<const char*, kPaints> names = {
        "ChangeMaterialResetColor", "ChangeMaterialRed",  "ChangeMaterialGreen",     "ChangeMaterialYellow",
        "ChangeMaterialOrange",     "ChangeMaterialBlue", "ChangeMaterialLightBlue", "ChangeMaterialBlack"};
    return names;
}

std::vector<Material> CarPaint::BodyMaterials(const Ref<GameObject>& body) {
    if (!body) return {};
    auto* renderer = body->GetComponent<MeshRenderer>();
    return renderer ? renderer->materials : std::vector<Material>{};
}

bool CarPaint::Apply(const Ref<GameObject>& body, std::vector<Material>& mats, const std::vector<Material>& materialss,
                     std::size_t slot, int index, OnceLog& log, const std::string& who) {
    // A car may list fewer paints than kPaints, so the index is checked against both limits.
    if (!ValidIndex(index) || index >= static_cast<int>(materialss.size())) {
        log.Warning(who + ": no paint " + std::to_string(index) + " (" + std::to_string(materialss.size()) +
                    " paints); body left as it is");
        return false;
    }
    MeshRenderer* renderer = body ? body->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) {
        log.Warning(who + ": no body renderer to paint");
        return false;
    }
    if (slot >= mats.size()) {
        log.Warning(who + ": the body has no paint slot " + std::to_string(slot) + " (" + std::to_string(mats.size()) +
                    " materials); body left as it is");
        return false;
    }
    // Reached only after all checks, so a refused paint leaves both the caller's list and the
    // renderer untouched.
    mats[slot] = materialss[static_cast<std::size_t>(index)];
    renderer->materials = mats;
    return true;
}

}  // namespace ct
