/*
 * Picks the main camera and converts between world points and screen pixels. Both conversions use
 * the angle from verticalFieldOfView and the current Screen size, so they undo each other for
 * points in front of the camera.
 */
#include "platform/graphics/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Tags.h"

namespace ct {

void Camera::Describe(Schema<Camera>& s) {
    s.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (GameObject* go : Engine::Get().FindAllWithTag(tags::MainCamera)) {
        Camera* c = go->GetComponent<Camera>();
        // Among equal depths the first one found wins, because the comparison is strict.
        if (c && c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    }
    return best;
}

float Camera::aspect() const { return Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 1.0f; }

float Camera::verticalFieldOfView() const {
    constexpr float kWidest = 16.0f / 9.0f;
    const float fov = Clamp(fieldOfView, 1, 179);
    const float a = aspect();
    if (a >= kWidest) return fov;
    // Widens the half-angle's tangent by the ratio of the two shapes: 60 degrees at 4:3 gives tan
    // 30 * 1.333 = 0.770, or about 75.2 degrees.
    return Clamp(2 * std::atan(std::tan(fov * kDeg2Rad * 0.5f) * kWidest / a) * kRad2Deg, 1, 179);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 local = transform().rotation().Inverse() * (world - transform().position());
    float t = std::tan(verticalFieldOfView() * kDeg2Rad * 0.5f);
    // A point in the camera's own plane would divide by zero, so it is moved just in front.
    if (std::fabs(local.z) < 1e-6f) local.z = 1e-6f;
    float nx = local.x / (local.z * t * aspect());
    float ny = local.y / (local.z * t);
    return {(nx * 0.5f + 0.5f) * Screen::width, (0.5f - ny * 0.5f) * Screen::height, local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    float t = std::tan(verticalFieldOfView() * kDeg2Rad * 0.5f);
    float nx = (screen.x / Screen::width) * 2 - 1;
    // Screen y grows downward and view y upward, hence the flip; the screen's centre gives 0, 0
    // and so the forward axis.
    float ny = 1 - (screen.y / Screen::height) * 2;
    Vec3 dirLocal{nx * t * aspect(), ny * t, 1};
    return {transform().position(), (transform().rotation() * dirLocal).Normalized()};
}

}  // namespace ct
