#pragma once
// The driving read-outs of the city HUD: the speed of the car being driven,
// what to do next with the distance to it, and how far along its route the
// player is. Each label is optional; a label with nothing to say is hidden.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class Text;

class DrivingHud : public Behaviour {
public:
    static void Describe(Schema<DrivingHud>& s);

    Ref<Text> Speed;                 // "42 km/h"
    Ref<Text> Objective;             // "Pick up the patient · 320 m"
    Ref<Text> Checkpoints;           // "Checkpoint 2 / 5"
    Ref<GameObject> ObjectiveBox;    // shown while there is an objective
    Ref<GameObject> CheckpointsBox;  // shown while a route is driven

    void Update() override;

    static int KilometresPerHour(float metresPerSecond);
};

}  // namespace ct
