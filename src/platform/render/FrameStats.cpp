/*
 * Collects each frame's time and draw counts, then reduces them to percentiles, averages and a
 * JSON summary. Add stores the samples; the time percentiles go through Measured, which can drop
 * the warm-up frames, while the draw call averages cover all frames. Times are kept in seconds and
 * turned into milliseconds on the way out.
 */
#include "platform/render/FrameStats.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>

namespace ct {

void FrameStats::Add(double s, int sceneCalls, int uiCalls, int instances) {
    times_.push_back(s);
    drawCalls_.push_back(sceneCalls + uiCalls);
    lastDrawCalls_ = sceneCalls + uiCalls;
    lastUiCalls_ = uiCalls;
    lastInstances_ = instances;
    sceneCallSum_ += sceneCalls;
    uiCallSum_ += uiCalls;
}

std::vector<double> FrameStats::Measured() const {
    // Warm-up is dropped only when more than twice as many frames exist. With a warm-up of 30, 60
    // frames are all kept, while 61 leave 31.
    size_t skip = times_.size() > warmup_ * 2 ? warmup_ : 0;
    return {times_.begin() + static_cast<std::ptrdiff_t>(skip), times_.end()};
}

double FrameStats::PercentileMs(double p) const {
    std::vector<double> t = Measured();
    if (t.empty()) return 0;
    // Adding 0.5 rounds to the nearest index: for five samples, p = 0.5 gives 2, the middle one,
    // and p = 0.95 gives 4, the largest.
    auto k = static_cast<size_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(t.size() - 1) + 0.5);
    // This reorders the samples, which is fine on the copy from Measured; times_ must stay in
    // frame order for RecentMs.
    std::nth_element(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(k), t.end());
    return t[k] * 1000.0;
}

double FrameStats::MedianMs() const { return PercentileMs(0.5); }

double FrameStats::MeanDrawCalls() const {
    if (drawCalls_.empty()) return 0;
    // The 0.0 makes the sum run in double instead of int.
    return std::accumulate(drawCalls_.begin(), drawCalls_.end(), 0.0) / static_cast<double>(drawCalls_.size());
}

// Oldest first, and fewer than `count` values early in a run.
std::vector<float> FrameStats::RecentMs(size_t count) const {
    std::vector<float> out;
    size_t from = times_.size() > count ? times_.size() - count : 0;
    for (size_t i = from; i < times_.size(); ++i) out.push_back(static_cast<float>(times_[i] * 1000.0));
    return out;
}

std::string FrameStats::SummaryJson(int width, int height) const {
    nlohmann::json j = {
        {"frames", times_.size()},
        {"medianMs", MedianMs()},
        {"p95Ms", PercentileMs(0.95)},
        {"drawCallsPerFrame", MeanDrawCalls()},
        {"sceneDrawCallsPerFrame", times_.empty() ? 0.0 : sceneCallSum_ / static_cast<double>(times_.size())},
        {"uiDrawCallsPerFrame", times_.empty() ? 0.0 : uiCallSum_ / static_cast<double>(times_.size())},
        {"lastDrawCalls", lastDrawCalls_},
        {"instances", lastInstances_},
        {"renderers", renderers_},
        {"width", width},
        {"height", height}};
    return j.dump(2);
}

bool FrameStats::WriteSummary(const std::filesystem::path& file, int width, int height, std::string& error) const {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    out << SummaryJson(width, height) << "\n";
    // Flushing first lets a failure while writing out the buffer show in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace ct
