/*
 * Works out where the game's files go: an absolute XDG folder first, then one under the home
 * folder. The data folder is settled at the first DataDir call unless SetDataDir came before; the
 * config folder is worked out afresh each time.
 */
#include "platform/core/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace ct {

namespace fs = std::filesystem;

namespace {
std::optional<fs::path>& Current() {
    static std::optional<fs::path> dir;
    return dir;
}

fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // pw_dir points into buf, and the returned path copies it before buf is freed. Without a
    // usable home the current folder serves.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return fs::current_path();
}
}  // namespace

fs::path DefaultDataDir() {
    // A relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "citytrades";
    return HomeDir() / ".local" / "share" / "citytrades";
}

fs::path DefaultConfigDir() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "citytrades";
    return HomeDir() / ".config" / "citytrades";
}

const fs::path& DataDir() {
    auto& dir = Current();
    if (!dir) dir = DefaultDataDir();
    return *dir;
}

void SetDataDir(std::filesystem::path dir) { Current() = std::move(dir); }

}  // namespace ct
