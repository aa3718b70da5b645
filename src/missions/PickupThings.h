#pragma once
// A coin or cash item on the road: the player's vehicle driving through it
// is credited by the city controller, and the item is gone 0.1 s later.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class PickupThings : public Behaviour {
public:
    static void Describe(Schema<PickupThings>& s);

    static constexpr float kOffDelay = 0.1f;

    bool IsThisCash = false;

    void OnTriggerEnter(Collider& other) override;
    void Off();
};

}  // namespace ct
