#pragma once
// The five story trades as the mission components see them: which place
// offers a trade, which flag and level key it uses, its three storyboards
// and its vehicle on the city controller. One table, read by the car task
// components, the trade vehicles and the checkpoints.
#include <array>
#include <string>

#include "platform/core/Ref.h"

namespace ct {

class GameManager;
class GameObject;
class Storyboard;

class MissionTrades {
public:
    enum Id { Hospital = 0, CarPark, Taxi, FireTruck, Garbage, kCount };

    struct Row {
        Id id;
        const char* name;       // for log lines and what the player is told
        const char* tag;        // mission place tag, also the trade flag key
        const char* placeName;  // the place's object name, kept in "ConfirmationMode"
        const char* levelKey;   // 0-based level key
        std::array<Ref<GameObject> GameManager::*, 3> storyboards;  // levels 0, 1, 2
        Ref<GameObject> GameManager::*vehicle;                      // null: the player's own car
    };

    static const Row& Get(Id id);
    static const Row* ByTag(const std::string& tag);
    static const Row* ByPlaceName(const std::string& name);

    // The storyboard object of a level (0..2), or null; a level outside
    // 0..2 is reported once per call with `who` naming the caller.
    static GameObject* StoryboardFor(const GameManager& gm, const Row& row, int level, const char* who);
    // The storyboard component on a storyboard object, or null.
    static Storyboard* BoardOn(GameObject* storyboardObject);
};

}  // namespace ct
