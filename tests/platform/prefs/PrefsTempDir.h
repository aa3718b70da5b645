/*
 * Gives a test its own place for a store and lets it plant or inspect raw file contents. The
 * folder lives as long as its PrefsTempDir object, so that object should outlive the stores opened
 * in it.
 */
#pragma once
// A scratch folder for store tests, removed with everything in it afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ct::test {

class PrefsTempDir {
public:
    PrefsTempDir() {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "ct-prefs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so path_ is taken from
        // pattern only after the call.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~PrefsTempDir() {
        std::error_code ec;
        // A test may have made a folder read-only; removal needs it writable.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec)) std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, ec);
        // The loop visits only what lies under path_, so the folder itself needs its own change.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder while the other object still uses it.
    PrefsTempDir(const PrefsTempDir&) = delete;
    PrefsTempDir& operator=(const PrefsTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file() const { return path_ / "prefs.sqlite"; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ct::test
