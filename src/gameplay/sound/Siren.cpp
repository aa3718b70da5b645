#include "gameplay/sound/Siren.h"

#include "platform/audio/SoundMix.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/Transform.h"

namespace ct {

void Siren::Describe(Schema<Siren>& s) { s.field("volume", &Siren::volume).field("range", &Siren::range); }

bool Siren::sounding() const { return isActiveAndEnabled() && (!source_ || source_()); }

void Siren::OnDisable() { voice_.Stop(); }

void Siren::Update() {
    if (!sounding()) {
        voice_.Stop();
        return;
    }
    const SpatialSound::Placement p = SpatialSound::At(transform().position(), range);
    voice_.Set(volume * p.gain * SoundMix::Gain(SoundMix::Bus::Effects), 1, p.pan);
}

}  // namespace ct
