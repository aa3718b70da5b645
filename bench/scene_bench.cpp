// Scene costs, side by side in one run: loading each shipped scene against
// parsing the same JSON alone (the scene file and the template files it names), and the cost of one 60 Hz frame of game
// logic (routines, physics, UI events) in each scene, headless; then the
// two busiest moments of play: the city with a mission accepted, and a
// zombie wave of 50 zombies under 100 bullets in flight; and the city while
// the player drives, empty and with its cars and walkers at the normal and
// the highest density.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "BenchMain.h"
#include "gameplay/FuelSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/pedestrians/PedestrianCrowd.h"
#include "gameplay/sound/EngineSound.h"
#include "gameplay/traffic/TrafficSystem.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIEventSystem.h"
#include "progress/Keys.h"
#include "zombie/BulletMove.h"
#include "zombie/GunFiring.h"

namespace {

using namespace ct;

const char* const kScenes[] = {"MainMenu", "3- DirorEzed", "StuntMode", "ZombieMode", "Tutorial"};

PreferencesStore& Store() {
    static PreferencesStore prefs;
    return prefs;
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    std::string error;
    Engine::Get().sceneManager().SetAssetsDir(CT_DEFAULT_ASSETS, error);
    UIEventSystem::Get();
    SetPrefs(&Store());
    Store().SetInt("OneTime", 1);
}

std::string FileOf(const std::string& scene) { return Engine::Get().sceneManager().FileFor(scene); }

std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_ParseOnly(benchmark::State& state, const char* scene) {
    Setup();
    std::string file = FileOf(scene);
    if (!std::filesystem::exists(file)) return state.SkipWithError("scene not shipped");
    std::vector<std::string> texts{TextOf(file)};
    for (auto& name : nlohmann::json::parse(texts[0]).value("templateFiles", std::vector<std::string>{}))
        texts.push_back(TextOf(std::filesystem::path(file).parent_path() / name));
    for (auto _ : state) {
        for (const std::string& text : texts) {
            auto doc = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(doc);
        }
    }
}

void BM_Load(benchmark::State& state, const char* scene) {
    Setup();
    std::string file = FileOf(scene);
    if (!std::filesystem::exists(file)) return state.SkipWithError("scene not shipped");
    for (auto _ : state) {
        // Read, parse, build, check references and start the scene.
        if (!Engine::Get().sceneManager().LoadNow(scene)) return state.SkipWithError("load failed");
        state.PauseTiming();
        Engine::Get().Reset();
        std::string error;
        Engine::Get().sceneManager().SetAssetsDir(CT_DEFAULT_ASSETS, error);
        state.ResumeTiming();
    }
}

constexpr float kStep = 1.0f / 60.0f;

// The measured frame, kept out of line so a profiler can single it out
// from the frames of loading and warming up.
[[gnu::noinline]] void TimedFrame() { Engine::Get().Frame(kStep); }

void BM_Frame(benchmark::State& state, const char* scene) {
    Setup();
    std::string file = FileOf(scene);
    if (!std::filesystem::exists(file)) return state.SkipWithError("scene not shipped");
    Engine::Get().Reset();
    std::string error;
    Engine::Get().sceneManager().SetAssetsDir(CT_DEFAULT_ASSETS, error);
    if (!Engine::Get().sceneManager().LoadNow(scene)) return state.SkipWithError("load failed");
    for (int i = 0; i < 120; ++i) Engine::Get().Frame(kStep);  // past the start-up
    for (auto _ : state) TimedFrame();
    Engine::Get().Reset();
}

// A fresh engine with `scene` loaded and past its start-up frames.
bool Fresh(const char* scene) {
    Engine::Get().Reset();
    Time::timeScale = 1;
    std::string error;
    Engine::Get().sceneManager().SetAssetsDir(CT_DEFAULT_ASSETS, error);
    if (!Engine::Get().sceneManager().LoadNow(scene)) return false;
    for (int i = 0; i < 120; ++i) Engine::Get().Frame(kStep);
    return true;
}

// Runs frames until `done` holds, at most `limit` of them.
template <class Pred>
bool FramesUntil(Pred done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Engine::Get().Frame(kStep);
    return done();
}

// The city with the first hospital mission accepted the way a player does
// it: the car arrives in the mission place, the offer comes up, Yes.
void BM_CityMission(benchmark::State& state) {
    Setup();
    Store().SetInt(keys::GameMission, 0);
    Store().SetInt(keys::AmbulanceLevel, 0);
    Store().SetInt(keys::TotalCans, 1000);
    Store().SetFloat(keys::StartMission, 0.0f);
    if (!Fresh("3- DirorEzed")) return state.SkipWithError("load failed");
    GameManager* gm = GameManager::instance.get();
    GameObject* car = gm ? gm->CurrentCar.get() : nullptr;
    GameObject* place = gm ? gm->AmbulancePlace.get() : nullptr;
    if (!car || !place) return state.SkipWithError("no player car or hospital place");
    // The first dialogue shows the place at its end; the drive there is
    // skipped by putting the car inside it.
    place->SetActive(true);
    car->transform().SetPosition(place->transform().position());
    GameObject* panel = gm->Mission_Confirmation_Panel.get();
    if (!panel || !FramesUntil([&] { return panel->activeInHierarchy(); }, 600))
        return state.SkipWithError("the mission was never offered");
    GameObject* yes = Engine::Get().Find("/Canvas/Mission_Confirmation_Panel/Box/Yes");
    Button* button = yes ? yes->GetComponent<Button>() : nullptr;
    if (!button || !button->Press()) return state.SkipWithError("no Yes button to press");
    for (int i = 0; i < 60; ++i) Engine::Get().Frame(kStep);
    if (Prefs().GetFloat(keys::StartMission) != 1.0f) return state.SkipWithError("the mission did not start");
    for (auto _ : state) TimedFrame();
    Engine::Get().Reset();
}

// Drives the player's car round the block east of its start, in the
// right-hand lanes, turning right at each corner: keys as a player holds them.
void DriveRoundTheBlock(const VehicleController& car, size_t& corner) {
    constexpr Vec3 kCorners[] = {{3, 0, -3}, {49, 0, -3}, {49, 0, -49}, {3, 0, -49}};
    const Vec3 at = car.transform().position();
    Vec3 to = kCorners[corner] - Vec3{at.x, 0, at.z};
    if (to.Length() < 9) {
        corner = (corner + 1) % std::size(kCorners);
        to = kCorners[corner] - Vec3{at.x, 0, at.z};
    }
    Vec3 f = car.transform().forward();
    f = Vec3{f.x, 0, f.z}.Normalized();
    const Vec3 right{f.z, 0, -f.x};
    const float angle = std::atan2(Dot(to, right), Dot(to, f));
    Input::SetAxis("Horizontal", std::clamp(angle * 2.0f, -1.0f, 1.0f));
    Input::SetAxis("Vertical", std::fabs(angle) > 0.3f && car.forwardSpeed() > 7 ? 0.0f : 0.6f);
}

// Engine notes playing: the player's car and every car of the traffic
// carry one, and each runs every frame as it does in the game.
int EngineNotes() {
    int n = 0;
    for (const char* tag : {"Player", "Traffic"})
        for (GameObject* go : Engine::Get().FindAllWithTag(tag))
            if (const EngineSound* s = go->GetComponent<EngineSound>(); s && s->isActiveAndEnabled()) ++n;
    return n;
}

// The city while the player drives round a block, at a density: every frame
// the traffic's logic, its cars near the player as real bodies, the rest on
// their lanes, the walkers on the pavements looking out for every car, and
// the engine notes of all the cars, the way the game runs them together.
void BM_CityDriving(benchmark::State& state, int density) {
    Setup();
    // The story done: free roam, no dialogue holding the car.
    Store().SetInt(keys::GameMission, 15);
    Store().SetInt(keys::TotalCans, 1000);
    if (!Fresh("3- DirorEzed")) return state.SkipWithError("load failed");
    DisplaySettings::SetTrafficDensity(density);
    const VehicleController* player = VehicleController::Current();
    if (!player) return state.SkipWithError("no player's car");
    size_t corner = 0;
    for (int i = 0; i < 600; ++i) {
        DriveRoundTheBlock(*player, corner);
        Engine::Get().Frame(kStep);
    }
    auto* traffic = Engine::Get().FindObjectOfType<TrafficSystem>();
    const int want = TrafficSystem::CountFor(density);
    if (!traffic || traffic->activeCount() != want) return state.SkipWithError("the traffic is not at its count");
    const auto* crowd = Engine::Get().FindObjectOfType<PedestrianCrowd>();
    if (!crowd || crowd->Active() != crowd->Wanted()) return state.SkipWithError("the walkers are not at their count");
    double speed = 0;
    int frames = 0;
    for (auto _ : state) {
        DriveRoundTheBlock(*player, corner);
        // A tank that never runs dry, however long the benchmark drives.
        if (FuelSystem* fuel = FuelSystem::Instance.get()) fuel->FuelCounter = FuelSystem::kFullTank;
        TimedFrame();
        speed += std::fabs(player->forwardSpeed());
        ++frames;
    }
    state.counters["cars"] = traffic->activeCount();
    state.counters["walkers"] = crowd->Active();
    state.counters["engines"] = EngineNotes();
    state.counters["km/h"] = speed / std::max(frames, 1) * 3.6;
    Input::SetAxis("Vertical", 0);
    Input::SetAxis("Horizontal", 0);
    Engine::Get().Reset();
}

constexpr int kZombies = 50;
constexpr int kBullets = 100;

std::vector<GameObject*> Live(const char* tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : Engine::Get().FindAllWithTag(tag))
        if (go->activeInHierarchy() && !go->destroying()) out.push_back(go);
    return out;
}

