/*
 * Plays synthetic square waves through the mixer and measures the samples that come out, so no
 * sound device is needed. Each test adds clips, starts voices and pulls blocks with MixFor, then
 * judges the peak, the level of each channel or the sign changes. A mixer keeps its voices between
 * calls, so tests that compare several settings stop them all before the next one. A handle of 0
 * from Play means that no voice was started. The last test drives the limiter directly.
 */
#include "platform/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/SoftLimiter.h"

namespace ct {
namespace {

// Clips and mixers share this rate, so seconds convert alike for both: 0.05 seconds is 400 samples
// of a clip or 400 stereo frames of output.
constexpr int kRate = 8000;

// A full-scale square wave: the loudest a clip can be.
std::vector<float> Square(float seconds, float hz) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    // The fractional part of i * hz / kRate is the position within a period; the first half gives
    // 1, the rest -1. At 100 Hz a period is 80 samples, 40 up and 40 down.
    for (size_t i = 0; i < s.size(); ++i) s[i] = std::fmod(static_cast<float>(i) * hz / kRate, 1.0f) < 0.5f ? 1 : -1;
    return s;
}

// Interleaved stereo output: left samples at even indices, right at odd ones.
struct Block {
    std::vector<float> stereo;
    float Peak() const {
        float p = 0;
        for (float v : stereo) p = std::max(p, std::fabs(v));
        return p;
    }
    // Channel 0 is left and 1 is right. The sum is divided by the number of frames, half the
    // sample count, so the block must not be empty.
    float Rms(int channel) const {
        double e = 0;
        for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2) e += stereo[i] * stereo[i];
        return static_cast<float>(std::sqrt(e / static_cast<double>(stereo.size() / 2)));
    }
};

Block MixFor(VoiceMixer& m, float seconds) {
    Block b;
    b.stereo.assign(static_cast<size_t>(seconds * kRate) * 2, 0);
    // In blocks as a sound card asks for them.
    for (size_t at = 0; at < b.stereo.size(); at += 512)
        m.Mix(b.stereo.data() + at, std::min<size_t>(256, (b.stereo.size() - at) / 2));
    return b;
}

// The voices run from 50 to 183 Hz, so their peaks drift against each other. Added up without a
// limit they could reach 20 times full scale.
TEST(VoiceMixer, TwentyFullScaleVoicesNeverReachFullScale) {
    VoiceMixer m(kRate);
    for (int i = 0; i < 20; ++i) {
        const std::string name = "loud" + std::to_string(i);
        m.AddClip(name, Square(2, 50.0f + 7.0f * static_cast<float>(i)), 1);
        ASSERT_NE(m.Play(name, 1, 1, 0, true), 0u);
    }
    const Block b = MixFor(m, 1);
    EXPECT_LE(b.Peak(), SoftLimiter::kCeiling + 1e-6f);
    EXPECT_GT(b.Peak(), 0.5f) << "the limiter holds the level down, it does not silence";
}

TEST(VoiceMixer, PanAndVolumeShapeTheChannels) {
    VoiceMixer m(kRate);
    m.AddClip("tone", Square(1, 100), 1);
    struct Case {
        float volume, pan;
        bool leftLouder, rightLouder;
    };
    const Case cases[] = {{0.5f, -1, true, false}, {0.5f, 1, false, true}, {0.5f, 0, false, false}};
    for (const Case& c : cases) {
        // Without this the looping voice of the previous case would still sound and blur the
        // comparison.
        m.StopAll();
        ASSERT_NE(m.Play("tone", c.volume, 1, c.pan, true), 0u);
        MixFor(m, 0.05f);  // the gains glide in over the first block
        const Block b = MixFor(m, 0.2f);
        SCOPED_TRACE(c.pan);
        // A channel counts as louder only from 1.5 times the other, so the centred case must fail
        // both comparisons.
        EXPECT_EQ(b.Rms(0) > b.Rms(1) * 1.5f, c.leftLouder);
        EXPECT_EQ(b.Rms(1) > b.Rms(0) * 1.5f, c.rightLouder);
        // The RMS of a square wave equals its amplitude, so a voice at volume 0.5 may not measure
        // above 0.5 on either side.
        EXPECT_LE(std::max(b.Rms(0), b.Rms(1)), c.volume + 1e-3f);
    }
}

