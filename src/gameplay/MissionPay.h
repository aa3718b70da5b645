#pragma once
// What one mission has paid so far, line by line: the pickups driven
// through, the finish bonus of a trade vehicle and the level reward paid on
// Next. The complete panel lists it, so its sum is what the coins gained.
#include <string>
#include <vector>

#include <vector>
#include "platform/lang/Phrase.h"

namespace ct {

class MissionPay {
public:
    struct Line {
        Phrase name;
        int coins;
    };

    void Begin() { *this = {}; }
    void AddPickup(int coins) {
        ++pickups;
        pickupCoins += coins;
    }
    void AddFinish(int coins) { finish += coins; }
    void AddReward(int coins) {
        reward = coins;
        rewardPaid = true;
    }

    // The lines with `pendingReward` standing for a level reward not yet
    // paid, and the total last.
    std::vector<Line> Lines(int pendingReward) const;

    int reward = 0;
    bool rewardPaid = false;
    int finish = 0;
    int pickups = 0;
    int pickupCoins = 0;
};

}  // namespace ct
