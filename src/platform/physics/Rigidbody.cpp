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
    if (!r->body) r->world->Prepare();
    return r->body.get();
}

}  // namespace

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
    if (record_ && record_->body) record_->world->ApplyKinematic(*record_);
}

Vec3 Rigidbody::velocity() const {
    // Frozen means still, from the moment the flag is written.
    if (isKinematic) return {};
    if (record_ && record_->body) return BulletMath::FromBt(record_->body->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (isKinematic) return;
    if (btRigidBody* b = Body(record_)) {
        b->setLinearVelocity(BulletMath::ToBt(v));
        b->activate(true);
    } else {
        pendingVelocity_ = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (isKinematic) return {};
    if (record_ && record_->body) return BulletMath::FromBt(record_->body->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (isKinematic) return;
    if (btRigidBody* b = Body(record_)) {
        b->setAngularVelocity(BulletMath::ToBt(w));
        b->activate(true);
    } else {
        pendingAngularVelocity_ = w;
    }
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    if (!record_ || !record_->body) return velocity();
    const btRigidBody& b = *record_->body;
    return BulletMath::FromBt(b.getVelocityInLocalPoint(BulletMath::ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* b = isKinematic ? nullptr : Body(record_);
    if (!b) return;
    btVector3 f = BulletMath::ToBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        case ForceMode::Acceleration: b->applyCentralForce(f * mass); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f); break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* b = isKinematic ? nullptr : Body(record_);
    if (!b) return;
    btVector3 t = BulletMath::ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration whatever the inertia.
            const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
            if (inv.determinant() != 0) b->applyTorque(inv.inverse() * t);
            break;
        }
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) { AddTorque(rotation() * localTorque, mode); }

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
    btRigidBody* b = isKinematic ? nullptr : Body(record_);
    if (!b) return;
    btVector3 f = BulletMath::ToBt(force);
    btVector3 rel = BulletMath::ToBt(worldPosition) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b->applyForce(f, rel); break;
        case ForceMode::Acceleration: b->applyForce(f * mass, rel); break;
        case ForceMode::Impulse: b->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: b->applyImpulse(f * mass, rel); break;
    }
    b->activate(true);
}

Vec3 Rigidbody::position() const {
    if (record_ && record_->body) {
        const btTransform& t = record_->body->getWorldTransform();
        return BulletMath::FromBt(t.getOrigin()) - BulletMath::FromBt(t.getRotation()) * record_->com;
    }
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
    btRigidBody* b = Body(record_);
    if (!b || !isKinematic || record_->kinematic != isKinematic) {
        transform().SetPosition(p);
        return;
    }
    // Only the target moves; the step works out the velocity from the
    // last pose, so what the body meets is pushed, not jumped over.
    btTransform t = b->getWorldTransform();
    t.setOrigin(BulletMath::ToBt(p) + t.getBasis() * BulletMath::ToBt(record_->com));
    b->setWorldTransform(t);
    record_->moved = true;
}

void Rigidbody::MoveRotation(Quat q) {
    btRigidBody* b = Body(record_);
    if (!b || !isKinematic || record_->kinematic != isKinematic) {
        transform().SetRotation(q);
        return;
    }
    btTransform t = b->getWorldTransform();
    Vec3 origin = BulletMath::FromBt(t.getOrigin()) - BulletMath::FromBt(t.getRotation()) * record_->com;
    t.setRotation(BulletMath::ToBt(q.Normalized()));
    t.setOrigin(BulletMath::ToBt(origin + q.Normalized() * record_->com));
    b->setWorldTransform(t);
    record_->moved = true;
}

bool Rigidbody::IsSleeping() const {
    return record_ && record_->body && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Body(record_)) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = Body(record_);
    if (!b || record_->kinematic || record_->neverSleep) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

}  // namespace ct
