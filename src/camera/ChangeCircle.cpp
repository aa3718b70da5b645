#include "camera/ChangeCircle.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/input/Input.h"
#include "progress/Names.h"

namespace ct {

namespace {
constexpr float kShrinkRate = 0.5f;         // share of the remaining radius per second, as a blend factor
constexpr float kWallScalePerUnit = 0.01f;  // the wall model is 100 units across at scale 1
}  // namespace

void ChangeCircle::Describe(Schema<ChangeCircle>& s) {
    s.field("Segments", &ChangeCircle::Segments)
        .field("XRadius", &ChangeCircle::XRadius)
        .field("YRadius", &ChangeCircle::YRadius)
        .field("Shrinking", &ChangeCircle::Shrinking);
}

void ChangeCircle::Start() {
    renderer = gameObject().GetComponent<LineRenderer>();
    radii = {XRadius, YRadius};
    if (LineRenderer* line = renderer.get()) circle.emplace(*line, Segments, radii);
    else Log::Warning("ChangeCircle " + gameObject().Path() + ": no LineRenderer to draw the zone on");
    ZoneWall = Engine::Get().FindWithTag(tags::ZoneWall);
}

void ChangeCircle::Update() {
    if (Input::GetMouseButtonDown(0)) Shrinking = true;
    if (Shrinking && circle) {
        // The drawer holds the radius drawn last frame, so the goal is 0
        // unless someone changed XRadius from outside.
        const float goal = circle->radii()[0] - XRadius;
        XRadius = Lerp(XRadius, goal, Clamp01(kShrinkRate * Time::deltaTime));
        circle->Draw(Segments, XRadius, XRadius);
    }
    if (GameObject* wall = ZoneWall.get())
        wall->transform().SetLocalScale({XRadius * kWallScalePerUnit, 1, XRadius * kWallScalePerUnit});
    Log::Debug("Zone radius " + std::to_string(XRadius));
}

}  // namespace ct
