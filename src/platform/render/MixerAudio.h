#pragma once
// The sound card behind AudioSource: SDL2_mixer channels playing the clips
// SoundSynth makes at start. Looping voices (the engine, the music) are
// resampled as they play, so their pitch can follow the car's speed. When
// no audio device opens, Open() fails and the game stays on the silent
// backend.
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace ct {

class MixerAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // False (with the reason in `error`) when there is no audio device.
    bool Open(std::string& error);
    void Close();
    bool open() const { return open_; }
    void SetMasterVolume(float volume);  // 0..1

    Voice Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(Voice voice) override;
    void SetPaused(Voice voice, bool paused) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetPitch(Voice voice, float pitch) override;
    void PlayOneShot(const std::string& clip, float volume) override;
    float ClipLength(const std::string& clip) const override;

private:
    struct Clip {
        std::vector<int16_t> pcm;  // stereo frames, the device's format
        Mix_Chunk* chunk = nullptr;
        float seconds = 0;
    };
    // Per channel, read by the mixer thread while a looping voice plays.
    struct ChannelState {
        const Clip* clip = nullptr;
        std::atomic<float> pitch{1};
        double position = 0;  // frames into the clip
    };
    static void Resample(int channel, void* stream, int len, void* udata);
    int ChannelOf(Voice v) const;
    const Clip* Find(const std::string& name) const;
    int Start(const std::string& clip, float volume, float pitch, bool loop);

    bool open_ = false;
    std::map<std::string, Clip> clips_;
    std::array<Voice, kChannels> voices_{};
    std::array<ChannelState, kChannels> channels_{};
    Voice next_ = 1;
    mutable std::set<std::string> unknown_;
};

}  // namespace ct
