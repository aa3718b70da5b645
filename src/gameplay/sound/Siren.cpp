/*
 * Decides in each update whether the siren sounds, from the source function if there is one,
 * otherwise from the driven vehicle and its trade's flag, then starts, places or stops the loop to
 * match.
 */
#include "gameplay/sound/Siren.h"

#include "platform/audio/SoundMix.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "progress/TradeFlags.h"

namespace ct {

void Siren::Describe(Schema<Siren>& s) {
    s.field("Trade", &Siren::Trade).field("volume", &Siren::volume).field("range", &Siren::range);
}

void Siren::OnDisable() {
    sounding_ = false;
    voice_.Stop();
}

void Siren::Update() {
    if (source_) {
        sounding_ = source_();
    } else {
        const VehicleController* driven = VehicleController::Current();
        // Compares object addresses, so a parked vehicle of the same trade stays silent.
        sounding_ = driven && &driven->gameObject() == &gameObject() && TradeFlags::IsSet(Trade.c_str());
    }
    if (!sounding_) {
        voice_.Stop();
        return;
    }
    const SpatialSound::Placement p = SpatialSound::At(transform().position(), range);
    voice_.Set(volume * p.gain * SoundMix::Gain(SoundMix::Bus::Effects), 1, p.pan);
}

}  // namespace ct
