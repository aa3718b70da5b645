// Scene costs, side by side in one run: loading each shipped scene against
// parsing the same JSON file alone, and the cost of one 60 Hz frame of game
// logic (routines, physics, UI events) in each scene, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/UIEventSystem.h"

namespace {

using namespace ct;

const char* const kScenes[] = {"MainMenu", "3- DirorEzed", "StuntMode", "ZombieMode"};

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    std::string error;
    Engine::Get().sceneManager().SetAssetsDir(CT_DEFAULT_ASSETS, error);
    UIEventSystem::Get();
    static PreferencesStore prefs;
    SetPrefs(&prefs);
    prefs.SetInt("OneTime", 1);
}

std::string FileOf(const std::string& scene) { return Engine::Get().sceneManager().FileFor(scene); }

void BM_ParseOnly(benchmark::State& state, const char* scene) {
    Setup();
    std::string file = FileOf(scene);
    if (!std::filesystem::exists(file)) return state.SkipWithError("scene not shipped");
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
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

void BM_Frame(benchmark::State& state, const char* scene) {
    Setup();
    std::string file = FileOf(scene);
    if (!std::filesystem::exists(file)) return state.SkipWithError("scene not shipped");
    Engine::Get().Reset();
    std::string error;
    Engine::Get().sceneManager().SetAssetsDir(CT_DEFAULT_ASSETS, error);
    if (!Engine::Get().sceneManager().LoadNow(scene)) return state.SkipWithError("load failed");
    for (int i = 0; i < 120; ++i) Engine::Get().Frame(1.0f / 60.0f);  // past the start-up
    for (auto _ : state) Engine::Get().Frame(1.0f / 60.0f);
    Engine::Get().Reset();
}

void Register() {
    for (const char* s : kScenes) {
        std::string n = s;
        benchmark::RegisterBenchmark(("SceneParseOnly/" + n).c_str(), BM_ParseOnly, s)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SceneLoad/" + n).c_str(), BM_Load, s)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SceneFrame/" + n).c_str(), BM_Frame, s)->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ct::Log::SetCapacity(1000);
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
