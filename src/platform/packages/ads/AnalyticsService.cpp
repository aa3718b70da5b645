/*
 * Records analytics locally, appending one JSON object per line to a file in the data directory.
 * Events are written only while collection is enabled; settings and user properties are written
 * regardless. The dependency check runs on a worker thread and posts its answer to the main
 * thread, where it is dropped if the engine has reset since. The worker handle is guarded by a
 * mutex and joined before it is replaced, before a reset and before destruction.
 */
#include "platform/packages/ads/AnalyticsService.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/ads/ServiceSettings.h"

namespace ct {

using nlohmann::json;

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

namespace {

std::string NowUtc() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // The reentrant form fills a local struct rather than a shared static one.
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Runs on the worker: the service depends on nothing but a writable file.
DependencyStatus Check(const std::filesystem::path& file, bool forceFailure) {
    if (forceFailure) return DependencyStatus::UnavailableOther;
    std::error_code ec;
    // With an error code this does not throw; a directory that could not be made shows up as a
    // failed open below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Append mode creates a missing file but leaves events already recorded untouched.
    std::ofstream out(file, std::ios::app);
    return out ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

json EventLine(const std::string& name, json params) {
    return json{{"time", NowUtc()}, {"kind", "event"}, {"name", name}, {"params", std::move(params)}};
}

}  // namespace

AnalyticsService& AnalyticsService::Get() {
    static AnalyticsService service;
    return service;
}

AnalyticsService::AnalyticsService() { Engine::Get().AddSystem(this); }

AnalyticsService::~AnalyticsService() {
    // The worker captures this service, and destroying a thread that is still joinable would end
    // the program.
    WaitIdle();
    Engine::Get().RemoveSystem(this);
}

std::filesystem::path AnalyticsService::EventsFile() { return DataDir() / kFileName; }

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) {
    // Read everything the worker needs here, on the main thread.
    const std::filesystem::path file = EventsFile();
    const bool forceFailure = ServiceSettings::Get().GetBool("analytics.forceFailure");
    // The run this check belongs to. It is compared on the main thread when the answer arrives.
    const uint64_t generation = generation_;
    std::lock_guard lock(workerMutex_);
    // Waits for an earlier check to finish, which can block the caller; its answer is still
    // delivered. Assigning over a joinable thread would end the program.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this, file, forceFailure, generation, then = std::move(then)]() mutable {
        const DependencyStatus status = Check(file, forceFailure);
        // The callback runs on the main thread, not on the worker, so it may touch game state.
        Engine::Get().mainThread().Post([this, generation, status, then = std::move(then)] {
            if (generation != generation_ || !then) return;
            then(status);
        });
    });
}

// Waits for the worker only: its posted answer may still be queued on the main thread afterwards.
void AnalyticsService::WaitIdle() {
    std::lock_guard lock(workerMutex_);
    if (worker_.joinable()) worker_.join();
}

void AnalyticsService::Append(const std::string& line) {
    const std::filesystem::path file = EventsFile();
    std::ofstream out(file, std::ios::app);
    if (out) out << line << '\n';
    // The flush brings a write error to light here, while it can still be reported.
    if (out && out.flush()) {
        writeFailureLogged_ = false;
        return;
    }
    // One warning per stretch of failures: fail, fail, success, fail logs twice, because a success
    // resets the flag.
    if (!writeFailureLogged_) Log::Warning("analytics: cannot write " + file.string());
    writeFailureLogged_ = true;
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    // Written whether collection goes on or off, so the file shows where a gap in the events
    // begins.
    Append(json{{"time", NowUtc()}, {"kind", "setting"}, {"name", "collection_enabled"}, {"value", enabled}}.dump());
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Append(json{{"time", NowUtc()}, {"kind", "user_property"}, {"name", name}, {"value", value}}.dump());
}

void AnalyticsService::SetUserId(const std::string& id) {
    Append(json{{"time", NowUtc()}, {"kind", "setting"}, {"name", "user_id"}, {"value", id}}.dump());
}

void AnalyticsService::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
    Append(json{
        {"time", NowUtc()}, {"kind", "setting"}, {"name", "session_timeout_seconds"}, {"value", timeout.count()}}
               .dump());
}

void AnalyticsService::LogEvent(const std::string& name) {
    // While collection is off the event is dropped, not kept for later.
    if (collectionEnabled_) Append(EventLine(name, json::object()).dump());
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    if (collectionEnabled_) Append(EventLine(name, json{{parameter, value}}).dump());
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter, double value) {
    // JSON has no form for NaN or infinity, so the library writes such a value as null.
    if (collectionEnabled_) Append(EventLine(name, json{{parameter, value}}).dump());
}

void AnalyticsService::SceneUnloading(Scene& scene) {
    // An engine reset is a new run: collection is off until switched on, and
    // an answer still on its way belongs to the old run.
    if (&scene != &Engine::Get().persistent()) return;
    WaitIdle();
    // A check started in run 0 finds 1 here when its queued answer runs, and its callback is not
    // called.
    ++generation_;
    collectionEnabled_ = false;
    writeFailureLogged_ = false;
}

}  // namespace ct
