#pragma once
// The analytics service, offline: settings and events are written as JSON
// lines to a file in the data directory. The dependency check runs off the
// main thread (it makes sure the file can be written) and its answer is
// handed back to the main thread through the engine's queue, in a later
// frame. Events are only kept while collection is on; settings always.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/EngineSystem.h"

namespace ct {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

class AnalyticsService : public EngineSystem {
public:
    static AnalyticsService& Get();

    // `then` runs on the main thread with the answer, never inside this call.
    // The setting "analytics.forceFailure" makes the check fail.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then);
    // Blocks until a running check has posted its answer (tests, shutdown).
    void WaitIdle();

    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserId(const std::string& id);
    void SetSessionTimeoutDuration(std::chrono::seconds timeout);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    void LogEvent(const std::string& name, const std::string& parameter, double value);

    bool collectionEnabled() const { return collectionEnabled_; }
    static std::filesystem::path EventsFile();

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";
    // Each ad put on screen, with the unit (or video placement) it came from.
    static constexpr const char* kEventAdImpression = "ad_impression";
    static constexpr const char* kParameterAdUnit = "ad_unit";

    void SceneUnloading(Scene& scene) override;

private:
    AnalyticsService();
    ~AnalyticsService() override;
    void Append(const std::string& line);

    std::mutex workerMutex_;
    std::thread worker_;
    // Answers posted by a check of an earlier run are dropped.
    uint64_t generation_ = 0;
    bool collectionEnabled_ = false;
    bool writeFailureLogged_ = false;
};

}  // namespace ct
