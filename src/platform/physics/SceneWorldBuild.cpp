/*
 * Turns the bodies and colliders recorded as new or dirty into Bullet shapes and objects.
 * ProcessPending runs three stages in a fixed order: new bodies mark the colliders below them,
 * Resolve gives each dirty collider its owner, and Rebuild then makes the compounds from the
 * settled lists of solids. Resolve leads either to AttachOwn, for static solids and triggers, or
 * to an entry in the owner's solids, and it queues that owner in dirtyRigids_. Rebuild ends with
 * ApplyBodyMode, AddBody and RefreshRelative, in that order, because each relies on what the one
 * before has set. Scale is baked into shape sizes and offsets, so the Bullet poses carry position
 * and rotation alone.
 */
#include "platform/physics/SceneWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

// Building the Bullet objects from the scene's bodies and colliders: each
// collider its own object (static solids, triggers) or a child of its
// body's compound, each body rebuilt when its shape or mass changes.

namespace ct {

namespace {

constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kAll = btBroadphaseProxy::AllFilter;
// Static things never pair with each other, so a city of boxes costs
// nothing until something moves among it.
constexpr int kStaticMask = kAll ^ kStaticGroup;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vec3 Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float MaxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// Floor for radii and half extents, so a collider scaled to zero still gives Bullet a shape with
// some size.
constexpr float kMinDimension = 0.001f;

struct CapsuleSize {
    float radius;
    float cylinder;  // straight part between the caps
};

// The radius grows with the larger of the two scales across the axis, the height with the scale
// along it. Radius 0.5, height 2, direction 1 and scale (1, 2, 3) give radius 1.5, total height 4
// and a straight part of 1.
CapsuleSize ScaledCapsule(const ColliderShape& s, Vec3 scale) {
    Vec3 a = Abs(scale);
    float axis = s.direction == 0 ? a.x : s.direction == 2 ? a.z : a.y;
    float across = s.direction == 0 ? std::max(a.y, a.z) : s.direction == 2 ? std::max(a.x, a.y) : std::max(a.x, a.z);
    float r = std::max(kMinDimension, s.radius * across);
    // The height includes both caps, so it is held to at least two radii. A capsule shorter than
    // that becomes a sphere instead of getting a negative straight part.
    float h = std::max(2 * r, s.height * axis);
    return {r, h - 2 * r};
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vec3 scale) {
    Vec3 a = Abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            // A sphere cannot be stretched, so the largest axis scale sets its radius: radius 0.5
            // at scale (1, 3, 2) becomes 1.5.
            return std::make_unique<btSphereShape>(std::max(kMinDimension, s.radius * MaxOf(a)));
        case ColliderShape::Kind::Capsule: {
            CapsuleSize c = ScaledCapsule(s, scale);
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(c.radius, c.cylinder);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(c.radius, c.cylinder);
            return std::make_unique<btCapsuleShape>(c.radius, c.cylinder);
        }
        case ColliderShape::Kind::Box:
        default: {
            // Bullet boxes take half extents. The absolute values let a mirrored (negative) scale
            // still give a positive size.
            Vec3 half = Mul(Abs(s.size), a) * 0.5f;
            half = {std::max(half.x, kMinDimension), std::max(half.y, kMinDimension), std::max(half.z, kMinDimension)};
            auto box = std::make_unique<btBoxShape>(BulletMath::ToBt(half));
            // Thin boxes (signs, kerbs) need a thinner margin than the default.
            float smallest = std::min(half.x, std::min(half.y, half.z));
            // A box 0.05 thick has a smallest half extent of 0.025 and so a margin of 0.0125; from
            // a half extent of 0.08 upwards the margin stays at 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            return box;
        }
    }
}

// Serves as the weight of a collider in the automatic centre of mass. Spheres and boxes skip the
// minimum size here, so one scaled to zero weighs nothing although its shape has a small extent.
float Volume(const ColliderShape& s, Vec3 scale) {
    Vec3 a = Abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Sphere: {
            float r = s.radius * MaxOf(a);
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case ColliderShape::Kind::Capsule: {
            CapsuleSize c = ScaledCapsule(s, scale);
            return kPi * c.radius * c.radius * (c.cylinder + 4.0f / 3.0f * c.radius);
        }
        case ColliderShape::Kind::Box:
        default: {
            Vec3 d = Mul(Abs(s.size), a);
            return d.x * d.y * d.z;
        }
    }
}

// A drag rate per second as the fraction of speed Bullet takes off per second.
float Damping(float drag) { return Clamp01(1.0f - std::exp(-std::max(0.0f, drag))); }

}  // namespace

