#pragma once
// The daily-reward calendar: seven prizes, one per day on the wall clock. A
// prize is due once 24 hours have passed since the last claim; a day missed
// (48 hours without a claim) starts the week again at day 1, and after day 7
// comes day 1. Each claim writes the day to "PrizeClaimed" and tells the
// registered claim handlers. It keeps its own progress in the store under
// kLastClaimKey and kDayKey. DailyRewardWidgetUI draws it.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/packages/dailyreward/DailyReward.h"

namespace ct {

class DailyRewardWidget : public Behaviour {
public:
    static void Describe(Schema<DailyRewardWidget>& s);

    static constexpr int kDays = 7;
    static constexpr int64_t kDaySeconds = 24 * 60 * 60;
    static constexpr const char* kLastClaimKey = "DailyRewardLastClaim";  // string: seconds since 1970
    static constexpr const char* kDayKey = "DailyRewardDay";              // int: day of the last claim, 0 = none

    // Day 1 first.
    std::vector<DailyReward> rewards;

    struct Status {
        bool due = false;           // a claim now grants `nextDay`
        int nextDay = 1;            // 1..7
        int lastDay = 0;            // day of the streak's last claim, 0 = none yet
        int64_t secondsLeft = 0;    // until the next prize is due (0 while due)
        bool streakBroken = false;  // a day was missed; the next claim is day 1
    };
    Status Evaluate() const;

    // The prize of day 1..7; nothing (logged) for a day the list lacks.
    std::optional<DailyReward> GetReward(int day) const;

    // The claim button. Grants the due day, if any, and notifies.
    void ClaimPrize();

    using ClaimHandler = std::function<void(int day)>;
    int AddClaimHandler(ClaimHandler handler);
    void RemoveClaimHandler(int id);

    void OnEnable() override;
    void Update() override;

private:
    void ResetIfMissed();

    std::vector<std::pair<int, ClaimHandler>> handlers_;
    int nextHandlerId_ = 1;
    // A bad stored value is read every frame; say so once.
    void Report(const std::string& line) const;
    mutable std::set<std::string> reported_;
};

}  // namespace ct
