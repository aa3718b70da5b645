#pragma once
// The backend without a sound card: plays nothing but keeps the books, so a
// voice "plays" for its clip's length of real time (kDefaultLength when the
// clip is not known) and a looping one until stopped.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace ct {

class SilentAudioBackend : public AudioBackend {
public:
    static constexpr float kDefaultLength = 1.0f;

    Voice Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(Voice voice) override;
    void SetPaused(Voice voice, bool paused) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetPitch(Voice voice, float pitch) override;
    void SetPan(Voice voice, float pan) override;
    void PlayOneShot(const std::string& clip, float volume, float pan) override;
    float ClipLength(const std::string& clip) const override;

    void SetClipLength(const std::string& clip, float seconds);
    // What was asked of it, for tests.
    int plays() const { return plays_; }
    int oneShots() const { return oneShots_; }
    const std::string& lastClip() const { return lastClip_; }
    // Clip names of the one-shots asked for since the last Reset, in order.
    const std::vector<std::string>& oneShotClips() const { return oneShotClips_; }
    float volumeOf(Voice voice) const;  // 0 for no such voice
    void Reset();

    static SilentAudioBackend& Instance();

private:
    struct VoiceState {
        std::string clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        double endsAt = 0;      // real time
        double pausedLeft = 0;  // seconds left when paused
    };
    std::map<Voice, VoiceState> voices_;
    std::map<std::string, float> lengths_;
    Voice next_ = 1;
    int plays_ = 0;
    int oneShots_ = 0;
    std::string lastClip_;
    std::vector<std::string> oneShotClips_;
};

}  // namespace ct
