#include "gameplay/MissionPay.h"

namespace ct {

std::vector<MissionPay::Line> MissionPay::Lines(int pendingReward) const {
    const int level = rewardPaid ? reward : pendingReward;
    std::vector<Line> lines = {
        {"Level reward", level},
        {"Finish bonus", finish},
        {"Pickups (" + std::to_string(pickups) + ")", pickupCoins},
    };
    lines.push_back({"Total", level + finish + pickupCoins});
    return lines;
}

}  // namespace ct
