/*
 * Fills a fresh save from one ordered table: Run checks the OneTime marker, walks Seeds from top
 * to bottom and writes each value with the setter of its type. The marker is the table's last
 * entry, so the order of the entries is part of the logic.
 */
#include "progress/FirstRunSeeding.h"

#include <array>
#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"

namespace ct {

namespace {

struct Seed {
    const char* key;
    std::variant<int32_t, float> value;  // ownership flags are floats
};

// In write order.
const std::array<Seed, 16>& Seeds() {
    // The literal picks the variant's type: 2000 goes to SetInt, 1.0f to SetFloat. A status
    // written as 1 would be stored as an int.
    static const std::array<Seed, 16> seeds = {{
        {keys::Coins, 2000},
        {keys::Cash, 10},
        {keys::TotalCans, 1000},
        {keys::WheelsValue, 10},
        {keys::BrakesValue, 10},
        {keys::SuspensionsValue, 10},
        {keys::EngineValue, 10},
        {keys::FansValue, 10},
        {keys::CarIndex, 0},
        {keys::CarStatusKey(1), 1.0f},
        {keys::CarStatusKey(2), 0.0f},
        {keys::CarStatusKey(3), 0.0f},
        {keys::CarStatusKey(4), 0.0f},
        {keys::CarStatusKey(5), 0.0f},
        {keys::CarStatusKey(6), 0.0f},
        {keys::OneTime, 1},
    }};
    return seeds;
}

}  // namespace

bool FirstRunSeeding::Run(PreferencesStore& prefs) {
    if (prefs.GetInt(keys::OneTime) == 1) return false;
    for (const Seed& seed : Seeds()) {
        if (const auto* i = std::get_if<int32_t>(&seed.value)) prefs.SetInt(seed.key, *i);
        else prefs.SetFloat(seed.key, std::get<float>(seed.value));
    }
    Log::Info("Cans " + std::to_string(prefs.GetInt(keys::TotalCans)));
    return true;
}

}  // namespace ct
