#pragma once
// One scene's Bullet world and the books that tie it to the scene's
// components. Internal to the physics layer and the vehicle package (the
// only places that see Bullet).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/Physics.h"

namespace ct {

class GameObject;
class Rigidbody;
class Scene;
class SceneWorld;
struct ColliderRecord;
struct RigidRecord;

// What a Bullet object's user pointer leads to.
struct BodyOwner {
    RigidRecord* rigid = nullptr;        // the body, or the body a trigger rides on
    ColliderRecord* collider = nullptr;  // set when the Bullet object is this one collider
    // The collider a contact or hit on child `childIndex` of the Bullet
    // object stands for (null when the index names none).
    ColliderRecord* ColliderAt(int childIndex) const;
};

struct ColliderRecord {
    uint32_t id = 0;
    SceneWorld* world = nullptr;
    Collider* collider = nullptr;
    RigidRecord* owner = nullptr;  // the body it belongs to (null: static)
    bool trigger = false;          // as built
    bool built = false;
    bool dirty = false;
    // Static solids and triggers are Bullet objects of their own; solids on
    // a body are children of its compound, whose shapes the body keeps.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    BodyOwner tag;
    btTransform relative = btTransform::getIdentity();  // riding trigger: pose in the body's frame
    ColliderShape appliedShape;
    Vec3 appliedScale{1, 1, 1};
    uint64_t chainVersion = 0;
    uint64_t hotUntil = 0;  // checked every step until this step
    float volume = 0;
};

struct ActionLink {
    btActionInterface* action = nullptr;
    std::function<void()> detached;  // the body is leaving the world for good
    bool added = false;
};

struct RigidRecord {
    uint32_t id = 0;
    SceneWorld* world = nullptr;
    Rigidbody* rb = nullptr;
    bool built = false;
    bool shapeDirty = true;
    bool inWorld = false;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btCollisionShape> rootShape;  // compound, or empty with no solids
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;    // solids attached to the body
    std::vector<ColliderRecord*> childOf;   // compound child index -> collider, as built
    std::vector<ColliderRecord*> triggers;  // triggers riding on the body
    BodyOwner tag;
    Vec3 com{};  // centre of mass in the object's frame (world units)
    Vec3 appliedScale{1, 1, 1};
    uint64_t chainVersion = 0;
    uint32_t epoch = 0;  // bumped on every rebuild of shape or mass
    bool kinematic = false;
    float mass = 1, drag = 0, angularDrag = 0;
    bool useGravity = true, freezeRotation = false, autoCom = true;
    Vec3 comSetting{};
    bool neverSleep = false;
    bool moved = false;  // kinematic body moved by MovePosition since the last step
    std::vector<ActionLink> actions;
};

struct RawRayHit {
    btVector3 point;
    btVector3 normal;
    float fraction = 1;
    const btCollisionObject* object = nullptr;
};

class SceneWorld {
public:
    SceneWorld(Scene& scene, Vec3 gravity);
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    Scene& scene() const { return scene_; }
    btDiscreteDynamicsWorld& dynamics() { return *world_; }

    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    // The components this world holds (for moving them to another world).
    void ForEachComponent(const std::function<void(Component&)>& fn) const;

    // Before a query: new bodies and teleports (a look over every body, so
    // only when some transform changed since the last one).
    void Prepare();
    // Before a question about static geometry only: new and changed
    // colliders, without looking at the bodies.
    void PrepareStatic() { ProcessPending(); }
    // Everything, static geometry included.
    void SyncAll();
    void Step(float dt);
    void StepSimulationOnly(float dt);
    void SetGravity(Vec3 g);

    // Rigidbody operations that take effect at once.
    void ApplyKinematic(RigidRecord& r);
    void Teleport(RigidRecord& r);

    bool Raycast(Vec3 origin, Vec3 dir, float length, QueryTriggers triggers, RaycastHit* hit);
    // A plain ray for wheels: solid geometry only, skipping one body. Safe
    // during the simulation step.
    bool RaycastRaw(const btVector3& from, const btVector3& to, const btCollisionObject* skip, RawRayHit& out) const;

    // Vehicle bridge: an action that runs with the body while it is dynamic.
    void AttachAction(RigidRecord& r, btActionInterface* action, std::function<void()> detached);
    void DetachAction(RigidRecord& r, btActionInterface* action);

    void ForEachStaticSolid(const std::function<void(const ColliderRecord&)>& fn) const;
    Bounds staticBounds();
    uint64_t staticEpoch() const { return staticEpoch_; }
    int rigidCount() const { return static_cast<int>(rigids_.size()); }
    int staticCount() const;
    int triggerCount() const;
    int touchingPairs() const { return contacts_.touchingPairs(); }

    // World pose of a collider (its object's pose moved by its scaled centre).
    static btTransform ColliderFrame(const Collider& c);
    static btTransform ObjectFrame(const GameObject& go);
    static bool Gone(const GameObject& go);

private:
    // Components leaving (SceneWorld.cpp).
    void DropCollider(ColliderRecord& c, bool clearComponent);
    void DropRigid(RigidRecord& r, bool clearComponent);
    // Sum of the transform versions from `go` up to (not including) `stopAt`:
    // changes when anything on the way moved.
    static uint64_t ChainVersion(const GameObject& go, const GameObject* stopAt = nullptr);
    uint64_t ChainVersion(const ColliderRecord& c) const;
    void MarkStaticChanged() {
        ++staticEpoch_;
        boundsValid_ = false;
    }
    void MarkDirty(ColliderRecord& c) { dirtyColliders_.insert(c.id); }

    // Building the Bullet objects (SceneWorldBuild.cpp).
    void ProcessPending();
    void Resolve(ColliderRecord& c);
    void Detach(ColliderRecord& c);
    void AttachOwn(ColliderRecord& c);
    RigidRecord* FindOwner(const Collider& c) const;
    int GroupOf(const RigidRecord* r) const;
    void ApplyBodyMode(RigidRecord& r);
    void Rebuild(RigidRecord& r);
    void AddBody(RigidRecord& r);
    void RemoveBody(RigidRecord& r);
    void RefreshRelative(RigidRecord& r);
    void PlaceRidingTriggers(RigidRecord& r);

    // The step (SceneWorldStep.cpp).
    void SyncRigids();
    bool CheckCollider(ColliderRecord& c);
    void PollColliders(size_t budget);
    void WriteBack();

    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    uint32_t nextId_ = 1;
    uint64_t step_ = 0;
    std::map<uint32_t, std::unique_ptr<ColliderRecord>> colliders_;
    std::map<uint32_t, std::unique_ptr<RigidRecord>> rigids_;
    std::set<uint32_t> dirtyColliders_;
    std::set<uint32_t> dirtyRigids_;
    std::vector<uint32_t> pendingRigids_;
    uint32_t pollCursor_ = 0;
    uint64_t syncedAt_ = ~uint64_t{0};  // Transform::changes() at the last SyncRigids
    std::set<uint32_t> hot_;

    ContactEvents contacts_;
    uint64_t staticEpoch_ = 1;
    bool boundsValid_ = false;
    Bounds bounds_{};
};

}  // namespace ct
