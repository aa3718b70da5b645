/*
 * Turns the running pay counters into lines ready for display, the last being the sum of the three
 * before it.
 */
#include "gameplay/MissionPay.h"

namespace ct {

std::vector<MissionPay::Line> MissionPay::Lines(int pendingReward) const {
    // Once AddReward has run, pendingReward is ignored, so the level reward counts once.
    const int level = rewardPaid ? reward : pendingReward;
    std::vector<Line> lines = {
        {Say("Level reward"), level},
        {Say("Finish bonus"), finish},
        {Say("Pickups ({0})").Num(pickups), pickupCoins},
    };
    lines.push_back({Say("Total"), level + finish + pickupCoins});
    return lines;
}

}  // namespace ct
