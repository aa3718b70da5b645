#pragma once
// The game's own mixer: mono clips played as stereo voices with their own
// volume, pitch (resampled as they play, so an engine note follows the
// revs) and pan, summed in floating point and passed through a limiter.
// The sound card's thread calls Mix; the game calls the rest. A fixed
// number of voices plays at once: when all are busy, a new sound takes the
// place of the least important one, or is dropped if everything playing
// matters more (a clip's priority: music and UI above engines above
// one-shot effects).
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/SoftLimiter.h"

namespace ct {

class VoiceMixer {
public:
    using Voice = uint32_t;  // 0 = none
    static constexpr int kVoices = 24;
    // The same short clip started again this soon is the same sound (a
    // click from two handlers of one press, twenty coins in one frame).
    static constexpr float kRetriggerSeconds = 0.04f;

    explicit VoiceMixer(int sampleRate = 44100);

    void AddClip(const std::string& name, std::vector<float> samples, int priority);
    bool HasClip(const std::string& name) const;
    float ClipLength(const std::string& name) const;  // seconds; 0 when unknown

    Voice Play(const std::string& clip, float volume, float pitch, float pan, bool loop);
    void Stop(Voice v);
    void StopAll();
    void SetPaused(Voice v, bool paused);
    bool IsPlaying(Voice v) const;
    void SetVolume(Voice v, float volume);
    void SetPitch(Voice v, float pitch);
    void SetPan(Voice v, float pan);  // -1 left .. 1 right
    void SetMasterVolume(float volume);
    int playingVoices() const;

    // Interleaved stereo floats, -1..1.
    void Mix(float* stereo, size_t frames);

private:
    struct Clip {
        std::vector<float> samples;
        int priority = 0;
        uint64_t lastStart = 0;  // mixed frame of the last start
        bool started = false;
    };
    struct Slot {
        const Clip* clip = nullptr;
        Voice id = 0;
        double position = 0;
        float volume = 0, pitch = 1, pan = 0;
        float appliedLeft = -1, appliedRight = -1;  // gains at the end of the last block
        bool loop = false, paused = false;
    };
    Slot* Find(Voice v);
    const Slot* Find(Voice v) const;
    Slot* FreeSlot(int priority);
    void MixSlot(Slot& s, float* stereo, size_t frames);

    int rate_;
    mutable std::mutex mutex_;
    std::map<std::string, Clip> clips_;
    std::array<Slot, kVoices> slots_{};
    Voice next_ = 1;
    uint64_t mixed_ = 0;  // frames mixed so far
    float master_ = 1;
    SoftLimiter limiter_;
};

}  // namespace ct
