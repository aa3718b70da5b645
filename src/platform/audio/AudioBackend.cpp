/*
 * Keeps the one pointer to the installed backend, which it does not own; null selects the silent
 * one.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/SilentAudioBackend.h"

namespace ct {

namespace {
AudioBackend* installed = nullptr;
}

AudioBackend& AudioBackend::Get() { return installed ? *installed : SilentAudioBackend::Instance(); }

void AudioBackend::Install(AudioBackend* backend) { installed = backend; }

}  // namespace ct
