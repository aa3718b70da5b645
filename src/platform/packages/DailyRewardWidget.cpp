/*
 * Decides from a stored day and a stored claim time whether a daily prize is due, and records a
 * claim. Evaluate derives the status without writing preferences; ResetIfMissed and ClaimPrize act
 * on it and write them. A stored day of 0 means that no streak is running.
 */
#include "platform/packages/DailyRewardWidget.h"

#include <charconv>
#include <string>

#include "platform/core/Log.h"
#include "platform/packages/DailyRewardClock.h"
#include "platform/prefs/PreferencesStore.h"

namespace ct {

namespace {

constexpr char kPrizeClaimed[] = "PrizeClaimed";

// The whole text must be a number: "12x" and the empty string both give nullopt.
std::optional<int64_t> ParseSeconds(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

void DailyRewardWidget::Report(const std::string& line) const {
    // Logs a given line once per widget. Evaluate runs on each Update, so a bad stored value would
    // otherwise fill the log.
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
    // Day 0 is due whatever the claim time says, which is why a reset can leave that time in
    // place.
    if (!last || day == 0) {
        st.due = true;
        return st;
    }
    st.lastDay = day;
    // Wraps after the last day: kDays % kDays + 1 is 1.
    st.nextDay = day % kDays + 1;
    // Under one day the player waits, from one day up to but not including two the streak goes on,
    // and from two days it is broken.
    const int64_t elapsed = DailyRewardClock::Now() - *last;
    if (elapsed < 0) {
        // The clock was put back: nothing is due until a day after the claim.
        Report("daily reward: the clock is behind the last claim");
        st.secondsLeft = kDaySeconds - elapsed;
    } else if (elapsed < kDaySeconds) {
        st.secondsLeft = kDaySeconds - elapsed;
    } else if (elapsed < 2 * kDaySeconds) {
        st.due = true;
    } else {
        st.due = true;
        st.streakBroken = true;
        st.nextDay = 1;
    }
    return st;
}

std::optional<DailyReward> DailyRewardWidget::GetReward(int day) const {
    // Days count from 1 and the list from 0. The list is set separately from kDays, so it may be
    // shorter.
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        Report("daily reward: no prize listed for day " + std::to_string(day) + " (" +
                     std::to_string(rewards.size()) + " listed)");
        return std::nullopt;
    }
    return rewards[static_cast<size_t>(day - 1)];
}

void DailyRewardWidget::OnEnable() { ResetIfMissed(); }
void DailyRewardWidget::Update() { ResetIfMissed(); }

void DailyRewardWidget::ResetIfMissed() {
    // Once the day is 0, Evaluate returns before its streak test, so a missed day is reset and
    // logged once.
    if (!Evaluate().streakBroken || Prefs().GetInt(kDayKey) == 0) return;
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
    // Evaluated after the reset, so a broken streak claims as a fresh start.
    const Status st = Evaluate();
    if (!st.due) {
        Log::Info("daily reward: nothing due for another " + std::to_string(st.secondsLeft) + " s");
        return;
    }
    const int day = st.nextDay;
    // Stored before the handlers run, so a handler that reads the preferences finds this claim in
    // them.
    Prefs().SetInt(kDayKey, day);
    Prefs().SetString(kLastClaimKey, std::to_string(DailyRewardClock::Now()));
    Prefs().SetInt(kPrizeClaimed, day);
    Log::Info("daily reward: day " + std::to_string(day) + " claimed");
    // Copied: a handler may remove itself.
    auto handlers = handlers_;
    for (auto& [id, handler] : handlers)
        if (handler) handler(day);
}

int DailyRewardWidget::AddClaimHandler(ClaimHandler handler) {
    // Ids come from a counter and are not handed out again after a removal.
    const int id = nextHandlerId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void DailyRewardWidget::RemoveClaimHandler(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

static ComponentRegistration<DailyRewardWidget> reg("DailyRewardWidget");

}  // namespace ct
