#pragma once
// The chase camera: sits `distance` behind and `height` above the car and
// follows it smoothly. It follows `target` while that is shown, else the
// player's car (VehicleController::Current()), so it picks up whichever
// vehicle the player is handed. Put it on the object with the Camera.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class VehicleCamera : public Behaviour {
public:
    static void Describe(Schema<VehicleCamera>& s);

    Ref<GameObject> target;
    float height = 2.5f;
    float distance = 6.5f;
    float heightDamping = 3;    // per second
    float rotationDamping = 3;  // per second
    float lookAtHeight = 1;     // aim this far above the car's origin

    void SetHeight(float h) { height = h; }
    void SetDistance(float d) { distance = d; }
    void SetTarget(GameObject* go) { target = go; }
    // What the camera follows this frame (null when nothing to follow).
    GameObject* currentTarget() const;

    void LateUpdate() override;

private:
    Ref<GameObject> following_;
    float yaw_ = 0;        // degrees
    float camHeight_ = 0;  // world y
};

}  // namespace ct
