#pragma once
// Configuration of the ad, analytics and share services: network
// reachability, fill, timings and every identifier. Defaults come from
// assets/settings/services.json, a services.json in the data directory
// overrides them key by key, and code (tests) may set values on top. A new
// engine run (Engine::Reset) drops values set from code and reads the
// files again.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace ct {

class ServiceSettings : public EngineSystem {
public:
    using Value = std::variant<bool, double, std::string, std::vector<std::string>>;

    static ServiceSettings& Get();

    // An unknown key is a programming error: logged, and the type's empty
    // value returned.
    bool GetBool(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    std::vector<std::string> GetStrings(const std::string& key) const;

    // Values set from code win over both files until the next reload. A key
    // that does not exist or holds another type is refused with a log line.
    void SetBool(const std::string& key, bool value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void SetStrings(const std::string& key, const std::vector<std::string>& value);

    // Forgets values set from code and reads the files again on next use.
    void Reload();

    static std::filesystem::path ShippedFile();
    static std::filesystem::path OverrideFile();
    static constexpr const char* kFileName = "services.json";

    void SceneUnloading(Scene& scene) override;

private:
    ServiceSettings();
    ~ServiceSettings() override;
    Value Read(const std::string& key, size_t type) const;
    void Write(const std::string& key, Value value);
    void LoadLocked() const;
    void MergeFile(const std::filesystem::path& file, bool required) const;

    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable std::map<std::string, Value> values_;
};

}  // namespace ct