// ---- where things stand ----------------------------------------------------

btTransform SceneWorld::ObjectFrame(const GameObject& go) {
    return BulletMath::Pose(go.transform().position(), go.transform().rotation());
}

btTransform SceneWorld::ColliderFrame(const Collider& c) {
    const Transform& t = c.transform();
    Quat q = t.rotation();
    // The centre is scaled with its sign, then rotated, so a mirrored object also mirrors the
    // offset. At position (10, 0, 0), unrotated, scale (2, 1, 1) and centre (1, 0, 0) give (12, 0,
    // 0).
    Vec3 p = t.position() + q * Mul(t.lossyScale(), c.shape().center);
    return BulletMath::Pose(p, q);
}

RigidRecord* SceneWorld::FindOwner(const Collider& c) const {
    // Starts at the collider's own object, so the nearest body wins. A Rigidbody without a record
    // in this world is passed over, and the collider joins one further up or ends as static.
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        for (auto& comp : o->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->record_ && rb->record_->world == this) return rb->record_;
        }
    }
    return nullptr;
}

int SceneWorld::GroupOf(const RigidRecord* r) const {
    if (!r) return kStaticGroup;
    return r->kinematic ? kKinematicGroup : kDynamicGroup;
}

// ---- pending work ------------------------------------------------------------

void SceneWorld::ProcessPending() {
    if (!pendingRigids_.empty()) {
        auto pending = std::move(pendingRigids_);
        pendingRigids_.clear();
        for (uint32_t id : pending) {
            auto it = rigids_.find(id);
            // The queue holds ids rather than pointers, because a body may have been dropped since
            // it was queued.
            if (it == rigids_.end() || it->second->built) continue;
            RigidRecord& r = *it->second;
            // Rebuild is skipped in the last stage for bodies without this mark.
            r.built = true;
            dirtyRigids_.insert(r.id);
            // Colliders already in the world below it now belong to it.
            std::vector<Collider*> below;
            r.rb->gameObject().GetComponentsInChildren(below, false);
            // Colliders below a nested body are marked too; FindOwner still hands them to their
            // nearest body.
            for (Collider* c : below)
                if (c->record_ && c->record_->world == this) MarkDirty(*c->record_);
        }
    }
    // Has to finish before the bodies are rebuilt, since Resolve edits their lists of solids. Five
    // colliders new to one body insert the same id into a set, so they cost one rebuild.
    while (!dirtyColliders_.empty()) {
        auto dirty = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (uint32_t id : dirty) {
            auto it = colliders_.find(id);
            if (it != colliders_.end()) Resolve(*it->second);
        }
    }
    if (!dirtyRigids_.empty()) {
        auto dirty = std::move(dirtyRigids_);
        dirtyRigids_.clear();
        for (uint32_t id : dirty) {
            auto it = rigids_.find(id);
            if (it != rigids_.end() && it->second->built) Rebuild(*it->second);
        }
    }
}

// ---- colliders -----------------------------------------------------------------

void SceneWorld::Detach(ColliderRecord& c) {
    // A record not yet resolved, or already reset by DropRigid, has nothing to undo.
    if (!c.built) return;
    if (c.object) {
        world_->removeCollisionObject(c.object.get());
        // Reads owner and trigger as they were built, so callers must not overwrite them before
        // detaching.
        if (!c.owner && !c.trigger) MarkStaticChanged();
        c.object.reset();
    }
    if (RigidRecord* o = c.owner) {
        auto& list = c.trigger ? o->triggers : o->solids;
        std::erase(list, &c);
        // The slot is emptied, not erased, because the compound keeps its children until the
        // rebuild. Taking B out of {A, B, C} leaves {A, null, C}, and index 2 still finds C.
        for (auto& p : o->childOf)
            if (p == &c) p = nullptr;
        // Triggers are not part of the compound, so losing one changes neither shape nor mass.
        if (!c.trigger) dirtyRigids_.insert(o->id);
    }
    c.owner = nullptr;
    c.built = false;
    c.shape.reset();
}

