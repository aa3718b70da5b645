/*
 * Turns the siren on only while the currently driven vehicle is this very object and its trade's
 * flag is set.
 */
#include "gameplay/traffic/Siren.h"

#include "platform/core/GameObject.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "progress/TradeFlags.h"

namespace ct {

void Siren::Describe(Schema<Siren>& s) { s.field("Trade", &Siren::Trade); }

void Siren::Update() {
    const VehicleController* driven = VehicleController::Current();
    sounding_ = driven && &driven->gameObject() == &gameObject() && TradeFlags::IsSet(Trade.c_str());
}

}  // namespace ct
