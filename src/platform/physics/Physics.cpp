/*
 * A static front for gameplay code that holds no state: each call goes to the one PhysicsWorld,
 * which is created on first use.
 */
#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace ct {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

// On a miss `hit` keeps what it held before, because the world writes it only when something was
// found. Test the return value, not the collider.
bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, QueryTriggers triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, triggers, &hit);
}

// The null hit asks for a plain yes or no.
bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryTriggers triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggers triggers) {
    return PhysicsWorld::Get().Raycast(ray.origin, ray.direction, maxDistance, triggers, &hit);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(Vec3 g) { PhysicsWorld::Get().SetGravity(g); }

}  // namespace ct
