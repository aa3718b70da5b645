// The city's cars and walkers seen from outside: a headless run of the city,
// counted by the README's example script the way the README says.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

std::vector<int> Counts(const std::string& out, const std::string& tag) {
    const std::regex line("count " + tag + " = ([0-9]+)");
    std::vector<int> counts;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        counts.push_back(std::stoi((*it)[1]));
    return counts;
}

TEST(CityRun, TheCityKeepsItsCarsAndWalkersAtNormalDensityMinuteAfterMinute) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("ct-walkers-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    const auto script = std::filesystem::path(CT_DEFAULT_ASSETS).parent_path() / "examples" / "city-traffic.txt";
    const ct::ProgramRun r = ct::RunProgram("--headless --scene \"3- DirorEzed\" --data-dir '" + dir.string() +
                                            "' --script '" + script.string() + "'");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.out;
    // After 20 s and again 60 s later.
    for (const auto& [tag, least] : {std::pair{"Traffic", 20}, std::pair{"Pedestrian", 30}}) {
        const std::vector<int> counts = Counts(r.out, tag);
        ASSERT_EQ(counts.size(), 2u) << tag << "\n" << r.out;
        for (int n : counts) EXPECT_GE(n, least) << tag;
    }
}

}  // namespace
