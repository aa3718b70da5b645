/*
 * Keeps one table of typed values behind a mutex and fills it on the first read or write after
 * start or Reload. The built-in defaults go in first, then the shipped file, then the one in the
 * data directory, and values set from code replace entries after that. Later layers can change a
 * value but neither add a key nor change its type, so the defaults table fixes both. The typed
 * getters and setters all pass through Read and Write, which take the lock, load if needed and
 * check the type.
 */
#include "platform/packages/ads/ServiceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace ct {

namespace {

using Value = ServiceSettings::Value;

// Every key the services read, with the value it has when no file says
// otherwise. The ad identifiers are the main network's published test units;
// a release sets its own in the data directory's services.json.
const std::map<std::string, Value>& Defaults() {
    // A new setting has to be entered here first: a key absent from this table is ignored in the
    // files and refused by Write. The literal's type also fixes the key's type, so a number is
    // written 2.0 and text is wrapped in std::string.
    static const std::map<std::string, Value> table = {
        {"network.reachable", true},
        {"ads.fill", true},
        {"ads.loadDelaySeconds", 2.0},
        {"ads.videoSeconds", 15.0},
        {"ads.appId", std::string("ca-app-pub-3940256099942544~3347511713")},
        {"ads.bannerId", std::string("ca-app-pub-3940256099942544/6300978111")},
        {"ads.interstitialId", std::string("ca-app-pub-3940256099942544/1033173712")},
        {"ads.rewardedId", std::string("ca-app-pub-3940256099942544/5224354917")},
        {"video.gameId", std::string("1234567")},
        {"video.fill", true},
        {"video.defaultPlacement", std::string("video")},
        {"video.placements", std::vector<std::string>{"video", "rewardedVideo"}},
        {"analytics.forceFailure", false},
        {"share.storeHost", std::string("https://play.google.com")},
        {"app.id", std::string("com.tovrel.citytrades")},
    };
    return table;
}

// Indexed by the variant index of Value, so the order must match its alternatives: bool, double,
// string, list.
constexpr const char* kTypeNames[] = {"a bool", "a number", "a string", "a list of strings"};

// A JSON value as the type the key holds, or nothing when it does not fit.
std::optional<Value> Convert(const nlohmann::json& j, size_t type) {
    // The case numbers are the same variant indices. Any JSON number fits a number key, so an
    // integer 2 is stored as 2.0.
    switch (type) {
        case 0:
            if (j.is_boolean()) return Value(j.get<bool>());
            break;
        case 1:
            if (j.is_number()) return Value(j.get<double>());
            break;
        case 2:
            if (j.is_string()) return Value(j.get<std::string>());
            break;
        case 3:
            if (j.is_array()) {
                std::vector<std::string> out;
                for (auto& e : j) {
                    // One element of another type rejects the whole list, so a key never ends up
                    // with part of a list.
                    if (!e.is_string()) return std::nullopt;
                    out.push_back(e.get<std::string>());
                }
                return Value(std::move(out));
            }
            break;
    }
    return std::nullopt;
}

}  // namespace

ServiceSettings& ServiceSettings::Get() {
    static ServiceSettings settings;
    return settings;
}

ServiceSettings::ServiceSettings() { Engine::Get().AddSystem(this); }
ServiceSettings::~ServiceSettings() { Engine::Get().RemoveSystem(this); }

std::filesystem::path ServiceSettings::ShippedFile() {
    std::filesystem::path assets = Engine::Get().sceneManager().assetsDir();
    // With no assets directory set on the scene manager, the path fixed at build time is used.
    if (assets.empty()) assets = CT_DEFAULT_ASSETS;
    return assets / "settings" / kFileName;
}

std::filesystem::path ServiceSettings::OverrideFile() { return DataDir() / kFileName; }

void ServiceSettings::SceneUnloading(Scene& scene) {
    // The kept-objects scene goes only when the engine resets: a new run
    // starts from the files again.
    if (&scene == &Engine::Get().persistent()) Reload();
}

