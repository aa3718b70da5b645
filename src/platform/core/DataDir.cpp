#include "platform/core/DataDir.h"

#include <optional>

#include "platform/prefs/PreferencesStore.h"

namespace ct {

namespace {
std::optional<std::filesystem::path>& Current() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}
}  // namespace

const std::filesystem::path& DataDir() {
    auto& dir = Current();
    if (!dir) dir = PreferencesStore::DefaultDataDir();
    return *dir;
}

void SetDataDir(std::filesystem::path dir) { Current() = std::move(dir); }

}  // namespace ct
