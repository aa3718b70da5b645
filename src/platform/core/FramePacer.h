#pragma once
// Game time that does not follow the display's clock. While the engine has
// one, a display frame runs the frames of game time it plans (each as long
// as it says, whatever the time scale), drawn once after the last of them;
// a display frame it plans none for is held: input, cameras, the UI and the
// picture go on, the game does not (no fixed steps, Start, Update, routines
// or invokes, and no frame is counted).
#include <vector>

namespace ct {

class FramePacer {
public:
    virtual ~FramePacer() = default;
    // Appends the lengths of game frames to run for `realDelta` seconds of display.
    virtual void Plan(float realDelta, std::vector<float>& frames) = 0;
};

}  // namespace ct
