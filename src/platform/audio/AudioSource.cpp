#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace ct {

void AudioSource::Describe(Schema<AudioSource>& s) {
    s.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
    if (voice_) AudioBackend::Get().Stop(voice_);
}

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
    if (voice_) AudioBackend::Get().Stop(voice_);
    voice_ = 0;
    if (clip.empty() || !isActiveAndEnabled()) return;
    appliedVolume_ = EffectiveVolume();
    appliedPitch_ = pitch;
    voice_ = AudioBackend::Get().Play(clip, appliedVolume_, pitch, loop);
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

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty() || !isActiveAndEnabled()) return;
    AudioBackend::Get().PlayOneShot(clipName, EffectiveVolume() * std::clamp(volumeScale, 0.0f, 1.0f));
}

bool AudioSource::isPlaying() const { return voice_ && AudioBackend::Get().IsPlaying(voice_); }

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // Settings sliders write volume every frame; pass on only real changes.
    if (!voice_) return;
    float v = EffectiveVolume();
    if (v != appliedVolume_) {
        appliedVolume_ = v;
        AudioBackend::Get().SetVolume(voice_, v);
    }
    if (pitch != appliedPitch_) {
        appliedPitch_ = pitch;
        AudioBackend::Get().SetPitch(voice_, pitch);
    }
}

}  // namespace ct
