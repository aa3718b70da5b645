// The city's cars and walkers seen from outside: a headless run of the city,
// counted by the README's example script the way the README says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

std::vector<int> Counts(const std::string& out, const std::string& tag) {
    // Read by hand: GCC's sanitize build warns inside <regex>.
    const std::string line = "count " + tag + " = ";
    std::vector<int> counts;
    for (size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1))
        counts.push_back(std::atoi(out.c_str() + at + line.size()));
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
