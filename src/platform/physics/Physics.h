#pragma once
// Scene queries: ray casts against every collider in the loaded scenes.
// Trigger volumes are skipped unless asked for, so a pickup or a zone never
// stops a shot or a wheel.
#include <limits>

#include "platform/core/Math.h"
#include "platform/core/Ray.h"

namespace ct {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, if any
    GameObject* gameObject() const;  // the collider's own object
    Transform* transform() const;
};

enum class QueryTriggers { Ignore = 0, Collide = 1 };

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Rays longer than this are cut to it (a city is a few km across).
    static constexpr float kMaxRayLength = 100000;

    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Through a camera's ScreenPointToRay.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        QueryTriggers triggers = QueryTriggers::Ignore);

    // Picks up every transform change now instead of at the next step
    // (static geometry is otherwise re-checked a slice per step).
    static void SyncTransforms();

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
};

}  // namespace ct
