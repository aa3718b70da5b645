/*
 * Reads one calendar prize from scene JSON, refusing keys it does not know.
 */
#include "platform/packages/dailyreward/DailyReward.h"

#include <nlohmann/json.hpp>

namespace ct {

std::string FieldTraits<DailyReward>::Load(DailyReward& out, const nlohmann::json& j, RefResolver&,
                                           std::function<DailyReward*()>) {
    // Starts from the defaults, so a left-out key gives empty text or an amount of 0. An empty
    // return means success; after an error, out may be partly filled.
    out = {};
    if (!j.is_object()) return "expected { \"unit\": text, \"reward\": amount }";
    for (auto& [key, value] : j.items()) {
        if (key == "unit") {
            if (auto e = schema_detail::Read(value, out.unit); !e.empty()) return "unit: " + e;
        } else if (key == "reward") {
            if (auto e = schema_detail::Read(value, out.reward); !e.empty()) return "reward: " + e;
            if (out.reward < 0) return "reward: a prize cannot be negative";
        } else {
            return "unknown reward key \"" + key + "\"";
        }
    }
    return {};
}

}  // namespace ct
