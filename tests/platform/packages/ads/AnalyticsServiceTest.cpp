// The offline analytics service: an asynchronous dependency check answered
// on the main thread, and settings and events as JSON lines on disk.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/DataDir.h"
#include "platform/core/Time.h"
#include "platform/packages/ads/AnalyticsService.h"
#include "services/ServiceTestEnv.h"
#include "support/Harness.h"

namespace ct {
namespace {

// The tests drive the analytics service through two routes and look at what comes out. For the
// dependency check, Check starts the request and its callback fills an Answer; the test waits for
// the background work, then runs a frame, because the answer is delivered during a frame. For
// settings and events, the calls append lines to the events file, which ReadLines parses back in
// the order written. Each engine run needs a live Harness, and a ServiceTestEnv beside it supplies
// the settings and data directory.
std::vector<nlohmann::json> ReadLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(AnalyticsService::EventsFile());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

struct Answer {
    bool arrived = false;
    DependencyStatus status = DependencyStatus::UnavailableOther;
    std::thread::id thread;
    uint64_t frame = 0;
};

// The callback keeps a reference to the Answer, so the Answer must outlive any frame that could
// still deliver it.
void Check(Answer& a) {
    AnalyticsService::Get().CheckAndFixDependenciesAsync([&a](DependencyStatus s) {
        a = {true, s, std::this_thread::get_id(), Time::frameCount};
    });
}

TEST(AnalyticsService, CheckAnswersOnTheMainThreadInALaterFrame) {
    Harness h;
    ServiceTestEnv env;
    h.frame();
    const uint64_t asked = Time::frameCount;
    Answer a;
    Check(a);
    // With the background work finished, an answer that has still not arrived is being held for
    // the next frame, not merely slow.
    AnalyticsService::Get().WaitIdle();
    EXPECT_FALSE(a.arrived) << "the answer never comes inside the call or off the frame";
    h.frame();
    ASSERT_TRUE(a.arrived);
    EXPECT_EQ(a.status, DependencyStatus::Available);
    EXPECT_EQ(a.thread, std::this_thread::get_id());
    EXPECT_GT(a.frame, asked);
}

TEST(AnalyticsService, CheckFailsWhenForcedOrTheFileCannotBeWritten) {
    struct Case {
        const char* name;
        bool force;
        bool blockDir;
        DependencyStatus expected;
    } cases[] = {
        {"forced", true, false, DependencyStatus::UnavailableOther},
        {"data dir is a file", false, true, DependencyStatus::UnavailablePermission},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        ServiceTestEnv env;
        env.settings().SetBool("analytics.forceFailure", c.force);
        if (c.blockDir) {
            // A regular file stands where a parent directory is needed, so nothing can be created
            // at blocker/inside. The temporary stream closes at the end of the statement, before
            // the path is used.
            std::ofstream(env.dir / "blocker") << "x";
            SetDataDir(env.dir / "blocker" / "inside");
        }
        Answer a;
        Check(a);
        AnalyticsService::Get().WaitIdle();
        h.frame();
        EXPECT_TRUE(a.arrived);
        EXPECT_EQ(a.status, c.expected);
    }
}

TEST(AnalyticsService, AnswerFromAnEarlierRunIsDropped) {
    // Declared outside the first run, so a late callback would write to a live object and show up
    // in the check below.
    Answer a;
    {
        Harness h;
        ServiceTestEnv env;
        Check(a);
    }
    Harness next;
    next.frame();
    EXPECT_FALSE(a.arrived);
}

TEST(AnalyticsService, SettingsAlwaysWrittenEventsOnlyWhileCollecting) {
    Harness h;
    ServiceTestEnv env;
    AnalyticsService& an = AnalyticsService::Get();
    EXPECT_FALSE(an.collectionEnabled());
    an.LogEvent("dropped");
    an.SetUserId("Tovrel_User");
    an.SetAnalyticsCollectionEnabled(true);
    // The raw newline must be escaped on disk: ReadLines splits at newlines, and half a value
    // would fail to parse.
    an.SetUserProperty(AnalyticsService::kUserPropertySignUpMethod, "Go\"og\nle");
    an.SetSessionTimeoutDuration(std::chrono::minutes(30));
    an.LogEvent("level_end", "level", 3.0);
    an.SetAnalyticsCollectionEnabled(false);
    an.LogEvent("dropped too");

    auto lines = ReadLines();
    // Six lines are four settings, one user property and one event; the two events logged while
    // collection was off leave none.
    ASSERT_EQ(lines.size(), 6u);
    auto is = [](const nlohmann::json& j, const char* kind, const char* name) {
        return j["kind"] == kind && j["name"] == name;
    };
    EXPECT_TRUE(is(lines[0], "setting", "user_id"));
    EXPECT_EQ(lines[0]["value"], "Tovrel_User");
    EXPECT_TRUE(is(lines[1], "setting", "collection_enabled"));
    EXPECT_TRUE(is(lines[2], "user_property", "sign_up_method"));
    EXPECT_EQ(lines[2]["value"], "Go\"og\nle") << "values travel as JSON data, whatever they hold";
    // The duration is stored in seconds: 30 minutes * 60 = 1800.
    EXPECT_EQ(lines[3]["value"], 1800);
    EXPECT_TRUE(is(lines[4], "event", "level_end"));
    EXPECT_EQ(lines[4]["params"]["level"], 3.0);
    EXPECT_EQ(lines[5]["value"], false);
    for (auto& l : lines) EXPECT_TRUE(l["time"].is_string()) << l.dump();
}

}  // namespace
}  // namespace ct
