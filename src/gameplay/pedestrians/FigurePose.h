#pragma once
// Poses a person's arms and legs from how fast the figure goes over the
// ground: still, the limbs hang; walking, legs swing with the stride and
// arms against them; running, wider and quicker. It measures its own
// object's movement, so whatever moves the figure (a walker's agent, a
// script, a test) gets the matching gait. Also dresses the figure: the
// colours of skin, hair, shirt and trousers on its parts' renderers.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

struct FigureLook {
    Color skin, hair, shirt, trousers;
};

class FigurePose : public Behaviour {
public:
    static void Describe(Schema<FigurePose>& s);

    std::vector<Ref<GameObject>> arms;  // pivots at the shoulders, left then right
    std::vector<Ref<GameObject>> legs;  // pivots at the hips, left then right
    Ref<GameObject> torso;              // shirt and neck
    Ref<GameObject> head;               // skin and hair
    float strideLength = 1.4f;          // metres per full cycle of the legs
    bool frozen = false;                // limbs held where they are (lying on the ground)

    void Dress(const FigureLook& look);
    // Metres per second over the ground, as last measured.
    float pace() const { return pace_; }
    // The left leg's swing now, degrees (forward positive).
    float legSwing() const { return legSwing_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Pose(float legDegrees, float armDegrees);
    Vec3 last_{};
    bool hasLast_ = false;
    float phase_ = 0;
    float pace_ = 0;
    float amplitude_ = 0;
    float legSwing_ = 0;
};

}  // namespace ct
