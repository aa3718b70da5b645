#pragma once
// A sound on an object: one clip by name, played through the AudioBackend.
// Volume and pitch may be written any time (a settings slider does it every
// frame); hiding the object stops the sound. What is heard is the volume
// times its bus's level from the player's settings (SoundMix), and for a
// spatial source times how near it is to the camera, panned to its side.
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundMix.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class AudioSource : public Behaviour {
public:
    static void Describe(Schema<AudioSource>& s);
    ~AudioSource() override;

    std::string clip;
    float volume = 1;  // 0..1
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;  // play when the object is shown, if a clip is set
    bool mute = false;
    std::string bus = "effects";  // SoundMix: "effects", "music", "ui", "owner"
    bool spatial = false;
    float range = 80;  // metres at which a spatial source fades out

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Another clip over this source's own, at volume x `volumeScale`.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    bool isPlaying() const;
    // The level sent to the backend now, settings and distance included.
    float heardVolume() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float HeardPan() const;
    AudioBackend::Voice voice_ = 0;
    SoundMix::Bus bus_ = SoundMix::Bus::Effects;
    float appliedVolume_ = -1;
    float appliedPitch_ = -1;
    float appliedPan_ = 0;
};

}  // namespace ct
