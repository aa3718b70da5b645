#pragma once
// The physics service: one simulated world per loaded scene, stepped in the
// engine's fixed step. Each step: pick up new, moved and changed bodies,
// simulate, write poses back to transforms, then send OnTriggerEnter /
// OnTriggerExit once per entry and exit and OnCollisionStay on every step
// two bodies touch (within 1 cm), at least one of them a moving,
// non-kinematic body. Trigger events need a Rigidbody on one side, kinematic
// or not. Every component on the collider's object and on its body's object
// hears them, disabled ones too: disabling stops a component's frame calls,
// not its physics events. The Collider passed is the other side's. Objects
// that are hidden or destroyed leave the world at once and send nothing
// more; a volume hidden around a car sends no exit. Registers itself with
// the engine on first use.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace ct {

class Rigidbody;
class Scene;
class SceneWorld;

class PhysicsWorld : public EngineSystem {
public:
    static PhysicsWorld& Get();

    void FixedStep(float dt) override;
    void SceneUnloading(Scene& scene) override;

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryTriggers triggers, RaycastHit* hit);
    void SyncTransforms();
    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);

    // Static solid geometry as boxes, as a map draws it and walkers avoid it
    // (spheres and capsules by their bounding box).
    struct StaticBox {
        Vec3 center;
        Vec3 halfExtents;
        Quat rotation;
        const Collider* collider;
    };
    void ForEachStaticBox(const std::function<void(const StaticBox&)>& fn);
    // The box around all static solid geometry; zero size when there is none.
    Bounds staticBounds();
    // Changes whenever static geometry is added, removed, moved or resized,
    // or a scene's world comes or goes.
    uint64_t staticEpoch();

    struct Stats {
        int rigidbodies = 0;
        int staticColliders = 0;
        int triggers = 0;
        int touchingPairs = 0;  // after the last step
        uint64_t steps = 0;
    };
    Stats stats();

    // Steps the simulation alone, with none of our bookkeeping or callbacks:
    // the benchmark's baseline for what this layer adds.
    void StepSimulationOnly(float dt);

    // Internal: the world of the scene an object lives in (created on demand).
    SceneWorld& WorldFor(Scene& scene);
    SceneWorld* FindWorld(const Scene& scene) const;

private:
    PhysicsWorld();
    ~PhysicsWorld() override;
    struct Worlds;
    std::unique_ptr<Worlds> worlds_;
    Vec3 gravity_{0, -9.81f, 0};
    uint64_t steps_ = 0;
    uint64_t worldChanges_ = 0;
};

}  // namespace ct
