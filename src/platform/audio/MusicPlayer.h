#pragma once
// The music: one looping clip per mood, chosen by the scene that is loaded
// (the game gives the table, SetSceneMoods) and crossfaded when it changes.
// It plays on the music bus (SoundMix), so the music volume and the ducking
// under dialogues apply, and it also steps that ducking. A scene without a
// mood keeps the music that plays.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/LoopVoice.h"
#include "platform/core/EngineSystem.h"

namespace ct {

class MusicPlayer : public EngineSystem {
public:
    static constexpr float kFadeSeconds = 1.5f;

    static MusicPlayer& Get();
    // Scene name -> music clip; "" for a scene that plays none.
    void SetSceneMoods(std::map<std::string, std::string> moods);
    void SetMood(const std::string& clip);
    const std::string& mood() const { return mood_; }
    // The level of the mood's own voice, 0..1 of the music bus (tests).
    float moodLevel() const;

    void SceneLoaded(Scene& scene) override;
    void AfterLateUpdate() override;
    void EngineReset() override;

private:
    struct Layer {
        LoopVoice voice;
        float level = 0;   // 0..1 of the bus
        float target = 0;  // where it fades to
    };
    void Step(float seconds);

    std::map<std::string, std::string> moods_;
    std::string mood_;
    std::vector<Layer> layers_;
};

}  // namespace ct
