#pragma once
// Where the game keeps the files it writes (the store, the analytics log,
// local overrides of the service settings). The app sets it from the
// command line at start; until then it is the store's default location.
#include <filesystem>

namespace ct {

const std::filesystem::path& DataDir();
void SetDataDir(std::filesystem::path dir);

}  // namespace ct
