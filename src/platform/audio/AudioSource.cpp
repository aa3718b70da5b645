/*
 * Drives one backend voice from an object's public fields. Play computes the level and pan, starts
 * the voice and remembers what it sent; Update then compares the fields with those remembered
 * values and forwards the differences. OnEnable may start the clip, while OnDisable and the
 * destructor end it. Voice 0 means there is nothing to control, so the other calls test for it
 * first.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SpatialSound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace ct {

void AudioSource::Describe(Schema<AudioSource>& s) {
    s.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("bus", &AudioSource::bus)
        .field("spatial", &AudioSource::spatial)
        .field("range", &AudioSource::range)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
    if (voice_) AudioBackend::Get().Stop(voice_);
}

// An unknown name leaves bus_ at its default, Effects. This has to run before OnEnable, whose Play
// already needs the bus for its level.
void AudioSource::Awake() {
    if (!SoundMix::BusFromName(bus, bus_))
        Log::Warning("audio: " + gameObject().Path() + " names no bus \"" + bus + "\"; it plays as an effect");
}

// Multiplies three factors: volume 0.5 on a bus at 0.8, with a distance gain of 0.5, is heard at
// 0.2. A NaN would pass through clamp unchanged, so a volume that is not finite counts as silence.
float AudioSource::heardVolume() const {
    if (mute) return 0.0f;
    const float own = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    const float near = spatial ? SpatialSound::At(transform().position(), range).gain : 1.0f;
    return own * SoundMix::Gain(bus_) * near;
}

float AudioSource::HeardPan() const { return spatial ? SpatialSound::At(transform().position(), range).pan : 0.0f; }

void AudioSource::Play() {
    // The old voice goes first, even when nothing new can start, so a source never holds two.
    if (voice_) AudioBackend::Get().Stop(voice_);
    voice_ = 0;
    if (clip.empty() || !isActiveAndEnabled()) return;
    appliedVolume_ = heardVolume();
    appliedPitch_ = pitch;
    appliedPan_ = HeardPan();
    voice_ = AudioBackend::Get().Play(clip, appliedVolume_, pitch, loop);
    // A backend's Play takes no pan, so a voice off centre is moved right after it starts.
    if (voice_ && appliedPan_ != 0) AudioBackend::Get().SetPan(voice_, appliedPan_);
}

void AudioSource::Stop() {
    if (voice_) AudioBackend::Get().Stop(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (voice_) AudioBackend::Get().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (voice_) AudioBackend::Get().SetPaused(voice_, false);
}

// No voice is kept, so Stop and hiding the object do not reach this sound, and its level and pan
// stay as they were at the call.
void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty() || !isActiveAndEnabled()) return;
    const float v = heardVolume() * std::clamp(volumeScale, 0.0f, 1.0f);
    if (v <= 0) return;
    AudioBackend::Get().PlayOneShot(clipName, v, HeardPan());
}

// voice_ stays set after a clip has run out, so the backend has to be asked.
bool AudioSource::isPlaying() const { return voice_ && AudioBackend::Get().IsPlaying(voice_); }

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // Settings sliders write volume every frame; pass on only real changes.
    if (!voice_) return;
    AudioBackend& b = AudioBackend::Get();
    if (float v = heardVolume(); v != appliedVolume_) {
        appliedVolume_ = v;
        b.SetVolume(voice_, v);
    }
    if (pitch != appliedPitch_) {
        appliedPitch_ = pitch;
        b.SetPitch(voice_, pitch);
    }
    if (float p = HeardPan(); p != appliedPan_) {
        appliedPan_ = p;
        b.SetPan(voice_, p);
    }
}

}  // namespace ct
