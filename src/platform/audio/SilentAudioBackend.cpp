/*
 * Simulates playback with a table of voices and the unscaled clock, producing no sound. Play works
 * out when a clip would end and IsPlaying compares that time with the clock, so nothing has to be
 * stepped each frame. Counters and clip names record the requests until Reset.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace ct {

SilentAudioBackend& SilentAudioBackend::Instance() {
    static SilentAudioBackend backend;
    return backend;
}

AudioBackend::Voice SilentAudioBackend::Play(const std::string& clip, float volume, float pitch, bool loop) {
    ++plays_;
    lastClip_ = clip;
    Voice v = next_++;
    // 0 means no voice, so the counter skips it when it wraps around.
    if (next_ == 0) next_ = 1;
    VoiceState s;
    s.clip = clip;
    s.volume = volume;
    s.pitch = pitch;
    // A 1 s clip at pitch 2 ends after 0.5 s. The floor of 0.01 keeps a zero or negative pitch
    // from dividing by zero or ending in the past.
    s.loop = loop;
    // A faster pitch plays the clip through sooner, as a real mixer would.
    s.endsAt = Time::unscaledTime + ClipLength(clip) / std::max(0.01f, pitch);
    voices_[v] = s;
    return v;
}

void SilentAudioBackend::Stop(Voice voice) { voices_.erase(voice); }

// A pause stores the time left and resuming sets a new end: a clip due to end at 10, paused at 8
// and resumed at 20, ends at 22. Repeating the same state returns early, since a second pause
// would otherwise measure the time left again from the old end.
void SilentAudioBackend::SetPaused(Voice voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused == paused) return;
    VoiceState& s = it->second;
    if (paused) {
        s.pausedLeft = std::max(0.0, s.endsAt - Time::unscaledTime);
    } else {
        s.endsAt = Time::unscaledTime + s.pausedLeft;
    }
    s.paused = paused;
}

bool SilentAudioBackend::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const VoiceState& s = it->second;
    if (s.paused) return false;
    // A loop ignores its end time and counts as playing until it is paused or stopped.
    return s.loop || Time::unscaledTime < s.endsAt;
}

void SilentAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioBackend::SetPitch(Voice voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = pitch;
}

void SilentAudioBackend::SetPan(Voice, float) {}

void SilentAudioBackend::PlayOneShot(const std::string& clip, float, float) {
    ++oneShots_;
    lastClip_ = clip;
    oneShotClips_.push_back(clip);
    // A long headless run keeps only the recent ones.
    if (oneShotClips_.size() > 256) oneShotClips_.erase(oneShotClips_.begin());
}

float SilentAudioBackend::ClipLength(const std::string& clip) const {
    auto it = lengths_.find(clip);
    return it == lengths_.end() ? kDefaultLength : it->second;
}

void SilentAudioBackend::SetClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }

float SilentAudioBackend::volumeOf(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

// next_ is not rewound, so a voice number kept from before the Reset does not match the next
// voices handed out.
void SilentAudioBackend::Reset() {
    voices_.clear();
    lengths_.clear();
    plays_ = oneShots_ = 0;
    lastClip_.clear();
    oneShotClips_.clear();
}

}  // namespace ct
