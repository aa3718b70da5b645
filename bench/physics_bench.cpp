// What our physics layer adds to a bare Bullet step: one car circling a
// plaza among 500 static boxes and through 50 trigger volumes. "Ours" is the
// engine's whole physics step (teleport and kinematic checks, the static
// slice, the Bullet step, pose write-back, contact tracking and callbacks);
// "bare" is Bullet's stepSimulation on the very same world. The Ratio
// benchmark times both alternately in one run; the goal is ratio <= 1.2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace ct;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;

// Counts the callbacks, so the events are really sent and received.
class Listener : public Behaviour {
public:
    static inline long enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

nlohmann::json Box(const std::string& name, float x, float y, float z, float sx, float sy, float sz, bool trigger) {
    nlohmann::json collider = {{"type", "BoxCollider"}, {"size", {sx, sy, sz}}};
    if (trigger) collider["isTrigger"] = true;
    return {{"name", name}, {"position", {x, y, z}}, {"components", nlohmann::json::array({collider})}};
}

// A city of 500 blocks around an open plaza, 50 volumes on and around the
// car's circle, and the car.
nlohmann::json City() {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(Box("Ground", 0, -0.5f, 0, 800, 1, 800, false));
    int blocks = 0;
    for (int ring = 0; blocks < 500; ++ring)
        for (int i = -ring; i <= ring && blocks < 500; ++i)
            for (int j = -ring; j <= ring && blocks < 500; ++j) {
                if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                float x = i * 14.0f, z = j * 14.0f;
                if (std::sqrt(x * x + z * z) < 45) continue;  // the plaza
                float h = 4.0f + static_cast<float>((i * 7 + j * 13) & 7);
                objects.push_back(Box("Block" + std::to_string(blocks++), x, h / 2, z, 9, h, 9, false));
            }
    for (int t = 0; t < 50; ++t) {
        float a = static_cast<float>(t) * 2 * 3.14159265f / 25;
        float r = t < 25 ? 16.0f : 32.0f;  // half on the car's circle, half beyond it
        objects.push_back(Box("Volume" + std::to_string(t), r * std::sin(a), 1.5f, r * std::cos(a), 3, 3, 3, true));
    }
    objects.push_back({{"name", "Car"},
                       {"tag", "Player"},
                       {"position", {0, 0.5f, -16}},
                       {"rotation", {0, 90, 0}},
                       {"components",
                        {{{"type", "Rigidbody"}, {"mass", 1200}},
                         {{"type", "BoxCollider"}, {"size", {1.8f, 0.8f, 4.2f}}, {"center", {0, 0.75f, 0}}},
                         {{"type", "VehicleController"}}}}});
    return {{"objects", objects}};
}

struct World {
    VehicleController* car = nullptr;
    World() {
        Log::SetEcho(false);
        Engine::Get().Reset();
        std::vector<LoadError> errors;
        auto scene = SceneLoader::Build("Bench", "<bench>", City(), {}, errors);
        if (!scene) std::abort();
        Engine::Get().SwitchTo(std::move(scene));
        GameObject* go = Engine::Get().Find("Car");
        go->AddComponent<Listener>();
        car = go->GetComponent<VehicleController>();
        car->SetInput(0.35f, 0, 0.55f, false);
        // Let it settle and get into its circle.
        for (int i = 0; i < 300; ++i) Engine::Get().Frame(kDt);
    }
    ~World() { Engine::Get().Reset(); }
    // The controller's own work is not physics: it runs outside the timing.
    void Drive() { car->FixedUpdate(); }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_OurPhysicsStep(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.Drive();
        auto t0 = Clock::now();
        PhysicsWorld::Get().FixedStep(kDt);
        state.SetIterationTime(Seconds(Clock::now() - t0));
    }
}
BENCHMARK(BM_OurPhysicsStep)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BareBulletStep(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.Drive();
        auto t0 = Clock::now();
        PhysicsWorld::Get().StepSimulationOnly(kDt);
        state.SetIterationTime(Seconds(Clock::now() - t0));
    }
}
BENCHMARK(BM_BareBulletStep)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Both, one after the other on the same world, so the machine's state is
// the same for each; reports the per-step means and their ratio.
void BM_Ratio(benchmark::State& state) {
    World w;
    double ours = 0, bare = 0;
    const long enters0 = Listener::enters;
    for (auto _ : state) {
        w.Drive();
        auto t0 = Clock::now();
        PhysicsWorld::Get().FixedStep(kDt);
        auto t1 = Clock::now();
        w.Drive();
        auto t2 = Clock::now();
        PhysicsWorld::Get().StepSimulationOnly(kDt);
        auto t3 = Clock::now();
        ours += Seconds(t1 - t0);
        bare += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t1 - t0) + Seconds(t3 - t2));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / n * 1e6;
    state.counters["bare_us"] = bare / n * 1e6;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.counters["enters"] = static_cast<double>(Listener::enters - enters0);
}
BENCHMARK(BM_Ratio)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return ct::bench::Main(argc, argv); }
