#pragma once
// Plays a clip: a list of frames shown one after another at `frameRate`
// frames per second of game time. A frame is a picture name (shown on
// `targetImage`), a caption (on `captionText`, else on the picture) and a
// backdrop colour (on `backdrop`, else tinting the picture); a shorter list
// keeps its last entry for the rest of the clip. When the clip reaches its
// end the player reports it once through `loopPointReached` and stops, or
// starts over when looping.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class Image;
class Text;

class VideoPlayer : public Behaviour {
public:
    static void Describe(Schema<VideoPlayer>& s);

    Ref<Image> targetImage;
    Ref<Image> backdrop;
    Ref<Text> captionText;
    std::vector<std::string> frameSprites;
    std::vector<std::string> frameCaptions;
    std::vector<Color> frameColors;
    float frameRate = 1;
    bool playOnAwake = true;
    bool isLooping = false;

    using EndHandler = std::function<void(VideoPlayer&)>;
    // Called each time the clip reaches its end. Returns an id for removal.
    int AddLoopPointReached(EndHandler handler);
    void RemoveLoopPointReached(int id);

    void Play();  // from the start, or on from where Pause left it
    void Pause();
    void Stop();  // back to the start
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    int frame() const;       // -1 when stopped before the first frame
    int frameCount() const;  // the longest of the three lists
    double length() const;   // seconds

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowFrame(int index);
    void ReachEnd();

    struct Listener {
        int id;
        EndHandler handler;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
    bool playing_ = false;
    bool started_ = false;
    double time_ = 0;
    int shown_ = -1;
};

}  // namespace ct
