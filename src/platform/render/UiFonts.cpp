/*
 * Picks one font file, registers it at four sizes in the current ImGui context's atlas, and hands
 * out the bake that suits a pixel size. Load comes before the atlas is built; until it has run,
 * lookups give ImGui's current font.
 */
#include "platform/render/UiFonts.h"

#include <imgui.h>
#include <filesystem>

#include "platform/core/Log.h"

namespace ct {

const std::vector<std::string>& UiFonts::Candidates() {
    static const std::vector<std::string> files = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
    };
    return files;
}

void UiFonts::Load() {
    ImGuiIO& io = ImGui::GetIO();
    bakes_.clear();
    for (const std::string& f : Candidates()) {
        std::error_code ec;
        if (std::filesystem::exists(f, ec)) {
            file_ = f;
            break;
        }
    }
    // Latin-1 covers the game's texts (coins, prices, the story's names).
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0};
    // The sizes must rise, since For takes the first one that is big enough.
    for (float size : {16.0f, 26.0f, 40.0f, 64.0f}) {
        ImFont* font = nullptr;
        if (!file_.empty()) {
            ImFontConfig cfg;
            cfg.OversampleH = 2;
            cfg.OversampleV = 1;
            font = io.Fonts->AddFontFromFileTTF(file_.c_str(), size, &cfg, kRanges);
        }
        // Reached when no file was found or the file gave no font, so each size still has an
        // entry.
        if (!font) {
            ImFontConfig cfg;
            cfg.SizePixels = size;
            font = io.Fonts->AddFontDefault(&cfg);
        }
        bakes_.emplace_back(size, font);
    }
    if (file_.empty()) Log::Warning("ui: no TrueType font found; using the built-in pixel font");
}

ImFont* UiFonts::For(float px) const {
    if (bakes_.empty()) return ImGui::GetFont();
    // A bake may be up to 10% too small: 28 px needs 25.2 and gets 26, while 30 px needs 27 and
    // gets 40. Beyond the largest, the 64 bake is scaled up.
    for (auto& [size, font] : bakes_)
        if (size >= px * 0.9f) return font;
    return bakes_.back().second;
}

}  // namespace ct