void SceneWorld::AttachOwn(ColliderRecord& c) {
    btTransform frame = ColliderFrame(*c.collider);
    // Naming the body here lets OwnerFilter reject pairs between a riding trigger and its own
    // body.
    c.tag.rigid = c.owner;
    c.tag.collider = &c;
    if (c.trigger) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(c.shape.get());
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        obj->setCollisionFlags(flags);
        obj->setWorldTransform(frame);
        obj->setInterpolationWorldTransform(frame);
        obj->setUserPointer(&c.tag);
        if (c.owner) {
            // Bullet skips a pair when both objects are inactive, so a riding trigger is kept
            // awake to go on detecting sleeping bodies.
            obj->setActivationState(DISABLE_DEACTIVATION);
            // The full mask lets a riding trigger pair with static geometry too, which the mask of
            // a static trigger leaves out.
            world_->addCollisionObject(obj.get(), GroupOf(c.owner), kAll);
            c.owner->triggers.push_back(&c);
            dirtyRigids_.insert(c.owner->id);  // places it in the body's frame
        } else {
            obj->setActivationState(ISLAND_SLEEPING);
            world_->addCollisionObject(obj.get(), kStaticGroup, kStaticMask);
        }
        c.object = std::move(obj);
        return;
    }
    // Mass 0 makes the body static in Bullet. Its pose is set before it is added, since adding
    // computes the broadphase box from it.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(frame);
    body->setInterpolationWorldTransform(frame);
    body->setUserPointer(&c.tag);
    world_->addRigidBody(body.get(), kStaticGroup, kStaticMask);
    c.object = std::move(body);
    MarkStaticChanged();
}

