/*
 * Crossfades looping music between moods. Loading a scene looks up its clip and SetMood gives each
 * layer a target; every frame Step moves the levels towards their targets and passes them, times
 * the music bus gain, to the voices. Several layers can sound at once while a change is under way.
 */
#include "platform/audio/MusicPlayer.h"

#include <algorithm>

#include "platform/audio/SoundMix.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace ct {

MusicPlayer& MusicPlayer::Get() {
    // The silent backend is made first, so it outlives the player's voices.
    AudioBackend::Get();
    static MusicPlayer player;
    static bool added = (Engine::Get().AddSystem(&player), true);
    (void)added;
    return player;
}

void MusicPlayer::SetSceneMoods(std::map<std::string, std::string> moods) { moods_ = std::move(moods); }

void MusicPlayer::SceneLoaded(Scene& scene) {
    if (auto it = moods_.find(scene.name()); it != moods_.end()) SetMood(it->second);
}

void MusicPlayer::SetMood(const std::string& clip) {
    if (clip == mood_) return;
    mood_ = clip;
    // A layer still fading out is reused when its mood returns, so it rises from its present level
    // without restarting the clip.
    for (Layer& l : layers_) l.target = l.voice.clip() == clip ? 1.0f : 0.0f;
    if (clip.empty() || std::any_of(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.target > 0; }))
        return;
    Layer l;
    l.voice.SetClip(clip);
    l.target = 1;
    layers_.push_back(std::move(l));
}

float MusicPlayer::moodLevel() const {
    for (const Layer& l : layers_)
        if (l.voice.clip() == mood_) return l.level;
    return 0;
}

void MusicPlayer::Step(float seconds) {
    const float bus = SoundMix::Gain(SoundMix::Bus::Music);
    // A full fade takes kFadeSeconds: a 0.3 s frame moves a level by 0.2.
    const float step = std::max(0.0f, seconds) / kFadeSeconds;
    for (Layer& l : layers_) {
        l.level = l.level < l.target ? std::min(l.target, l.level + step) : std::max(l.target, l.level - step);
        l.voice.Set(l.level * bus);
    }
    // The target is tested as well, because a new layer also starts at level 0. Erasing a layer
    // stops its voice through LoopVoice's destructor.
    std::erase_if(layers_, [](const Layer& l) { return l.target == 0 && l.level <= 0; });
}

void MusicPlayer::AfterLateUpdate() {
    // The ducking moves first so that the layers use this frame's gain. Unscaled time keeps fades
    // going while the game is paused.
    SoundMix::Step(Time::unscaledDeltaTime);
    Step(Time::unscaledDeltaTime);
}

void MusicPlayer::EngineReset() {
    layers_.clear();
    mood_.clear();
    SoundMix::Reset();
}

}  // namespace ct
