#pragma once
// Plays the city story from the menu to its fifteenth mission the way a
// player would: it looks at what the screen shows (popup, storyboard,
// panel), presses the button meant for it, and otherwise drives the car it
// has been handed with the keyboard controls: to the mission place on the
// map, through the level's checkpoints and onto its parking goal.
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RouteDriver.h"
#include "app/TrafficGap.h"
#include "platform/core/Ref.h"

namespace ct {

class Button;
class GameManager;
class GameObject;
class VehicleController;

class StoryAutopilot : public Autopilot {
public:
    static constexpr int kStorySteps = 15;

    StoryAutopilot();
    ~StoryAutopilot() override;
    void Step(float frameSeconds, std::ostream& out) override;
    std::string goal() const override { return "story"; }
    std::string progress() const override;

private:
    // What the player is doing in the city when no screen asks for a press.
    struct Mission {
        bool running = false;
        int trade = -1;    // GameManager::TradeId
        int level = 0;     // 1-based, the level being played
        double since = 0;  // when the last mission ended (game time)
    };

    void InMenu(float dt);
    void InCity(float dt, std::ostream& out);
    bool AnswerScreen(GameManager& gm, float dt, std::ostream& out);
    void DriveOn(GameManager& gm, float dt);
    // True when it pressed now (a button is read for a moment first).
    bool Press(Button* button, float dt);
    void Accepting();
    void Report(GameManager& gm, std::ostream& out);
    void ApplyControls(const RouteDriver::Controls& c);
    void ReleaseControls();
    void Fail(const std::string& reason, std::ostream& out);
    std::string Doing(GameManager& gm) const;

    RouteDriver driver_;
    TrafficGap traffic_;
    Ref<GameObject> target_;
    Ref<GameObject> car_;
    bool holdingAtTarget_ = false;
    float sincePlan_ = 0;
    float onTarget_ = 0;     // seconds spent on the current target
    float planFailing_ = 0;  // seconds without a plan for the current target

    Ref<Button> candidate_;  // the button about to be pressed
    float seen_ = 0;         // seconds it has been on screen
    float cooldown_ = 0;     // after a press, before the next

    Mission mission_;
    std::ostream* out_ = nullptr;

    std::string scene_;
    float inScene_ = 0;
    float sinceProgress_ = 0;
    int lastStep_ = -1;
    double played_ = 0;
    bool announced_ = false;
    std::set<std::string> triedTabs_;  // special-car class pages looked through
};

}  // namespace ct
