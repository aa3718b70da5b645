#pragma once
// Loads scenes by name from assets/scenes/index.json: at once (switching at
// the end of the frame) or in the background (parsed off the main thread;
// the running scene keeps running and taking presses until the switch).
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/SceneLoader.h"

namespace ct {

class Scene;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Reads the scene index; false (with the reason in `error`) when it is
    // missing or malformed.
    bool SetAssetsDir(const std::filesystem::path& dir, std::string& error);
    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    const std::string& startScene() const { return startScene_; }
    std::vector<std::string> sceneNames() const;
    const std::set<std::string>& tags() const { return tags_; }
    // The file a scene name maps to, or empty.
    std::string FileFor(const std::string& name) const;

    // Switches at the end of this frame. False when the name is not in the
    // index (logged).
    bool LoadScene(const std::string& name);
    bool LoadSceneAsync(const std::string& name);
    void ReloadActive();
    bool loading() const { return pendingName_.has_value(); }
    // A headless run simulates frames as fast as the machine allows, so a
    // parse on its own thread would cost however many frames went by
    // meanwhile. With this on, a background load is waited for at the end
    // of the frame that asked for it, and a run plays the same on a busy
    // machine as on an idle one.
    void SetWaitForBackgroundLoads(bool on) { waitForLoads_ = on; }
    const std::string& activeSceneName() const;
    int loadsStarted() const { return loadsStarted_; }

    // Builds a scene now and makes it the active one (tests, app start).
    bool LoadNow(const std::string& name);
    // Loads and checks a scene without switching to it.
    bool Check(const std::string& name, std::vector<LoadError>& errors) const;
    // Builds a scene from a file not in the index (tests, tools).
    std::unique_ptr<Scene> BuildFile(const std::string& name, const std::string& file,
                                     std::vector<LoadError>& errors) const;

    void EndOfFrame();
    void Reset();

private:
    struct Parsed;
    bool Begin(const std::string& name, bool async);
    void SwitchFromParsed(const std::string& name, const std::string& file, const Parsed& parsed);
    void JoinWorker();

    std::filesystem::path assetsDir_;
    std::string startScene_;
    std::vector<std::pair<std::string, std::string>> index_;
    std::set<std::string> tags_;

    std::optional<std::string> pendingName_;
    bool pendingAsync_ = false;
    bool waitForLoads_ = false;
    std::shared_ptr<Parsed> parsed_;  // filled by the worker
    std::thread worker_;
    int loadsStarted_ = 0;
};

}  // namespace ct
