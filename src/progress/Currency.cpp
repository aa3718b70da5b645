#include "progress/Currency.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"

namespace ct {

namespace {
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
// Any delta past this already saturates from every int32 balance; clamping
// to it first keeps the sum itself inside int64.
constexpr int64_t kDeltaLimit = kMax - kMin;
}  // namespace

int32_t Currency::Saturate(int64_t v) { return static_cast<int32_t>(std::clamp(v, kMin, kMax)); }

int32_t Currency::Add(const std::string& key, int64_t delta) {
    const int64_t balance = Prefs().GetInt(key);
    const int32_t next = Saturate(balance + std::clamp(delta, -kDeltaLimit, kDeltaLimit));
    Prefs().SetInt(key, next);
    return next;
}

bool Currency::Spend(const std::string& key, int32_t amount) {
    if (amount < 0) {
        // A negative price is bad scene data; "spending" it would pay out.
        Log::Warning("refused to spend a negative amount (" + std::to_string(amount) + ") of " + key);
        return false;
    }
    const int32_t balance = Prefs().GetInt(key);
    if (balance < amount) return false;
    Prefs().SetInt(key, balance - amount);
    return true;
}

}  // namespace ct
