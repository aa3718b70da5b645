#include "platform/render/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/render/AudioDriverChoice.h"
#include "platform/render/SoundSynth.h"

namespace ct {
namespace {

int MixVolume(float v) { return static_cast<int>(std::lround(Clamp01(std::isnan(v) ? 0.0f : v) * MIX_MAX_VOLUME)); }
float SafePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.1f, 4.0f) : 1.0f; }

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
    // An exact format (no changes allowed), so the clips made below are
    // already in the device's format.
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

MixerAudio::~MixerAudio() { Close(); }

bool MixerAudio::Open(std::string& error) {
    if (!OpenDeviceForThisMachine(error)) return false;
    open_ = true;
    Mix_AllocateChannels(kChannels);
    for (SynthClip& s : SoundSynth::All()) {
        Clip c;
        c.seconds = s.seconds();
        c.pcm.resize(s.samples.size() * 2);
        for (size_t i = 0; i < s.samples.size(); ++i) {
            auto v = static_cast<int16_t>(std::lround(Clamp(s.samples[i], -1, 1) * 32000.0f));
            c.pcm[i * 2] = c.pcm[i * 2 + 1] = v;
        }
        auto& slot = clips_[s.name];
        slot = std::move(c);
        slot.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.pcm.data()),
                                       static_cast<Uint32>(slot.pcm.size() * sizeof(int16_t)));
    }
    return true;
}

void MixerAudio::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (int ch = 0; ch < kChannels; ++ch) Mix_UnregisterAllEffects(ch);
    for (auto& [_, c] : clips_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    voices_.fill(0);
}

void MixerAudio::SetMasterVolume(float v) {
    if (open_) Mix_MasterVolume(MixVolume(v));
}

const MixerAudio::Clip* MixerAudio::Find(const std::string& name) const {
    auto it = clips_.find(name);
    if (it != clips_.end() && it->second.chunk) return &it->second;
    if (unknown_.insert(name).second) Log::Warning("audio: no clip named \"" + name + "\"");
    return nullptr;
}

int MixerAudio::ChannelOf(Voice v) const {
    if (v == 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[static_cast<size_t>(ch)] == v) return ch;
    return -1;
}

void MixerAudio::Resample(int channel, void* stream, int len, void* udata) {
    auto* state = static_cast<ChannelState*>(udata);
    (void)channel;
    const Clip* clip = state->clip;
    auto* out = static_cast<int16_t*>(stream);
    const size_t frames = static_cast<size_t>(len) / (2 * sizeof(int16_t));
    if (!clip || clip->pcm.size() < 4) return;
    const size_t clipFrames = clip->pcm.size() / 2;
    const double step = state->pitch.load(std::memory_order_relaxed);
    double pos = state->position;
    for (size_t i = 0; i < frames; ++i) {
        auto a = static_cast<size_t>(pos);
        size_t b = (a + 1) % clipFrames;
        double f = pos - static_cast<double>(a);
        double v = clip->pcm[a * 2] * (1 - f) + clip->pcm[b * 2] * f;
        auto s = static_cast<int16_t>(std::lround(v));
        out[i * 2] = out[i * 2 + 1] = s;
        pos += step;
        while (pos >= static_cast<double>(clipFrames)) pos -= static_cast<double>(clipFrames);
    }
    state->position = pos;
}

int MixerAudio::Start(const std::string& name, float volume, float pitch, bool loop) {
    if (!open_) return -1;
    const Clip* clip = Find(name);
    if (!clip) return -1;
    int ch = 0;
    while (ch < kChannels && Mix_Playing(ch)) ++ch;
    if (ch == kChannels) {
        Log::Debug("audio: every channel is busy; \"" + name + "\" skipped");
        return -1;
    }
    // The mixer thread reads a channel's state only through its effect, so
    // the state is set while the channel has none.
    Mix_UnregisterAllEffects(ch);
    voices_[static_cast<size_t>(ch)] = 0;
    Mix_Volume(ch, MixVolume(volume));
    if (loop) {
        // The looping chunk only keeps the channel busy; what is heard is
        // the clip resampled at the voice's pitch.
        ChannelState& st = channels_[static_cast<size_t>(ch)];
        st.clip = clip;
        st.position = 0;
        st.pitch.store(SafePitch(pitch));
        Mix_RegisterEffect(ch, &MixerAudio::Resample, nullptr, &st);
    }
    if (Mix_PlayChannel(ch, clip->chunk, loop ? -1 : 0) != ch) {
        Mix_UnregisterAllEffects(ch);
        return -1;
    }
    return ch;
}

AudioBackend::Voice MixerAudio::Play(const std::string& clip, float volume, float pitch, bool loop) {
    int ch = Start(clip, volume, pitch, loop);
    if (ch < 0) return 0;
    Voice v = next_++;
    if (next_ == 0) next_ = 1;
    voices_[static_cast<size_t>(ch)] = v;
    return v;
}

void MixerAudio::PlayOneShot(const std::string& clip, float volume) {
    int ch = Start(clip, volume, 1, false);
    if (ch >= 0) voices_[static_cast<size_t>(ch)] = 0;
}

void MixerAudio::Stop(Voice v) {
    int ch = ChannelOf(v);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    Mix_UnregisterAllEffects(ch);
    voices_[static_cast<size_t>(ch)] = 0;
}

void MixerAudio::SetPaused(Voice v, bool paused) {
    int ch = ChannelOf(v);
    if (ch < 0) return;
    if (paused) Mix_Pause(ch);
    else Mix_Resume(ch);
}

bool MixerAudio::IsPlaying(Voice v) const {
    int ch = ChannelOf(v);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::SetVolume(Voice v, float volume) {
    int ch = ChannelOf(v);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudio::SetPitch(Voice v, float pitch) {
    int ch = ChannelOf(v);
    if (ch >= 0) channels_[static_cast<size_t>(ch)].pitch.store(SafePitch(pitch), std::memory_order_relaxed);
}

float MixerAudio::ClipLength(const std::string& name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.seconds;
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
