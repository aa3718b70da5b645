/*
 * Gives window tests their shared ground: a repeatable window setup, the screen place of UI
 * objects, and colour checks on captured pixels. A test typically takes a rect from RectOf and
 * hands it with a capture to Count or Covers.
 */
#include "WindowTestSupport.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace ct::windowtest {

std::filesystem::path ShotDir() {
    std::filesystem::path dir;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("CT_SCREENSHOT_DIR"); env && *env) dir = env;
    else dir = std::filesystem::temp_directory_path() / "ct-window-shots";
    std::filesystem::create_directories(dir);
    return dir;
}

// The sources sit next to their fixtures.
std::filesystem::path FixturesDir() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

bool Near(Color a, Color b, float t) {
    return std::fabs(a.r - b.r) <= t && std::fabs(a.g - b.g) <= t && std::fabs(a.b - b.b) <= t;
}

int Count(const Pixels& p, Rect r, const std::function<bool(Color)>& pred) {
    int n = 0;
    // Edges are cut to whole pixels and the far one is left out: x 10.6 with width 4 covers 10 to
    // 13. Parts outside the image are skipped.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
            if (x >= 0 && y >= 0 && x < p.width && y < p.height && pred(p.At(x, y))) ++n;
    return n;
}

bool Covers(const Pixels& p, Rect r, Color c, float inset) {
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            // Five points each way, borders included: width 124 with inset 12 samples at 12, 37,
            // 62, 87 and 112.
            float x = r.x + inset + (r.w - 2 * inset) * static_cast<float>(i) / 4;
            float y = r.y + inset + (r.h - 2 * inset) * static_cast<float>(j) / 4;
            if (!Near(p.At(static_cast<int>(x), static_cast<int>(y)), c)) return false;
        }
    return true;
}

Color Hex(const char* s) {
    // Captures s by reference, so skipping a leading # below shifts these offsets too. "80" gives
    // 128/255, about 0.502.
    auto h = [&](int i) {
        return static_cast<float>(std::strtol(std::string(s + i, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    if (*s == '#') ++s;
    return {h(0), h(2), h(4), 1};
}

Rect RectOf(const std::string& path) {
    GameObject* go = Engine::Get().FindPath(path);
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->ScreenRect() : Rect{};
}

WindowOptions TestWindow(const std::filesystem::path& dataDir) {
    WindowOptions o;
    o.dataDir = dataDir;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    o.fixedDelta = 1.0f / 60.0f;
    o.saveSettings = false;
    return o;
}

}  // namespace ct::windowtest
