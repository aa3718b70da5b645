#pragma once
// What the city controller asks of the task component on a trade vehicle:
// to arm its finish latch. The component (a Behaviour) implements Arm and,
// when it starts, registers itself in `registered` if no live one is there;
// the controller re-arms that one after each trade mission.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ct {

class GameObject;

class MissionVehicleTask {
public:
    virtual ~MissionVehicleTask() = default;
    virtual void Arm() = 0;

    static inline Ref<Component> registered;

    // The (first) task component on a vehicle, or null.
    static MissionVehicleTask* On(const GameObject* vehicle);
    // Arms every task component on a vehicle; returns how many there were.
    static int ArmAll(const GameObject* vehicle);
    // The registered one, or null once it is gone.
    static MissionVehicleTask* Registered();
};

}  // namespace ct
