/*
 * Play starts a clock that Update advances by game time, and the clock times the frame rate gives
 * the index that ShowFrame puts on the widgets. Reaching the length goes through ReachEnd, which
 * wraps or halts the clock before it calls the listeners. Pause keeps the clock, while Stop and
 * disabling rewind it.
 */
#include "platform/packages/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ct {

void VideoPlayer::Describe(Schema<VideoPlayer>& s) {
    s.field("targetImage", &VideoPlayer::targetImage)
        .field("backdrop", &VideoPlayer::backdrop)
        .field("captionText", &VideoPlayer::captionText)
        .field("frameSprites", &VideoPlayer::frameSprites)
        .field("frameCaptions", &VideoPlayer::frameCaptions)
        .field("frameColors", &VideoPlayer::frameColors)
        .field("frameRate", &VideoPlayer::frameRate)
        .field("playOnAwake", &VideoPlayer::playOnAwake)
        .field("isLooping", &VideoPlayer::isLooping)
        .method("Play", &VideoPlayer::Play)
        .method("Pause", &VideoPlayer::Pause)
        .method("Stop", &VideoPlayer::Stop);
}

int VideoPlayer::AddLoopPointReached(EndHandler handler) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(handler)});
    return id;
}

void VideoPlayer::RemoveLoopPointReached(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

int VideoPlayer::frameCount() const {
    return static_cast<int>(std::max({frameSprites.size(), frameCaptions.size(), frameColors.size()}));
}

// 12 frames at 4 per second last 3 seconds; a rate of zero or less gives 0.
double VideoPlayer::length() const { return frameRate > 0 ? frameCount() / static_cast<double>(frameRate) : 0; }

// After a finished clip this still gives the last frame shown, since only Stop clears started_.
int VideoPlayer::frame() const { return started_ ? shown_ : -1; }

void VideoPlayer::Play() {
    if (frameCount() == 0 || !(frameRate > 0)) {
        Log::Warning("VideoPlayer " + gameObject().Path() + ": the clip has no frames to play");
        return;
    }
    if (time_ >= length()) time_ = 0;  // a finished clip plays again from the start
    playing_ = true;
    started_ = true;
    // Forgetting the shown frame makes ShowFrame write it again, even when resuming on the same
    // index.
    shown_ = -1;
    ShowFrame(std::min(static_cast<int>(time_ * frameRate), frameCount() - 1));
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    started_ = false;
    time_ = 0;
    shown_ = -1;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) {
        Stop();
        Play();
    }
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime;
    if (time_ >= length()) {
        ReachEnd();
        return;
    }
    ShowFrame(static_cast<int>(time_ * frameRate));
}

void VideoPlayer::ReachEnd() {
    if (isLooping) {
        // The overshoot is kept: a 3 s clip at 3.2 s goes on from 0.2 s. A step longer than
        // several loops still reports one end.
        time_ = std::fmod(time_, length());
        ShowFrame(static_cast<int>(time_ * frameRate));
    } else {
        // The last frame stays up, as a finished video's does.
        playing_ = false;
        time_ = length();
    }
    // Copy: a handler may hide this player or add and remove handlers.
    auto calls = listeners_;
    // A handler removed by an earlier one is still called in this round.
    for (auto& l : calls) l.handler(*this);
}

void VideoPlayer::ShowFrame(int index) {
    const int count = frameCount();
    // An unchanged index returns early, so the widgets are written only when the frame changes.
    if (index < 0 || index >= count || index == shown_) return;
    shown_ = index;
    // Index 4 in a list of two picks entry 1. The list must not be empty, or size() - 1 would wrap
    // around, hence the checks before each call.
    auto pick = [index](const auto& list) { return list[std::min<size_t>(index, list.size() - 1)]; };
    Image* picture = targetImage.get();
    if (picture && !frameSprites.empty()) picture->sprite = pick(frameSprites);
    if (!frameCaptions.empty()) {
        if (Text* t = captionText.get()) t->text = pick(frameCaptions);
        else if (picture) picture->caption = pick(frameCaptions);
    }
    if (!frameColors.empty()) {
        if (Image* back = backdrop.get()) back->color = pick(frameColors);
        else if (picture) picture->color = pick(frameColors);
    }
}

}  // namespace ct
