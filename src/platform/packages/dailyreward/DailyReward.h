#pragma once
// One day's prize of the daily-reward calendar: an amount and its unit, as
// the scene lists them: { "unit": "Coins", "reward": 500 }.
#include <cstdint>
#include <string>

#include "platform/core/Schema.h"

namespace ct {

struct DailyReward {
    std::string unit;
    int32_t reward = 0;
    bool operator==(const DailyReward&) const = default;
};

template <>
struct FieldTraits<DailyReward> {
    static std::string Name() { return "reward"; }
    static std::string Load(DailyReward& out, const nlohmann::json& j, RefResolver& r, std::function<DailyReward*()>);
    static DailyReward Copy(const DailyReward& src, const ObjectRemap&) { return src; }
};

}  // namespace ct
