#pragma once
// A seeded monkey: plays whatever scene is running with random presses of
// the buttons on screen, drags, keys, axis holds, pauses and scene changes,
// and checks after every event that saved progress stays sane:
//   - "Coins", "Cash" and "TotalCans" never go below 0,
//   - "GameMission" and the five trade level keys never fall,
//   - an owned car never becomes unowned,
//   - the city scene starts with the time scale at 1.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace ct {

class RandomPlay {
public:
    struct Stats {
        uint64_t events = 0;
        uint64_t frames = 0;
        uint64_t presses = 0;
        uint64_t sceneLoads = 0;
        uint64_t violations = 0;
    };

    explicit RandomPlay(uint64_t seed);
    // One random event followed by a few frames. Returns false once an
    // invariant broke (the reason is logged as an error).
    bool Step();
    const Stats& stats() const { return stats_; }
    void Report(std::ostream& out) const;

private:
    void Event();
    void Frames(int n);
    bool Check();
    void Snapshot();

    std::mt19937_64 rng_;
    Stats stats_;
    std::map<std::string, int> floors_;    // keys that may only grow
    std::vector<std::string> ownedFloat_;  // garage cars seen owned
    std::vector<std::string> ownedInt_;    // special cars seen owned
    std::string lastScene_;
    bool pendingCheck_ = false;
};

}  // namespace ct
