/*
 * Keeps a camera behind a moving car. LateUpdate picks the target, eases a stored yaw and height
 * towards the car's own, then works out position and aim from those two values. The horizontal
 * distance is not smoothed, so the camera cannot fall behind at speed.
 */
#include "platform/packages/vehicle/VehicleCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/vehicle/VehicleController.h"

namespace ct {

void VehicleCamera::Describe(Schema<VehicleCamera>& s) {
    s.field("target", &VehicleCamera::target)
        .field("height", &VehicleCamera::height)
        .field("distance", &VehicleCamera::distance)
        .field("heightDamping", &VehicleCamera::heightDamping)
        .field("rotationDamping", &VehicleCamera::rotationDamping)
        .field("lookAtHeight", &VehicleCamera::lookAtHeight)
        .method("SetHeight", &VehicleCamera::SetHeight)
        .method("SetDistance", &VehicleCamera::SetDistance);
}

GameObject* VehicleCamera::currentTarget() const {
    if (GameObject* t = target.get(); t && t->activeInHierarchy() && !t->destroying()) return t;
    if (VehicleController* v = VehicleController::Current()) return &v->gameObject();
    return nullptr;
}

namespace {
float Yaw(Vec3 f) { return std::atan2(f.x, f.z) * kRad2Deg; }
// Shortest signed turn in degrees: from 350 to 10, fmod gives -340 and the wrap makes it 20. yaw_
// itself is not wrapped, so larger gaps must work too.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
}  // namespace

void VehicleCamera::LateUpdate() {
    GameObject* t = currentTarget();
    if (!t) return;
    const Transform& tt = t->transform();
    const Vec3 pos = tt.position();
    const float wantedYaw = Yaw(tt.forward());
    const float wantedHeight = pos.y + height;
    const float dt = Time::deltaTime;
    if (following_.get() != t) {
        // A new car: cut to it instead of swinging across the city.
        following_ = t;
        yaw_ = wantedYaw;
        camHeight_ = wantedHeight;
    } else if (dt > 0) {
        // The share of the gap closed per frame: damping 3 at 0.02 s closes 6%. The clamp stops a
        // long frame from overshooting.
        yaw_ += DeltaAngle(yaw_, wantedYaw) * Clamp01(rotationDamping * dt);
        camHeight_ = Lerp(camHeight_, wantedHeight, Clamp01(heightDamping * dt));
    }
    // Built from yaw alone, so the car's pitch and roll do not swing the camera.
    Quat rot = Quat::Euler(0, yaw_, 0);
    Vec3 p = pos - rot * Vec3::Forward() * distance;
    p.y = camHeight_;
    transform().SetPosition(p);
    transform().LookAt(pos + Vec3{0, lookAtHeight, 0});
}

}  // namespace ct
