/*
 * Works out the state of the prize calendar from two stored values, the time and the day of the
 * last claim, compared with the clock. Evaluate does this afresh on each call and writes nothing
 * to the store, so no cached state can go stale. ResetIfMissed, run on enable and on each update,
 * writes a broken streak back to the store, and ClaimPrize records a due day before it calls the
 * handlers.
 */
#include "platform/packages/dailyreward/DailyRewardWidget.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/StrictNumber.h"
#include "platform/packages/dailyreward/DailyRewardClock.h"
#include "platform/prefs/PreferencesStore.h"

namespace ct {

namespace {

// Holds the day of the newest claim and goes back to 0 when a missed day resets the week.
constexpr char kPrizeClaimed[] = "PrizeClaimed";

// The end of year 9999: a claim time past it (or before 1970) was never
// written by a clock, and keeps every difference of times far from overflow.
constexpr int64_t kLatestClaim = 253'402'300'799;

// Strict whole-number text from 0 up to the limit passes; anything else gives nothing, which
// Evaluate treats like no claim at all.
std::optional<int64_t> ParseSeconds(const std::string& text) {
    const std::optional<int64_t> value = ParseStrict<int64_t>(text);
    if (!value || *value < 0 || *value > kLatestClaim) return std::nullopt;
    return value;
}

// Seconds from `last` to `now`, held within a few hundred years either way
// so that the countdown arithmetic on it cannot overflow.
int64_t SecondsSince(int64_t now, int64_t last) {
    int64_t elapsed = 0;
    if (__builtin_sub_overflow(now, last, &elapsed)) return now < last ? -kLatestClaim : kLatestClaim;
    return std::clamp(elapsed, -kLatestClaim, kLatestClaim);
}

}  // namespace

void DailyRewardWidget::Report(const std::string& line) const {
    // insert reports whether the line is new, so each distinct text is logged once per widget.
    if (reported_.insert(line).second) Log::Warning(line);
}

void DailyRewardWidget::Describe(Schema<DailyRewardWidget>& s) {
    s.field("rewards", &DailyRewardWidget::rewards).method("ClaimPrize", &DailyRewardWidget::ClaimPrize);
}

DailyRewardWidget::Status DailyRewardWidget::Evaluate() const {
    Status st;
    int day = Prefs().GetInt(kDayKey);
    if (day < 0 || day > kDays) {
        Report(std::string("daily reward: stored day ") + std::to_string(day) + " is not a day; starting at day 1");
        day = 0;
    }
    const std::string stored = Prefs().GetString(kLastClaimKey);
    const std::optional<int64_t> last = ParseSeconds(stored);
    if (!stored.empty() && !last)
        Report("daily reward: last claim time \"" + stored + "\" cannot be read; starting at day 1");
    // Without both a readable time and a day, the Status defaults stand: next day 1, no last day,
    // due at once.
    if (!last || day == 0) {
        st.due = true;
        return st;
    }
    st.lastDay = day;
    // Wraps after the last day: 3 gives 4, and 7 gives 7 % 7 + 1 = 1.
    st.nextDay = day % kDays + 1;
    const int64_t elapsed = SecondsSince(DailyRewardClock::Now(), *last);
    if (elapsed < 0) {
        // The clock was put back: nothing is due until a day after the claim.
        Report("daily reward: the clock is behind the last claim");
        // elapsed is negative here, so the wait is longer than a day: one hour back gives 86400 +
        // 3600 = 90000 seconds.
        st.secondsLeft = kDaySeconds - elapsed;
    } else if (elapsed < kDaySeconds) {
        st.secondsLeft = kDaySeconds - elapsed;
    } else if (elapsed < 2 * kDaySeconds) {
        // The second 24 hours are the window for going on with the streak; at exactly 48 hours it
        // is broken.
        st.due = true;
    } else {
        st.due = true;
        st.streakBroken = true;
        st.nextDay = 1;
    }
    return st;
}

std::optional<DailyReward> DailyRewardWidget::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        Report("daily reward: no prize listed for day " + std::to_string(day) + " (" + std::to_string(rewards.size()) +
               " listed)");
        return std::nullopt;
    }
    return rewards[static_cast<size_t>(day - 1)];
}

void DailyRewardWidget::OnEnable() { ResetIfMissed(); }
void DailyRewardWidget::Update() { ResetIfMissed(); }

void DailyRewardWidget::ResetIfMissed() {
    if (!Evaluate().streakBroken || Prefs().GetInt(kDayKey) == 0) return;
    // With day 0 stored, Evaluate returns before its streak test, so the reset and its log line
    // happen once and not every frame.
    Prefs().SetInt(kDayKey, 0);
    Prefs().SetInt(kPrizeClaimed, 0);
    Log::Info("daily reward: a day was missed; back to day 1");
}

void DailyRewardWidget::ClaimPrize() {
    if (!isActiveAndEnabled()) {
        Log::Warning("daily reward: the calendar is not open; nothing claimed");
        return;
    }
    ResetIfMissed();
    const Status st = Evaluate();
    if (!st.due) {
        Log::Info("daily reward: nothing due for another " + std::to_string(st.secondsLeft) + " s");
        return;
    }
    const int day = st.nextDay;
    // All three values are stored before any handler runs, so a handler reads the new state, and a
    // second claim from inside it finds nothing due.
    Prefs().SetInt(kDayKey, day);
    Prefs().SetString(kLastClaimKey, std::to_string(DailyRewardClock::Now()));
    Prefs().SetInt(kPrizeClaimed, day);
    Log::Info("daily reward: day " + std::to_string(day) + " claimed");
    // Copied: a handler may remove itself.
    auto handlers = handlers_;
    // Walking the copy means a handler removed during this loop is still called this time, and one
    // added is first called on the next claim.
    for (auto& [id, handler] : handlers)
        if (handler) handler(day);
}

int DailyRewardWidget::AddClaimHandler(ClaimHandler handler) {
    // Ids start at 1 and are not handed out again after a removal, so an old id cannot remove a
    // newer handler.
    const int id = nextHandlerId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void DailyRewardWidget::RemoveClaimHandler(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

}  // namespace ct
