/*
 * Plays clips as voices in a fixed set of slots and sums them into stereo blocks. AddClip stores
 * samples, Play claims a slot and hands out an id, and the setters find the slot by that id; Mix
 * reads the slots and moves their positions on. One mutex guards clips, slots and the frame count:
 * public methods take it, and the private helpers count on it being held, so a helper must not
 * call a public method.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace ct {
namespace {

// std::clamp lets NaN through, and one NaN gain would spoil the whole sum. Infinity also becomes
// the fallback, not the limit: an infinite volume is silence.
float Safe(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

// Equal-power pan: a sound in the middle is as loud as one at a side.
void PanGains(float volume, float pan, float& left, float& right) {
    const float angle = (pan + 1) * 0.25f * 3.14159265f;
    left = volume * std::cos(angle) * 1.41421356f;
    right = volume * std::sin(angle) * 1.41421356f;
    // At pan 0 both ears get the full volume. Towards a side the near ear would rise above it, so
    // it is cut back and only the far ear drops: pan 0.5 gives about 0.54 of the volume left and 1
    // right.
    left = std::min(left, volume);
    right = std::min(right, volume);
}

}  // namespace

VoiceMixer::VoiceMixer(int sampleRate) : rate_(std::max(1, sampleRate)), limiter_(rate_) {}

void VoiceMixer::AddClip(const std::string& name, std::vector<float> samples, int priority) {
    std::lock_guard lock(mutex_);
    // Slots point at the Clip and hold a position in its samples, so voices of a replaced clip end
    // first. Other voices' pointers stay valid, as map nodes do not move.
    for (Slot& s : slots_)
        if (s.clip == &clips_[name]) s = Slot{};
    Clip& c = clips_[name];
    c.samples = std::move(samples);
    c.priority = priority;
}

bool VoiceMixer::HasClip(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return clips_.count(name) > 0;
}

float VoiceMixer::ClipLength(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : static_cast<float>(it->second.samples.size()) / static_cast<float>(rate_);
}

VoiceMixer::Slot* VoiceMixer::Find(Voice v) {
    if (v == 0) return nullptr;
    for (Slot& s : slots_)
        if (s.id == v) return &s;
    return nullptr;
}

const VoiceMixer::Slot* VoiceMixer::Find(Voice v) const { return const_cast<VoiceMixer*>(this)->Find(v); }

VoiceMixer::Slot* VoiceMixer::FreeSlot(int priority) {
    Slot* victim = nullptr;
    for (Slot& s : slots_) {
        if (!s.clip) return &s;
        // The least important, and of those the quietest, gives way.
        if (s.clip->priority > priority) continue;
        if (!victim || s.clip->priority < victim->clip->priority ||
            (s.clip->priority == victim->clip->priority && s.volume < victim->volume))
            victim = &s;
    }
    // Null when every slot plays something of higher priority; a clip of equal priority can be
    // replaced.
    return victim;
}

VoiceMixer::Voice VoiceMixer::Play(const std::string& clipName, float volume, float pitch, float pan, bool loop) {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(clipName);
    if (it == clips_.end() || it->second.samples.size() < 2) return 0;
    Clip& clip = it->second;
    // At 44100 Hz this is 1764 frames. mixed_ moves only in Mix, so two starts between blocks are
    // 0 frames apart and the second is refused.
    const auto retrigger = static_cast<uint64_t>(kRetriggerSeconds * static_cast<float>(rate_));
    if (!loop && clip.started && mixed_ - clip.lastStart < retrigger) return 0;
    Slot* slot = FreeSlot(clip.priority);
    if (!slot) return 0;
    // Noted only once a slot is found, so a dropped sound does not hold back the next try.
    clip.started = true;
    clip.lastStart = mixed_;
    *slot = Slot{};
    slot->clip = &clip;
    slot->id = next_++;
    // 0 means no voice, so the counter skips it when it wraps.
    if (next_ == 0) next_ = 1;
    slot->volume = Safe(volume, 0, 1, 0);
    slot->pitch = Safe(pitch, 0.1f, 4, 1);
    slot->pan = Safe(pan, -1, 1, 0);
    slot->loop = loop;
    return slot->id;
}

void VoiceMixer::Stop(Voice v) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(v)) *s = Slot{};
}

void VoiceMixer::StopAll() {
    std::lock_guard lock(mutex_);
    slots_.fill(Slot{});
}

void VoiceMixer::SetPaused(Voice v, bool paused) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(v)) s->paused = paused;
}

bool VoiceMixer::IsPlaying(Voice v) const {
    std::lock_guard lock(mutex_);
    const Slot* s = Find(v);
    return s && !s->paused;
}

void VoiceMixer::SetVolume(Voice v, float volume) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(v)) s->volume = Safe(volume, 0, 1, 0);
}

void VoiceMixer::SetPitch(Voice v, float pitch) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(v)) s->pitch = Safe(pitch, 0.1f, 4, 1);
}

void VoiceMixer::SetPan(Voice v, float pan) {
    std::lock_guard lock(mutex_);
    if (Slot* s = Find(v)) s->pan = Safe(pan, -1, 1, 0);
}

void VoiceMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Safe(volume, 0, 1, 0);
}

int VoiceMixer::playingVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.clip; }));
}

// Gains glide across the block from where the last one ended, so a volume
// or pan written once a frame never steps audibly.
void VoiceMixer::MixSlot(Slot& s, float* out, size_t frames) {
    const std::vector<float>& pcm = s.clip->samples;
    const double length = static_cast<double>(pcm.size());
    float left = 0, right = 0;
    PanGains(s.volume * master_, s.pan, left, right);
    // Negative marks a voice not mixed yet: it starts at its target gain instead of gliding there.
    if (s.appliedLeft < 0) {
        s.appliedLeft = left;
        s.appliedRight = right;
    }
    const float stepL = (left - s.appliedLeft) / static_cast<float>(frames);
    const float stepR = (right - s.appliedRight) / static_cast<float>(frames);
    float gl = s.appliedLeft, gr = s.appliedRight;
    double pos = s.position;
    for (size_t i = 0; i < frames; ++i) {
        // Interpolation needs a next sample, so a one-shot ends on reaching its last one. Only
        // loops wrap to sample 0 below.
        if (!s.loop && pos >= length - 1) {
            s = Slot{};
            return;
        }
        while (pos >= length) pos -= length;
        // A step can be longer than the clip, hence the repeated subtraction: with 2 samples and
        // pitch 4, position 1.5 becomes 5.5, then 3.5, then 1.5.
        const auto a = static_cast<size_t>(pos);
        const size_t b = a + 1 < pcm.size() ? a + 1 : 0;
        const auto f = static_cast<float>(pos - static_cast<double>(a));
        const float v = pcm[a] + (pcm[b] - pcm[a]) * f;
        gl += stepL;
        gr += stepR;
        out[i * 2] += v * gl;
        out[i * 2 + 1] += v * gr;
        pos += s.pitch;
    }
    s.position = pos;
    s.appliedLeft = left;
    s.appliedRight = right;
}

void VoiceMixer::Mix(float* stereo, size_t frames) {
    std::fill(stereo, stereo + frames * 2, 0.0f);
    if (frames == 0) return;
    std::lock_guard lock(mutex_);
    for (Slot& s : slots_)
        if (s.clip && !s.paused) MixSlot(s, stereo, frames);
    limiter_.Process(stereo, frames);
    mixed_ += frames;
}

}  // namespace ct
