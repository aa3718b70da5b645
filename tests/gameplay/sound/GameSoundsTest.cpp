// The sounds every scene shares: a click on any button, the pause that
// keeps only the interface's sounds, the music that follows the scene and
// ducks under a dialogue, and a siren that follows what switches it.
#include "gameplay/sound/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/sound/Siren.h"
#include "platform/audio/ClipNames.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundMix.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Time.h"
#include "progress/Names.h"
#include "support/Harness.h"

namespace ct {
namespace {

constexpr const char* kScene = R"({"objects":[
  {"name":"Canvas","components":[{"type":"RectTransform"},{"type":"Canvas"}],"children":[
    {"name":"Plain","components":[{"type":"RectTransform"},{"type":"Button"}]}]},
  {"name":"Ambulance","components":[{"type":"Siren"}]},
  {"name":"Holder","components":[{"type":"Siren"}]}
]})";

class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SilentAudioBackend::Instance().Reset();
        ASSERT_TRUE(h.loadJson(kScene));
        h.frame();
    }
    static int Count(const char* clip) {
        const auto& shots = SilentAudioBackend::Instance().oneShotClips();
        return static_cast<int>(std::count(shots.begin(), shots.end(), clip));
    }
    Harness h;
};

TEST_F(GameSoundsTest, AnyButtonClicksAndThePauseKeepsOnlyTheInterfaceSounds) {
    ASSERT_TRUE(h.click("/Canvas/Plain"));
    EXPECT_EQ(Count(clips::Click), 1) << "a button no scene wired to a sound";
    Time::timeScale = 0;
    GameSounds::Play(clips::Coin);
    GameSounds::PlayAt(clips::Crash, {0, 0, 0});
    GameSounds::PlayUi(clips::Reward);
    ASSERT_TRUE(h.click("/Canvas/Plain"));
    EXPECT_EQ(Count(clips::Coin) + Count(clips::Crash), 0);
    EXPECT_EQ(Count(clips::Reward), 1);
    EXPECT_EQ(Count(clips::Click), 2) << "the pause menu's buttons still click";
    Time::timeScale = 1;
    GameSounds::Play(clips::Coin);
    EXPECT_EQ(Count(clips::Coin), 1);
    // The effects volume at 0 silences both kinds.
    DisplaySettings::SetEffectsVolume(0);
    GameSounds::Play(clips::Coin);
    GameSounds::PlayUi(clips::Reward);
    EXPECT_EQ(Count(clips::Coin) + Count(clips::Reward), 2);
    DisplaySettings::SetEffectsVolume(1);
}

TEST_F(GameSoundsTest, TheMusicDucksWhileAHolderIsShownAndComesBack) {
    DisplaySettings::SetMusicVolume(0.8f);
    auto* holder = h.get<Siren>("/Holder");
    SoundMix::Duck(*holder);
    h.run(1);
    EXPECT_NEAR(SoundMix::Gain(SoundMix::Bus::Music), 0.8f * SoundMix::kDuckedMusic, 1e-4f);
    h.find("/Holder")->SetActive(false);
    h.run(1);
    EXPECT_NEAR(SoundMix::Gain(SoundMix::Bus::Music), 0.8f, 1e-4f);
}

TEST_F(GameSoundsTest, EachSceneHasItsMusicAndTheNextFadesIn) {
    ASSERT_TRUE(h.load(scenes::MainMenu));
    EXPECT_EQ(MusicPlayer::Get().mood(), clips::MenuMusic);
    h.run(MusicPlayer::kFadeSeconds + 0.2);
    EXPECT_FLOAT_EQ(MusicPlayer::Get().moodLevel(), 1);
    ASSERT_TRUE(h.load(scenes::ZombieMode));
    EXPECT_EQ(MusicPlayer::Get().mood(), clips::ZombieMusic);
    h.run(MusicPlayer::kFadeSeconds / 2);
    EXPECT_GT(MusicPlayer::Get().moodLevel(), 0.2f);
    EXPECT_LT(MusicPlayer::Get().moodLevel(), 0.8f);
    EXPECT_EQ(Count(clips::WaveCleared), 0) << "the first wave still stands";
}

// Shown but not driven on its mission, the siren is still; a source given
// in code switches it, heard from the next frame; hidden, it stops.
TEST_F(GameSoundsTest, TheSirenFollowsItsMissionOrTheSourceItIsGiven) {
    auto* siren = h.get<Siren>("/Ambulance");
    EXPECT_FALSE(siren->sounding()) << "nobody drives it on a mission";
    bool on = false;
    siren->SetSource([&] { return on; });
    h.frame();
    EXPECT_FALSE(siren->sounding());
    on = true;
    h.frame();
    EXPECT_TRUE(siren->sounding());
    EXPECT_EQ(SilentAudioBackend::Instance().lastClip(), clips::Siren);
    h.find("/Ambulance")->SetActive(false);
    EXPECT_FALSE(siren->sounding()) << "hidden: the mission is over";
}

}  // namespace
}  // namespace ct
