#pragma once
// One checkpoint of a level's chain: when the player's vehicle reaches it,
// it hides itself and shows the next. The pick-up point "Parking 1" first
// holds the vehicle for 3 seconds and shows the level storyboard's middle
// picture (ambulance and taxi levels).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class Activate_Next : public Behaviour {
public:
    static void Describe(Schema<Activate_Next>& s);

    static constexpr char kPickupPoint[] = "Parking 1";
    static constexpr double kPickupSeconds = 3;

    Ref<GameObject> Object2;  // the next checkpoint of the chain

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    Routine waitt();

private:
    void PassOn();
};

}  // namespace ct
