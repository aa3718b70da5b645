#pragma once
// A perspective camera. The main camera is the enabled one tagged
// "MainCamera"; the renderer draws from it, and the game maps screen points
// to rays through it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/core/Schema.h"

namespace ct {

class Camera : public Component {
public:
    static void Describe(Schema<Camera>& s);
    float fieldOfView = 60;  // vertical, degrees, on a window 16:9 or wider
    float nearClip = 0.3f;
    float farClip = 1000;
    Color backgroundColor{0.55f, 0.75f, 0.95f, 1};
    int depth = 0;  // higher draws on top / wins as the view

    static Camera* main();
    // Screen pixels (top-left origin) <-> world.
    Vec3 WorldToScreenPoint(Vec3 world) const;  // z = distance along view; < 0 behind
    Ray ScreenPointToRay(Vec2 screen) const;
    float aspect() const;
    // The vertical angle drawn at the window's shape: a window narrower
    // than 16:9 keeps the side-to-side view a 16:9 one has and shows more
    // above and below, so a 4:3 screen loses nothing at its sides; a wider
    // one shows more at the sides.
    float verticalFieldOfView() const;
};

}  // namespace ct
