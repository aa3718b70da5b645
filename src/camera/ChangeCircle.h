#pragma once
// The shrinking zone: a circle drawn on the ground with a wall that follows
// its radius. The first press of the scene starts the shrinking, and
// nothing stops it short of reloading the scene.
#include <array>
#include <optional>

#include "camera/WorldCircle.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class LineRenderer;

class ChangeCircle : public Behaviour {
public:
    static void Describe(Schema<ChangeCircle>& s);

    int Segments = 64;
    float XRadius = 100;
    float YRadius = 100;
    Ref<GameObject> ZoneWall;
    bool Shrinking = false;
    std::optional<WorldCircle> circle;
    Ref<LineRenderer> renderer;
    std::array<float, 2> radii{};

    void Start() override;
    void Update() override;
};

}  // namespace ct
