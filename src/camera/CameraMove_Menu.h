#pragma once
// The showroom camera's orbit while the player drags: one finger turns it
// around the stand, two fingers pinch it nearer or further, the scroll wheel
// zooms. It only moves while `canDrag` is set (DragCamera_Menu sets it).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/input/Input.h"

namespace ct {

class CameraMove_Menu : public Behaviour {
public:
    static void Describe(Schema<CameraMove_Menu>& s);

    Ref<GameObject> target;
    float distance = 7.5f;
    int cameraSpeed = 5;
    float xSpeed = 175;
    float ySpeed = 75;
    float pinchSpeed = 0;
    float lastDist = 0;
    float curDist = 0;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    float x = 0;  // yaw, degrees
    float y = 0;  // pitch, degrees
    Touch touch;
    bool canDrag = false;

    void Start() override;
    void LateUpdate() override;

    // One frame of the orbit with these touches (the frame's own, from Input).
    void Orbit(const std::vector<Touch>& touches);

    // Folds one turn off an angle beyond +-360, then clamps it.
    static float ClampAngle(float angle, float min, float max);

private:
    Routine Begin();
};

}  // namespace ct