// Only empties the table; the files are opened again by the next Read or Write.
void ServiceSettings::Reload() {
    std::lock_guard lock(mutex_);
    loaded_ = false;
    values_.clear();
}

// The caller must already hold mutex_, which is not recursive, so locking it again here would
// deadlock. It is const, and the members it fills are mutable, because the const getters trigger
// the load.
void ServiceSettings::LoadLocked() const {
    if (loaded_) return;
    // Set whatever the files turn out to hold, so a missing or broken file is reported once per
    // load and not on every access.
    loaded_ = true;
    values_ = Defaults();
    // The order decides precedence, as the later file wins key by key: with 15 built in, 20
    // shipped and 5 in the data directory, "ads.videoSeconds" ends as 5.
    MergeFile(ShippedFile(), true);
    MergeFile(OverrideFile(), false);
}

void ServiceSettings::MergeFile(const std::filesystem::path& file, bool required) const {
    // With an error code, exists does not throw on a file system error; the file then counts as
    // missing.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (required) Log::Warning("service settings: " + file.string() + " is missing; using the built-in defaults");
        return;
    }
    std::ifstream in(file);
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("service settings: " + file.string() + " is not a JSON object; ignored");
        return;
    }
    for (auto& [key, j] : doc.items()) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            Log::Warning("service settings: " + file.string() + ": unknown key \"" + key + "\" ignored");
            continue;
        }
        // The current value tells the expected type. For example, "ads.videoSeconds": "20" is text
        // where index 1 wants a number, so Convert returns nothing and the earlier value stays.
        const size_t type = it->second.index();
        if (auto v = Convert(j, type)) {
            it->second = std::move(*v);
        } else {
            Log::Warning("service settings: " + file.string() + ": \"" + key + "\" should be " + kTypeNames[type] +
                         "; kept the previous value");
        }
    }
}

// Returns a copy, made while the lock is held, so a later Write or Reload cannot disturb the
// caller. The result holds the alternative numbered by type even after an error, which is what
// lets the getters call std::get without a throw.
Value ServiceSettings::Read(const std::string& key, size_t type) const {
    std::lock_guard lock(mutex_);
    LoadLocked();
    auto it = values_.find(key);
    if (it == values_.end() || it->second.index() != type) {
        Log::Error("service settings: no " + std::string(kTypeNames[type]) + " setting \"" + key + "\"");
        switch (type) {
            case 0: return false;
            case 1: return 0.0;
            case 2: return std::string();
            default: return std::vector<std::string>();
        }
    }
    return it->second;
}

void ServiceSettings::Write(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    // Loading comes before the change; otherwise the first read afterwards would load the files
    // over the value just set.
    LoadLocked();
    auto it = values_.find(key);
    if (it == values_.end() || it->second.index() != value.index()) {
        Log::Error("service settings: refused to set \"" + key + "\" to " + kTypeNames[value.index()]);
        return;
    }
    it->second = std::move(value);
}

bool ServiceSettings::GetBool(const std::string& key) const { return std::get<bool>(Read(key, 0)); }
float ServiceSettings::GetFloat(const std::string& key) const {
    return static_cast<float>(std::get<double>(Read(key, 1)));
}
std::string ServiceSettings::GetString(const std::string& key) const { return std::get<std::string>(Read(key, 2)); }
std::vector<std::string> ServiceSettings::GetStrings(const std::string& key) const {
    return std::get<std::vector<std::string>>(Read(key, 3));
}

void ServiceSettings::SetBool(const std::string& key, bool value) { Write(key, value); }
void ServiceSettings::SetFloat(const std::string& key, float value) { Write(key, static_cast<double>(value)); }
void ServiceSettings::SetString(const std::string& key, const std::string& value) { Write(key, value); }
void ServiceSettings::SetStrings(const std::string& key, const std::vector<std::string>& value) { Write(key, value); }

}  // namespace ct
