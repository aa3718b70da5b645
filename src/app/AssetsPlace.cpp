#include "app/AssetsPlace.h"

#include <cstdlib>
#include <system_error>

namespace ct {

namespace fs = std::filesystem;

namespace {
// The running program's own file, whatever folder the game was started from
// or whatever link started it.
fs::path ProgramFile() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}
}  // namespace

// The build says where its install puts the assets, from where it puts the
// program: "../share/citytrades" unless the install folders were changed.
#ifndef CT_INSTALLED_ASSETS
#define CT_INSTALLED_ASSETS "../share/citytrades"
#endif

fs::path AssetsPlace::InstalledBeside(const fs::path& program) {
    return (program.parent_path() / CT_INSTALLED_ASSETS).lexically_normal();
}

fs::path AssetsPlace::Choose(const std::optional<std::string>& flag, const char* env, const fs::path& program,
                             const fs::path& builtIn) {
    if (flag) return *flag;
    if (env && *env) return env;
    // The scene index marks a real assets folder: a bare share/citytrades
    // left behind by something else is not taken for one.
    if (!program.empty()) {
        const fs::path installed = InstalledBeside(program);
        std::error_code ec;
        if (fs::is_regular_file(installed / "scenes" / "index.json", ec)) return installed;
    }
    return builtIn;
}

fs::path AssetsPlace::Find(const std::optional<std::string>& flag) {
    return Choose(flag, std::getenv("CT_ASSETS"), ProgramFile(), CT_DEFAULT_ASSETS);
}

}  // namespace ct
