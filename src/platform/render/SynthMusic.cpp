/*
 * Makes the music loops and the short stings as clips of samples. Each is a row in a table, and
 * one of the two Write functions turns the row into sound: it starts from silence, lays notes and
 * noise into the buffer through SynthTools, and sets the final loudness. All returns the loops
 * followed by the stings, the list SoundSynth adds to its own clips.
 */
#include "platform/render/SynthMusic.h"

#include <array>

#include "platform/audio/ClipNames.h"
#include "platform/render/SynthTools.h"

namespace ct {
namespace {

using T = SynthTools;

// A mood: four bars of four beats, a chord per bar (root, third, fifth),
// a bass note per beat and an arpeggio in eighths; a kick and a hat where
// the mood has drums.
struct Mood {
    const char* clip;
    float bpm;
    // Frequencies in hertz, root first. Write takes the bass from the first entry, so reordering a
    // chord changes its bass.
    std::array<std::array<float, 3>, 4> chords;
    // arpOctave multiplies the chord's frequencies: 1 plays them as written, 2 an octave higher.
    float bassLevel, arpLevel, arpOctave;
    float brightness;
    bool drums;
};

constexpr Mood kMoods[] = {
    // The menu: bright, I - V - vi - IV.
    {clips::MenuMusic,
     120,
     {{{261.63f, 329.63f, 392.0f}, {196.0f, 246.94f, 293.66f}, {220.0f, 261.63f, 329.63f}, {174.61f, 220.0f, 261.63f}}},
     0.28f,
     0.12f,
     2,
     0.8f,
     false},
    // The city: relaxed, ii - V - I - vi, the arpeggio an octave lower.
    {clips::CityMusic,
     100,
     {{{293.66f, 349.23f, 440.0f}, {196.0f, 246.94f, 349.23f}, {261.63f, 329.63f, 392.0f}, {220.0f, 261.63f, 329.63f}}},
     0.24f,
     0.1f,
     1,
     0.5f,
     true},
    // The stunt courses: driving, minor i - VI - III - VII.
    {clips::StuntMusic,
     140,
     {{{220.0f, 261.63f, 329.63f}, {174.61f, 220.0f, 261.63f}, {261.63f, 329.63f, 392.0f}, {196.0f, 246.94f, 293.66f}}},
     0.3f,
     0.11f,
     2,
     0.9f,
     true},
    // The zombie yard: slow and dark, i - iv - i - V in a low register.
    {clips::ZombieMusic,
     90,
     {{{146.83f, 174.61f, 220.0f}, {196.0f, 233.08f, 293.66f}, {146.83f, 174.61f, 220.0f}, {220.0f, 277.18f, 329.63f}}},
     0.32f,
     0.09f,
     1,
     0.3f,
     true},
};

SynthClip Write(const Mood& m) {
    // Seconds per beat: at 120 bpm it is 0.5, so the sixteen beats make a loop of 8 seconds.
    const float beat = 60.0f / m.bpm;
    SynthClip c{m.clip, true, T::Silence(16 * beat), 3};
    for (int bar = 0; bar < 4; ++bar) {
        const auto& chord = m.chords[static_cast<size_t>(bar)];
        for (int b = 0; b < 4; ++b) {
            // Counted from the loop's start instead of added up, so rounding does not pile up. At
            // 120 bpm, bar 2, beat 3 starts at 11 * 0.5 = 5.5 seconds.
            const float t = (static_cast<float>(bar) * 4 + static_cast<float>(b)) * beat;
            // Half the root's frequency is an octave below it: 261.63 gives about 130.8 Hz. The
            // length of 0.9 beats ends each note before the next, and the last one before the
            // loop's end.
            T::Note(c.samples, {t, beat * 0.9f, chord[0] / 2, m.bassLevel, m.brightness});
            for (int e = 0; e < 2; ++e) {
                // Walks root, third, fifth and round again: 0, 1, 2, 0, 1, 2, 0, 1 over the eight
                // eighths. Every bar starts on its root again.
                const auto k = static_cast<size_t>((b * 2 + e) % 3);
                T::Note(c.samples, {t + static_cast<float>(e) * beat / 2, beat * 0.45f, chord[k] * m.arpOctave,
                                    m.arpLevel, m.brightness * 0.4f});
            }
            // Notes belong above this line and drums below it, or moods without drums would lose
            // them.
            if (!m.drums) continue;
            // The kick falls on the first and third beats of the bar, gliding from 120 down to 45
            // Hz.
            if (b % 2 == 0) T::Sweep(c.samples, t, 0.18f, 120, 45, 0.35f, 18);
            // The hat sits halfway between beats. Seeds run from 101 to 116, a different one for
            // each of the sixteen.
            T::NoiseBurst(c.samples, t + beat / 2, 0.05f, 0.07f, 70, 0.9f, 101u + static_cast<uint32_t>(bar * 4 + b));
        }
    }
    // Under the engine, not over it.
    T::Normalize(c.samples, 0.45f);
    return c;
}

// A sting: a few notes, and a spark of noise for the ones that shine.
struct Sting {
    const char* clip;
    // Length of the whole clip. In every row the last note ends at or before it, as in Coin, where
    // 0.06 + 0.24 = 0.3.
    float seconds;
    std::vector<SynthNote> notes;
    float sparkle;
};

// Built by a function because the rows hold vectors, which cannot sit in a constexpr table as the
// moods do.
std::vector<Sting> StingTable() {
    return {
        {clips::Coin, 0.3f, {{0, 0.08f, 1568, 0.4f, 0.5f, 6}, {0.06f, 0.24f, 2093, 0.4f, 0.5f, 6}}, 0},
        {clips::Checkpoint, 0.5f, {{0, 0.15f, 784, 0.4f, 0.6f}, {0.12f, 0.38f, 1175, 0.4f, 0.6f}}, 0},
        {clips::MissionAccept,
         0.7f,
         {{0, 0.2f, 523.25f, 0.35f, 0.7f}, {0.15f, 0.2f, 659.25f, 0.35f, 0.7f}, {0.3f, 0.4f, 783.99f, 0.4f, 0.7f}},
         0},
        {clips::MissionComplete,
         1.4f,
         {{0, 0.18f, 523.25f, 0.35f, 0.7f},
          {0.15f, 0.18f, 659.25f, 0.35f, 0.7f},
          {0.3f, 0.18f, 783.99f, 0.35f, 0.7f},
          {0.45f, 0.9f, 1046.5f, 0.4f, 0.7f, 1.5f},
          {0.45f, 0.9f, 523.25f, 0.25f, 0.5f, 1.5f}},
         0.06f},
        {clips::MissionFail,
         1.2f,
         {{0, 0.3f, 392, 0.4f, 0.6f}, {0.28f, 0.3f, 369.99f, 0.4f, 0.6f}, {0.56f, 0.6f, 311.13f, 0.4f, 0.6f, 1.5f}},
         0},
        {clips::Go, 0.5f, {{0, 0.48f, 1320, 0.45f, 0.3f, 3}}, 0},
        {clips::StuntComplete,
         1.2f,
         {{0, 0.15f, 659.25f, 0.35f, 0.7f},
          {0.12f, 0.15f, 783.99f, 0.35f, 0.7f},
          {0.24f, 0.15f, 987.77f, 0.35f, 0.7f},
          {0.36f, 0.8f, 1318.5f, 0.4f, 0.7f, 1.5f}},
         0.06f},
        {clips::StuntFail, 0.9f, {{0, 0.25f, 220, 0.5f, 0.9f}, {0.22f, 0.6f, 164.81f, 0.5f, 0.9f, 2}}, 0},
        {clips::LowFuel, 0.6f, {{0, 0.14f, 880, 0.4f, 0.9f, 3}, {0.25f, 0.14f, 880, 0.4f, 0.9f, 3}}, 0},
        {clips::WaveCleared,
         1.3f,
         {{0, 0.2f, 392, 0.35f, 0.8f},
          {0.18f, 0.2f, 523.25f, 0.35f, 0.8f},
          {0.36f, 0.85f, 659.25f, 0.4f, 0.8f, 1.5f},
          {0.36f, 0.85f, 392, 0.25f, 0.6f, 1.5f}},
         0},
        {clips::Reward,
         1.0f,
         {{0, 0.12f, 1046.5f, 0.3f, 0.4f},
          {0.1f, 0.12f, 1318.5f, 0.3f, 0.4f},
          {0.2f, 0.12f, 1568, 0.3f, 0.4f},
          {0.3f, 0.65f, 2093, 0.35f, 0.4f, 2.5f}},
         0.05f},
        {clips::Purchase, 0.7f, {{0, 0.1f, 1760, 0.35f, 0.5f, 5}, {0.08f, 0.5f, 2637, 0.35f, 0.5f, 4}}, 0.1f},
    };
}

SynthClip Write(const Sting& s) {
    SynthClip c{s.clip, false, T::Silence(s.seconds), 2};
    T::Notes(c.samples, s.notes);
    // Starts 0.05 seconds in and lasts to the clip's end, so a row with sparkle must be longer
    // than that. Purchase, at 0.7, gets 0.65 seconds of it.
    if (s.sparkle > 0) T::NoiseBurst(c.samples, 0.05f, s.seconds - 0.05f, s.sparkle, 5, 1, 211);
    // Comes last so that it covers notes and sparkle together. The levels in a row therefore only
    // set the balance within that sting.
    T::Normalize(c.samples, 0.75f);
    return c;
}

}  // namespace

std::vector<SynthClip> SynthMusic::Moods() {
    std::vector<SynthClip> out;
    for (const Mood& m : kMoods) out.push_back(Write(m));
    return out;
}

std::vector<SynthClip> SynthMusic::Stings() {
    std::vector<SynthClip> out;
    for (const Sting& s : StingTable()) out.push_back(Write(s));
    return out;
}

std::vector<SynthClip> SynthMusic::All() {
    std::vector<SynthClip> out = Moods();
    // The temporary vector lives until the loop ends, so its clips can be moved out instead of
    // copying their samples.
    for (SynthClip& c : Stings()) out.push_back(std::move(c));
    return out;
}

}  // namespace ct
