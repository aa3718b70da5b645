/*
 * Tells whether a text fits a box at its full size, measuring with the renderer's own layout code
 * and fonts. It owns a separate ImGui context for this and switches to it only briefly, putting
 * the caller's context back each time.
 */
#include "platform/render/UiTextFit.h"

#include <imgui.h>

#include <algorithm>

#include "platform/render/UiRenderer.h"

namespace ct {
namespace {

// Runs with `context` current and puts the caller's back.
template <typename F>
auto Within(ImGuiContext* context, F&& f) {
    ImGuiContext* before = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    auto result = f();
    ImGui::SetCurrentContext(before);
    return result;
}

}  // namespace

UiTextFit::UiTextFit() {
    ImGuiContext* before = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    fonts_.Load();
    // Glyph widths exist only once the atlas is built, and here no render backend does it.
    ImGui::GetIO().Fonts->Build();
    ImGui::SetCurrentContext(before);
}

UiTextFit::~UiTextFit() {
    ImGuiContext* before = ImGui::GetCurrentContext();
    ImGui::DestroyContext(context_);
    // If the destroyed context was the current one, restoring it would leave ImGui with a dangling
    // pointer.
    if (before != context_) ImGui::SetCurrentContext(before);
}

bool UiTextFit::Fits(const std::string& text, float px, float w, float h) const {
    px = std::min(px, UiRenderer::kMaxTextPixels);
    if (text.empty() || !(px > 0.5f)) return true;
    return Within(context_, [&] {
        const UiRenderer::Layout l = UiRenderer::LayOut(text, fonts_.For(px), px, w, h);
        const float widest = l.widths.empty() ? 0 : *std::max_element(l.widths.begin(), l.widths.end());
        // The first shrink step already drops to 0.9, so this accepts only text that needed no
        // shrinking. A split word forces a shrink and so fails here too.
        return l.size >= px * 0.999f && l.height <= h + 0.5f && widest <= w + 0.5f;
    });
}

}  // namespace ct
