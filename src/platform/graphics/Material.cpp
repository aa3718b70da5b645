/*
 * Reads a material from JSON, returning an empty string on success or a message prefixed with the
 * offending key. It stops at the first error, when `out` may already hold the keys read before it.
 */
#include "platform/graphics/Material.h"

#include <iterator>

#include <nlohmann/json.hpp>

namespace ct {

std::string FieldTraits<Material>::Load(Material& out, const nlohmann::json& j, RefResolver&,
                                        std::function<Material*()>) {
    // Resets first, so keys left out get the defaults and not what `out` held before.
    out = {};
    if (!j.is_object()) return schema_detail::Read(j, out.color);
    for (auto& [k, v] : j.items()) {
        if (k == "name") {
            if (auto e = schema_detail::Read(v, out.name); !e.empty()) return "name: " + e;
        } else if (k == "color") {
            if (auto e = schema_detail::Read(v, out.color); !e.empty()) return "color: " + e;
        } else if (k == "kind") {
            static const char* kKinds[] = {"plain", "paint", "glass",  "light", "road",
                                           "grass", "water", "facade", "paving"};
            // Checks the number of names only. Their order must also follow MaterialKind, because
            // the index is cast to the enum.
            static_assert(std::size(kKinds) == kMaterialKinds, "a name for every material kind");
            std::string s;
            if (auto e = schema_detail::Read(v, s); !e.empty()) return "kind: " + e;
            bool found = false;
            for (size_t i = 0; i < std::size(kKinds); ++i)
                if (s == kKinds[i]) {
                    out.kind = static_cast<MaterialKind>(i);
                    found = true;
                }
            if (!found) return "kind: unknown material kind \"" + s + "\"";
        } else {
            return "unknown material key \"" + k + "\"";
        }
    }
    return {};
}

}  // namespace ct
