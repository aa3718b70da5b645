#pragma once
// The wall clock the daily-reward calendar runs on: the system's, or a fixed
// time that tests set and move (until the next Engine::Reset).
#include <cstdint>
#include <optional>

namespace ct {

class DailyRewardClock {
public:
    // Seconds since 1970-01-01 UTC.
    static int64_t Now();
    static void Set(int64_t secondsSinceEpoch);
    static void Advance(int64_t seconds);  // a set clock only
    static void UseSystemClock();

private:
    static inline std::optional<int64_t> fixed_;
};

}  // namespace ct
