#pragma once
// Frame times and draw counts: the F3 overlay shows them, the timing script
// reads their summary from a file written at exit.
#include <filesystem>
#include <string>
#include <vector>

namespace ct {

class FrameStats {
public:
    // `sceneCalls` are the 3D view's draws (minimap included), `uiCalls`
    // ImGui's.
    void Add(double frameSeconds, int sceneCalls, int uiCalls, int instances);
    size_t frames() const { return times_.size(); }
    // Over the frames kept (the first `skip` frames of a run are warm-up).
    double MedianMs() const;
    double PercentileMs(double p) const;
    double MeanDrawCalls() const;
    int lastDrawCalls() const { return lastDrawCalls_; }
    int lastUiCalls() const { return lastUiCalls_; }
    int lastInstances() const { return lastInstances_; }
    double lastMs() const { return times_.empty() ? 0 : times_.back() * 1000.0; }
    // Frames shown in the overlay's recent-history line.
    std::vector<float> RecentMs(size_t count) const;
    void SetWarmup(size_t frames) { warmup_ = frames; }
    // Shown renderers in the last frame's scene.
    void SetRenderers(int n) { renderers_ = n; }

    std::string SummaryJson(int width, int height) const;
    bool WriteSummary(const std::filesystem::path& file, int width, int height, std::string& error) const;

private:
    std::vector<double> Measured() const;
    std::vector<double> times_;
    std::vector<int> drawCalls_;
    int lastDrawCalls_ = 0;
    int lastUiCalls_ = 0;
    double sceneCallSum_ = 0, uiCallSum_ = 0;
    int lastInstances_ = 0;
    size_t warmup_ = 30;
    int renderers_ = 0;
};

}  // namespace ct
