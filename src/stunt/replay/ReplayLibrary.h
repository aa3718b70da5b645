#pragma once
// Where the saved runs live (the data folder's `replays/`), what they are
// called, and which are kept: per course or mission its best run and the
// last few. A file the game cannot read is listed with the reason, never
// played and never removed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "stunt/replay/ReplayFile.h"

namespace ct {

class GameObject;
class Transform;

class ReplayLibrary {
public:
    // Besides the best, a course keeps this many of its latest runs.
    static constexpr int kLatestKept = 4;

    struct Entry {
        std::filesystem::path file;
        std::optional<ReplayFile> run;  // null: could not be read (see problem)
        std::string problem;
        bool best = false;
    };

    static std::filesystem::path Folder();
    // "stunt-03-best.ctreplay"; latest runs "stunt-03-<ms>.ctreplay"; story
    // missions "story-05-<ms>.ctreplay". The course is counted from 1.
    static std::filesystem::path BestFile(const ReplayFile& run);
    static std::filesystem::path RunFile(const ReplayFile& run);

    // Saves `run` as the latest, and as the best too when `best`; drops the
    // course's runs beyond kLatestKept. Errors name the file.
    static bool Keep(const ReplayFile& run, bool best, std::string& error);
    // The best run of a stunt course, or nothing (why, in `error`, when a
    // file was there but unusable).
    static std::optional<ReplayFile> Best(int course, std::string& error);
    // Every saved run, bests first, then newest first.
    static std::vector<Entry> List();

    // What a course looks like to the physics: its objects' names,
    // activity and transforms, and the start point. A replay recorded on
    // another course is refused.
    static uint32_t CourseHash(const GameObject& course, const Transform& start);
};

}  // namespace ct
