#pragma once
// One looping sound driven from code every frame (an engine, tyres, a
// siren, a music layer): it starts when it becomes audible, follows the
// level, pitch and pan it is given, and stops when told or destroyed. When
// the backend changes (the window's sound card arrives after the first
// scene) it starts again on the new one.
#include <string>

#include "platform/audio/AudioBackend.h"

namespace ct {

class LoopVoice {
public:
    explicit LoopVoice(std::string clip = {}) : clip_(std::move(clip)) {}
    ~LoopVoice();
    LoopVoice(const LoopVoice&) = delete;
    LoopVoice& operator=(const LoopVoice&) = delete;
    LoopVoice(LoopVoice&& other) noexcept;
    LoopVoice& operator=(LoopVoice&& other) noexcept;

    void SetClip(const std::string& clip);
    const std::string& clip() const { return clip_; }
    // Level 0 keeps the voice running silently, so a paused engine comes
    // back in step; Stop ends it.
    void Set(float volume, float pitch = 1, float pan = 0);
    void Stop();
    bool playing() const { return voice_ != 0; }
    float volume() const { return volume_; }
    float pitch() const { return pitch_; }

private:
    bool OnCurrentBackend() const;
    std::string clip_;
    AudioBackend::Voice voice_ = 0;
    AudioBackend* backend_ = nullptr;
    float volume_ = 0, pitch_ = 1, pan_ = 0;
};

}  // namespace ct
