#pragma once
// The see-through car that drives a course's best run beside the player:
// a copy of the player's car's shapes only, with no body, collider, tag or
// controller, so nothing can hit it, no trigger sees it and nothing takes
// it for the player. It stands where the best run stood at the same time
// into the attempt.
#include "platform/core/Ref.h"
#include "stunt/replay/ReplayFile.h"

namespace ct {

class GameObject;

class GhostCar {
public:
    static constexpr float kAlpha = 0.35f;
    static constexpr char kName[] = "Ghost";

    // Builds the ghost in the active scene from `car`'s renderers (a
    // story drive's car is shown solid, under a name of its own).
    GhostCar(const GameObject& car, ReplayFile best, float alpha = kAlpha, const char* name = kName);
    ~GhostCar();
    GhostCar(const GhostCar&) = delete;
    GhostCar& operator=(const GhostCar&) = delete;

    // `seconds` into the attempt.
    void Place(double seconds);
    GameObject* object() const { return root_.get(); }
    const ReplayFile& run() const { return best_; }

private:
    ReplayFile best_;
    Ref<GameObject> root_;
};

}  // namespace ct
