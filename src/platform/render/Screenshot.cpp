/*
 * Reads the back buffer of the current GL context into an RGBA image and writes it out as a PNG,
 * by default under a name built from the local time. The image is turned over once, while it is
 * captured, so the lookup and the PNG writer can both take row 0 as the top. Capture has to run
 * before the buffers are swapped, since the back buffer's contents are undefined afterwards.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>
#include <ctime>

#include "platform/render/GlHeaders.h"

namespace ct {

Color Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Pixels Screenshot::Capture(int width, int height) {
    Pixels p;
    if (width <= 0 || height <= 0) return p;
    p.width = width;
    p.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(height));
    // Rows are packed without padding, which is what the size of the buffer assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    p.rgba.resize(flipped.size());
    // GL returns the bottom row first: in an image 3 high, row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(flipped.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    p.rgba.data() + static_cast<size_t>(y) * row);
    // Blending leaves partial alpha in the back buffer, which would make the PNG see-through.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool Screenshot::SavePng(const Pixels& p, const std::filesystem::path& file, std::string& error) {
    if (p.width <= 0 || p.height <= 0) {
        error = "nothing to save";
        return false;
    }
    // A failure to make the directory is not reported here; it shows up as a failed write below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

std::filesystem::path Screenshot::NextName(const std::filesystem::path& dir) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path p = dir / (std::string("citytrades-") + stamp + ".png");
    for (int n = 2; std::filesystem::exists(p) && n < 1000; ++n)
        p = dir / (std::string("citytrades-") + stamp + "-" + std::to_string(n) + ".png");
    return p;
}

}  // namespace ct
