// The daily-reward calendar on a clock the test sets: due days, missed
// days, the week's wrap, claim notifications and the calendar's own view.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/packages/dailyreward/DailyRewardClock.h"
#include "platform/packages/dailyreward/DailyRewardWidget.h"
#include "platform/packages/dailyreward/DailyRewardWidgetUI.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace ct {
namespace {

// The tests move a settable clock and claim prizes, then compare the reported day, the stored
// preferences and the view. The fixture loads one scene holding both the widget and its view, and
// records each day the widget announces. Claim is the usual route: it asks for the prize, runs a
// frame and returns the newly announced day. Evaluate answers from the clock and the stored
// progress, so tests can move either one and ask again without a claim.
constexpr int64_t kDay = DailyRewardWidget::kDaySeconds;
constexpr int64_t kStart = 1'750'000'000;

// Day n takes entry n - 1 of the seven rewards, so day 3 is the Cash one. The view has cells for
// the first three days only.
constexpr char kScene[] = R"({"objects": [
    {"name": "Claim"}, {"name": "Status", "components": [{"type": "Text"}]},
    {"name": "D1", "components": [{"type": "Image"}]}, {"name": "D2", "components": [{"type": "Image"}]},
    {"name": "D3", "components": [{"type": "Image"}]},
    {"name": "Calendar", "components": [
        {"type": "DailyRewardWidget", "rewards": [
            {"unit": "Coins", "reward": 100}, {"unit": "Coins", "reward": 200}, {"unit": "Cash", "reward": 3},
            {"unit": "Coins", "reward": 400}, {"unit": "Coins", "reward": 500}, {"unit": "Coins", "reward": 600},
            {"unit": "Coins", "reward": 700}]},
        {"type": "DailyRewardWidgetUI", "dayCells": ["/D1", "/D2", "/D3"], "claimButton": "/Claim",
         "statusText": "/Status"}]}]})";

class DailyRewardWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is set before the scene loads, so the first frame already sees kStart.
        DailyRewardClock::Set(kStart);
        ASSERT_TRUE(h.loadJson(kScene));
        h.frame();
        widget = h.get<DailyRewardWidget>("/Calendar");
        ASSERT_NE(widget, nullptr);
        widget->AddClaimHandler([this](int day) { told.push_back(day); });
    }

    // Comparing the count before and after tells a refused claim from a repeat of the last day.
    // Days start at 1, which leaves 0 free to mean that nothing was granted.
    int Claim() {
        const size_t before = told.size();
        widget->ClaimPrize();
        h.frame();
        return told.size() > before ? told.back() : 0;
    }

    Harness h;
    DailyRewardWidget* widget = nullptr;
    std::vector<int> told;
};

TEST_F(DailyRewardWidgetTest, ADayIsDueTwentyFourHoursAfterTheLastClaim) {
    EXPECT_EQ(Claim(), 1);
    EXPECT_EQ(h.prefs().GetInt("PrizeClaimed"), 1);
    EXPECT_EQ(Claim(), 0);  // at once again: nothing
    // One second short of a day is still too early; the further second below makes exactly kDay,
    // which is due.
    DailyRewardClock::Advance(kDay - 1);
    EXPECT_FALSE(widget->Evaluate().due);
    EXPECT_EQ(widget->Evaluate().secondsLeft, 1);
    EXPECT_EQ(Claim(), 0);
    DailyRewardClock::Advance(1);
    EXPECT_EQ(Claim(), 2);
    EXPECT_EQ(h.prefs().GetInt("PrizeClaimed"), 2);
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardWidgetTest, AMissedDayStartsTheWeekAgain) {
    Claim();
    DailyRewardClock::Advance(kDay);
    Claim();
    DailyRewardClock::Advance(kDay);
    Claim();
    EXPECT_EQ(h.prefs().GetInt("PrizeClaimed"), 3);
    // Day 3 was claimed two days after the start and it is now day four by the clock. The next
    // prize fell due after one day and its own day has run out, so the streak is lost. The frame,
    // not a claim, writes the 0.
    DailyRewardClock::Advance(2 * kDay);  // a whole day without a claim
    h.frame();
    EXPECT_EQ(h.prefs().GetInt("PrizeClaimed"), 0);
    EXPECT_EQ(widget->Evaluate().nextDay, 1);
    EXPECT_EQ(Claim(), 1);
}

TEST_F(DailyRewardWidgetTest, AfterDaySevenComesDayOne) {
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(Claim(), day);
        // Each claim comes 25 hours after the last, inside the 24 to 48 hour window. The wait is
        // counted from the previous claim, so the extra hours do not add up to a missed day.
        DailyRewardClock::Advance(kDay + 3600);
    }
    EXPECT_EQ(h.prefs().GetInt("PrizeClaimed"), 7);
    EXPECT_EQ(Claim(), 1);
}

