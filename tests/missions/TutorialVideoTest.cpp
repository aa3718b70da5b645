// The video player the tutorial's intro plays on: frames at the clip's
// rate, one end report per play-through, and nothing once it is hidden.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/packages/video/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Three sprites at two frames a second make a clip of 1.5 seconds. The caption and colour lists
// are shorter on purpose: two and one entries for three frames.
constexpr const char* kScreen = R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
    {"name":"Screen","components":[{"type":"RectTransform"},{"type":"Image"}],"children":[
      {"name":"Picture","components":[{"type":"RectTransform"},{"type":"Image"}]},
      {"name":"Caption","components":[{"type":"RectTransform"},{"type":"Text"}]}]}]},
  {"name":"Player","components":[{"type":"VideoPlayer","targetImage":"/Canvas/Screen/Picture",
    "backdrop":"/Canvas/Screen","captionText":"/Canvas/Screen/Caption","frameRate":2,
    "frameSprites":["car","taxi","star"],"frameCaptions":["One","Two"],"frameColors":["#ff0000"]}]}]})";

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.loadJson(kScreen));
        player = h.get<VideoPlayer>("/Player");
        // The handler is added once and stays for the whole test, so ends is a running total over
        // replays and loops.
        player->AddLoopPointReached([this](VideoPlayer&) { ++ends; });
    }
    std::string Sprite() { return h.get<Image>("/Canvas/Screen/Picture")->sprite; }
    std::string Caption() { return h.get<Text>("/Canvas/Screen/Caption")->text; }
    Harness h;
    VideoPlayer* player = nullptr;
    int ends = 0;
};

// The run times add up to 0.6, 1.1 and 1.6 seconds. At two frames a second these fall in the
// second frame, in the third, and just past the end at 1.5.
TEST_F(VideoTest, ShowsEachFrameInTurnAndReportsTheEndOnce) {
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frameCount(), 3);
    EXPECT_DOUBLE_EQ(player->length(), 1.5);
    EXPECT_EQ(Sprite(), "car");
    EXPECT_EQ(Caption(), "One");
    EXPECT_EQ(h.get<Image>("/Canvas/Screen")->color, Color(1, 0, 0, 1));
    h.run(0.6);
    EXPECT_EQ(Sprite(), "taxi");
    EXPECT_EQ(Caption(), "Two");
    h.run(0.5);
    EXPECT_EQ(Sprite(), "star");
    EXPECT_EQ(Caption(), "Two");  // a shorter list keeps its last entry
    EXPECT_EQ(ends, 0);
    h.run(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Sprite(), "star");  // the last frame stays up
    // Two more clip lengths pass, so a finished clip that kept reporting would be caught here.
    h.run(3.0);
    EXPECT_EQ(ends, 1);
    player->Play();  // a finished clip plays again from the start
    EXPECT_EQ(Sprite(), "car");
    h.run(1.6);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoTest, LoopingReportsEveryPassAndPausedTimeStandsStill) {
    player->isLooping = true;
    // 3.1 seconds hold two full passes of 1.5, with the third barely begun.
    h.run(3.1);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player->isPlaying());
    Time::timeScale = 0;
    // The third pass would end at 4.5 seconds. Two more seconds of running time would reach 5.1
    // and add an end, so the count shows that the clip stood still.
    h.run(2.0);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoTest, HiddenPlayerStopsAndNeverReportsAnEnd) {
    h.run(0.6);
    h.find("/Player")->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    // Only 0.9 seconds of the clip were left when the player was hidden, so its end would fall
    // well within this run.
    h.run(3.0);
    EXPECT_EQ(ends, 0);
}

TEST(Video, EmptyClipDoesNotPlay) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects":[{"name":"Player","components":[{"type":"VideoPlayer"}]}]})"));
    EXPECT_FALSE(h.get<VideoPlayer>("/Player")->isPlaying());
    EXPECT_TRUE(Harness::logged("the clip has no frames to play"));
    // Nothing is checked after this. The frames themselves are the test, since the player must get
    // through its updates without a frame to show.
    h.run(1.0);
}

}  // namespace
}  // namespace ct
