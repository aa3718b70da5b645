#pragma once
// Poses a zombie's arms and legs from its animator's parameters, so the
// walking, running and attacking states can be seen: legs swing with the
// stride, arms reach forward, and the attack claws up and down.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Animator;

class ZombieLimbs : public Behaviour {
public:
    static void Describe(Schema<ZombieLimbs>& s);

    std::vector<Ref<GameObject>> arms;  // pivots at the shoulders
    std::vector<Ref<GameObject>> legs;  // pivots at the hips
    float stride = 5;                   // radians of swing phase per second when walking

    void Update() override;

private:
    float phase_ = 0;
    Ref<Animator> anim_;  // looked up again only while missing
};

}  // namespace ct
