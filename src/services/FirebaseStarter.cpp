#include "services/FirebaseStarter.h"

#include <chrono>

#include "platform/core/Log.h"

namespace ct {

void FirebaseStarter::Describe(Schema<FirebaseStarter>&) {}

namespace {
constexpr const char* kEnabling = "Enabling data collection.";
constexpr const char* kUserProperties = "Set user properties.";
constexpr const char* kUnresolved = "Could not resolve all analytics dependencies: ";
constexpr const char* kSignUpMethod = "Google";
constexpr const char* kUserId = "Tovrel_User";
constexpr std::chrono::minutes kSessionTimeout{30};
}  // namespace

void FirebaseStarter::Start() {
    Ref<FirebaseStarter> self(this);
    AnalyticsService::Get().CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        // The start-up scene may be gone by the time the answer comes; the
        // service is set up all the same, only our record of it is lost.
        FirebaseStarter* starter = self.get();
        if (starter) starter->dependencyStatus = status;
        if (status != DependencyStatus::Available) {
            Log::Error(std::string(kUnresolved) + ToString(status));
            return;
        }
        InitializeFirebase();
        if (starter) starter->firebaseInitialized = true;
    });
}

void FirebaseStarter::InitializeFirebase() {
    AnalyticsService& analytics = AnalyticsService::Get();
    Log::Info(kEnabling);
    analytics.SetAnalyticsCollectionEnabled(true);
    Log::Info(kUserProperties);
    analytics.SetUserProperty(AnalyticsService::kUserPropertySignUpMethod, kSignUpMethod);
    analytics.SetUserId(kUserId);
    analytics.SetSessionTimeoutDuration(kSessionTimeout);
}

}  // namespace ct
