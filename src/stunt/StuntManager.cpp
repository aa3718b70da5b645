/*
 * Runs one attempt at a stunt course, either driven by the player or played back from a
 * ReplayFile. Awake fixes the timing state, Start places the car and creates a RunRecorder or a
 * RunPlayer, and Update advances the clock and whichever of the two exists. Complete or the failed
 * menu ends the attempt through EndAttempt, which keeps best times and saves the recording, or
 * fills in the replay's result. QuickRestart opens a new attempt in the same scene from the poses
 * stored at the start.
 */
#include "stunt/StuntManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "gameplay/sound/GameSounds.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Activation.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/ControlBindings.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "progress/StuntCarKeys.h"
#include "stunt/replay/GhostCar.h"
#include "stunt/replay/ReplayLibrary.h"
#include "stunt/replay/ReplayPacer.h"
#include "stunt/replay/ReplaySession.h"
#include "stunt/replay/RunPlayer.h"
#include "stunt/replay/RunRecorder.h"

namespace ct {

namespace {
constexpr char kSpawnerName[] = "Spawner";

// The car's task component reads the stunt flag to know it is on a stunt
// run; Restart plays the same course again.
const ModeController::Mode kStuntMode = {.className = "StuntManager",
                                         .scene = scenes::StuntMode,
                                         .tradeFlag = keys::StuntMode,
                                         .levelKey = keys::StuntLevels,
                                         .levels = StuntManager::kLevels,
                                         .levelWord = "course"};

// Wall-clock time in milliseconds, used to stamp a saved run.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A stored best that is no time at all (edited, or never written) is
// beaten by any finish.
float KeepFaster(const char* key, float seconds) {
    const float best = Prefs().GetFloat(key, 0.0f);
    // Written as a negation so that a stored NaN also counts as no time. With 42.5 stored, 41.0 is
    // written and returned, while 43.0 leaves the store alone and returns 42.5.
    if (!(best > 0) || seconds < best) {
        Prefs().SetFloat(key, seconds);
        return seconds;
    }
    return best;
}

// Lists the object itself and then all its descendants, each parent before its children.
void Collect(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (const auto& child : go.children()) Collect(*child, out);
}
}  // namespace

StuntManager::StuntManager() : ModeController(kStuntMode) {}
StuntManager::~StuntManager() = default;

void StuntManager::Describe(Schema<StuntManager>& s) {
    DescribeMode(s);
    s.field("TimeText", &StuntManager::TimeText)
        .field("BestText", &StuntManager::BestText)
        .field("RewardText", &StuntManager::RewardText)
        .field("CarBestText", &StuntManager::CarBestText)
        .field("ClockText", &StuntManager::ClockText)
        .method("Next", &StuntManager::Next)
        .method("QuickRestart", &StuntManager::QuickRestart);
}

// The scene has just come in: the fixed-step time carried over is part of
// the start state, as it decides which frames run which steps.
void StuntManager::Awake() {
    Instance = this;
    Engine& engine = Engine::Get();
    if (ReplaySession::active()) {
        // The session's result outlives this scene object, so the frame count starts again from
        // zero here.
        ReplaySession::result().frames = 0;
        engine.SetFixedAccumulator(ReplaySession::run().startAccumulator);
        const int preset = ReplaySession::run().preset;
        if (VehicleSettings::Preset(preset)) VehicleSettings::SetHandlingPreset(preset);
        else ReplaySession::Refuse("its handling preset " + std::to_string(preset) + " is not in this game");
        // A window plays the recorded frames from the scene's first frame on.
        pacer_ = std::make_unique<ReplayPacer>(ReplaySession::run().frames);
        engine.SetFramePacer(pacer_.get());
    }
    // Read after the replay branch, so it holds the recorded value in a replay and the
    // carried-over one in a player's run. Record stores it in the new file.
    startAccumulator_ = engine.fixedAccumulator();
}

void StuntManager::Start() {
    const bool replay = ReplaySession::active();
    GameObject* car = replay ? StartReplayed() : StartPlayers();
    // Without a car there is no snapshot, recorder or player; a replay has already been refused by
    // then.
    if (!car) return;
    GameSounds::Play(clips::Go);
    if (GameObject* spawner = Engine::Get().Find(kSpawnerName)) {
        car->transform().SetPosition(spawner->transform().position());
        car->transform().SetRotation(spawner->transform().rotation());
    } else {
        Log::Warning("StuntManager: no \"Spawner\" in the scene; the car stays where it stands");
    }
    // The order matters from here: the car must already stand at the spawner, because the snapshot
    // stores its pose for restarts and the course hash is computed with its transform.
    TakeSnapshot(*car);
    const GameObject* course = CourseObject();
    // A missing course object hashes to 0.
    const uint32_t hash = course ? ReplayLibrary::CourseHash(*course, car->transform()) : 0;
    if (replay) Play(hash);
    else Record(*car, hash);
}

GameObject* StuntManager::StartPlayers() {
    GameObject* car = StartMode();
    // Course and car are remembered here, so the best times and the recording are filed under what
    // was started even if the preferences change during the run.
    course_ = Prefs().GetInt(keys::StuntLevels);
    car_ = ChoosePlayerCar(Prefs());
    return car;
}

// The recording's course and car; nothing when the file names neither.
GameObject* StuntManager::StartReplayed() {
    // Awake may already have refused the run over its handling preset; that first reason is kept.
    if (!ReplaySession::result().refused.empty()) return nullptr;
    const ReplayFile& run = ReplaySession::run();
    // Courses count from 0 to kLevels - 1 in the file and in `course_`; messages to the reader add
    // one.
    if (run.kind != ReplayFile::Kind::Stunt || run.course < 0 || run.course >= kLevels) {
        ReplaySession::Refuse("not a run of a stunt course");
        return nullptr;
    }
    course_ = run.course;
    car_ = {run.carBrand, run.carVariant, run.carGarage};
    GameObject* car = StartMode(course_, car_);
    if (!car) ReplaySession::Refuse("its car is not in this scene");
    return car;
}

GameObject* StuntManager::CourseObject() const {
    // The stored course number is checked against the scene's own list, and an empty slot also
    // gives null.
    return course_ >= 0 && course_ < static_cast<int>(Levels.size()) ? Levels[course_].get() : nullptr;
}

void StuntManager::Play(uint32_t courseHash) {
    // Recorded input only leads to the same run on the same course, so a different hash leaves
    // `player_` empty and nothing is played back.
    if (courseHash != ReplaySession::run().courseHash)
        return ReplaySession::Refuse("course " + std::to_string(course_ + 1) +
                                     " has changed since the run was recorded");
    player_ = std::make_unique<RunPlayer>(ReplaySession::run());
}

void StuntManager::Record(GameObject& car, uint32_t courseHash) {
    ReplayFile start;
    start.scene = scenes::StuntMode;
    start.course = course_;
    start.carBrand = car_.brand, start.carVariant = car_.variant, start.carGarage = car_.garageIndex;
    const VehicleController* vc = car.GetComponent<VehicleController>();
    // The preset the car was built with is what shaped the run, so it goes before the current
    // setting, which serves only when the car has no VehicleController.
    start.preset = vc ? vc->builtWithPreset() : VehicleSettings::handlingPreset();
    start.courseHash = courseHash;
    start.startAccumulator = startAccumulator_;
    recorder_ = std::make_unique<RunRecorder>(std::move(start));
    if (DisplaySettings::ghosts()) ShowGhost(car, courseHash);
}

// What a quick restart puts back: the car and every object of the course
// (barrels, bars) where they stood at the start.
void StuntManager::TakeSnapshot(GameObject& car) {
    std::vector<GameObject*> objects{&car};
    if (GameObject* course = CourseObject()) Collect(*course, objects);
    start_.clear();
    // Local poses are stored, so putting back a parent does not disturb a child that was already
    // put back.
    for (GameObject* go : objects)
        start_.push_back({go, go->transform().localPosition(), go->transform().localRotation()});
}

void StuntManager::ShowGhost(GameObject& car, uint32_t courseHash) {
    std::string error;
    std::optional<ReplayFile> best = ReplayLibrary::Best(course_, error);
    if (!best) {
        // An empty error means there is simply no best run yet, which needs no warning.
        if (!error.empty()) Log::Warning(error + "; no ghost");
        return;
    }
    if (best->courseHash != courseHash || best->track.empty()) {
        Log::Info("the best run of course " + std::to_string(course_ + 1) +
                  " was driven on a course that has changed since; no ghost");
        return;
    }
    // The recording moves into the ghost, so `best` must not be read after this.
    ghost_ = std::make_unique<GhostCar>(car, std::move(*best));
}

// Scaled time: a paused run does not count.
void StuntManager::Update() {
    // The clock stops at the first win or failure and stays there until QuickRestart sets it back
    // to zero.
    if (!won_ && !ended_) runSeconds_ += Time::deltaTime;
    bool restart = false;
    if (recorder_) {
        recorder_->Frame(Time::deltaTime);
        // The key is read only while recording; in a replay the restarts come from the recording
        // through FrameDone.
        restart = Input::GetKeyDown(ControlBindings::GameKey(Action::QuickRestart));
    } else if (player_) {
        restart = player_->FrameDone();
        ReplaySession::result().frames = player_->framesPlayed();
    }
    // A failure is noticed by the failed menu becoming visible. This comes before the restart
    // below, so an attempt that fails in the same frame is still closed and saved before its state
    // is cleared.
    if (!ended_ && GameFailedMenu && GameFailedMenu->activeInHierarchy()) EndAttempt(ReplayFile::Outcome::Failed);
    if (restart) QuickRestart();
    // Clock and ghost are updated after a possible restart, so both already show the new attempt's
    // start.
    if (Text* t = ClockText.get()) t->text = Clock(runSeconds_);
    if (ghost_) ghost_->Place(runSeconds_);
}

void StuntManager::OnDestroy() {
    // The engine holds a plain pointer to the pacer, so it is taken back before the pacer is
    // destroyed. A pacer that someone else has installed since is left in place.
    if (Engine::Get().framePacer() == pacer_.get()) Engine::Get().SetFramePacer(nullptr);
    pacer_.reset();
    recorder_.reset();
    player_.reset();
    ghost_.reset();
}

// Returns the best time in force after this run, whether old or new, or 0 when the course has no
// key.
float StuntManager::KeepBest(int course, float seconds) {
    const char* key = keys::StuntBestKey(course);
    if (!key) {
        Log::Warning(std::string(keys::StuntLevels) + " " + std::to_string(course) +
                     ": no such course; no best time kept");
        return 0;
    }
    return KeepFaster(key, seconds);
}

// The same rule as KeepBest for one car on one course; an unknown course or car slot stores
// nothing and returns 0.
float StuntManager::KeepCarBest(int course, int carSlot, float seconds) {
    const char* key = keys::StuntCarBestKey(course, carSlot);
    if (!key) {
        Log::Warning("stunt course " + std::to_string(course) + ", car slot " + std::to_string(carSlot) +
                     ": no such course or car; no best time kept for the car");
        return 0;
    }
    return KeepFaster(key, seconds);
}

std::string StuntManager::Clock(float seconds) {
    // Rounding to tenths comes before the split, so a carry reaches the minutes: 59.96 becomes 600
    // tenths and reads 1:00.0, never 0:60.0. Likewise 75.26 gives 753 tenths and 1:15.3. Negative
    // times read as zero.
    const int tenths = static_cast<int>(std::lround(std::max(0.0f, seconds) * 10));
    const int s = tenths / 10 % 60;
    return std::to_string(tenths / 600) + ":" + (s < 10 ? "0" : "") + std::to_string(s) + "." +
           std::to_string(tenths % 10);
}

void StuntManager::Complete() {
    SetActive(GameCompleteMenu, true);
    // A repeated call shows the panel again but plays no second sound and ends no second attempt.
    if (won_) return;
    won_ = true;
    GameSounds::PlayUi(clips::StuntComplete);
    EndAttempt(ReplayFile::Outcome::Finished);
}

Pose StuntManager::CarPose() const {
    const VehicleController* car = VehicleController::Current();
    // With no current car the pose is a default one.
    if (!car) return {};
    return {car->transform().position(), car->transform().rotation()};
}

void StuntManager::EndAttempt(ReplayFile::Outcome outcome) {
    // The first outcome of an attempt stands; only QuickRestart clears the flag.
    if (ended_) return;
    ended_ = true;
    if (player_) {
        // Attempts before the recording's last restart end as they ended;
        // only the last one is the run.
        if (player_->lastAttempt())
            ReplaySession::result() = {true, outcome, runSeconds_, CarPose(), {}, player_->framesPlayed()};
        // A replay never reaches the best times below. The zeros are placeholders, since
        // ShowResult returns before using them when a player exists.
        if (outcome == ReplayFile::Outcome::Finished) ShowResult(0, 0, false);
        return;
    }
    bool newBest = false;
    if (outcome == ReplayFile::Outcome::Finished) {
        const float best = KeepBest(course_, runSeconds_);
        const int slot = keys::StuntCarSlot(car_.brand, car_.variant, car_.garageIndex);
        const char* carKey = keys::StuntCarBestKey(course_, slot);
        // Read before KeepCarBest can overwrite it. With 42.5 stored, a second 42.5 equals the
        // returned best but also the old one, so it is not announced as new; 41.0 is.
        const float before = carKey ? Prefs().GetFloat(carKey, 0.0f) : 0.0f;
        const float carBest = KeepCarBest(course_, slot, runSeconds_);
        // Comparing floats exactly works here because KeepFaster hands back the very value it was
        // given when it stores it.
        newBest = best == runSeconds_;
        ShowResult(best, carBest, carBest == runSeconds_ && carBest != before);
    }
    if (!recorder_) return;
    // The best times are already stored at this point; only the recording is given up.
    if (recorder_->full()) {
        Log::Warning("this stunt session ran longer than a replay can hold; the run is not saved");
        return;
    }
    ReplayFile run = recorder_->Snapshot(outcome, runSeconds_, CarPose());
    // Ended inside a fixed step: this frame's update has not counted it yet.
    if (Engine::Get().phase() == FramePhase::FixedStep) run.frames.push_back(Time::deltaTime);
    run.recordedAt = NowMs();
    std::string error;
    if (!ReplayLibrary::Keep(run, newBest, error)) Log::Warning(error + "; the run is not saved");
}

void StuntManager::ShowResult(float best, float carBest, bool newCarBest) {
    if (Text* t = TimeText.get()) t->Set(Say("Time  {0}").Name(Clock(runSeconds_)));
    if (player_) {
        // The labels are set explicitly, with empty phrases for the car best and the reward, so no
        // text from the scene or an earlier result stays on the panel.
        if (Text* t = BestText.get()) t->Set(Say("Replay"));
        if (Text* t = CarBestText.get()) t->Set(Phrase());
        if (Text* t = RewardText.get()) t->Set(Phrase());
        return;
    }
    if (Text* t = BestText.get())
        t->Set(best == runSeconds_ ? Say("Best  {0}  NEW BEST!").Name(Clock(best))
                                   : Say("Best  {0}").Name(Clock(best)));
    if (Text* t = CarBestText.get())
        t->Set(newCarBest ? Say("Best with this car  {0}  NEW!").Name(Clock(carBest))
                          : Say("Best with this car  {0}").Name(Clock(carBest)));
    // A course pays no coins: what a win brings is the next course.
    const int next = course_ < kLevels - 1 ? course_ + 2 : 1;
    // `next` counts from one: after `course_` 0 it is 2, and after the last course it wraps to 1,
    // the same course that Next loads.
    if (Text* t = RewardText.get()) t->Set(Say("Reward  course {0} of {1} opened").Num(next).Num(kLevels));
}

void StuntManager::QuickRestart() {
    for (const Snapshot& s : start_) {
        GameObject* go = s.object.get();
        // Objects destroyed during the attempt are passed over; a restart does not bring them
        // back.
        if (!go) continue;
        go->transform().SetLocalPosition(s.position);
        go->transform().SetLocalRotation(s.rotation);
        // Moving a body does not stop it, so both velocities are cleared; otherwise it would leave
        // its start pose with the speed it had before.
        if (Rigidbody* rb = go->GetComponent<Rigidbody>()) {
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
        }
        if (VehicleController* vc = go->GetComponent<VehicleController>()) vc->ResetDriveState();
    }
    SetActive(PauseMenu, false);
    SetActive(GameCompleteMenu, false);
    SetActive(GameFailedMenu, false);
    Time::timeScale = 1;
    runSeconds_ = 0;
    // Clearing both flags lets the clock run and allows the next EndAttempt to count.
    won_ = ended_ = false;
    // The recorder is kept and told of the restart, so one recording spans all attempts made in
    // this scene.
    if (recorder_) recorder_->Restarted();
    if (ghost_) ghost_->Place(0);
}

void StuntManager::Next() {
    // A replay's complete panel leads back to the menu, not on through the
    // player's courses.
    if (player_) return MainMenu();
    const int level = Prefs().GetInt(keys::StuntLevels);
    // The index wraps: 0 becomes 1, and kLevels - 1 goes back to 0. It is stored before the load
    // because the new scene's StartPlayers reads it.
    Prefs().SetInt(keys::StuntLevels, level < kLevels - 1 ? level + 1 : 0);
    Engine::Get().sceneManager().LoadScene(scenes::StuntMode);
    Time::timeScale = 1;
}

}  // namespace ct
