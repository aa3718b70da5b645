#include "platform/render/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/render/AudioDriverChoice.h"
#include "platform/render/SoundSynth.h"

namespace ct {
namespace {

std::vector<std::string> CompiledDrivers() {
    std::vector<std::string> out;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) out.emplace_back(SDL_GetAudioDriver(i));
    return out;
}

// SDL's audio on the driver its hint names (SDL's own choice without one)
// and the device open, or false with everything closed again.
bool OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    // An exact format (no changes allowed), so the hook below writes the
    // device's format.
    if (Mix_OpenAudioDevice(SoundSynth::kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Without a sound card, each driver that could still play is tried in turn
// by name, so SDL never reaches the ones that print errors for want of a
// card. A driver the player named in SDL_AUDIODRIVER is always SDL's to use.
bool OpenDeviceForThisMachine(std::string& error) {
    const char* named = std::getenv("SDL_AUDIODRIVER");
    if ((named && *named) || AudioDriverChoice::SoundCardPresent()) return OpenDevice(error);
    bool opened = false;
    for (const std::string& driver : AudioDriverChoice::WithoutSoundCard(CompiledDrivers())) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
        if ((opened = OpenDevice(error))) break;
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) error = "no sound card and no sound server";
    return opened;
}

}  // namespace

MixerAudio::MixerAudio() : mixer_(std::make_unique<VoiceMixer>(SoundSynth::kRate)) {}

MixerAudio::~MixerAudio() { Close(); }

bool MixerAudio::Open(std::string& error) {
    if (!OpenDeviceForThisMachine(error)) return false;
    open_ = true;
    for (SynthClip& s : SoundSynth::All()) mixer_->AddClip(s.name, std::move(s.samples), s.priority);
    // Everything is heard through the hook; SDL_mixer's own channels stay unused.
    Mix_AllocateChannels(0);
    Mix_HookMusic(&MixerAudio::Fill, this);
    return true;
}

void MixerAudio::Close() {
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);
    mixer_->StopAll();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void MixerAudio::Fill(void* self, uint8_t* stream, int len) {
    auto* me = static_cast<MixerAudio*>(self);
    const size_t frames = static_cast<size_t>(std::max(len, 0)) / (2 * sizeof(int16_t));
    me->scratch_.resize(frames * 2);
    me->mixer_->Mix(me->scratch_.data(), frames);
    auto* out = reinterpret_cast<int16_t*>(stream);
    for (size_t i = 0; i < frames * 2; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(me->scratch_[i], -1.0f, 1.0f) * 32767.0f));
}

void MixerAudio::SetMasterVolume(float v) { mixer_->SetMasterVolume(v); }

bool MixerAudio::Known(const std::string& name) const {
    if (mixer_->HasClip(name)) return true;
    if (unknown_.insert(name).second) Log::Warning("audio: no clip named \"" + name + "\"");
    return false;
}

AudioBackend::Voice MixerAudio::Play(const std::string& clip, float volume, float pitch, bool loop) {
    if (!open_ || !Known(clip)) return 0;
    return mixer_->Play(clip, volume, pitch, 0, loop);
}

void MixerAudio::PlayOneShot(const std::string& clip, float volume, float pan) {
    if (open_ && Known(clip)) mixer_->Play(clip, volume, 1, pan, false);
}

void MixerAudio::Stop(Voice v) { mixer_->Stop(v); }
void MixerAudio::SetPaused(Voice v, bool paused) { mixer_->SetPaused(v, paused); }
bool MixerAudio::IsPlaying(Voice v) const { return mixer_->IsPlaying(v); }
void MixerAudio::SetVolume(Voice v, float volume) { mixer_->SetVolume(v, volume); }
void MixerAudio::SetPitch(Voice v, float pitch) { mixer_->SetPitch(v, pitch); }
void MixerAudio::SetPan(Voice v, float pan) { mixer_->SetPan(v, pan); }

float MixerAudio::ClipLength(const std::string& name) const {
    if (float l = mixer_->ClipLength(name); l > 0) return l;
    // Without a device the clips are not built; their lengths still hold.
    static const std::map<std::string, float> lengths = [] {
        std::map<std::string, float> m;
        for (const SynthClip& s : SoundSynth::All()) m[s.name] = s.seconds();
        return m;
    }();
    auto l = lengths.find(name);
    return l != lengths.end() ? l->second : 0.0f;
}

}  // namespace ct
