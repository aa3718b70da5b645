#pragma once
// Where the game's assets are. An installed game keeps them beside its
// program as the install lays them out (bin/../share/citytrades); a game
// run from its build folder reads the source tree it was built from.
// --assets DIR and the CT_ASSETS variable override both.
#include <filesystem>
#include <optional>
#include <string>

namespace ct {

class AssetsPlace {
public:
    // The folder this run reads: --assets (when given), else $CT_ASSETS, else
    // the installed folder beside the running program, else the source tree.
    static std::filesystem::path Find(const std::optional<std::string>& flag);
    // The same choice from what Find reads, given by hand.
    static std::filesystem::path Choose(const std::optional<std::string>& flag, const char* env,
                                        const std::filesystem::path& program, const std::filesystem::path& builtIn);
    // Where the install puts the assets for `program` (bin/../share/citytrades).
    static std::filesystem::path InstalledBeside(const std::filesystem::path& program);
};

}  // namespace ct
