#pragma once
// Where the game keeps the files it writes (the store, the analytics log,
// local overrides of the service settings). The app sets it from the
// command line at start; until then it is the default location below.
#include <filesystem>

namespace ct {

// $XDG_DATA_HOME/citytrades (only an absolute XDG_DATA_HOME counts), else
// ~/.local/share/citytrades.
std::filesystem::path DefaultDataDir();
// $XDG_CONFIG_HOME/citytrades (only an absolute XDG_CONFIG_HOME counts), else
// ~/.config/citytrades: the home of the player's settings.
std::filesystem::path DefaultConfigDir();
const std::filesystem::path& DataDir();
void SetDataDir(std::filesystem::path dir);

}  // namespace ct
