/*
 * Plays the story missions by itself, pressing the game's own buttons and setting its input axes.
 * Step keeps the clocks, notices scene changes and gives up when nothing moves forward; then it
 * hands the frame to InMenu or InCity. In the city any open screen is answered first while the car
 * is held, and only with none up does DriveOn plan a route and steer. The mission noted when Yes
 * is pressed is reported when Next is pressed on the complete panel. Every ending, good or stuck,
 * releases the controls and calls End with an exit code.
 */
#include "app/StoryAutopilot.h"

#include <array>
#include <cmath>
#include <ostream>

#include "app/ButtonFinder.h"
#include "app/ExitCode.h"
#include "gameplay/FuelSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/RoadGraph.h"
#include "menu/SpecialCarRow.h"
#include "missions/MissionGoal.h"
#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/packages/ads/AdServiceOverlay.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "progress/CarCatalogue.h"
#include "progress/Keys.h"
#include "progress/Names.h"

namespace ct {

namespace {

using GM = GameManager;

constexpr float kReaction = 0.3f;       // a screen is read this long before its button is pressed
constexpr float kAfterPress = 0.25f;    // and the next press waits this long
constexpr float kMenuPatience = 120;    // seconds to find the way from the menu into the city
constexpr float kStepPatience = 900;    // seconds of play with no mission finished
constexpr float kTargetPatience = 300;  // seconds on the way to one place or checkpoint
// Seconds of driving on one plan before a fresh one is made, even when the car is still on its
// line.
constexpr float kReplanEvery = 25;
constexpr float kOffLine = 14;  // metres off the planned line before planning again

// Pointers to members rather than to objects, so one table serves whichever GameManager is live.
// AnswerScreen takes the first active entry in this order.
const std::array<Ref<GameObject> GM::*, 15> kStoryboards = {
    &GM::AmbulanceModeScene1, &GM::AmbulanceModeScene2, &GM::AmbulanceModeScene3, &GM::GarbageModeScene1,
    &GM::GarbageModeScene2,   &GM::GarbageModeScene3,   &GM::FireTruckSceneMode,  &GM::FireTruckSceneMode2,
    &GM::FireTruckSceneMode3, &GM::taxiSceneMode,       &GM::taxiSceneMode2,      &GM::taxiSceneMode3,
    &GM::CarparkSceneMode,    &GM::CarparkSceneMode2,   &GM::CarparkSceneMode3};

const std::array<Ref<GameObject> GM::*, 15> kPopups = {
    &GM::StarterMissionPopup,           &GM::StarterMissionPopup2,          &GM::StarterMissionPopup3,
    &GM::StarterGarbageMission1Popup,   &GM::StarterGarbageMission2Popup,   &GM::StarterGarbageMission3Popup,
    &GM::StarterFiretruckMission1Popup, &GM::StarterFiretruckMission2Popup, &GM::StarterFiretruckMission3Popup,
    &GM::StartertaxiMission1Popup,      &GM::StartertaxiMission2Popup,      &GM::StartertaxiMission3Popup,
    &GM::StartercarparkMission1Popup,   &GM::StartercarparkMission2Popup,   &GM::StartercarparkMission3Popup};

// Searches every object on screen, the kept objects (ads) included.
Button* FindOnScreen(const std::string& method, const char* arg = nullptr) {
    // The kept objects come first, so a button there wins over one in the scene with the same
    // method.
    for (Scene* s : {&Engine::Get().persistent(), &Engine::Get().scene()})
        for (auto& root : s->roots())
            if (Button* b = ButtonFinder::Find(root.get(), method, arg)) return b;
    return nullptr;
}

// A full-screen ad in front of the game, if one is up.
AdServiceOverlay* OpenAd() {
    AdServiceOverlay* found = nullptr;
    for (auto& root : Engine::Get().persistent().roots()) {
        if (!root->activeInHierarchy()) continue;
        auto* ad = root->GetComponentInChildren<AdServiceOverlay>();
        // A banner does not count, so it never stops the play. If several other ads are up, the
        // last one found is returned.
        if (ad && ad->look() != AdServiceOverlay::Look::Banner) found = ad;
    }
    return found;
}

bool Kinematic(const GameObject& car) {
    auto* body = car.GetComponent<Rigidbody>();
    return body && body->isKinematic;
}

bool Inside(const GameObject& zone, Vec3 p) {
    auto* c = zone.GetComponent<Collider>();
    if (!c) return false;
    Bounds b = c->bounds();
    // Extents are half sizes, so this stretches the box by 3 both up and down: a half height of
    // 0.5 becomes 3.5. A car whose origin sits above or below a flat zone then still counts as
    // inside. Only the local copy changes, not the collider.
    b.extents.y += 3;
    return b.Contains(p);
}

// Read from the preferences on each call, so progress is judged by what the game has stored and
// not by the autopilot's own count.
int StoryStep() { return Prefs().GetInt(keys::GameMission); }

}  // namespace

StoryAutopilot::StoryAutopilot() = default;

// The axes and the key live in Input and would outlast this object, leaving the car steered by the
// last values.
StoryAutopilot::~StoryAutopilot() { ReleaseControls(); }

void StoryAutopilot::ApplyControls(const RouteDriver::Controls& c) {
    Input::SetAxis("Horizontal", c.steer);
    // Throttle and brake share one axis: throttle 0.8 gives 0.8 and brake 0.6 gives -0.6. Reverse
    // overrides both with a full -1.
    Input::SetAxis("Vertical", c.reverse ? -1.0f : c.throttle - c.brake);
    Input::SetKey(Key::Space, c.handbrake);
}

// Must undo everything ApplyControls sets; a control added there has to be released here too.
void StoryAutopilot::ReleaseControls() {
    Input::ClearAxis("Horizontal");
    Input::ClearAxis("Vertical");
    Input::SetKey(Key::Space, false);
}

std::string StoryAutopilot::progress() const {
    return std::to_string(StoryStep()) + " of " + std::to_string(kStorySteps) + " story missions done";
}

// Ends the run but does not leave the calling function, so a caller with more to do must return by
// itself.
void StoryAutopilot::Fail(const std::string& reason, std::ostream& out) {
    out << "autopilot: stuck: " << reason << " (story step " << StoryStep() << ")" << std::endl;
    Log::Warning("autopilot: stuck: " + reason);
    ReleaseControls();
    End(kExitAutopilotStuck);
}

// Meant to be called each frame with the same button until it returns true, which happens only in
// the frame of the real press. Another button restarts the reaction time. With frames of 0.125 s,
// seen_ reaches 0.375 on the third call, the first one past 0.3. A null button is accepted and
// does nothing, so callers can pass a search result straight in.
bool StoryAutopilot::Press(Button* button, float dt) {
    if (!button) return false;
    if (candidate_.get() != button) {
        candidate_ = button;
        seen_ = 0;
    }
    seen_ += dt;
    // seen_ goes on growing while the button is covered or the cooldown runs, so the press follows
    // as soon as both allow it.
    if (seen_ < kReaction || cooldown_ > 0 || !ButtonFinder::Reachable(*button)) return false;
    Log::Debug("autopilot presses " + button->gameObject().Path());
    button->Press();
    // Makes the same button wait the full reaction time again if it is still there afterwards.
    candidate_ = nullptr;
    cooldown_ = kAfterPress;
    return true;
}

void StoryAutopilot::Step(float dt, std::ostream& out) {
    if (finished()) return;
    // Kept so that DriveOn, which is given no stream, can still report a failure during this call.
    out_ = &out;
    played_ += dt;
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    SceneManager& sm = Engine::Get().sceneManager();
    const std::string& scene = sm.activeSceneName();
    if (scene != scene_) {
        // The car, the target and the route belong to the scene that is gone, so all are dropped
        // and the controls let go. inScene_ restarts because the patience for the splash screen
        // and the menu is counted per scene.
        scene_ = scene;
        inScene_ = 0;
        driver_.Clear();
        target_ = nullptr;
        car_ = nullptr;
        ReleaseControls();
    }
    inScene_ += dt;
    if (!announced_) {
        out << "autopilot: playing the story from step " << StoryStep() << std::endl;
        // The step found at the start is taken as the baseline, so a story resumed halfway does
        // not count as progress just made.
        lastStep_ = StoryStep();
        announced_ = true;
    }
    if (StoryStep() != lastStep_) {
        lastStep_ = StoryStep();
        sinceProgress_ = 0;
    }
    sinceProgress_ += dt;
    // Stands before the loading test, so a load that never ends runs into this limit as well.
    if (sinceProgress_ > kStepPatience) {
        GameManager* gm = GameManager::instance.get();
        Fail("no mission finished for " + std::to_string(static_cast<int>(kStepPatience)) + " s; " +
                 (gm ? Doing(*gm) : "in " + scene),
             out);
        return;
    }
    if (sm.loading()) return;
    if (scene == scenes::Splash) {
        if (inScene_ > 30) Fail("the splash screen never handed over", out);
    } else if (scene == scenes::MainMenu) {
        InMenu(dt);
        if (inScene_ > kMenuPatience) Fail("no way from the menu into the story", out);
    } else if (scene == scenes::City) {
        InCity(dt, out);
    } else {
        Fail("the story left the city for \"" + scene + "\"", out);
    }
}

// ---- Menu ---------------------------------------------------------------------

void StoryAutopilot::InMenu(float dt) {
    if (AdServiceOverlay* ad = OpenAd()) {
        Button* close = ButtonFinder::Find(&ad->gameObject(), "Close");
        // Close is preferred and Skip is the fallback. While the ad offers neither, Press gets
        // null and the frame still ends here, so nothing behind the ad is pressed.
        Press(close ? close : ButtonFinder::Find(&ad->gameObject(), "Skip"), dt);
        return;
    }
    // Garage, select, story: the usual way in. A special car the player has
    // chosen is kept: through the special-cars garage to its view and its
    // play button (the garage's select would put the garage car back).
    const PlayerCarChoice choice = ChoosePlayerCar(Prefs());
    // Ordered from the step nearest the story back to the first one. The search starts over each
    // frame and takes the first button on screen, so no menu page has to be remembered, and a step
    // back is never chosen while a later one is available.
    std::vector<std::pair<const char*, const char*>> way = {{"MissionToSelect", "Story"}};
    if (choice.special()) {
        way.push_back({"SPCarSelect", nullptr});
        for (const SpecialCarRow& row : kSpecialCarRows)
            if (row.brand == choice.brand && row.variant == choice.variant) way.push_back({row.viewHandler, nullptr});
    } else {
        way.push_back({"SelectCar", nullptr});
    }
    for (auto [method, arg] : way)
        if (Button* b = FindOnScreen(method, arg)) {
            Press(b, dt);
            // Returns even if the press has not happened yet. Going on to another button would
            // change the candidate and restart its reaction time.
            return;
        }
    if (choice.special()) {
        // The car's page is one of the class tabs; look through them in turn.
        for (const char* tab : {"ClassA", "ClassB", "ClassC", "ClassD", "ClassE", "ClassF", "ClassG", "ClassH"})
            if (!triedTabs_.count(tab))
                if (Button* b = FindOnScreen(tab)) {
                    // A tab is marked only once its press went through. On the next frame the view
                    // button is looked for first, so the search ends on the page that has it.
                    if (Press(b, dt)) triedTabs_.insert(tab);
                    return;
                }
        // Reached when no untried tab is on screen: opening the panel starts a new round with all
        // tabs untried.
        if (Press(FindOnScreen("SpecialCars_Panel"), dt)) triedTabs_.clear();
        // The panel button is there but still inside its reaction time; the fallbacks below would
        // take over as candidate.
        if (FindOnScreen("SpecialCars_Panel")) return;
    }
    // Anything in front of the home screen (a reward offer) is declined or closed.
    for (const char* method : {"CustomizationPanel", "Reward_No_Button", "BackButton"})
        if (Button* b = FindOnScreen(method)) {
            Press(b, dt);
            return;
        }
}

// ---- City ---------------------------------------------------------------------

void StoryAutopilot::InCity(float dt, std::ostream& out) {
    GameManager* gm = GameManager::instance.get();
    // No manager yet: wait. The limit on time without progress in Step still applies.
    if (!gm) return;
    // The stored step can reach the end while the last complete panel is still up. Waiting for it
    // to close lets AnswerScreen press Next and report that mission first.
    if (StoryStep() >= kStorySteps && !ActiveInHierarchy(gm->Game_Complete_Panel)) {
        out << "autopilot: story complete, coins " << Prefs().GetInt(keys::Coins) << ", fuel cans "
            << Prefs().GetInt(keys::TotalCans) << ", " << static_cast<int>(played_) << " s played" << std::endl;
        ReleaseControls();
        End(0);
        return;
    }
    if (AnswerScreen(*gm, dt, out)) {
        // Axes keep their last values, so without this the car would drive on behind the screen.
        // car_ is the one DriveOn saw last.
        if (GameObject* car = car_.get()) {
            VehicleController* vc = car->GetComponent<VehicleController>();
            RouteDriver::Car c{car->transform().position(), car->transform().forward(), vc ? vc->forwardSpeed() : 0};
            ApplyControls(RouteDriver::Hold(c));
        }
        return;
    }
    // With no screen up the candidate is forgotten, so the next screen gets its full reaction
    // time.
    candidate_ = nullptr;
    DriveOn(*gm, dt);
}

// The screens in the order a player deals with them when several are up.
bool StoryAutopilot::AnswerScreen(GameManager& gm, float dt, std::ostream& out) {
    if (AdServiceOverlay* ad = OpenAd()) {
        Button* close = ButtonFinder::Find(&ad->gameObject(), "Close");
        Press(close ? close : ButtonFinder::Find(&ad->gameObject(), "Skip"), dt);
        return true;
    }
    if (ActiveInHierarchy(gm.Pause_Panel)) {
        Press(ButtonFinder::Find(gm.Pause_Panel.get(), "Resume"), dt);
        return true;
    }
    if (FuelSystem* fuel = FuelSystem::Instance.get(); fuel && ActiveInHierarchy(fuel->FuelEndPanel)) {
        Press(ButtonFinder::Find(fuel->FuelEndPanel.get(), "ContinueAfterRefill"), dt);
        return true;
    }
    for (auto board : kStoryboards)
        if (ActiveInHierarchy(gm.*board)) {
            Press(ButtonFinder::Find((gm.*board).get(), "SceneNextButton"), dt);
            return true;
        }
    if (ActiveInHierarchy(gm.Game_Complete_Panel)) {
        // Report reads the coins and the step, so it must come after the press. A panel for a
        // mission that was not noted at Yes is closed without a line.
        if (Press(ButtonFinder::Find(gm.Game_Complete_Panel.get(), "next"), dt) && mission_.running) Report(gm, out);
        return true;
    }
    if (ActiveInHierarchy(gm.Mission_Confirmation_Panel)) {
        Button* yes = ButtonFinder::Find(gm.Mission_Confirmation_Panel.get(), "yesPlay");
        // Checked before the press: with no can left the run ends as stuck instead of trying a
        // start it cannot pay for.
        if (yes && Prefs().GetInt(keys::TotalCans) < 1) {
            Fail("no fuel cans left to start a mission", out);
            return true;
        }
        if (Press(yes, dt)) Accepting();
        return true;
    }
    for (auto popup : kPopups)
        if (ActiveInHierarchy(gm.*popup)) {
            Press(ButtonFinder::Find((gm.*popup).get(), "DialogueNext"), dt);
            return true;
        }
    // A fade has nothing to press but still counts as a screen, so the car is held until it is
    // over.
    return ActiveInHierarchy(gm.FaderImage);
}

// Yes is about to be pressed: remember which mission this is.
void StoryAutopilot::Accepting() {
    // The start time is carried over from the last report, so a mission's seconds include the
    // drive to its starting place.
    const double since = mission_.since;
    mission_ = {};
    mission_.since = since;
    for (int id = 0; id < GM::kTrades; ++id) {
        const GM::Trade& t = GM::Trades()[id];
        // The first trade whose flag is 1 is taken. The stored level counts from zero, so 0 is
        // reported as level 1. If no flag is set, running stays false and no line is printed
        // later.
        if (Prefs().GetInt(t.flag) != 1) continue;
        mission_.running = true;
        mission_.trade = id;
        mission_.level = Prefs().GetInt(t.levelKey) + 1;
        break;
    }
}

// Next has just paid the level: one line for the finished mission.
void StoryAutopilot::Report(GameManager& gm, std::ostream& out) {
    const GM::Trade& t = GM::Trades()[mission_.trade];
    // The same ledger the complete panel lists.
    const MissionPay& pay = gm.pay;
    out << "mission " << StoryStep() << "/" << kStorySteps << " " << t.name << " level " << mission_.level
        << ": reward " << pay.reward << ", finish " << pay.finish << ", pickups " << pay.pickups << " (+"
        << pay.pickupCoins << "); coins " << Prefs().GetInt(keys::Coins) << "; "
        << static_cast<int>(played_ - mission_.since) << " s" << std::endl;
    mission_ = {};
    // The next mission's time starts at this finish.
    mission_.since = played_;
}

// ---- Driving ------------------------------------------------------------------

std::string StoryAutopilot::Doing(GameManager& gm) const {
    // Words for the stuck message, the most telling first: a target being driven to outranks an
    // open panel.
    if (GameObject* t = target_.get()) return "driving to " + t->Path();
    if (ActiveInHierarchy(gm.Game_Complete_Panel)) return "at the complete panel";
    if (ActiveInHierarchy(gm.Mission_Confirmation_Panel)) return "at the confirmation panel";
    return "waiting for the next starter popup";
}

void StoryAutopilot::DriveOn(GameManager& gm, float dt) {
    VehicleController* vc = VehicleController::Current();
    GameObject* car = vc ? &vc->gameObject() : nullptr;
    car_ = car;
    if (!car) {
        ReleaseControls();
        return;
    }
    // Dividing by 3.6 turns km/h into metres per second: 90 with a preset factor of 1 becomes 25.
    RouteDriver::Car state{car->transform().position(), car->transform().forward(), vc->forwardSpeed(),
                           vc->maxSpeed * VehicleSettings::CurrentPreset().topSpeed / 3.6f};
    // Only the direction on the ground matters for steering; normalising afterwards keeps a slope
    // from shortening it.
    state.forward.y = 0;
    state.forward = state.forward.Normalized();

    // Where to: the level's next checkpoint or its goal while a mission
    // runs, else the mission place the dialogue showed.
    const MissionGoal found = MissionGoal::Find(gm, !mission_.running);
    GameObject* goal = found.target;
    const bool parking = found.kind == MissionGoal::Kind::Parking;

    // With nowhere to go, or a car that physics does not move, the plan is dropped. Clearing
    // target_ also makes the time limit start afresh when driving resumes, so this waiting is not
    // charged to the target.
    if (!goal || Kinematic(*car)) {
        target_ = nullptr;
        driver_.Clear();
        ApplyControls(RouteDriver::Hold(state));
        return;
    }
    // At a pick-up the passenger gets in: wait there until the way goes on.
    const bool pickUp = found.kind == MissionGoal::Kind::PickUp;
    // A new goal gets its own time limit and an empty plan, and the traffic state of the old route
    // goes too.
    if (target_.get() != goal) {
        target_ = goal;
        holdingAtTarget_ = false;
        onTarget_ = 0;
        driver_.Clear();
        traffic_.Clear();
    }
    onTarget_ += dt;
    if (onTarget_ > kTargetPatience) {
        Fail("could not reach " + goal->Path(), *out_);
        return;
    }
    // Once inside, the hold stays on until the goal changes, even if the car rolls out of the
    // zone. onTarget_ keeps running, so a passenger who never gets in ends the run too.
    if (pickUp && (holdingAtTarget_ || Inside(*goal, state.position))) {
        holdingAtTarget_ = true;
        ApplyControls(RouteDriver::Hold(state));
        return;
    }
    sincePlan_ += dt;
    bool replan = !driver_.planned() || sincePlan_ > kReplanEvery;
    if (driver_.planned() && !replan) {
        // Far off the line (pushed aside, or backed out of a jam): plan again.
        float nearest = 1e9f;
        // Measured on the ground to the nearest point of the path, not to the line between points.
        // Points must therefore lie less than 28 m apart, or a car exactly on the line midway
        // between two would count as off it.
        for (const Vec3& p : driver_.path())
            nearest = std::min(nearest, Distance(Vec3{p.x, 0, p.z}, Vec3{state.position.x, 0, state.position.z}));
        replan = nearest > kOffLine;
    }
    if (replan) {
        auto* graph = Engine::Get().FindObjectOfType<RoadGraph>();
        if (!graph) {
            Fail("the city has no road graph to drive by", *out_);
            return;
        }
        RouteDriver::Goal g{goal->transform().position(), std::nullopt, goal, goal->Path()};
        if (parking) {
            // Only a parking place cares which way the car ends up facing, so the heading is set
            // just for that kind.
            Vec3 f = goal->transform().forward();
            f.y = 0;
            g.heading = f.Normalized();
        }
        std::string why;
        sincePlan_ = 0;
        if (!driver_.Plan(*graph, state, g, why)) {
            // Failed plans add up their frame time while the car is held; only a successful plan
            // sets the sum back to 0. After more than 10 s the planner's last reason is reported.
            planFailing_ += dt;
            ApplyControls(RouteDriver::Hold(state));
            if (planFailing_ > 10) Fail(why, *out_);
            return;
        }
        planFailing_ = 0;
    }
    const BoxCollider* box = car->GetComponent<BoxCollider>();
    // Comes before Drive so that what it does to the driver counts in this frame. It takes half
    // the width and half the length: a box 2 wide passes 1. The fixed values stand in for a car
    // without a box collider.
    traffic_.Apply(driver_, state, box ? box->size.x * 0.5f : 1.0f, box ? box->size.z * 0.5f : 2.3f, dt);
    ApplyControls(driver_.Drive(state, dt));
}

}  // namespace ct
