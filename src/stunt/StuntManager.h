#pragma once
// The stunt scene's controller: shows the course of the current stunt
// level, puts the player's chosen car on the start point and serves the
// pause, complete and failed panels. The car's task component ends a run by
// showing GameCompleteMenu or GameFailedMenu through `Instance`.
//
// Every attempt is timed and recorded; its end keeps the best times (of the
// course, and of the course with this car) and saves the recording. A
// course with a best run shows its ghost. A quick restart puts the car and
// the course back as they stood at the start, without a reload. When a
// replay is being watched (ReplaySession) the recording drives the car and
// nothing is kept.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/ModeController.h"
#include "stunt/replay/ReplayFile.h"

namespace ct {

class Text;
class GhostCar;
class ReplayPacer;
class RunPlayer;
class RunRecorder;

class StuntManager : public ModeController {
public:
    StuntManager();
    ~StuntManager() override;
    static void Describe(Schema<StuntManager>& s);

    // The controller of the loaded stunt scene (null once it is gone).
    static inline Ref<StuntManager> Instance;

    // The complete panel's read-outs, and the HUD's running clock.
    Ref<Text> TimeText, BestText, RewardText, CarBestText, ClockText;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The course is won: the run's time is kept when it beats the stored
    // best, the complete panel shows both and what the win brings.
    void Complete();
    // The complete panel's button: the next course, after the last the first.
    void Next();
    // The car and the course back at the start, the clock at 0.
    void QuickRestart();

    float runSeconds() const { return runSeconds_; }
    // The stored best of `course` after a finish in `seconds` (0 = none kept);
    // a course outside the ten keeps nothing.
    static float KeepBest(int course, float seconds);
    // The same for the course with one car (its slot in StuntCarKeys.h).
    static float KeepCarBest(int course, int carSlot, float seconds);
    static std::string Clock(float seconds);  // "1:05.3"

    static constexpr int kLevels = 10;

    GhostCar* ghost() const { return ghost_.get(); }
    bool replaying() const { return player_ != nullptr; }

private:
    struct Snapshot {
        Ref<GameObject> object;
        Vec3 position;
        Quat rotation;
    };
    GameObject* StartPlayers();
    GameObject* StartReplayed();
    GameObject* CourseObject() const;  // the shown course's object, or null
    void Play(uint32_t courseHash);
    void Record(GameObject& car, uint32_t courseHash);
    void TakeSnapshot(GameObject& car);
    void EndAttempt(ReplayFile::Outcome outcome);
    void SaveRun(ReplayFile run, bool best);
    void ShowGhost(GameObject& car, uint32_t courseHash);
    void ShowResult(float best, float carBest, bool newCarBest);
    Pose CarPose() const;

    float runSeconds_ = 0;
    bool won_ = false;
    bool ended_ = false;  // this attempt has finished or failed
    int course_ = 0;
    PlayerCarChoice car_;
    double startAccumulator_ = 0;
    std::vector<Snapshot> start_;
    std::unique_ptr<RunRecorder> recorder_;
    std::unique_ptr<RunPlayer> player_;
    std::unique_ptr<ReplayPacer> pacer_;
    std::unique_ptr<GhostCar> ghost_;
};

}  // namespace ct
