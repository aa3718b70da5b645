#include "platform/audio/LoopVoice.h"

#include <cmath>
#include <utility>

namespace ct {

LoopVoice::~LoopVoice() { Stop(); }

LoopVoice::LoopVoice(LoopVoice&& o) noexcept
    : clip_(std::move(o.clip_)),
      voice_(std::exchange(o.voice_, 0)),
      backend_(o.backend_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      pan_(o.pan_) {}

LoopVoice& LoopVoice::operator=(LoopVoice&& o) noexcept {
    if (this != &o) {
        Stop();
        clip_ = std::move(o.clip_);
        voice_ = std::exchange(o.voice_, 0);
        backend_ = o.backend_;
        volume_ = o.volume_;
        pitch_ = o.pitch_;
        pan_ = o.pan_;
    }
    return *this;
}

// A backend that is not the current one may be a closed window's mixer:
// it is never called again.
bool LoopVoice::OnCurrentBackend() const { return voice_ && backend_ == &AudioBackend::Get(); }

void LoopVoice::SetClip(const std::string& clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = clip;
}

void LoopVoice::Set(float volume, float pitch, float pan) {
    if (!OnCurrentBackend()) voice_ = 0;
    AudioBackend& b = AudioBackend::Get();
    if (!voice_) {
        // Nothing starts silent: a voice is only taken once it is heard.
        if (!(volume > 0) || clip_.empty()) return;
        backend_ = &b;
        voice_ = b.Play(clip_, volume, pitch, true);
        if (voice_) b.SetPan(voice_, pan);
        volume_ = volume, pitch_ = pitch, pan_ = pan;
        return;
    }
    if (volume != volume_) b.SetVolume(voice_, volume_ = volume);
    if (std::fabs(pitch - pitch_) > 0.001f) b.SetPitch(voice_, pitch_ = pitch);
    if (std::fabs(pan - pan_) > 0.01f) b.SetPan(voice_, pan_ = pan);
}

void LoopVoice::Stop() {
    if (OnCurrentBackend()) backend_->Stop(voice_);
    voice_ = 0;
    volume_ = 0;
}

}  // namespace ct
