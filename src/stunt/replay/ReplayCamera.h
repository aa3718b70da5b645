#pragma once
// The free orbit camera of a replay: circles the player's car at a
// distance, turned by Q / E or a drag, and slowly by itself when left alone
// (the arrows and the pad work the replay bar meanwhile). It runs in real time, so it still
// turns while the replay is paused. Off unless the replay controls switch
// it on (the chase camera is off meanwhile).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class ReplayCamera : public Behaviour {
public:
    static void Describe(Schema<ReplayCamera>& s);
    float distance = 12;
    float height = 4;
    float turnSpeed = 90;  // degrees a second for the keys
    float drift = 12;      // degrees a second when left alone
    // What it circles while that is shown, else the player's car.
    Ref<GameObject> target;

    void OnEnable() override;
    void LateUpdate() override;
    float yaw() const { return yaw_; }

private:
    const Transform* Circled() const;
    float yaw_ = 0;
    bool dragging_ = false;
    Vec2 lastPointer_;
};

}  // namespace ct