// Brings one record in line with its component. An inactive or dying object loses its Bullet side
// but keeps the record, an unchanged collider just gets its pose refreshed, and anything else is
// detached and built anew.
void SceneWorld::Resolve(ColliderRecord& c) {
    Collider& col = *c.collider;
    if (Gone(col.gameObject())) {
        Detach(c);
        contacts_.Forget(c.id);
        return;
    }
    RigidRecord* owner = FindOwner(col);
    const bool trigger = col.isTrigger;
    const ColliderShape wanted = col.shape();
    const Vec3 scale = col.transform().lossyScale();
    // A plain move of a collider that is its own object: no rebuild.
    if (c.built && c.owner == owner && c.trigger == trigger && wanted == c.appliedShape && scale == c.appliedScale) {
        c.chainVersion = ChainVersion(c);
        // On a body the pose lives in a compound child or in a trigger's relative frame, and
        // Rebuild recomputes both.
        if (owner) {
            dirtyRigids_.insert(owner->id);
        } else if (c.object) {
            btTransform frame = ColliderFrame(col);
            c.object->setWorldTransform(frame);
            c.object->setInterpolationWorldTransform(frame);
            // The world does not refresh the boxes of inactive objects by itself, so without this
            // call queries and pairs would still use the old place.
            world_->updateSingleAabb(c.object.get());
            if (!trigger) MarkStaticChanged();
        }
        return;
    }
    // Comes before the assignments below, because it needs the old owner and trigger flag to find
    // the lists to clean.
    Detach(c);
    c.owner = owner;
    c.trigger = trigger;
    c.appliedShape = wanted;
    c.appliedScale = scale;
    c.volume = Volume(wanted, scale);
    c.built = true;
    c.chainVersion = ChainVersion(c);
    if (owner && !trigger) {
        owner->solids.push_back(&c);
        // Sorting by id makes the order of compound children independent of the order in which
        // colliders were resolved.
        std::sort(owner->solids.begin(), owner->solids.end(),
                  [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
        dirtyRigids_.insert(owner->id);
        return;
    }
    c.shape = MakeShape(wanted, scale);
    AttachOwn(c);
}

// ---- bodies --------------------------------------------------------------------

void SceneWorld::ApplyBodyMode(RigidRecord& r) {
    btRigidBody& body = *r.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Must follow setMassProps: a mass of 0 raises the static flag there, and this assignment
        // replaces it with the kinematic one.
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet reads a mass of 0 as static, so a dynamic body keeps a tiny one.
        const float mass = std::max(r.mass, 0.0001f);
        // With no solids to measure, the body gets the inertia of a solid sphere of radius 1: mass
        // 10 gives 4 about each axis.
        if (r.solids.empty()) inertia = btVector3(1, 1, 1) * (0.4f * mass);
        else r.rootShape->calculateLocalInertia(mass, inertia);
        body.setCollisionFlags(flags);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    // Bullet multiplies speed by (1 - damping) to the power of the time step, so drag 1 becomes
    // about 0.632 and leaves about 0.368 of the speed after one second.
    body.setDamping(Damping(r.drag), Damping(r.angularDrag));
    body.setAngularFactor(r.freezeRotation ? 0.0f : 1.0f);
    // Set before AddBody, because Bullet checks this flag when it hands the world's gravity to a
    // body being added.
    if (r.useGravity) body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

void SceneWorld::Rebuild(RigidRecord& r) {
    Rigidbody& rb = *r.rb;
    GameObject& go = rb.gameObject();
    // Taken out first, so that AddBody registers it again with its new shape, box and group.
    RemoveBody(r);

    const btTransform objFrame = ObjectFrame(go);
    const btTransform toLocal = objFrame.inverse();
    const Vec3 scale = go.transform().lossyScale();

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<btTransform> locals;
    std::vector<ColliderRecord*> childOf;
    btVector3 centroid(0, 0, 0);
    float volume = 0;
    for (ColliderRecord* c : r.solids) {
        btTransform local = toLocal * ColliderFrame(*c->collider);
        shapes.push_back(MakeShape(c->appliedShape, c->appliedScale));
        locals.push_back(local);
        childOf.push_back(c);
        // Volume-weighted sum, divided by the total below: volume 1 at x = 0 and volume 3 at x = 4
        // put the centre at x = 3. Without any volume it falls back to the object's origin.
        centroid += local.getOrigin() * c->volume;
        volume += c->volume;
    }
    Vec3 com = rb.automaticCenterOfMass ? (volume > 0 ? BulletMath::FromBt(centroid / volume) : Vec3{})
                                        : Mul(scale, rb.centerOfMass);

    std::unique_ptr<btCollisionShape> root;
    if (shapes.empty()) {
        root = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
        for (size_t i = 0; i < shapes.size(); ++i) {
            btTransform t = locals[i];
            // Bullet puts the centre of mass at the body's origin, so children shift back by it
            // and the body frame shifts forward. With the centre at x = 3, a child at 4 moves to
            // 1, and 3 + 1 keeps it in place.
            t.setOrigin(t.getOrigin() - BulletMath::ToBt(com));
            // The compound keeps a plain pointer, so the shapes must outlive it in childShapes.
            // Child order matches childOf, which maps a hit back to its collider.
            compound->addChildShape(t, shapes[i].get());
        }
        root = std::move(compound);
    }

    // ApplyBodyMode and AddBody work from these copies, not from the component, so they are filled
    // in first.
    r.mass = rb.mass;
    r.drag = rb.drag;
    r.angularDrag = rb.angularDrag;
    r.useGravity = rb.useGravity;
    r.freezeRotation = rb.freezeRotation;
    r.autoCom = rb.automaticCenterOfMass;
    r.comSetting = rb.centerOfMass;
    r.appliedScale = scale;
    r.com = com;

    btTransform bodyFrame = objFrame;
    bodyFrame.setOrigin(objFrame * BulletMath::ToBt(com));
    // Later rebuilds reuse the same btRigidBody, so a dynamic body keeps its velocity and pointers
    // to it stay valid. The component's kinematic flag and pending velocities are read here on the
    // first build alone.
    if (!r.body) {
        r.kinematic = rb.isKinematic;
        btRigidBody::btRigidBodyConstructionInfo info(std::max(r.mass, 0.0001f), nullptr, root.get());
        r.body = std::make_unique<btRigidBody>(info);
        r.body->setUserPointer(&r.tag);
        r.body->setSleepingThresholds(0.05f, 0.05f);
        if (!r.kinematic) {
            r.body->setLinearVelocity(BulletMath::ToBt(rb.pendingVelocity_));
            r.body->setAngularVelocity(BulletMath::ToBt(rb.pendingAngularVelocity_));
        }
    } else {
        r.body->setCollisionShape(root.get());
    }
    // The old shapes go only now, after the body has let go of them.
    r.rootShape = std::move(root);
    r.childShapes = std::move(shapes);
    r.childOf = std::move(childOf);
    r.body->setWorldTransform(bodyFrame);
    r.body->setInterpolationWorldTransform(bodyFrame);
    ApplyBodyMode(r);
    AddBody(r);
    RefreshRelative(r);
    r.chainVersion = ChainVersion(go);
    r.shapeDirty = false;
    ++r.epoch;
}

void SceneWorld::AddBody(RigidRecord& r) {
    if (r.inWorld) return;
    btRigidBody& body = *r.body;
    world_->addRigidBody(&body, GroupOf(&r), kAll);
    // The flag stops the world from setting gravity on the body but does not clear a value left
    // from earlier.
    if (!r.useGravity) body.setGravity(btVector3(0, 0, 0));
    if (r.kinematic || r.neverSleep) body.forceActivationState(DISABLE_DEACTIVATION);
    else {
        // Forced, because a plain change of state cannot leave DISABLE_DEACTIVATION, which a
        // formerly kinematic body still has.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    r.inWorld = true;
    // Actions run with dynamic bodies only; the added mark keeps one from being registered twice.
    if (!r.kinematic)
        for (auto& a : r.actions)
            if (!a.added) {
                world_->addAction(a.action);
                a.added = true;
            }
    // Riding triggers take the body's group (dynamic or kinematic).
    for (ColliderRecord* t : r.triggers) {
        if (!t->object) continue;
        // Bullet fixes the group when an object is added, so changing it takes a removal and a new
        // add.
        world_->removeCollisionObject(t->object.get());
        world_->addCollisionObject(t->object.get(), GroupOf(&r), kAll);
    }
}

// Actions leave before their body, so none is left running on a body outside the world. Their
// links stay in the list for AddBody to register again.
void SceneWorld::RemoveBody(RigidRecord& r) {
    for (auto& a : r.actions)
        if (a.added) {
            world_->removeAction(a.action);
            a.added = false;
        }
    if (r.inWorld) {
        world_->removeRigidBody(r.body.get());
        r.inWorld = false;
    }
}

// Records where each trigger sits as seen from the body, so the body's pose must already match its
// object. A body at x = 3 with a trigger at 5 stores 2; once the body is at 10,
// PlaceRidingTriggers puts the trigger at 12.
void SceneWorld::RefreshRelative(RigidRecord& r) {
    if (!r.body) return;
    const btTransform toBody = r.body->getWorldTransform().inverse();
    for (ColliderRecord* t : r.triggers) {
        t->relative = toBody * ColliderFrame(*t->collider);
        t->chainVersion = ChainVersion(*t);
    }
    PlaceRidingTriggers(r);
}

void SceneWorld::PlaceRidingTriggers(RigidRecord& r) {
    if (!r.body) return;
    for (ColliderRecord* t : r.triggers) {
        if (!t->object) continue;
        btTransform frame = r.body->getWorldTransform() * t->relative;
        t->object->setWorldTransform(frame);
        t->object->setInterpolationWorldTransform(frame);
        world_->updateSingleAabb(t->object.get());
    }
}

void SceneWorld::ApplyKinematic(RigidRecord& r) {
    // Compares with the mode last applied, so a repeated call does no work.
    if (!r.body || r.kinematic == r.rb->isKinematic) return;
    // The body is filed by group and by static or moving kind on adding, so the mode changes while
    // it is outside the world.
    RemoveBody(r);
    r.kinematic = r.rb->isKinematic;
    r.body->setLinearVelocity(btVector3(0, 0, 0));
    r.body->setAngularVelocity(btVector3(0, 0, 0));
    r.body->clearForces();
    // Frozen where it stands: no velocity carried out of the kinematic pose.
    r.body->setInterpolationWorldTransform(r.body->getWorldTransform());
    ApplyBodyMode(r);
    AddBody(r);
}

void SceneWorld::Teleport(RigidRecord& r) {
    if (!r.body) return;
    GameObject& go = r.rb->gameObject();
    btTransform objFrame = ObjectFrame(go);
    btTransform bodyFrame = objFrame;
    // Uses the centre of mass from the last rebuild; a teleport changes neither shape nor mass.
    bodyFrame.setOrigin(objFrame * BulletMath::ToBt(r.com));
    r.body->setWorldTransform(bodyFrame);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so making
    // them equal keeps the jump from counting as motion.
    r.body->setInterpolationWorldTransform(bodyFrame);
    if (r.kinematic) {
        r.body->setLinearVelocity(btVector3(0, 0, 0));
        r.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // A sleeping body must wake, or it could hang in the air at its new place.
        r.body->activate(true);
    }
    if (r.inWorld) world_->updateSingleAabb(r.body.get());
    PlaceRidingTriggers(r);
}

}  // namespace ct
