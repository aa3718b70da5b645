#pragma once
// A surface: a colour and what kind of surface it is. Renderers hold a list
// of these; the game swaps them slot by slot (a repaint is a new paint slot).
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

enum class MaterialKind {
    Plain = 0,
    Paint = 1,
    Glass = 2,
    Light = 3,
    Road = 4,
    Grass = 5,
    Water = 6,
    Facade = 7,
    Paving = 8
};
inline constexpr int kMaterialKinds = 9;

struct Material {
    std::string name;
    Color color{0.8f, 0.8f, 0.8f, 1};
    MaterialKind kind = MaterialKind::Plain;
    bool operator==(const Material&) const = default;
};

template <>
struct FieldTraits<Material> {
    static std::string Name() { return "material"; }
    // { "name": "CarRed", "color": "#c01010", "kind": "paint" } or just a colour.
    static std::string Load(Material& out, const nlohmann::json& j, RefResolver& r, std::function<Material*()>);
    static Material Copy(const Material& src, const ObjectRemap&) { return src; }
};

}  // namespace ct
