#pragma once
// Where the player is meant to drive now, read from what the city shows: the
// next checkpoint or the parking goal of the level being played, else the
// mission place the story has shown. The HUD, the direction arrow and the
// story autopilot all follow this one answer.
#include <string>

#include "platform/lang/Phrase.h"

namespace ct {

class GameManager;
class GameObject;

class MissionGoal {
public:
    enum class Kind { None, Place, PickUp, Checkpoint, Parking };

    Kind kind = Kind::None;
    GameObject* target = nullptr;
    int trade = -1;            // GameManager::TradeId of the level or place
    int checkpoint = 0;        // 1-based position of the target in its route's chain
    int checkpoints = 0;       // gates in the route (the pick-up point is one)
    bool pickUpAhead = false;  // the route's pick-up point is still to come

    // The goal now; `includePlaces` false leaves out the mission places
    // (a mission is running, so a place shown is not where to go).
    static MissionGoal Find(const GameManager& gm, bool includePlaces = true);

    // "Pick up the patient", "Park at the hospital": empty for no goal.
    std::string Words() const;
    // "Pick up the patient · 320 m": the words and the ground distance from `from`.
    Phrase Line(float metres) const;
    // "Checkpoint 2 / 5" while a route has gates, else empty.
    Phrase Count() const;

private:
    static MissionGoal InLevel(GameObject& level, int trade);
};

}  // namespace ct
