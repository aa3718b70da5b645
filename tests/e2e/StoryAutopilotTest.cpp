// The whole story played by the autopilot in the real program, headless,
// from a fresh save: every mission through the menu, the city's screens and
// its streets, and the money it made checked against the game's own tables.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/PreferencesStore.h"

namespace {

using ct::ProgramRun;
ProgramRun Exec(const std::string& args) { return ct::RunProgram(args); }

struct MissionLine {
    int step;
    std::string trade;
    int level;
    int reward, finish, pickups;
    int coins;
};

// "mission 3/15 fire truck level 1: reward 350, finish 100, pickups 9 (+90); coins 3520; 82 s"
std::optional<MissionLine> ParseMission(const std::string& s) {
    if (s.rfind("mission ", 0) != 0) return std::nullopt;
    const size_t slash = s.find("/15 "), level = s.find(" level ");
    if (slash == std::string::npos || level == std::string::npos || level < slash) return std::nullopt;
    MissionLine m{};
    m.step = std::atoi(s.c_str() + 8);
    m.trade = s.substr(slash + 4, level - slash - 4);
    char tail[16] = {};
    const int got = std::sscanf(s.c_str() + level, " level %d: reward %d, finish %d, pickups %d (+%*d); coins %d; %15s",
                                &m.level, &m.reward, &m.finish, &m.pickups, &m.coins, tail);
    if (got != 6) return std::nullopt;
    return m;
}

std::vector<MissionLine> MissionLines(const std::string& out) {
    std::vector<MissionLine> found;
    std::istringstream in(out);
    for (std::string s; std::getline(in, s);)
        if (auto m = ParseMission(s)) found.push_back(*m);
    return found;
}

// The level rewards the shipped city pays, by trade name as the game logs it.
std::map<std::string, std::vector<int>> CityRewards() {
    std::ifstream f(std::filesystem::path(CT_DEFAULT_ASSETS) / "scenes" / "city.json");
    const nlohmann::json doc = nlohmann::json::parse(f);
    for (const auto& o : doc["objects"])
        if (o["name"] == "GameManager")
            for (const auto& c : o["components"])
                if (c["type"] == "GameManager")
                    return {{"hospital", c["AmbulanceReward"]},
                            {"garbage", c["truckparkreward"]},
                            {"fire truck", c["firetruckreward"]},
                            {"taxi", c["taxireward"]},
                            {"car park", c["carparkreward"]}};
    return {};
}

class StoryRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("ct-story-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string data() const { return "--data-dir '" + dir_.string() + "'"; }
    std::unique_ptr<ct::PreferencesStore> store() const {
        return std::make_unique<ct::PreferencesStore>(dir_ / ct::PreferencesStore::kFileName);
    }
    std::filesystem::path dir_;
};

// The whole story's log and save: fifteen missions in order, each paying
// the city's own rewards, and the keys a finished story leaves.
void ExpectTheWholeStory(const ProgramRun& r, ct::PreferencesStore& p) {
    ASSERT_EQ(r.code, 0) << r.out;
    const auto lines = MissionLines(r.out);
    ASSERT_EQ(lines.size(), 15u) << r.out;

    const auto rewards = CityRewards();
    const char* order[] = {"hospital", "garbage", "fire truck", "taxi", "car park"};
    int expected = 2000;
    for (size_t k = 0; k < lines.size(); ++k) {
        const MissionLine& m = lines[k];
        SCOPED_TRACE("mission " + std::to_string(k + 1));
        EXPECT_EQ(m.step, static_cast<int>(k + 1));
        EXPECT_EQ(m.trade, order[k % 5]);
        EXPECT_EQ(m.level, static_cast<int>(k / 5 + 1));
        ASSERT_TRUE(rewards.count(m.trade));
        EXPECT_EQ(m.reward, rewards.at(m.trade).at(m.level - 1));
        EXPECT_EQ(m.finish, m.trade == "car park" ? 0 : 100);
        expected += m.reward + m.finish + 10 * m.pickups;
        EXPECT_EQ(m.coins, expected);
    }
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;

    EXPECT_EQ(p.GetInt("GameMission"), 15);
    for (const char* key : {"AmbulanceLevel", "GarbLevels", "FiretruckLevel", "TaxiLevel", "CarParkLevel"})
        EXPECT_EQ(p.GetInt(key), 3) << key;
    EXPECT_EQ(p.GetInt("TotalCans"), 985);
    EXPECT_EQ(p.GetInt("Coins"), expected);
}

TEST_F(StoryRun, AutopilotPlaysAllFifteenMissionsFromAFreshSave) {
    const ProgramRun r = Exec("--headless --autoplay " + data());
    ExpectTheWholeStory(r, *store());
}

// Twice the cars and walkers: the autopilot slows, queues, waits at the
// junctions and passes what stands still, and still plays every mission.
TEST_F(StoryRun, AutopilotPlaysAllFifteenMissionsInHighTraffic) {
    std::ofstream(dir_ / "window.json") << R"({"trafficDensity": "high"})";
    const ProgramRun r = Exec("--headless --autoplay " + data());
    ExpectTheWholeStory(r, *store());
}

TEST_F(StoryRun, AChosenSpecialCarPlaysEveryTrade) {
    // A save that has been through the menu once, with the third Camaro
    // bought and chosen.
    ASSERT_EQ(Exec("--headless --seconds 4 " + data()).code, 0);
    {
        auto p = store();
        p->SetInt("CARSP203Purchased", 1);
        p->SetInt("CamaroSP", 3);
    }
    // Five missions are one of each trade.
    const ProgramRun r = Exec("--headless --autoplay --seconds 720 " + data());
    const auto lines = MissionLines(r.out);
    std::set<std::string> trades;
    for (const auto& m : lines) trades.insert(m.trade);
    EXPECT_EQ(trades.size(), 5u) << r.out;
    // The special car's task component did the driving: it reports every
    // place it enters, where the first garage car reports only fire-truck
    // places and logs its own car-park lines.
    EXPECT_NE(r.out.find("\nHospitalMode\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nCarParkMode\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("AfterCarpark"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    EXPECT_EQ(store()->GetInt("CamaroSP"), 3);
}

TEST_F(StoryRun, AutopilotThatCannotGoOnSaysWhyAndFails) {
    const ProgramRun r = Exec("--headless --autoplay --scene ZombieMode " + data());
    EXPECT_NE(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("autopilot: stuck: the story left the city for \"ZombieMode\""), std::string::npos) << r.out;
}

}  // namespace
