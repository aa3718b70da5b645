// Analytics start-up: set up only on an "available" answer, which arrives on
// the main thread after the start.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/packages/ads/AnalyticsService.h"
#include "services/FirebaseStarter.h"
#include "services/ServiceTestEnv.h"
#include "support/Harness.h"

namespace ct {
namespace {

// The component runs with its default fields, and the object sits at the path that StartAndAnswer
// looks up.
constexpr const char* kScene =
    R"({"objects": [ {"name": "Firebase", "components": [ {"type": "FirebaseStarter"} ]} ]})";

// The events file holds one JSON object per line, in the order written. If it does not exist, the
// first read fails and the result is empty, which the failure test relies on.
std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(AnalyticsService::EventsFile());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Position of the first log line that equals the text exactly, or -1. Comparing two positions
// checks their order, and a missing later line fails too because -1 is below any real position.
int IndexOf(const std::string& text) {
    auto lines = Log::Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text == text) return static_cast<int>(i);
    return -1;
}

// Brings the starter to the point where the answer has been delivered. The first frame starts the
// check, WaitIdle lets the service finish, and the second frame hands the result over.
FirebaseStarter* StartAndAnswer(Harness& h) {
    EXPECT_TRUE(h.loadJson(kScene));
    h.frame();
    auto* starter = h.get<FirebaseStarter>("/Firebase");
    // Without this wait the second frame could come before the answer is ready. It also gives the
    // checks below their meaning: the answer exists, but the component must not have seen it yet.
    AnalyticsService::Get().WaitIdle();
    EXPECT_EQ(starter->dependencyStatus, DependencyStatus::UnavailableOther) << "no answer before the next frame";
    EXPECT_FALSE(starter->firebaseInitialized);
    h.frame();
    return starter;
}

TEST(FirebaseStarter, AvailableAnswerSwitchesCollectionOnWithTheUserValues) {
    Harness h;
    ServiceTestEnv env;
    FirebaseStarter* starter = StartAndAnswer(h);
    EXPECT_EQ(starter->dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(starter->firebaseInitialized);
    EXPECT_TRUE(AnalyticsService::Get().collectionEnabled());
    ASSERT_GE(IndexOf("Enabling data collection."), 0);
    EXPECT_GT(IndexOf("Set user properties."), IndexOf("Enabling data collection."));

    auto lines = Lines();
    // An ASSERT, because the lines below index into the vector and would read past its end if
    // fewer events were written.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "collection_enabled");
    EXPECT_EQ(lines[0]["value"], true);
    EXPECT_EQ(lines[1]["kind"], "user_property");
    EXPECT_EQ(lines[1]["name"], "sign_up_method");
    EXPECT_EQ(lines[1]["value"], "Google");
    EXPECT_EQ(lines[2]["name"], "user_id");
    EXPECT_EQ(lines[2]["value"], "Tovrel_User");
    EXPECT_EQ(lines[3]["name"], "session_timeout_seconds");
    // The timeout is stored in seconds: 30 * 60 = 1800.
    EXPECT_EQ(lines[3]["value"], 30 * 60);
}

TEST(FirebaseStarter, FailedCheckLogsTheStatusAndSetsNothing) {
    Harness h;
    ServiceTestEnv env;
    // Must be set before the starter runs, since the check is made during start-up.
    env.settings().SetBool("analytics.forceFailure", true);
    FirebaseStarter* starter = StartAndAnswer(h);
    EXPECT_EQ(Log::Count("Could not resolve all analytics dependencies: UnavailableOther"), 1);
    EXPECT_FALSE(starter->firebaseInitialized);
    EXPECT_FALSE(AnalyticsService::Get().collectionEnabled());
    EXPECT_FALSE(Log::Contains("Enabling data collection."));
    // Beyond the flags, no event may reach the file either.
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace ct
