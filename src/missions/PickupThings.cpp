/*
 * Credits cash or coins through the city controller when an object tagged as the player enters the
 * trigger, then hides the item after a short delay.
 */
#include "missions/PickupThings.h"

#include "gameplay/GameManager.h"
#include "platform/physics/Collider.h"
#include "progress/Names.h"

namespace ct {

void PickupThings::Describe(Schema<PickupThings>& s) {
    s.field("IsThisCash", &PickupThings::IsThisCash).method("Off", &PickupThings::Off);
}

void PickupThings::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(tags::Player)) return;
    if (GameManager* gm = GameManager::instance.get()) {
        if (IsThisCash) gm->UpdateCashPickup();
        else gm->UpdateCoinsPickup();
    }
    // Scheduled even when no controller exists, so the item disappears without a credit.
    Invoke("Off", kOffDelay);
}

void PickupThings::Off() { gameObject().SetActive(false); }

}  // namespace ct
