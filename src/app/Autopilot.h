#pragma once
// Plays the story by itself through the game's real mechanics: reads what
// the screen shows, presses what a player would press, drives the car.
#include <iosfwd>
#include <memory>
#include <string>

namespace ct {

class Autopilot {
public:
    virtual ~Autopilot() = default;
    // Called once per frame before the engine frame.
    virtual void Step(float frameSeconds, std::ostream& out) = 0;
    bool finished() const { return finished_; }
    // 0 when the story was played to its end.
    int exitCode() const { return code_; }
    // What it plays ("story") and how far it got ("5 of 15 story missions done"),
    // for a run that ends before it does.
    virtual std::string goal() const = 0;
    virtual std::string progress() const = 0;
    // The autopilot for a run that starts in `scene`: `courses` stunt
    // levels in turn when it is "StuntMode", the story otherwise.
    static std::unique_ptr<Autopilot> Create(const std::string& scene, int courses = 1);

protected:
    // Ends the run with this exit code; Step does nothing from then on.
    void End(int code) {
        finished_ = true;
        code_ = code;
    }

private:
    bool finished_ = false;
    int code_ = 0;
};

}  // namespace ct
