/*
 * Ties playback to the component's enable and disable calls, looking the particle system up each
 * time. Without one, enabling logs a warning and disabling does nothing.
 */
#include "camera/PartilceSettings.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/graphics/ParticleSystem.h"

namespace ct {

void PartilceSettings::Describe(Schema<PartilceSettings>&) {}

void PartilceSettings::OnEnable() {
    if (auto* ps = gameObject().GetComponent<ParticleSystem>()) ps->Play();
    else Log::Warning("PartilceSettings " + gameObject().Path() + ": no ParticleSystem to play");
}

void PartilceSettings::OnDisable() {
    if (auto* ps = gameObject().GetComponent<ParticleSystem>()) ps->Stop();
}

}  // namespace ct
