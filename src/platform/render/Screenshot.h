#pragma once
// What the window shows, read back from GL, and saved as PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ct {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    // Out of range reads as transparent black.
    Color At(int x, int y) const;
};

class Screenshot {
public:
    // The back buffer of the current GL context, as drawn so far.
    static Pixels Capture(int width, int height);
    static bool SavePng(const Pixels& p, const std::filesystem::path& file, std::string& error);
    // A fresh name in `dir`: citytrades-YYYYMMDD-HHMMSS[-n].png
    static std::filesystem::path NextName(const std::filesystem::path& dir);
};

}  // namespace ct
