// How many recorded frames a display frame runs: the recorded pace times
// the speed, whatever the display's rate, with pauses and stalls held to
// what a player can watch.
#include <gtest/gtest.h>

#include <vector>

#include "stunt/replay/ReplayPacer.h"

namespace ct {
namespace {

struct Case {
    const char* what;
    std::vector<float> recorded;
    float display, speed;
    bool paused;
    int displayFrames;
    std::vector<int> perDisplayFrame;  // recorded frames each display frame runs
};

TEST(ReplayPacer, RunsTheRecordedFramesTheDisplayTimeTimesTheSpeedCovers) {
    const std::vector<float> at60(12, 1.0f / 60);
    const Case cases[] = {
        {"same rate", at60, 1.0f / 60, 1, false, 4, {1, 1, 1, 1}},
        {"twice as fast", at60, 1.0f / 60, 2, false, 3, {2, 2, 2}},
        {"four times", at60, 1.0f / 60, 4, false, 3, {4, 4, 4}},
        {"a quarter: each held four display frames", at60, 1.0f / 60, 0.25f, false, 8, {0, 0, 0, 1, 0, 0, 0, 1}},
        {"a 30 Hz display", at60, 1.0f / 30, 1, false, 3, {2, 2, 2}},
        {"paused", at60, 1.0f / 60, 1, true, 3, {0, 0, 0}},
        {"frames of a paused recording come at once", {0, 0, 1.0f / 60, 0, 1.0f / 60}, 1.0f / 60, 1, false, 2, {4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayPacer pacer(c.recorded);
        pacer.SetSpeed(c.speed);
        pacer.SetPaused(c.paused);
        size_t next = 0;
        for (int i = 0; i < c.displayFrames; ++i) {
            std::vector<float> frames;
            pacer.Plan(c.display, frames);
            ASSERT_EQ(static_cast<int>(frames.size()), c.perDisplayFrame[static_cast<size_t>(i)])
                << "display frame " << i;
            // Each as long as it was recorded, in the recorded order.
            for (float f : frames) EXPECT_EQ(f, c.recorded[next++]);
        }
        EXPECT_EQ(pacer.next(), next);
    }
}

TEST(ReplayPacer, AStallRunsAtMostItsShareAndPastTheEndTheDisplayTimeRunsOn) {
    const std::vector<float> recorded(100, 1.0f / 60);
    ReplayPacer pacer(recorded);
    std::vector<float> frames;
    pacer.Plan(1.0f, frames);  // a second's stall
    EXPECT_EQ(frames.size(), ReplayPacer::kMostPerDisplayFrame);
    frames.clear();
    pacer.Plan(1.0f / 60, frames);
    EXPECT_EQ(frames.size(), 1u) << "the stall's backlog is dropped, not run later";

    const std::vector<float> short_run(2, 1.0f / 60);
    ReplayPacer ended(short_run);
    ended.SetSpeed(2);
    frames.clear();
    ended.Plan(1.0f / 60, frames);
    ASSERT_EQ(frames.size(), 2u);
    frames.clear();
    ended.Plan(1.0f / 60, frames);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FLOAT_EQ(frames[0], 2.0f / 60);
}

}  // namespace
}  // namespace ct
