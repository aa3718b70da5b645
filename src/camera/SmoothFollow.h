#pragma once
// A chase camera that trails the player's car from behind and above. Its
// heading catches up with the car's faster the quicker the car goes, so a
// standing car can be looked at from any side while a fast one pulls the
// camera in behind it. On start it applies the fixed screen resolution the
// store may ask for, and loads its scene a second time on each entry.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Rigidbody;

class SmoothFollow : public Behaviour {
public:
    static void Describe(Schema<SmoothFollow>& s);

    // The camera that started last (null once its scene is gone).
    static inline Ref<SmoothFollow> instance;

    Ref<GameObject> target;
    Ref<Rigidbody> CarRigidBody;
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;  // recomputed every frame from the car's speed
    Vec3 offset{};
    Quat startingRotation{};
    float speed = 10;

    void Start() override;
    void Update() override;
    // Turns the camera about the vertical axis to `rotationAmount` degrees
    // from where it started.
    Routine Rotate(float rotationAmount);

    // Angle blend along the shorter arc, t clamped to 0..1 (degrees).
    static float LerpAngle(float from, float to, float t);

private:
    Routine StartUp();
};

}  // namespace ct
