/*
 * Finds the task on a vehicle by a dynamic_cast over its components, since MissionVehicleTask is
 * an interface and not itself a Component. Components already being destroyed are passed over.
 */
#include "gameplay/MissionVehicleTask.h"

#include "platform/core/GameObject.h"

namespace ct {

MissionVehicleTask* MissionVehicleTask::On(const GameObject* vehicle) {
    if (!vehicle) return nullptr;
    for (auto& c : vehicle->components())
        if (auto* task = dynamic_cast<MissionVehicleTask*>(c.get()); task && !c->destroying()) return task;
    return nullptr;
}

int MissionVehicleTask::ArmAll(const GameObject* vehicle) {
    if (!vehicle) return 0;
    int armed = 0;
    for (auto& c : vehicle->components())
        if (auto* task = dynamic_cast<MissionVehicleTask*>(c.get()); task && !c->destroying()) {
            task->Arm();
            ++armed;
        }
    return armed;
}

// A cast across from Component to the interface; dynamic_cast turns a null pointer into null, so a
// reference that has gone needs no check.
MissionVehicleTask* MissionVehicleTask::Registered() { return dynamic_cast<MissionVehicleTask*>(registered.get()); }

}  // namespace ct