// Brings the shown wave back up to 50 zombies (copies of its own, spread on
// rings round the arena's middle) and the air up to 100 bullets (fanned out
// from the muzzle).
bool TopUpWave(int& made) {
    std::vector<GameObject*> zombies = Live("Enemy");
    if (zombies.empty()) return false;
    GameObject* wave = zombies.front()->parent();
    for (int n = static_cast<int>(zombies.size()); n < kZombies; ++n, ++made) {
        const float a = static_cast<float>(made) * 2.39996f;  // golden angle: no two in one spot
        const float r = 12.0f + static_cast<float>(made % 5) * 8.0f;
        const Vec3 at{r * std::cos(a), 0.0f, r * std::sin(a)};
        GameObject* z = Instantiate(*zombies[n % zombies.size()], at, Quat::Euler(0, a * 57.3f, 0));
        if (wave) z->SetParent(wave, true);
    }
    GunFiring* gun = GunFiring::instance.get();
    GameObject* bullet = gun ? gun->Bullet.get() : nullptr;
    GameObject* muzzle = gun ? gun->BulletSpawner.get() : nullptr;
    if (!bullet || !muzzle) return false;
    const Vec3 from = muzzle->transform().position();
    for (int n = static_cast<int>(Live("Bullet").size()); n < kBullets; ++n, ++made) {
        // Strung out along their paths as if fired one gun period apart, so
        // they do not start inside one another.
        const Quat aim = Quat::Euler(-4.0f, static_cast<float>(made % 72) * 5.0f, 0) * muzzle->transform().rotation();
        const float along = static_cast<float>(made % 12) * BulletMove::kSpeed * gun->firerate;
        Instantiate(*bullet, from + (aim * Vec3::Forward()) * along, aim);
    }
    return true;
}

