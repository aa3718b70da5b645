#pragma once
// `citytrades prefs list|get|set|reset`: lets a player or tester read and
// edit the saved progress from outside the game.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/prefs/PreferencesStore.h"

namespace ct {

// args are the words after "prefs". Returns the exit code: 0 done, 1 the
// command could not be carried out (absent key, not saved, a change of a
// key's type not asked for), 2 usage or a value that does not parse.
int RunPrefsCommand(PreferencesStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

// The tool as the player runs it, on the store in `dataDir`: reads open the
// file read-only and never change a file (a bad store is exit 1 naming the
// file and the fault); changes take the folder's lock first and are refused
// while a game has it.
int RunPrefsTool(const std::filesystem::path& dataDir, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);

}  // namespace ct
