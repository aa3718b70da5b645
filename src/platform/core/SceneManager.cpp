/*
 * Turns a scene name into a file through the index, then swaps the running scene in two stages.
 * Begin records the pending request and, for a background load, starts a worker that parses into a
 * shared Parsed. EndOfFrame later collects that result, or parses there and then for a plain load,
 * and builds and switches on its own thread. LoadNow, Check and BuildFile skip the pending request
 * and do their work within the call. SetAssetsDir has to succeed first, since name lookups and the
 * tag check use what it fills in.
 */
#include "platform/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/core/TemplateFiles.h"

namespace ct {

using nlohmann::json;

// The result of one parse, shared by the worker and the main thread. While the worker may still
// run, the fields are accessed under `mutex`, and `ready` tells that the others are filled.
struct SceneManager::Parsed {
    std::mutex mutex;
    bool ready = false;
    bool ok = false;
    json doc;
    TemplateFiles templateFiles;
    std::vector<LoadError> errors;

    // The scene file and the template files it names.
    void Read(const std::string& file) {
        // The template files are named inside the scene's document, so they are read only once
        // that has parsed.
        ok = SceneLoader::ParseFile(file, doc, errors) && templateFiles.Read(file, doc, errors);
    }
};

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { JoinWorker(); }

void SceneManager::JoinWorker() {
    // Blocks until a running parse has finished, as nothing cancels it. Does nothing when no
    // worker was started or it was joined before.
    if (worker_.joinable()) worker_.join();
}

bool SceneManager::SetAssetsDir(const std::filesystem::path& dir, std::string& error) {
    assetsDir_ = dir;
    index_.clear();
    tags_.clear();
    json doc;
    std::vector<LoadError> errors;
    const std::string file = (dir / "scenes" / "index.json").string();
    if (!SceneLoader::ParseFile(file, doc, errors)) {
        error = errors.front().ToString();
        return false;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_object()) {
        error = file + ": expected { \"scenes\": { name: file } }";
        return false;
    }
    for (auto& [name, f] : doc["scenes"].items()) {
        if (!f.is_string()) {
            error = file + ": scene \"" + name + "\": expected a file name";
            return false;
        }
        index_.emplace_back(name, f.get<std::string>());
    }
    if (doc.contains("tags") && doc["tags"].is_array())
        for (auto& t : doc["tags"])
            if (t.is_string()) tags_.insert(t.get<std::string>());
    // Goes in even when the index lists no tags, so the set handed to Build is not empty, which
    // would allow any tag.
    tags_.insert(tags::Untagged);
    // Without a "start" entry the first scene is taken. The JSON library keeps object keys sorted,
    // so that is the first by name, not the first written in the file.
    startScene_ = doc.value("start", index_.empty() ? std::string() : index_.front().first);
    return true;
}

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : index_) out.push_back(n);
    return out;
}

std::string SceneManager::FileFor(const std::string& name) const {
    for (auto& [n, f] : index_)
        if (n == name) return (assetsDir_ / "scenes" / f).string();
    return {};
}

const std::string& SceneManager::activeSceneName() const { return Engine::Get().scene().name(); }

bool SceneManager::LoadScene(const std::string& name) { return Begin(name, false); }
bool SceneManager::LoadSceneAsync(const std::string& name) { return Begin(name, true); }
void SceneManager::ReloadActive() { Begin(activeSceneName(), false); }