// A zombie wave at its busiest: 50 zombies chasing the car while the gun
// fires and 100 bullets fly. Bullets live five seconds and zombies fall to
// them, so the numbers are topped up every few frames outside the timing.
void BM_ZombieWave(benchmark::State& state) {
    Setup();
    Store().SetInt(keys::ZombieLevels, 0);
    if (!Fresh("ZombieMode")) return state.SkipWithError("load failed");
    GunFiring* gun = GunFiring::instance.get();
    if (!gun) return state.SkipWithError("no gun");
    gun->isPressed = true;  // the fire button held down
    int made = 0;
    if (!TopUpWave(made)) return state.SkipWithError("no wave, bullet template or muzzle");
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(kStep);
    if (!TopUpWave(made)) return state.SkipWithError("the wave is gone");
    int frame = 0;
    const uint64_t stepsBefore = PhysicsWorld::Get().stats().steps;
    for (auto _ : state) {
        TimedFrame();
        if (++frame % 10 == 0) {
            state.PauseTiming();
            TopUpWave(made);
            state.ResumeTiming();
        }
    }
    state.counters["zombies"] = static_cast<double>(Live("Enemy").size());
    state.counters["bullets"] = static_cast<double>(Live("Bullet").size());
    const PhysicsWorld::Stats st = PhysicsWorld::Get().stats();
    state.counters["bodies"] = st.rigidbodies;
    state.counters["steps/frame"] = static_cast<double>(st.steps - stepsBefore) / std::max(frame, 1);
    Engine::Get().Reset();
}

void Register() {
    for (const char* s : kScenes) {
        std::string n = s;
        benchmark::RegisterBenchmark(("SceneParseOnly/" + n).c_str(), BM_ParseOnly, s)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SceneLoad/" + n).c_str(), BM_Load, s)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SceneFrame/" + n).c_str(), BM_Frame, s)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("SceneFrame/CityMission", BM_CityMission)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SceneFrame/ZombieWave50", BM_ZombieWave)->Unit(benchmark::kMicrosecond);
    for (auto [name, density] :
         {std::pair{"Empty", DisplaySettings::DensityOff}, std::pair{"Normal", DisplaySettings::DensityNormal},
          std::pair{"High", DisplaySettings::DensityHigh}})
        benchmark::RegisterBenchmark((std::string("SceneFrame/CityDriving/") + name).c_str(), BM_CityDriving, density)
            ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    return ct::bench::Main(argc, argv, [] {
        ct::Log::SetCapacity(1000);
        Register();
    });
}
