/*
 * Turns the raw bytes of a finished run into one mono track, then measures loudness, slope and
 * pitch over spans given in seconds. The guard must exist before the run opens its audio, and the
 * file is read once, in the constructor, so the run has to be over by then. Each measurement maps
 * seconds to samples clamped to the track, so an empty recording yields zeros.
 */
#include "Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace ct::windowtest {

Recording::DiskDriver::DiskDriver(const std::filesystem::path& file) {
    // A run that writes no sound would otherwise leave an older recording to be judged.
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

Recording::DiskDriver::~DiskDriver() {
    // Selects the dummy driver, whatever was set before the guard.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
}

Recording::Recording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An incomplete frame at the end is dropped.
    const size_t frames = bytes.size() / 4;
    mono_.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        int16_t l = 0, r = 0;
        std::copy_n(bytes.data() + i * 4, 2, reinterpret_cast<char*>(&l));
        std::copy_n(bytes.data() + i * 4 + 2, 2, reinterpret_cast<char*>(&r));
        // Widened to int first: the magnitude of -32768 does not fit an int16_t.
        peak_ = std::max({peak_, std::abs(static_cast<int>(l)), std::abs(static_cast<int>(r))});
        mono_[i] = (static_cast<float>(l) + static_cast<float>(r)) / 65536.0f;
    }
}

double Recording::seconds() const { return static_cast<double>(mono_.size()) / kRate; }
int Recording::peak() const { return peak_; }

size_t Recording::At(double s) const { return std::min(mono_.size(), static_cast<size_t>(std::max(0.0, s) * kRate)); }

float Recording::Rms(double from, double to) const {
    const size_t a = At(from), b = At(to);
    if (b <= a) return 0;
    double e = 0;
    for (size_t i = a; i < b; ++i) e += static_cast<double>(mono_[i]) * mono_[i];
    return static_cast<float>(std::sqrt(e / static_cast<double>(b - a)));
}

float Recording::EdgeRms(double from, double to) const {
    // Starts at sample 1 or later, since each step reads the sample before it.
    const size_t a = std::max<size_t>(1, At(from)), b = At(to);
    if (b <= a) return 0;
    double e = 0;
    for (size_t i = a; i < b; ++i) {
        const double d = mono_[i] - mono_[i - 1];
        e += d * d;
    }
    return static_cast<float>(std::sqrt(e / static_cast<double>(b - a)));
}

float Recording::Pitch(double from, double to) const {
    // A quarter of the rate is plenty below 400 Hz, and quick.
    constexpr int kStep = 4;
    constexpr double rate = static_cast<double>(kRate) / kStep;
    std::vector<double> x;
    for (size_t i = At(from); i + kStep <= At(to); i += kStep) {
        double s = 0;
        for (int k = 0; k < kStep; ++k) s += mono_[i + static_cast<size_t>(k)];
        x.push_back(s / kStep);
    }
    if (x.size() < 200) return 0;
    double mean = 0;
    for (double v : x) mean += v;
    mean /= static_cast<double>(x.size());
    double energy = 0;
    for (double& v : x) {
        v -= mean;
        energy += v * v;
    }
    // A constant signal has no energy once its mean is gone, and dividing by it below would fail.
    if (energy < 1e-9) return 0;
    // Lags 27 to 367 at 11025 values a second. A 100 Hz note has a period of 110.25 values, so lag
    // 110 gives 100.2 Hz.
    const auto lo = static_cast<size_t>(rate / 400), hi = static_cast<size_t>(rate / 30);
    std::vector<double> ac(hi + 1, 0);
    for (size_t lag = lo; lag <= hi && lag < x.size(); ++lag) {
        double s = 0;
        for (size_t j = 0; j + lag < x.size(); ++j) s += x[j] * x[j + lag];
        ac[lag] = s / energy;
    }
    const double best = *std::max_element(ac.begin() + static_cast<long>(lo), ac.end());
    // The shortest period that repeats nearly as well as the best one: a
    // note also repeats at twice its period.
    for (size_t lag = lo + 1; lag < hi; ++lag)
        if (ac[lag] >= 0.85 * best && ac[lag] >= ac[lag - 1] && ac[lag] >= ac[lag + 1])
            return static_cast<float>(rate / static_cast<double>(lag));
    return 0;
}

float Recording::MedianPitch(double from, double to) const {
    std::vector<float> p;
    // The 1e-9 keeps the last whole window when the added steps round up slightly.
    for (double t = from; t + 0.25 <= to + 1e-9; t += 0.25) p.push_back(Pitch(t, t + 0.25));
    if (p.empty()) return 0;
    // With an even count this is the upper of the two middle values.
    std::nth_element(p.begin(), p.begin() + static_cast<long>(p.size() / 2), p.end());
    return p[p.size() / 2];
}

float Recording::LoudestEdge(double from, double to) const {
    float loudest = 0;
    // Windows overlap by half, so a short knock cut by one window's edge falls whole into the
    // next.
    for (double t = from; t + 0.05 <= to + 1e-9; t += 0.025) loudest = std::max(loudest, EdgeRms(t, t + 0.05));
    return loudest;
}

}  // namespace ct::windowtest
