/*
 * Turns a request for a sound into a one-shot on the audio backend. Each entry point scales the
 * volume by the gain of its bus, PlayAt by distance as well, and Send drops what is silent and
 * caps the rest at 1. Install registers the scene music and the button click.
 */
#include "gameplay/sound/GameSounds.h"

#include <algorithm>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipNames.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/audio/SoundMix.h"
#include "platform/audio/SpatialSound.h"
#include "platform/ui/Button.h"
#include "progress/Names.h"

namespace ct {
namespace {

void Send(const char* clip, float volume, float pan) {
    // Negated so that a NaN volume is dropped along with zero and negative ones; volume <= 0 would
    // let NaN through.
    if (!(volume > 0)) return;
    AudioBackend::Get().PlayOneShot(clip, std::min(volume, 1.0f), pan);
}

}  // namespace

void GameSounds::Install() {
    MusicPlayer::Get().SetSceneMoods({
        {scenes::MainMenu, clips::MenuMusic},
        {scenes::City, clips::CityMusic},
        {scenes::Tutorial, clips::CityMusic},
        {scenes::StuntMode, clips::StuntMusic},
        {scenes::ZombieMode, clips::ZombieMusic},
    });
    Button::OnAnyPress([](Button&) { PlayUi(clips::Click); });
}

void GameSounds::Play(const char* clip, float volume) {
    Send(clip, volume * SoundMix::Gain(SoundMix::Bus::Effects), 0);
}

void GameSounds::PlayAt(const char* clip, Vec3 where, float volume, float range) {
    const SpatialSound::Placement p = SpatialSound::At(where, range);
    Send(clip, volume * p.gain * SoundMix::Gain(SoundMix::Bus::Effects), p.pan);
}

void GameSounds::PlayUi(const char* clip, float volume) { Send(clip, volume * SoundMix::Gain(SoundMix::Bus::Ui), 0); }

}  // namespace ct