// Twice the pitch: the square wave crosses zero twice as often.
TEST(VoiceMixer, PitchResamplesTheClip) {
    VoiceMixer m(kRate);
    m.AddClip("tone", Square(1, 50), 1);
    const auto crossings = [&](float pitch) {
        m.StopAll();
        m.Play("tone", 0.5f, pitch, 0, true);
        const Block b = MixFor(m, 0.5f);
        int n = 0;
        // Compares each left sample with the one before it, two floats back. Half a second at 50
        // Hz is 25 periods, about 50 sign changes, and pitch 2 gives about 100.
        for (size_t i = 2; i < b.stereo.size(); i += 2) n += (b.stereo[i] > 0) != (b.stereo[i - 2] > 0);
        return n;
    };
    const int base = crossings(1), doubled = crossings(2);
    EXPECT_NEAR(static_cast<double>(doubled) / base, 2.0, 0.1);
}

// The last argument of AddClip is the priority: 0 for the shot, 3 for the music, and the higher
// one keeps its place.
TEST(VoiceMixer, AFullMixGivesWayByPriority) {
    VoiceMixer m(kRate);
    m.AddClip("shot", Square(1, 100), 0);
    m.AddClip("music", Square(1, 100), 3);
    std::vector<VoiceMixer::Voice> shots;
    for (int i = 0; i < VoiceMixer::kVoices; ++i) {
        // Each shot is slightly louder than the one before, 0.10, 0.11 and so on, so the front of
        // the list is the quietest and the one to give way.
        shots.push_back(m.Play("shot", 0.1f + 0.01f * static_cast<float>(i), 1, 0, true));
        ASSERT_NE(shots.back(), 0u);
    }
    EXPECT_EQ(m.playingVoices(), VoiceMixer::kVoices);
    // The music takes the quietest shot's place.
    const VoiceMixer::Voice music = m.Play("music", 1, 1, 0, true);
    EXPECT_NE(music, 0u);
    EXPECT_FALSE(m.IsPlaying(shots.front()));
    EXPECT_TRUE(m.IsPlaying(shots.back()));
    EXPECT_EQ(m.playingVoices(), VoiceMixer::kVoices);
    // With every voice music, a shot is dropped and the music plays on.
    m.StopAll();
    for (int i = 0; i < VoiceMixer::kVoices; ++i) m.Play("music", 1, 1, 0, true);
    // The shot asks for full volume and is still refused, so loudness does not outweigh priority.
    EXPECT_EQ(m.Play("shot", 1, 1, 0, false), 0u);
    EXPECT_EQ(m.playingVoices(), VoiceMixer::kVoices);
}

TEST(VoiceMixer, OneShotsEndAndTheSameOneAtOnceIsOneSound) {
    VoiceMixer m(kRate);
    m.AddClip("click", Square(0.05f, 400), 3);
    const VoiceMixer::Voice first = m.Play("click", 1, 1, 0, false);
    ASSERT_NE(first, 0u);
    // A second handler of the same press.
    EXPECT_EQ(m.Play("click", 1, 1, 0, false), 0u);
    // Mixing is what moves the clip on: 0.1 seconds is twice its length, so the voice must have
    // ended.
    MixFor(m, 0.1f);
    EXPECT_FALSE(m.IsPlaying(first));
    EXPECT_NE(m.Play("click", 1, 1, 0, false), 0u) << "a later press clicks again";
    EXPECT_EQ(m.Play("no such clip", 1, 1, 0, false), 0u);
}

// Process counts stereo frames, so four floats are passed as 2. Samples up to 0.5 must come back
// bit for bit.
TEST(SoftLimiter, QuietSignalsPassUntouchedAndNonsenseIsSilenced) {
    SoftLimiter l(kRate);
    std::vector<float> quiet = {0.2f, -0.3f, 0.5f, -0.5f};
    const std::vector<float> before = quiet;
    l.Process(quiet.data(), 2);
    EXPECT_EQ(quiet, before);
    // The bad values share a call with samples that are merely too loud, which shows that NaN and
    // infinity do not spoil their neighbours.
    std::vector<float> bad = {NAN, INFINITY, 3.0f, -3.0f};
    l.Process(bad.data(), 2);
    EXPECT_EQ(bad[0], 0.0f);
    EXPECT_EQ(bad[1], 0.0f);
    EXPECT_LE(std::fabs(bad[2]), SoftLimiter::kCeiling + 1e-6f);
    EXPECT_LE(std::fabs(bad[3]), SoftLimiter::kCeiling + 1e-6f);
}

}  // namespace
}  // namespace ct
