#pragma once
// `citytrades prefs list|get|set|reset`: lets a player or tester read and
// edit the saved progress from outside the game.
#include <ostream>
#include <string>
#include <vector>

#include "platform/prefs/PreferencesStore.h"

namespace ct {

// args are the words after "prefs". Returns the exit code: 0 done, 1 the
// command could not be carried out (absent key, not saved), 2 usage or a
// value that does not parse.
int RunPrefsCommand(PreferencesStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace ct