bool SceneManager::Begin(const std::string& name, bool async) {
    std::string file = FileFor(name);
    if (file.empty()) {
        Log::Error("no scene named \"" + name + "\" in the scene index");
        return false;
    }
    ++loadsStarted_;
    // Assigning to a std::thread that is still joinable ends the program, so the earlier worker is
    // joined first. A second load in one frame thus waits for the first parse and then replaces
    // it.
    JoinWorker();
    pendingName_ = name;
    pendingAsync_ = async;
    parsed_ = std::make_shared<Parsed>();
    if (async) {
        auto parsed = parsed_;
        // The lambda holds its own shared_ptr and file name, so it doesn't touch the manager's
        // members.
        worker_ = std::thread([parsed, file] {
            Parsed read;
            read.Read(file);
            // Parsing went into a local, so the lock covers just the moves and EndOfFrame never
            // waits on it for a whole parse.
            std::lock_guard lock(parsed->mutex);
            parsed->doc = std::move(read.doc);
            parsed->templateFiles = std::move(read.templateFiles);
            parsed->errors = std::move(read.errors);
            parsed->ok = read.ok;
            parsed->ready = true;
        });
    }
    return true;
}

void SceneManager::EndOfFrame() {
    if (!pendingName_) return;
    const std::string name = *pendingName_;
    const std::string file = FileFor(name);
    auto parsed = parsed_;
    if (pendingAsync_ && !waitForLoads_) {
        std::lock_guard lock(parsed->mutex);
        if (!parsed->ready) return;  // still loading: the old scene runs on
    }
    // After the join no other thread writes to `parsed`, so it is read below without the lock.
    // With waitForLoads_ on, this is where the frame waits for the parse.
    JoinWorker();
    // Cleared before the outcome is known: a failed load is logged once and not retried each
    // frame, and the old scene stays.
    pendingName_.reset();
    if (!pendingAsync_) parsed->Read(file);
    if (!parsed->ok) {
        for (auto& e : parsed->errors) Log::Error("scene load failed: " + e.ToString());
        return;
    }
    SwitchFromParsed(name, file, *parsed);
}

void SceneManager::SwitchFromParsed(const std::string& name, const std::string& file, const Parsed& parsed) {
    std::vector<LoadError> errors;
    auto scene = SceneLoader::Build(name, file, parsed.doc, parsed.templateFiles, tags_, errors);
    if (!scene) {
        for (auto& e : errors) Log::Error("scene load failed: " + e.ToString());
        return;
    }
    Log::Debug("scene \"" + name + "\" loaded");
    Engine::Get().SwitchTo(std::move(scene));
}

// Leaves a pending load as it is, so one begun earlier still switches at a later EndOfFrame.
bool SceneManager::LoadNow(const std::string& name) {
    std::string file = FileFor(name);
    if (file.empty()) {
        Log::Error("no scene named \"" + name + "\" in the scene index");
        return false;
    }
    json doc;
    std::vector<LoadError> errors;
    if (!SceneLoader::ParseFile(file, doc, errors)) {
        for (auto& e : errors) Log::Error("scene load failed: " + e.ToString());
        return false;
    }
    auto scene = SceneLoader::Build(name, file, doc, tags_, errors);
    if (!scene) {
        for (auto& e : errors) Log::Error("scene load failed: " + e.ToString());
        return false;
    }
    Engine::Get().SwitchTo(std::move(scene));
    return true;
}

bool SceneManager::Check(const std::string& name, std::vector<LoadError>& errors) const {
    std::string file = FileFor(name);
    if (file.empty()) {
        errors.push_back({"scenes/index.json", "", "", "no scene named \"" + name + "\""});
        return false;
    }
    return BuildFile(name, file, errors) != nullptr;
}

std::unique_ptr<Scene> SceneManager::BuildFile(const std::string& name, const std::string& file,
                                               std::vector<LoadError>& errors) const {
    json doc;
    if (!SceneLoader::ParseFile(file, doc, errors)) return nullptr;
    return SceneLoader::Build(name, file, doc, tags_, errors);
}

void SceneManager::Reset() {
    // The worker must be done before the state is dropped. The index, tags and assets folder are
    // kept, so scenes can be loaded again straight away.
    JoinWorker();
    pendingName_.reset();
    parsed_.reset();
    loadsStarted_ = 0;
    waitForLoads_ = false;
}

}  // namespace ct
