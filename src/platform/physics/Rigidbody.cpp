/*
 * Carries a Rigidbody's calls to its Bullet body through record_, which has three states: null
 * outside a world, present but without a body while waiting to be built, and live. Reads don't
 * force a build; they fall back to the transform or the pending velocities. Forces, velocity
 * writes and wake-ups go through Body(), which builds on demand. Bullet's pose stands at the
 * centre of mass, so object positions are converted with record_->com both ways.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SceneWorld.h"

namespace ct {

void Rigidbody::Describe(Schema<Rigidbody>& s) {
    s.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass)
        .field("centerOfMass", &Rigidbody::centerOfMass)
        .method("SetKinematic", &Rigidbody::SetKinematic)
        .method("WakeUp", &Rigidbody::WakeUp);
}

namespace {

// The live Bullet body, building it first if it is still waiting.
btRigidBody* Body(RigidRecord* r) {
    if (!r) return nullptr;
    // Prepare works on the whole world, not just this body. The result can still be null, so
    // callers test it.
    if (!r->body) r->world->Prepare();
    return r->body.get();
}

// Forces reach a dynamic body only.
btRigidBody* Pushable(RigidRecord* r, bool kinematic) { return kinematic ? nullptr : Body(r); }

// A body the world already holds as kinematic moves to a target pose; any
// other is placed where it is told.
btRigidBody* Steerable(RigidRecord* r, bool kinematic) {
    btRigidBody* b = Body(r);
    // Both the flag and the record must say kinematic. If the flag was just written and the world
    // hasn't caught up, this gives null and the caller moves the transform.
    return b && kinematic && r->kinematic == kinematic ? b : nullptr;
}

// The object's origin from the body's pose, which stands at the centre of mass.
Vec3 OriginOf(const btTransform& t, Vec3 com) {
    // With com (0, -0.5, 0), no rotation and the body at (0, 1, 0), the object's origin is (0,
    // 1.5, 0).
    return BulletMath::FromBt(t.getOrigin()) - BulletMath::FromBt(t.getRotation()) * com;
}

// Linear and angular velocity follow one rule: a kinematic body is still, and
// a value set before the body is built waits for it.
using VelocityGetter = const btVector3& (btRigidBody::*)() const;
using VelocitySetter = void (btRigidBody::*)(const btVector3&);

Vec3 ReadVelocity(bool kinematic, const RigidRecord* r, VelocityGetter get, Vec3 pending) {
    // Frozen means still, from the moment the flag is written.
    if (kinematic) return {};
    if (r && r->body) return BulletMath::FromBt((*r->body.*get)());
    return pending;
}

void WriteVelocity(bool kinematic, RigidRecord* r, VelocitySetter set, Vec3& pending, Vec3 v) {
    // Dropped altogether while kinematic: the value isn't kept as pending either, so it won't
    // reappear when the body is released.
    if (kinematic) return;
    if (btRigidBody* b = Body(r)) {
        (b->*set)(BulletMath::ToBt(v));
        // Setting a velocity doesn't wake a sleeping Bullet body, so it would stay where it is
        // without this.
        b->activate(true);
    } else {
        pending = v;
    }
}

}  // namespace

// Covers a body destroyed while still in a world; after OnDisable has removed it, record_ is
// expected to be null.
Rigidbody::~Rigidbody() {
    if (record_) record_->world->RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() {
    if (Scene* s = gameObject().scene()) PhysicsWorld::Get().WorldFor(*s).AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (record_) record_->world->RemoveRigidbody(*this);
}

void Rigidbody::SetKinematic(bool on) {
    isKinematic = on;
    // A live body is switched at once. Without one there is nothing to convert, and only the flag
    // changes.
    if (record_ && record_->body) record_->world->ApplyKinematic(*record_);
}

Vec3 Rigidbody::velocity() const {
    return ReadVelocity(isKinematic, record_, &btRigidBody::getLinearVelocity, pendingVelocity_);
}

void Rigidbody::SetVelocity(Vec3 v) {
    WriteVelocity(isKinematic, record_, &btRigidBody::setLinearVelocity, pendingVelocity_, v);
}

Vec3 Rigidbody::angularVelocity() const {
    return ReadVelocity(isKinematic, record_, &btRigidBody::getAngularVelocity, pendingAngularVelocity_);
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    WriteVelocity(isKinematic, record_, &btRigidBody::setAngularVelocity, pendingAngularVelocity_, w);
}

// Linear velocity plus spin times the arm from the centre of mass: a spin of (0, 2, 0) at offset
// (1, 0, 0) adds (0, 0, -2). Without a body there is no spin to add, and the plain velocity is
// returned.
Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    if (!record_ || !record_->body) return velocity();
    const btRigidBody& b = *record_->body;
    return BulletMath::FromBt(b.getVelocityInLocalPoint(BulletMath::ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* b = Pushable(record_, isKinematic);
    if (!b) return;
    btVector3 f = BulletMath::ToBt(force);
    // Force and Acceleration build up until the simulation step uses them, while Impulse and
    // VelocityChange alter the velocity immediately. Multiplying by mass cancels it out: an
    // acceleration of 2 on a mass of 1000 is applied as a force of 2000.
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        case ForceMode::Acceleration: b->applyCentralForce(f * mass); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f); break;
    }
    b->activate(true);
}

// Turned by the body's own rotation when it is live, which can differ from the transform's until
// poses are written back.
void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* b = Pushable(record_, isKinematic);
    if (!b) return;
    btVector3 t = BulletMath::ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration whatever the inertia.
            const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
            // A zero determinant means the inverse tensor can't be inverted, as when rotation
            // about some axis is locked; no torque is applied then.
            if (inv.determinant() != 0) b->applyTorque(inv.inverse() * t);
            break;
        }
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            // The angular factor scales each axis, so an axis with factor 0 gains no spin. Writing
            // the velocity directly would otherwise go round that lock.
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) { AddTorque(rotation() * localTorque, mode); }

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
    btRigidBody* b = Pushable(record_, isKinematic);
    if (!b) return;
    btVector3 f = BulletMath::ToBt(force);
    // Bullet wants the arm from the centre of mass in world axes. A force through that centre has
    // a zero arm and causes no spin.
    btVector3 rel = BulletMath::ToBt(worldPosition) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b->applyForce(f, rel); break;
        case ForceMode::Acceleration: b->applyForce(f * mass, rel); break;
        case ForceMode::Impulse: b->applyImpulse(f, rel); break;
        // Scaled by mass, so at the centre of mass the velocity changes by exactly f; away from it
        // the body also starts to turn.
        case ForceMode::VelocityChange: b->applyImpulse(f * mass, rel); break;
    }
    b->activate(true);
}

Vec3 Rigidbody::position() const {
    // Uses the com the body was built with, not the centerOfMass field, as the pose only makes
    // sense with the former.
    if (record_ && record_->body) return OriginOf(record_->body->getWorldTransform(), record_->com);
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (record_ && record_->body) return BulletMath::FromBt(record_->body->getWorldTransform().getRotation());
    return transform().rotation();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (record_ && record_->body) return BulletMath::FromBt(record_->body->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass);
}

void Rigidbody::MovePosition(Vec3 p) {
    btRigidBody* b = Steerable(record_, isKinematic);
    if (!b) {
        transform().SetPosition(p);
        return;
    }
    // Only the target moves; the step works out the velocity from the
    // last pose, so what the body meets is pushed, not jumped over.
    btTransform t = b->getWorldTransform();
    // The target is given for the object's origin, so the turned centre-of-mass offset is added to
    // get Bullet's pose. With com (0, 1, 0) and no rotation, a target of (5, 0, 0) is stored as
    // (5, 1, 0).
    t.setOrigin(BulletMath::ToBt(p) + t.getBasis() * BulletMath::ToBt(record_->com));
    b->setWorldTransform(t);
    record_->moved = true;
}

void Rigidbody::MoveRotation(Quat q) {
    btRigidBody* b = Steerable(record_, isKinematic);
    if (!b) {
        transform().SetRotation(q);
        return;
    }
    btTransform t = b->getWorldTransform();
    // Taken before the rotation changes, so the object turns about its own origin and not its
    // centre of mass. With the origin at zero and com (1, 0, 0), a half turn about y takes the
    // body's centre to (-1, 0, 0) and leaves the origin in place.
    const Vec3 origin = OriginOf(t, record_->com);
    t.setRotation(BulletMath::ToBt(q.Normalized()));
    t.setOrigin(BulletMath::ToBt(origin + q.Normalized() * record_->com));
    b->setWorldTransform(t);
    record_->moved = true;
}

bool Rigidbody::IsSleeping() const {
    // A body that isn't built or isn't in a world counts as awake.
    return record_ && record_->body && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Body(record_)) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = Body(record_);
    // Kinematic bodies and those marked neverSleep ignore the request.
    if (!b || record_->kinematic || record_->neverSleep) return;
    // Both velocities are cleared, so the body doesn't carry on with its old motion when it is
    // woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

}  // namespace ct
