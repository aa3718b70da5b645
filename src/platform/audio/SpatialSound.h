#pragma once
// How a sound at a point in the world reaches the player's ears at the main
// camera: full within `nearDistance`, fading to nothing at `range`, and
// panned towards the side of the screen it is on. Without a camera (the
// menu, headless runs) every sound is heard as if at the listener.
#include "platform/core/Math.h"

namespace ct {

class SpatialSound {
public:
    static constexpr float kNear = 10;  // metres heard at full level (the follow camera sits within it)

    struct Placement {
        float gain = 1;
        float pan = 0;  // -1 left .. 1 right
    };
    static Placement At(Vec3 world, float range);
    // The same with the listener given (tests, and At itself).
    static Placement From(Vec3 listener, Vec3 listenerRight, Vec3 world, float range);
};

}  // namespace ct
