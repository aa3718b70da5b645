/*
 * Orbits a camera around a target from touch, pinch and scroll input. Start takes the opening
 * angles from the transform, and each LateUpdate gathers the touches and passes them to Orbit.
 * Orbit turns them into yaw, pitch and distance, then places the camera behind the target along
 * that direction. Those three values persist between frames, so each gesture adds to the last.
 */
#include "camera/CameraMove_Menu.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Rigidbody.h"

namespace ct {

namespace {
// The drag speeds are tuned per 50 Hz step, whatever the frame rate.
constexpr float kStep = 0.02f;
}  // namespace

void CameraMove_Menu::Describe(Schema<CameraMove_Menu>& s) {
    s.field("target", &CameraMove_Menu::target)
        .field("distance", &CameraMove_Menu::distance)
        .field("cameraSpeed", &CameraMove_Menu::cameraSpeed)
        .field("xSpeed", &CameraMove_Menu::xSpeed)
        .field("ySpeed", &CameraMove_Menu::ySpeed)
        .field("pinchSpeed", &CameraMove_Menu::pinchSpeed)
        .field("yMinLimit", &CameraMove_Menu::yMinLimit)
        .field("yMaxLimit", &CameraMove_Menu::yMaxLimit)
        .field("minDistance", &CameraMove_Menu::minDistance)
        .field("maxDistance", &CameraMove_Menu::maxDistance)
        .field("canDrag", &CameraMove_Menu::canDrag);
}

// Undoes one full turn at most before clamping: -370 becomes -10, while 725 becomes 365 and is
// then cut to the upper limit.
float CameraMove_Menu::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Clamp(angle, min, max);
}

void CameraMove_Menu::Start() { StartRoutine(Begin()); }

Routine CameraMove_Menu::Begin() {
    // The names cross over: x holds yaw, the turn about the Y axis, and y holds pitch, the turn
    // about X.
    const Vec3 angles = transform().eulerAngles();
    x = angles.y;
    y = angles.x;
    // Keeps physics from turning the camera, since Orbit sets the rotation itself.
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->freezeRotation = true;
    co_await Wait(0.3);
    distance = Clamp(distance, minDistance, maxDistance);
}

void CameraMove_Menu::LateUpdate() {
    std::vector<Touch> touches;
    for (int i = 0; i < Input::touchCount(); ++i) touches.push_back(Input::GetTouch(i));
    Orbit(touches);
}

void CameraMove_Menu::Orbit(const std::vector<Touch>& touches) {
    if (!canDrag || !target || !gameObject().GetComponent<Camera>()) return;

    // Scrolling scales with distance: an axis value of 0.1 adds 1 at distance 10 but 3 at distance
    // 30.
    distance += Input::GetAxis("Mouse ScrollWheel") * distance;
    distance = Clamp(distance, minDistance, maxDistance);

    if (touches.size() == 1 && touches[0].phase == TouchPhase::Moved) {
        touch = touches[0];
        x += touch.deltaPosition.x * xSpeed * kStep;
        y -= touch.deltaPosition.y * ySpeed * kStep;
    }
    if (touches.size() >= 2 && (touches[0].phase == TouchPhase::Moved || touches[1].phase == TouchPhase::Moved)) {
        const Vec2 between = touches[0].position - touches[1].position;
        curDist = std::sqrt(between.x * between.x + between.y * between.y);
        // The difference of the two movements cancels a shared drag. Movements of 3 and -2 along
        // one axis give 5, while two equal ones give 0.
        const Vec2 apart = touches[0].deltaPosition - touches[1].deltaPosition;
        const float moved = std::sqrt(apart.x * apart.x + apart.y * apart.y);
        // Fingers moving apart push the camera away; the next scroll step clamps it.
        if (curDist > lastDist) distance += moved * pinchSpeed / 10;
        else distance -= moved * pinchSpeed / 10;
        lastDist = curDist;
    }
    if (touches.size() == 2) {
        x += Input::GetAxis("Mouse X") * xSpeed * kStep;
        y -= Input::GetAxis("Mouse Y") * ySpeed * kStep;
    }
    // Only pitch is limited; yaw may grow without bound as the camera circles.
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    const Quat orientation = Quat::Euler(y, x, 0);
    const Vec3 goal = orientation * Vec3(0, 0, -distance) + target->transform().position();
    // Position closes a fixed fraction of the gap per call, and a cameraSpeed of 1 or more jumps
    // straight to the goal. Rotation is applied at once.
    transform().SetPosition(Lerp(transform().position(), goal, Clamp01(static_cast<float>(cameraSpeed))));
    transform().SetRotation(orientation);
}

}  // namespace ct
