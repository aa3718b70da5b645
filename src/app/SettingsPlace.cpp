#include "app/SettingsPlace.h"

#include <system_error>

namespace ct {

SettingsPlace SettingsPlace::For(const std::string& fileName, const std::filesystem::path& dataDir,
                                 bool dataDirFromFlag, const std::filesystem::path& configDir) {
    const std::filesystem::path inData = dataDir / fileName;
    if (dataDirFromFlag) return {inData, inData};
    const std::filesystem::path inConfig = configDir / fileName;
    std::error_code ec;
    // Any entry at the new place wins, also one that cannot be read: that
    // fault is reported there instead of settings older than it being used.
    const bool moved = std::filesystem::symlink_status(inConfig, ec).type() != std::filesystem::file_type::not_found;
    if (!moved && std::filesystem::exists(inData, ec)) return {inData, inConfig};
    return {inConfig, inConfig};
}

}  // namespace ct
