/*
 * Answers with the fixed time if one is set and with the system clock otherwise.
 */
#include "platform/packages/dailyreward/DailyRewardClock.h"

#include <chrono>

#include "platform/core/ResetHooks.h"

namespace ct {

int64_t DailyRewardClock::Now() {
    if (fixed_) return *fixed_;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void DailyRewardClock::Set(int64_t secondsSinceEpoch) {
    fixed_ = secondsSinceEpoch;
    ResetHooks::Add(&UseSystemClock);  // a fixed clock lasts until the engine resets
}

void DailyRewardClock::Advance(int64_t seconds) {
    // Does nothing while the system clock is in use; a negative amount moves a fixed clock back.
    if (fixed_) *fixed_ += seconds;
}

void DailyRewardClock::UseSystemClock() { fixed_.reset(); }

}  // namespace ct
