/*
 * Answers which object a collision is with and hands out its contact points with a range check.
 */
#include "platform/physics/Collision.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace ct {

GameObject& Collision::gameObject() const { return rigidbody ? rigidbody->gameObject() : collider.gameObject(); }
Transform& Collision::transform() const { return gameObject().transform(); }

ContactPoint Collision::GetContact(int index) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. A
    // collision made from a collider alone has no contacts, so even index 0 takes this path.
    if (index < 0 || index >= contactCount()) {
        Log::Warning("Collision::GetContact: index " + std::to_string(index) + " outside " +
                     std::to_string(contactCount()) + " contacts");
        return {};
    }
    return contacts[static_cast<size_t>(index)];
}

}  // namespace ct
