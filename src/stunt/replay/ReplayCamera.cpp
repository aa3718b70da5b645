/*
 * Keeps one angle around the circled object and rebuilds the camera's position and view from it in
 * each LateUpdate. Keys, a drag or the idle drift change that angle.
 */
#include "stunt/replay/ReplayCamera.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"

namespace ct {

void ReplayCamera::Describe(Schema<ReplayCamera>& s) {
    s.field("distance", &ReplayCamera::distance)
        .field("height", &ReplayCamera::height)
        .field("turnSpeed", &ReplayCamera::turnSpeed)
        .field("drift", &ReplayCamera::drift)
        .field("target", &ReplayCamera::target);
}

const Transform* ReplayCamera::Circled() const {
    if (const GameObject* go = target.get(); go && go->activeInHierarchy()) return &go->transform();
    const VehicleController* car = VehicleController::Current();
    return car ? &car->transform() : nullptr;
}

// Starts behind the car, where the chase camera was.
void ReplayCamera::OnEnable() {
    // Forgets an old drag, so the pointer's travel while the camera was off does not turn it.
    dragging_ = false;
    // The yaw points from the car to the camera: a car heading 90 gives 270, whose sine of -1 puts
    // the eye on the -x side, behind it.
    if (const Transform* car = Circled()) yaw_ = car->eulerAngles().y + 180;
}

void ReplayCamera::LateUpdate() {
    const Transform* car = Circled();
    if (!car) return;
    const float dt = Time::unscaledDeltaTime;
    float turn = 0;
    if (Input::GetKey(Key::Q)) turn -= 1;
    if (Input::GetKey(Key::E)) turn += 1;
    const bool held = Input::GetMouseButton(0);
    if (held && dragging_) yaw_ += (Input::mousePosition().x - lastPointer_.x) * 0.4f;
    dragging_ = held;
    lastPointer_ = Input::mousePosition();
    // Keys win over the drift, and a held button stops it even when the pointer rests.
    yaw_ += (turn != 0 ? turn * turnSpeed : held ? 0.0f : drift) * dt;
    yaw_ = std::fmod(yaw_, 360.0f);

    const Vec3 at = car->position() + Vec3{0, 1, 0};
    const float rad = yaw_ * kDeg2Rad;
    const Vec3 eye = at + Vec3{std::sin(rad) * distance, height, std::cos(rad) * distance};
    transform().SetPositionAndRotation(eye, Quat::LookRotation((at - eye).Normalized()));
}

}  // namespace ct
