#pragma once
// Measures texts as the UI draws them (the same font, bakes and wrapping),
// without a window: a font atlas of its own in an ImGui context of its own,
// so the layout checks can run headless.
#include <string>

#include "platform/render/UiFonts.h"

struct ImGuiContext;

namespace ct {

class UiTextFit {
public:
    UiTextFit();
    ~UiTextFit();
    UiTextFit(const UiTextFit&) = delete;
    UiTextFit& operator=(const UiTextFit&) = delete;

    // Whether `text` at `px` pixels, wrapped at words, fits w x h without
    // being shrunk.
    bool Fits(const std::string& text, float px, float w, float h) const;

private:
    ImGuiContext* context_ = nullptr;
    UiFonts fonts_;
};

}  // namespace ct
