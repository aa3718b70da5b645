/*
 * Wraps Bullet's ray-cast vehicle so that callers deal in wheel indices, degrees and newtons.
 * Attach must succeed first: it ties a vehicle to the Rigidbody's current physics body and
 * registers it with the world as an action, which then runs with the simulation. Callers repeat
 * Attach each step, and it rebuilds the wheels when the body, its epoch or the setup differs.
 * Until then the setters do nothing and most getters return zero. Both Release and a callback from
 * the world end in Drop.
 */
#include "platform/packages/vehicle/VehicleChassis.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SceneWorld.h"

namespace ct {

namespace {

// Wheels see solid geometry only, never their own car or a trigger volume.
class WheelRays : public btVehicleRaycaster {
public:
    WheelRays(const SceneWorld& world, const btCollisionObject* chassis) : world_(world), chassis_(chassis) {}
    // A null return tells Bullet that the wheel hangs in the air. On a hit, Bullet turns the
    // fraction of the ray travelled into the suspension length.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        RawRayHit hit;
        if (!world_.RaycastRaw(from, to, chassis_, hit)) return nullptr;
        result.m_hitPointInWorld = hit.point;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return const_cast<btCollisionObject*>(hit.object);
    }

private:
    const SceneWorld& world_;
    const btCollisionObject* chassis_;
};

bool ValidWheel(int i) { return i >= 0 && i < 4; }

}  // namespace

struct VehicleChassis::Impl {
    RigidRecord* record = nullptr;
    // The record's epoch when the wheels were built; a different value in the record means they
    // belong to an older body.
    uint32_t epoch = 0;
    ChassisSetup setup;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<WheelRays> rays;
    std::unique_ptr<btRaycastVehicle> vehicle;

    // Frees the wheels without telling the world, so the action must already be detached or the
    // world must be the caller. The vehicle goes first because it uses the ray caster.
    void Drop() {
        vehicle.reset();
        rays.reset();
        record = nullptr;
    }
};

VehicleChassis::VehicleChassis() : impl_(std::make_unique<Impl>()) {}
VehicleChassis::~VehicleChassis() { Release(); }

bool VehicleChassis::ready() const { return impl_->vehicle != nullptr; }

void VehicleChassis::Release() {
    // The world has to let go of the action before Drop frees it, or the next step would run a
    // dead pointer.
    if (impl_->vehicle && impl_->record) impl_->record->world->DetachAction(*impl_->record, impl_->vehicle.get());
    impl_->Drop();
}

bool VehicleChassis::Attach(Rigidbody& rb, const ChassisSetup& setup) {
    // The wheels carry the car; its weight sits low between them. A change
    // rebuilds the body on the next step, and the wheels with it.
    if (rb.automaticCenterOfMass || !(rb.centerOfMass == setup.centerOfMass)) {
        rb.automaticCenterOfMass = false;
        rb.centerOfMass = setup.centerOfMass;
    }
    RigidRecord* r = rb.record_;
    if (!r) {
        Release();
        return false;
    }
    // The record can exist before its body does; Prepare is asked to create it now so the wheels
    // need not wait for the next step.
    if (!r->body) r->world->Prepare();
    if (!r->body) return false;
    Impl& m = *impl_;
    if (m.vehicle && m.record == r && m.epoch == r->epoch && m.setup == setup) return true;
    Release();

    btRigidBody* body = r->body.get();
    m.rays = std::make_unique<WheelRays>(*r->world, body);
    m.vehicle = std::make_unique<btRaycastVehicle>(m.tuning, body, m.rays.get());
    // Axis indices for right, up and forward: x, y and z.
    m.vehicle->setCoordinateSystem(0, 1, 2);
    const Vec3 scale = rb.transform().lossyScale();
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    const float mass = std::max(rb.mass, 1.0f);
    for (int i = 0; i < 4; ++i) {
        Vec3 hub = setup.wheels[static_cast<size_t>(i)];
        // Hubs are given in unscaled car space, while Bullet measures from the body's centre of
        // mass. At scale 1, a hub at y 0.45 with the centre at 0.35 connects at 0.10.
        Vec3 local{hub.x * scale.x, hub.y * scale.y, hub.z * scale.z};
        btVector3 connection = BulletMath::ToBt(local - r->com);
        btWheelInfo& w = m.vehicle->addWheel(connection, down, axle, setup.restLength, setup.radius, m.tuning, i < 2);
        w.m_suspensionStiffness = setup.stiffness;
        w.m_wheelsDampingCompression = setup.dampingCompression;
        w.m_wheelsDampingRelaxation = setup.dampingRelaxation;
        w.m_frictionSlip = 1.2f;
        w.m_rollInfluence = setup.rollInfluence;
        // Bullet wants centimetres here: a rest length of 0.3 m allows 30 cm of travel.
        w.m_maxSuspensionTravelCm = setup.restLength * 100;
        // A hard landing must not bottom out through the road.
        w.m_maxSuspensionForce = mass * 9.81f * 6;
    }
    m.vehicle->resetSuspension();
    // Wheel forces do not wake a sleeping Bullet body, so a parked car that dozed off would ignore
    // the throttle.
    r->neverSleep = true;
    body->forceActivationState(DISABLE_DEACTIVATION);
    m.record = r;
    m.epoch = r->epoch;
    m.setup = setup;
    Impl* self = impl_.get();
    r->world->AttachAction(*r, m.vehicle.get(), [self] { self->Drop(); });
    return true;
}

