// The city's frame with its walkers, headless, while the player drives:
// the empty city (density off), 60 walkers (normal) and 120 (high), side by
// side in one run. Logic, routines and physics, as a frame costs them.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchMain.h"
#include "gameplay/FuelSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/pedestrians/PedestrianCrowd.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/UIEventSystem.h"
#include "progress/Keys.h"

namespace {

using namespace ct;

constexpr float kStep = 1.0f / 60.0f;
// The car is put back at the start this often (about 50 m down the
// street), so it keeps driving rather than sitting against a wall.
constexpr int kLapFrames = 180;

PreferencesStore& Store() {
    static PreferencesStore prefs;
    return prefs;
}

[[gnu::noinline]] void TimedFrame() { Engine::Get().Frame(kStep); }

void BM_CityWalkers(benchmark::State& state, int density) {
    Engine::Get().Reset();
    Time::timeScale = 1;
    std::string error;
    Engine::Get().sceneManager().SetAssetsDir(CT_DEFAULT_ASSETS, error);
    UIEventSystem::Get();
    SetPrefs(&Store());
    Store().SetInt("OneTime", 1);
    DisplaySettings::SetTrafficDensity(density);
    if (!Engine::Get().sceneManager().LoadNow("3- DirorEzed")) return state.SkipWithError("load failed");
    for (int i = 0; i < 120; ++i) Engine::Get().Frame(kStep);
    GameManager* gm = GameManager::instance.get();
    GameObject* car = gm ? gm->CurrentCar.get() : nullptr;
    if (!car) return state.SkipWithError("no player car");
    const Vec3 start = car->transform().position();
    const Quat facing = car->transform().rotation();
    Input::SetAxis("Vertical", 1);
    int frame = 0, laps = 0;
    double driven = 0;
    for (auto _ : state) {
        TimedFrame();
        if (++frame % kLapFrames == 0) {
            state.PauseTiming();
            driven += (car->transform().position() - start).Length();
            ++laps;
            // A full tank each lap: the run is longer than one lasts.
            if (FuelSystem* fuel = FuelSystem::Instance.get()) fuel->FuelCounter = FuelSystem::kFullTank;
            car->transform().SetPositionAndRotation(start, facing);
            if (auto* body = car->GetComponent<Rigidbody>()) {
                body->SetVelocity({});
                body->SetAngularVelocity({});
            }
            state.ResumeTiming();
        }
    }
    Input::ClearAxis("Vertical");
    const PedestrianCrowd* crowd = Engine::Get().FindObjectOfType<PedestrianCrowd>();
    state.counters["walkers"] = crowd ? crowd->Active() : 0;
    state.counters["m/lap"] = laps ? driven / laps : 0;
    Engine::Get().Reset();
}

void Register() {
    const struct {
        const char* name;
        int density;
    } rows[] = {{"CityWalkers/0", DisplaySettings::DensityOff},
                {"CityWalkers/60", DisplaySettings::DensityNormal},
                {"CityWalkers/120", DisplaySettings::DensityHigh}};
    for (const auto& r : rows)
        benchmark::RegisterBenchmark(r.name, BM_CityWalkers, r.density)->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) { return ct::bench::Main(argc, argv, Register); }
