/*
 * Redraws the daily-reward calendar on every Update from the DailyRewardWidget on the same object,
 * keeping no state of its own between frames. One Evaluate call supplies the due flag, the day
 * numbers and the seconds left, so the cells, the claim button and the status line agree within a
 * frame. The widget's rewards list supplies the prize texts. Lists may be short and references
 * unset: whatever is missing is skipped.
 */
#include "platform/packages/dailyreward/DailyRewardWidgetUI.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/packages/dailyreward/DailyRewardWidget.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ct {

void DailyRewardWidgetUI::Describe(Schema<DailyRewardWidgetUI>& s) {
    s.field("dayCells", &DailyRewardWidgetUI::dayCells)
        .field("dayLabels", &DailyRewardWidgetUI::dayLabels)
        .field("prizeLabels", &DailyRewardWidgetUI::prizeLabels)
        .field("claimButton", &DailyRewardWidgetUI::claimButton)
        .field("statusText", &DailyRewardWidgetUI::statusText)
        .field("claimedColor", &DailyRewardWidgetUI::claimedColor)
        .field("dueColor", &DailyRewardWidgetUI::dueColor)
        .field("waitingColor", &DailyRewardWidgetUI::waitingColor);
}

Phrase DailyRewardWidgetUI::Countdown(long long seconds) {
    // A negative wait counts as zero, so the text bottoms out at 00:00:00.
    if (seconds < 0) seconds = 0;
    char buf[32];
    // 18189 seconds give 05:03:09. Hours do not wrap into days, so 90000 seconds give 25:00:00;
    // even the largest long long needs only 16 hour digits and fits the buffer.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return Say("Next prize in {0}").Name(buf);
}

void DailyRewardWidgetUI::Update() {
    const auto* widget = gameObject().GetComponent<DailyRewardWidget>();
    if (!widget) return;
    const DailyRewardWidget::Status st = widget->Evaluate();
    // A due day 1 is a new week (or a broken streak): nothing is claimed in it yet.
    const int claimedUpTo = st.due && st.nextDay == 1 ? 0 : st.lastDay;
    for (int day = 1; day <= DailyRewardWidget::kDays; ++day) {
        const auto i = static_cast<size_t>(day - 1);
        if (i < dayCells.size() && dayCells[i]) {
            const bool due = st.due && day == st.nextDay;
            // Due wins over claimed. With day 4 due and lastDay 3, days 1 to 3 get claimedColor,
            // day 4 dueColor and the later ones waitingColor.
            dayCells[i]->color = due ? dueColor : day <= claimedUpTo ? claimedColor : waitingColor;
        }
        if (i < dayLabels.size() && dayLabels[i]) dayLabels[i]->Set(Say("Day {0}").Num(day));
        if (i < prizeLabels.size() && prizeLabels[i] && i < widget->rewards.size()) {
            const DailyReward& r = widget->rewards[i];
            prizeLabels[i]->Set(Phrase("{0} {1}").Num(r.reward).Word(r.unit));
        }
    }
    if (claimButton) claimButton->SetActive(st.due);
    if (statusText) statusText->Set(st.due ? Say("Day {0} prize ready!").Num(st.nextDay) : Countdown(st.secondsLeft));
}

}  // namespace ct
