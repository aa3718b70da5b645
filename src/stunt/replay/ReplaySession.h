#pragma once
// The replay being watched: set before its scene loads, the mode controller
// of that scene plays it instead of the player's controls, keeps no times
// and writes no progress, and leaves here how the run ended (or why the
// replay was refused) for whoever asked for it.
#include <filesystem>
#include <optional>
#include <string>

#include "stunt/replay/ReplayFile.h"

namespace ct {

class ReplaySession {
public:
    struct Result {
        bool ended = false;  // the recorded attempt reached its end
        ReplayFile::Outcome outcome = ReplayFile::Outcome::Unfinished;
        float seconds = 0;
        Pose end;
        std::string refused;  // the file and the reason, when it could not be played
        // Recorded frames the playing scene has run; a scene that reloads
        // itself at its start plays from the first frame again.
        size_t frames = 0;
    };

    static void Begin(ReplayFile run, std::filesystem::path file);
    static void End();
    static bool active();
    // Valid while active().
    static const ReplayFile& run();
    static const std::filesystem::path& file();
    static Result& result();
    static void Refuse(const std::string& reason);
};

}  // namespace ct
