/*
 * Chooses the material for one part of a shape, trying the closest match in the list first and
 * ending at a fixed stock material for most roles. The search helpers return pointers into the
 * caller's list, null when nothing fits; Pick copies what they find, so its result does not depend
 * on the list's lifetime.
 */
#include "platform/render/MaterialPicker.h"

#include "platform/graphics/LampNames.h"

namespace ct {
namespace {

const Material* FirstOfKind(const std::vector<Material>& list, MaterialKind kind) {
    for (auto& m : list)
        if (m.kind == kind) return &m;
    return nullptr;
}

const Material* Named(const std::vector<Material>& list, const char* name) {
    for (auto& m : list)
        if (m.name == name) return &m;
    return nullptr;
}

Material Stock(const char* name, Color c, MaterialKind kind) { return Material{name, c, kind}; }

}  // namespace

Material MaterialPicker::Pick(const std::vector<Material>& list, PartRole role) {
    switch (role) {
        case PartRole::Body: {
            if (auto* m = FirstOfKind(list, MaterialKind::Paint)) return *m;
            for (auto& m : list)
                if (m.kind != MaterialKind::Glass && m.kind != MaterialKind::Light) return m;
            // Reached when the list holds nothing but glass and light.
            if (!list.empty()) return list[0];
            return Material{};
        }
        case PartRole::Glass:
            if (auto* m = FirstOfKind(list, MaterialKind::Glass)) return *m;
            return Stock("stock glass", {0.12f, 0.16f, 0.22f, 0.6f}, MaterialKind::Glass);
        case PartRole::HeadLight:
            if (auto* m = Named(list, lamps::kHead)) return *m;
            if (auto* m = FirstOfKind(list, MaterialKind::Light)) return *m;
            return Stock("stock headlight", {1.0f, 0.96f, 0.82f, 1}, MaterialKind::Light);
        case PartRole::TailLight:
            if (auto* m = Named(list, lamps::kTail)) return *m;
            // Unlike the headlight, a tail lamp accepts no other light material: a list whose one
            // light has neither lamp name colours the headlights and leaves these stock red.
            return Stock("stock taillight", {0.85f, 0.08f, 0.06f, 1}, MaterialKind::Light);
        case PartRole::ReverseLight:
            if (auto* m = Named(list, lamps::kReverse)) return *m;
            // The stock lamp is grey paint rather than a light, so it takes a named material to
            // make this part a light.
            return Stock("stock reversing light", {0.62f, 0.62f, 0.6f, 1}, MaterialKind::Paint);
        case PartRole::Trim: return Stock("stock trim", {0.1f, 0.1f, 0.11f, 1}, MaterialKind::Plain);
        case PartRole::Rim:
            // A wheel's second slot, when it has one, is its rim.
            if (list.size() > 1) return list[1];
            return Stock("stock rim", {0.78f, 0.79f, 0.82f, 1}, MaterialKind::Paint);
    }
    // Each role above returns, so this serves a value outside the enum.
    return Material{};
}

}  // namespace ct
