#pragma once
// One harness for every game test: a clean engine, a fresh store, the real
// scenes (or a fixture file), fixed 1/60 s frames, button presses by path.
//
//   Harness h;
//   h.load("MainMenu");
//   h.run(2.0);
//   h.click("/Canvas/Buy");
//   EXPECT_EQ(h.prefs().GetInt("Coins"), 0);
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferencesStore.h"

namespace ct {

class Harness {
public:
    // `persistentStore`: back the store with a file in a temp data dir
    // (otherwise it lives in memory).
    explicit Harness(bool persistentStore = false);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Builds a scene from the shipped index now and makes it active.
    bool load(const std::string& sceneName);
    // Builds a scene from a JSON file (fixtures) now and makes it active.
    bool loadFile(const std::string& file, const std::string& sceneName = "Fixture");
    // Builds a scene from JSON text now and makes it active.
    bool loadJson(const std::string& json, const std::string& sceneName = "Fixture");

    void frame(float dt = 1.0f / 60.0f);
    void run(double seconds, float dt = 1.0f / 60.0f);
    // Frames until `done` holds or `maxSeconds` of frame time pass.
    bool runUntil(const std::function<bool()>& done, double maxSeconds, float dt = 1.0f / 60.0f);

    // Presses the button at `path` as a click would (nothing when hidden or
    // not interactable). False if there is no such button or it did not run.
    bool click(const std::string& path);
    GameObject* find(const std::string& path) const;  // active or not
    template <class T>
    T* get(const std::string& path) const {
        GameObject* go = find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool active(const std::string& path) const;  // active in hierarchy
    std::string text(const std::string& path) const;

    PreferencesStore& prefs() { return *prefs_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    static bool logged(const std::string& fragment);
    static int loggedExactly(const std::string& line);
    static std::filesystem::path assetsDir();

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<PreferencesStore> prefs_;
};

}  // namespace ct
