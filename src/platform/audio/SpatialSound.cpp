#include "platform/audio/SpatialSound.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"

namespace ct {

SpatialSound::Placement SpatialSound::From(Vec3 listener, Vec3 right, Vec3 world, float range) {
    Placement p;
    const Vec3 to = world - listener;
    const float d = to.Length();
    const float far = std::max(range, kNear + 1);
    if (d <= kNear) p.gain = 1;
    else if (d >= far) p.gain = 0;
    else {
        // Falls like 1/distance, bent so it reaches 0 at the range.
        const float t = (d - kNear) / (far - kNear);
        p.gain = (kNear / d) * (1 - t * t);
    }
    // Near sounds are wide, not hard-panned: a car under the camera is
    // heard in both ears.
    if (d > 0.01f) p.pan = std::clamp(Dot(to, right) / d, -1.0f, 1.0f) * std::min(1.0f, d / (2 * kNear)) * 0.8f;
    return p;
}

SpatialSound::Placement SpatialSound::At(Vec3 world, float range) {
    Camera* cam = Camera::main();
    if (!cam) return {};
    const Transform& t = cam->transform();
    return From(t.position(), t.right(), world, range);
}

}  // namespace ct
