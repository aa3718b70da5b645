#pragma once
// A simulated body. The colliders on its object and its children (down to
// the next Rigidbody) make its shape. `isKinematic` freezes it where it is:
// the simulation no longer moves it and only its transform (or MovePosition)
// does; switching it off hands the body back to the simulation at rest.
// Writing the transform teleports the body; velocity is kept.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

struct RigidRecord;

enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

class Rigidbody : public Component {
public:
    static void Describe(Schema<Rigidbody>& s);
    ~Rigidbody() override;

    float mass = 1;             // kg
    float drag = 0;             // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;  // may be written directly; takes effect before the next step
    bool freezeRotation = false;
    // Local centre of mass, used when `automaticCenterOfMass` is off;
    // otherwise the centre of the colliders' volume.
    bool automaticCenterOfMass = true;
    Vec3 centerOfMass{};

    // Same as writing `isKinematic`, applied at once: on = velocities zero,
    // body stays put.
    void SetKinematic(bool on);

    Vec3 velocity() const;  // m/s, world
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians/s, world
    void SetAngularVelocity(Vec3 w);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    // Forces act during the next physics step (call them from FixedUpdate).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);

    // The body's pose (its object's transform once synced).
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;
    // Moves a kinematic body with a velocity, so dynamic bodies it meets
    // are pushed rather than teleported through; a dynamic body teleports.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    bool inWorld() const { return record_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SceneWorld;
    friend class VehicleChassis;  // the wheels ride on the Bullet body
    RigidRecord* record_ = nullptr;
    // Velocity asked for before the body entered the world.
    Vec3 pendingVelocity_{};
    Vec3 pendingAngularVelocity_{};
};

}  // namespace ct
