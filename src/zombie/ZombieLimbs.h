#pragma once
// Poses a zombie's arms and legs from its animator's parameters, so the
// walking, running and attacking states can be seen: legs swing with the
// stride, arms reach forward, and the attack claws up and down. On the move
// it staggers: one leg drags (`limp`) and the body rolls from side to side
// with the steps (`sway`: the torso and head, turned on top of their pose).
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
    std::vector<Ref<GameObject>> sway;  // rolled with the steps
    float limp = 0;                     // 0: an even gait; 1: the right leg barely swings

    void Awake() override;

    void Update() override;

private:
    void Stagger(bool moving);
    float phase_ = 0;
    std::vector<Quat> swayRest_;
    Ref<Animator> anim_;  // looked up again only while missing
};

}  // namespace ct
