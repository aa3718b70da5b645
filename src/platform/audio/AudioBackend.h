#pragma once
// Where sounds go. The window front end installs one that plays clips
// through the sound card; without it (headless, tests, no sound device)
// the silent backend keeps the same bookkeeping, so a sound "plays" for
// its clip's length and game code cannot tell the difference.
#include <cstdint>
#include <string>

namespace ct {

class AudioBackend {
public:
    using Voice = uint32_t;  // 0 = none

    virtual ~AudioBackend() = default;
    virtual Voice Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetPaused(Voice voice, bool paused) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetPitch(Voice voice, float pitch) = 0;
    virtual void SetPan(Voice voice, float pan) = 0;  // -1 left .. 1 right
    // Fire and forget.
    virtual void PlayOneShot(const std::string& clip, float volume, float pan) = 0;
    // Seconds; 0 when unknown.
    virtual float ClipLength(const std::string& clip) const = 0;

    // The backend in use: the installed one, else the silent one
    // (SilentAudioBackend).
    static AudioBackend& Get();
    // Installs a backend (null: back to silent). The caller keeps it alive.
    static void Install(AudioBackend* backend);
};

}  // namespace ct
