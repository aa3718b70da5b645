// The city's walkers seen from outside: a headless run of the city, counted
// by a script the way the README says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/RunProgram.h"

namespace {

TEST(PedestrianRun, TheCityKeepsItsWalkersAtNormalDensityMinuteAfterMinute) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("ct-walkers-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "s.txt") << "wait 20\nprint count Pedestrian\nwait 60\nprint count Pedestrian\n";
    const ct::ProgramRun r = ct::RunProgram("--headless --scene \"3- DirorEzed\" --data-dir '" + dir.string() +
                                            "' --script '" + (dir / "s.txt").string() + "'");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string line = "count Pedestrian = ";
    std::vector<int> counts;
    for (size_t at = r.out.find(line); at != std::string::npos; at = r.out.find(line, at + 1))
        counts.push_back(std::atoi(r.out.c_str() + at + line.size()));
    ASSERT_EQ(counts.size(), 2u) << r.out;
    EXPECT_GE(counts[0], 30);
    EXPECT_GE(counts[1], 30);
}

}  // namespace
