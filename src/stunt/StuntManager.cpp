#include "stunt/StuntManager.h"

#include <algorithm>
#include <cmath>

#include "gameplay/sound/GameSounds.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "progress/Names.h"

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
}  // namespace

StuntManager::StuntManager() : ModeController(kStuntMode) {}

void StuntManager::Describe(Schema<StuntManager>& s) {
    DescribeMode(s);
    s.field("TimeText", &StuntManager::TimeText)
        .field("BestText", &StuntManager::BestText)
        .field("RewardText", &StuntManager::RewardText)
        .method("Next", &StuntManager::Next);
}

void StuntManager::Awake() { Instance = this; }

void StuntManager::Start() {
    GameObject* car = StartMode();
    if (!car) return;
    GameSounds::Play(clips::Go);
    if (GameObject* spawner = Engine::Get().Find(kSpawnerName)) {
        car->transform().SetPosition(spawner->transform().position());
        car->transform().SetRotation(spawner->transform().rotation());
    } else {
        Log::Warning("StuntManager: no \"Spawner\" in the scene; the car stays where it stands");
    }
}

// Scaled time: a paused run does not count.
void StuntManager::Update() {
    if (!won_) runSeconds_ += Time::deltaTime;
}

float StuntManager::KeepBest(int course, float seconds) {
    const char* key = keys::StuntBestKey(course);
    if (!key) {
        Log::Warning(std::string(keys::StuntLevels) + " " + std::to_string(course) +
                     ": no such course; no best time kept");
        return 0;
    }
    const float best = Prefs().GetFloat(key, 0.0f);
    // A stored value that is no time at all (edited, or never written) is
    // beaten by any finish.
    if (!(best > 0) || seconds < best) {
        Prefs().SetFloat(key, seconds);
        return seconds;
    }
    return best;
}

std::string StuntManager::Clock(float seconds) {
    const int tenths = static_cast<int>(std::lround(std::max(0.0f, seconds) * 10));
    const int s = tenths / 10 % 60;
    return std::to_string(tenths / 600) + ":" + (s < 10 ? "0" : "") + std::to_string(s) + "." +
           std::to_string(tenths % 10);
}

void StuntManager::Complete() {
    SetActive(GameCompleteMenu, true);
    if (won_) return;
    won_ = true;
    GameSounds::PlayUi(clips::StuntComplete);
    const int course = Prefs().GetInt(keys::StuntLevels);
    const float best = KeepBest(course, runSeconds_);
    if (Text* t = TimeText.get()) t->Set(Say("Time  {0}").Name(Clock(runSeconds_)));
    if (Text* t = BestText.get())
        t->Set(best == runSeconds_ ? Say("Best  {0}  NEW BEST!").Name(Clock(best))
                                   : Say("Best  {0}").Name(Clock(best)));
    // A course pays no coins: what a win brings is the next course.
    const int next = course < kLevels - 1 ? course + 2 : 1;
    if (Text* t = RewardText.get()) t->Set(Say("Reward  course {0} of {1} opened").Num(next).Num(kLevels));
}

void StuntManager::Next() {
    const int level = Prefs().GetInt(keys::StuntLevels);
    Prefs().SetInt(keys::StuntLevels, level < kLevels - 1 ? level + 1 : 0);
    Engine::Get().sceneManager().LoadScene(scenes::StuntMode);
    Time::timeScale = 1;
}

}  // namespace ct