TEST_F(DailyRewardWidgetTest, PrizesComeFromTheList) {
    EXPECT_EQ(widget->GetReward(3), (DailyReward{"Cash", 3}));
    EXPECT_EQ(widget->GetReward(7), (DailyReward{"Coins", 700}));
    // Days outside 1 to 7 give an empty result instead of wrapping round to another prize.
    EXPECT_FALSE(widget->GetReward(0));
    EXPECT_FALSE(widget->GetReward(8));
    EXPECT_TRUE(Log::Contains("daily reward: no prize listed for day 8 (7 listed)"));
}

TEST_F(DailyRewardWidgetTest, AClosedCalendarGrantsNothing) {
    widget->SetEnabled(false);
    EXPECT_EQ(Claim(), 0);
    // The key is absent altogether: a refused claim does not even write a 0.
    EXPECT_FALSE(h.prefs().Get("PrizeClaimed"));
}

TEST_F(DailyRewardWidgetTest, RemovedHandlersAreNotTold) {
    int other = 0;
    const int id = widget->AddClaimHandler([&](int) { ++other; });
    widget->RemoveClaimHandler(id);
    // The fixture's own handler is still registered, so the claim is announced while the removed
    // one stays silent.
    EXPECT_EQ(Claim(), 1);
    EXPECT_EQ(other, 0);
}

TEST_F(DailyRewardWidgetTest, ItsOwnKeysSurviveAndBadOnesStartOver) {
    Claim();
    EXPECT_EQ(h.prefs().GetString(DailyRewardWidget::kLastClaimKey), std::to_string(kStart));
    EXPECT_EQ(h.prefs().GetInt(DailyRewardWidget::kDayKey), 1);
    // A clock put back does not hand out the next day.
    DailyRewardClock::Set(kStart - 10 * kDay);
    // The last claim now lies ten days ahead of the clock, and this counts as waiting, not as a
    // missed day.
    EXPECT_FALSE(widget->Evaluate().due);
    // Unreadable progress is day 1, said once.
    DailyRewardClock::Set(kStart);
    h.prefs().SetString(DailyRewardWidget::kLastClaimKey, "yesterday");
    h.run(0.1);
    EXPECT_TRUE(widget->Evaluate().due);
    EXPECT_EQ(widget->Evaluate().nextDay, 1);
    // Several frames and two Evaluate calls have met the same bad text by now, yet it is logged
    // once.
    EXPECT_EQ(Log::Count("daily reward: last claim time \"yesterday\" cannot be read; starting at day 1"), 1);
    h.prefs().SetString(DailyRewardWidget::kLastClaimKey, std::to_string(kStart));
    h.prefs().SetInt(DailyRewardWidget::kDayKey, 42);
    // The claim time is readable again, but 42 is no day of a seven-day week, so the count
    // restarts.
    EXPECT_EQ(widget->Evaluate().nextDay, 1);
}

TEST_F(DailyRewardWidgetTest, ClaimTimesNoClockWroteStartOver) {
    // A stored day 3 makes the later nextDay of 1 prove that progress was dropped, not that there
    // was none.
    h.prefs().SetInt(DailyRewardWidget::kDayKey, 3);
    // The first two are the limits of a 64-bit integer, where subtracting from the current time
    // could overflow. The last two would pass a lenient number parser, but a leading space or plus
    // sign is refused here.
    for (const char* stored : {"-9223372036854775808", "9223372036854775807", "-1", "253402300800", " 5", "+5"}) {
        h.prefs().SetString(DailyRewardWidget::kLastClaimKey, stored);
        const DailyRewardWidget::Status st = widget->Evaluate();
        EXPECT_TRUE(st.due) << stored;
        EXPECT_EQ(st.nextDay, 1) << stored;
        EXPECT_TRUE(Log::Contains(std::string("daily reward: last claim time \"") + stored + "\" cannot be read"))
            << stored;
    }
}

TEST_F(DailyRewardWidgetTest, TheViewShowsDueAndClaimedDays) {
    auto* ui = h.get<DailyRewardWidgetUI>("/Calendar");
    auto colour = [&](const char* cell) { return h.get<Image>(cell)->color; };
    EXPECT_TRUE(h.find("/Claim")->activeSelf());
    EXPECT_EQ(colour("/D1"), ui->dueColor);
    EXPECT_EQ(colour("/D2"), ui->waitingColor);
    Claim();
    EXPECT_FALSE(h.find("/Claim")->activeSelf());
    EXPECT_EQ(colour("/D1"), ui->claimedColor);
    // A full day left reads as 24 hours; the hours do not wrap to 00.
    EXPECT_EQ(h.text("/Status"), "Next prize in 24:00:00");
    // This leaves 3661 seconds: 3600 + 60 + 1, one of each unit, so a swapped or unpadded field
    // would show.
    DailyRewardClock::Advance(kDay - 3661);
    h.frame();
    EXPECT_EQ(h.text("/Status"), "Next prize in 01:01:01");
    DailyRewardClock::Advance(3661);
    h.frame();
    EXPECT_TRUE(h.find("/Claim")->activeSelf());
    EXPECT_EQ(colour("/D2"), ui->dueColor);
    EXPECT_EQ(h.text("/Status"), "Day 2 prize ready!");
}

}  // namespace
}  // namespace ct