void VehicleChassis::SetSteering(int wheel, float degrees) {
    if (!ready() || !ValidWheel(wheel)) return;
    impl_->vehicle->setSteeringValue(degrees * kDeg2Rad, wheel);
}

void VehicleChassis::SetDrive(int wheel, float engineForce, float brakeForce) {
    if (!ready() || !ValidWheel(wheel)) return;
    // Bullet brakes with an impulse per step, and ignores it on a driven
    // wheel: braking takes the drive off that wheel.
    float impulse = std::max(0.0f, brakeForce) * Time::fixedDeltaTime;
    // Newtons times the step: 2500 N over 0.02 s is an impulse of 50. The cap bounds very large
    // brake settings.
    impulse = std::min(impulse, 1e6f);
    impl_->vehicle->applyEngineForce(impulse > 0 ? 0.0f : engineForce, wheel);
    impl_->vehicle->setBrake(impulse, wheel);
}

void VehicleChassis::SetGrip(int wheel, float grip) {
    if (!ready() || !ValidWheel(wheel)) return;
    impl_->vehicle->getWheelInfo(wheel).m_frictionSlip = std::max(0.0f, grip);
}

bool VehicleChassis::grounded(int wheel) const {
    return ready() && ValidWheel(wheel) && impl_->vehicle->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

int VehicleChassis::wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += grounded(i) ? 1 : 0;
    return n;
}

float VehicleChassis::skid(int wheel) const {
    if (!grounded(wheel)) return 0;
    // Bullet reports 1 for full grip and less as the tyre slides, so 0.7 becomes a skid of 0.3.
    return Clamp01(1.0f - impl_->vehicle->getWheelInfo(wheel).m_skidInfo);
}

float VehicleChassis::suspensionLength(int wheel) const {
    if (!ready() || !ValidWheel(wheel)) return 0;
    const btWheelInfo& w = impl_->vehicle->getWheelInfo(wheel);
    // A wheel in the air has no contact length to report, so it is shown hanging at rest length.
    return w.m_raycastInfo.m_isInContact ? w.m_raycastInfo.m_suspensionLength : w.getSuspensionRestLength();
}

float VehicleChassis::spin(int wheel) const {
    if (!ready() || !ValidWheel(wheel)) return 0;
    return impl_->vehicle->getWheelInfo(wheel).m_rotation;
}

Vec3 VehicleChassis::wheelCenter(int wheel) const {
    if (!ready() || !ValidWheel(wheel)) return {};
    return BulletMath::FromBt(impl_->vehicle->getWheelTransformWS(wheel).getOrigin());
}

float VehicleChassis::forwardSpeed() const {
    if (!ready()) return 0;
    const btRigidBody* body = impl_->vehicle->getRigidBody();
    // The third basis column is the body's z axis in world space; the dot product turns negative
    // when rolling backwards.
    btVector3 fwd = body->getWorldTransform().getBasis().getColumn(2);
    return body->getLinearVelocity().dot(fwd);
}

float VehicleChassis::wheelbase() const {
    const auto& w = impl_->setup.wheels;
    // Mean front z minus mean rear z: axles at 1.35 and -1.3 give 2.65 m. The floor of 0.5 keeps
    // it usable as a divisor, also before the first Attach, when the wheel positions are zero.
    return std::max(0.5f, 0.5f * ((w[0].z + w[1].z) - (w[2].z + w[3].z)));
}

}  // namespace ct
