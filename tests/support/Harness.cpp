/*
 * Sets up and drives the process-wide engine for one test. The constructor resets the engine and
 * log, points them at the assets and a new temp data directory, and installs a preferences store;
 * the destructor takes the store and directory away again. In between, a loader puts a scene in
 * place, frames advance it, and the lookups by path read whatever scene is current. Because this
 * state is global, two harnesses must not be alive at once.
 */
#include "support/Harness.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/DataDir.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ct {

std::filesystem::path Harness::assetsDir() { return CT_DEFAULT_ASSETS; }

Harness::Harness(bool persistentStore) {
    Engine::Get().Reset();
    Log::Clear();
    // Only the variable's presence counts, so any value turns the echo on, even "0".
    Log::SetEcho(std::getenv("CT_TEST_LOG") != nullptr);
    std::string error;
    if (!Engine::Get().sceneManager().SetAssetsDir(assetsDir(), error)) Log::Error(error);
    // Every test gets its own data directory, so nothing a test writes
    // (analytics, settings, screenshots) lands in the player's.
    std::random_device rd;
    dataDir_ = std::filesystem::temp_directory_path() / ("ct-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dataDir_);
    SetDataDir(dataDir_);
    if (persistentStore) prefs_ = std::make_unique<PreferencesStore>(dataDir_ / PreferencesStore::kFileName);
    else prefs_ = std::make_unique<PreferencesStore>();
    // The global gets a plain pointer while prefs_ keeps ownership, so it must be cleared before
    // the store is freed.
    SetPrefs(prefs_.get());
}

Harness::~Harness() {
    Engine::Get().Reset();
    SetPrefs(nullptr);
    prefs_.reset();
    if (!dataDir_.empty()) {
        // With an error code, a failed removal is ignored; the throwing overload could end the
        // program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

bool Harness::load(const std::string& sceneName) { return Engine::Get().sceneManager().LoadNow(sceneName); }

bool Harness::loadFile(const std::string& file, const std::string& sceneName) {
    std::vector<LoadError> errors;
    auto scene = Engine::Get().sceneManager().BuildFile(sceneName, file, errors);
    // Errors are logged even when a scene was built; only a null scene fails the load, and then no
    // switch happens.
    for (auto& e : errors) Log::Error(e.ToString());
    if (!scene) return false;
    Engine::Get().SwitchTo(std::move(scene));
    return true;
}

bool Harness::loadJson(const std::string& text, const std::string& sceneName) {
    std::vector<LoadError> errors;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        Log::Error(std::string("fixture: ") + e.what());
        return false;
    }
    auto scene = SceneLoader::Build(sceneName, "<fixture>", doc, Engine::Get().sceneManager().tags(), errors);
    for (auto& e : errors) Log::Error(e.ToString());
    if (!scene) return false;
    Engine::Get().SwitchTo(std::move(scene));
    return true;
}

void Harness::frame(float dt) { Engine::Get().Frame(dt); }

void Harness::run(double seconds, float dt) {
    // Rounds to the nearest frame. 1.0f / 60.0f is slightly more than 1/60, so 0.5 s gives
    // 29.999998, which a bare cast would cut to 29; adding 0.5 makes it 30.
    int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) frame(dt);
}

bool Harness::runUntil(const std::function<bool()>& done, double maxSeconds, float dt) {
    int frames = static_cast<int>(maxSeconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) {
        // Tested before each frame, so a condition that already holds costs no frame.
        if (done()) return true;
        frame(dt);
    }
    // The last frame may have met the condition after the loop's final test.
    return done();
}

GameObject* Harness::find(const std::string& path) const { return Engine::Get().FindPath(path); }

bool Harness::click(const std::string& path) {
    auto* b = get<Button>(path);
    return b && b->Press();
}

bool Harness::active(const std::string& path) const {
    GameObject* go = find(path);
    return go && go->activeInHierarchy();
}

std::string Harness::text(const std::string& path) const {
    auto* t = get<Text>(path);
    return t ? t->text : std::string();
}

bool Harness::logged(const std::string& fragment) { return Log::Contains(fragment); }
int Harness::loggedExactly(const std::string& line) { return Log::Count(line); }

}  // namespace ct
