#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/audio/ClipNames.h"
#include "platform/core/Log.h"
#include "platform/render/AudioDriverChoice.h"
#include "platform/render/MixerAudio.h"
#include "platform/render/SoundSynth.h"

namespace ct {
namespace {

TEST(SoundSynth, EveryClipIsInRangeHeardOnceByNameAndItsLoopClosesOnItself) {
    std::map<std::string, SynthClip> made;
    for (SynthClip& c : SoundSynth::All()) {
        const std::string name = c.name;
        EXPECT_TRUE(made.emplace(name, std::move(c)).second) << name << " made twice";
    }
    for (auto& [name, c] : made) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(c.samples.empty());
        float peak = 0;
        for (float s : c.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f) << "too quiet to hear";
        EXPECT_GE(c.priority, 0);
        EXPECT_LE(c.priority, 3);
        if (!c.loop) continue;
        // The jump from the last sample back to the first is no bigger
        // than an ordinary step inside the clip.
        float biggest = 0;
        for (size_t i = 1; i < c.samples.size(); ++i)
            biggest = std::max(biggest, std::fabs(c.samples[i] - c.samples[i - 1]));
        EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), biggest * 1.01f);
    }
    for (const char* loop : {clips::Engine, clips::HeavyEngine, clips::Tyres, clips::Skid, clips::Siren,
                             clips::MenuMusic, clips::CityMusic, clips::StuntMusic, clips::ZombieMusic})
        EXPECT_TRUE(made[loop].loop) << loop;
    EXPECT_FALSE(made[clips::Click].loop);
    EXPECT_LT(made[clips::Click].seconds(), 0.2f);
    EXPECT_LT(made[clips::Tick].seconds(), made[clips::Click].seconds()) << "the typewriter ticks softer than a button";
}

// SDL's dummy driver stands in for a sound card (as in CI); a made-up
// driver name is a machine without one.
class MixerAudioTest : public ::testing::Test {
protected:
    void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(MixerAudioTest, PlaysClipsAndFollowsPitchAndVolume) {
    UseDriver("dummy");
    MixerAudio audio;
    std::string err;
    ASSERT_TRUE(audio.Open(err)) << err;
    EXPECT_NEAR(audio.ClipLength("music"), 8.0f, 0.01f);

    AudioBackend::Voice click = audio.Play("click", 1, 1, false);
    ASSERT_NE(click, 0u);
    EXPECT_TRUE(audio.IsPlaying(click));
    AudioBackend::Voice engine = audio.Play("engine", 0.5f, 1, true);
    ASSERT_NE(engine, 0u);
    for (float pitch : {0.5f, 2.0f, -1.0f, NAN}) audio.SetPitch(engine, pitch);
    audio.SetVolume(engine, 2.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The click is over; the engine loops until stopped.
    EXPECT_FALSE(audio.IsPlaying(click));
    EXPECT_TRUE(audio.IsPlaying(engine));
    audio.SetPaused(engine, true);
    audio.Stop(engine);
    EXPECT_FALSE(audio.IsPlaying(engine));

    Log::Clear();
    EXPECT_EQ(audio.Play("no such clip", 1, 1, false), 0u);
    audio.PlayOneShot("no such clip", 1, 0);
    EXPECT_EQ(Log::Count("audio: no clip named \"no such clip\""), 1);
    audio.Close();
}

TEST_F(MixerAudioTest, WithoutADeviceOpenFailsAndNothingPlays) {
    UseDriver("no-such-driver");
    MixerAudio audio;
    std::string err;
    EXPECT_FALSE(audio.Open(err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(audio.Play("click", 1, 1, false), 0u);
    EXPECT_GT(audio.ClipLength("pickup"), 0.1f);
}

TEST(AudioDriverChoice, ACardIsANumberedLineOfTheCardsFile) {
    struct Case {
        const char* text;
        bool card;
    };
    const Case cases[] = {
        {"", false},  // no /proc/asound: no ALSA at all
        {" --- no soundcards ---\n", false},
        {" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
         "                      HDA Intel PCH at 0xf7f10000 irq 32\n",
         true},
        {"\n 1 [Device         ]: USB-Audio - USB Audio Device\n", true},
    };
    for (const Case& c : cases) EXPECT_EQ(AudioDriverChoice::ListsACard(c.text), c.card) << c.text;
    EXPECT_FALSE(AudioDriverChoice::SoundCardPresent("/no/such/cards/file"));
}

TEST(AudioDriverChoice, WithoutACardNeitherALSANorItsSndioFallbackNorAStandInIsTried) {
    EXPECT_EQ(AudioDriverChoice::WithoutSoundCard({"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"}),
              (std::vector<std::string>{"pulseaudio", "pipewire", "dsp"}));
}

// What a player without a sound card sees: SDL left to pick its driver
// (nothing in SDL_AUDIODRIVER), one reason from Open and not a line from
// the sound libraries on stderr.
TEST_F(MixerAudioTest, WithoutASoundCardNothingIsPrintedOnStderr) {
    if (AudioDriverChoice::SoundCardPresent()) GTEST_SKIP() << "this machine has a sound card";
    unsetenv("SDL_AUDIODRIVER");
    char name[] = "/tmp/ct-stderr-XXXXXX";
    const int capture = mkstemp(name);
    ASSERT_GE(capture, 0);
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(capture, 2);
    MixerAudio audio;
    std::string err;
    const bool opened = audio.Open(err);
    audio.Close();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(capture);
    std::ostringstream printed;
    printed << std::ifstream(name).rdbuf();
    std::remove(name);
    EXPECT_EQ(printed.str(), "");
    // A sound server may still play; without one the reason is given.
    if (!opened) {
        EXPECT_EQ(err, "no sound card and no sound server");
    }
}

}  // namespace
}  // namespace ct
