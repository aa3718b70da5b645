#pragma once
// The sound card behind AudioSource: SDL2_mixer's device fed by the game's
// own VoiceMixer through the mixer's music hook, playing the clips
// SoundSynth makes at start. Voices are resampled as they play, so a pitch
// can follow the car's revs, and the mix goes through a limiter, so many
// sounds at once never clip. When no audio device opens, Open() fails and
// the game stays on the silent backend.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"

namespace ct {

class MixerAudio : public AudioBackend {
public:
    MixerAudio();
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
    void SetPan(Voice voice, float pan) override;
    void PlayOneShot(const std::string& clip, float volume, float pan) override;
    float ClipLength(const std::string& clip) const override;

private:
    static void Fill(void* self, uint8_t* stream, int len);
    bool Known(const std::string& name) const;

    bool open_ = false;
    std::unique_ptr<VoiceMixer> mixer_;
    std::vector<float> scratch_;  // the mixer thread's float block
    mutable std::set<std::string> unknown_;
};

}  // namespace ct
