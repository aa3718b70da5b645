#pragma once
// What the player sees of the daily-reward calendar (DailyRewardWidget on the
// same object): seven day cells with their prizes, claimed days and the due
// day marked, the claim button while a prize is due, and the time until the
// next one.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/lang/Phrase.h"

namespace ct {

class Image;
class Text;

class DailyRewardWidgetUI : public Behaviour {
public:
    static void Describe(Schema<DailyRewardWidgetUI>& s);

    std::vector<Ref<Image>> dayCells;  // day 1 first
    std::vector<Ref<Text>> dayLabels;
    std::vector<Ref<Text>> prizeLabels;
    Ref<GameObject> claimButton;
    Ref<Text> statusText;
    Color claimedColor{0.22f, 0.55f, 0.32f, 1};
    Color dueColor{0.93f, 0.68f, 0.18f, 1};
    Color waitingColor{0.2f, 0.25f, 0.32f, 1};

    void Update() override;

    // "Next prize in 05:03:09".
    static Phrase Countdown(long long seconds);
};

}  // namespace ct
