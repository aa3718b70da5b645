#pragma once
// The task component of a trade vehicle (ambulance, garbage truck, fire
// truck, taxi): touching the level's parking goal finishes the level once
// per arming, shows the closing storyboard, raises the trade level and the
// story step, pays 100 coins and hands the player's own car back.
#include "gameplay/MissionVehicleTask.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class GameManager;

class Missions_Todo : public Behaviour, public MissionVehicleTask {
public:
    static void Describe(Schema<Missions_Todo>& s);

    static constexpr int kFinishCoins = 100;

    // The first one that started; the city controller re-arms it after a
    // trade mission (also kept as MissionVehicleTask::registered).
    static inline Ref<Missions_Todo> instance;

    Ref<GameObject> manager;  // the object carrying the city controller
    bool once = false;        // armed: the next parking contact finishes a level

    void Start() override;
    void OnCollisionStay(Collision& collision) override;
    void Arm() override { once = true; }

private:
    GameManager* City() const;
    void Finish(GameManager& gm);
};

}  // namespace ct
