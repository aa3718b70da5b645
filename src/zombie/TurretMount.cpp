/*
 * Hangs the gun on the object tagged as player, and looks for a new one whenever the current car
 * is gone or inactive.
 */
#include "zombie/TurretMount.h"

#include "platform/core/Engine.h"
#include "progress/Names.h"

namespace ct {

void TurretMount::Describe(Schema<TurretMount>& s) { s.field("offset", &TurretMount::offset); }

void TurretMount::LateUpdate() {
    GameObject* current = car_.get();
    if (current && current->activeInHierarchy()) return;
    GameObject* player = Engine::Get().FindWithTag(tags::Player);
    if (!player) return;
    car_ = player;
    gameObject().SetParent(player, false);
    // Set after the reparenting, as both values are relative to the new parent.
    transform().SetLocalPosition(offset);
    transform().SetLocalRotation(Quat::Identity());
}

}  // namespace ct
