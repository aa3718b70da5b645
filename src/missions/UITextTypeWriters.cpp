#include "missions/UITextTypeWriters.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace ct {

void UITextTypeWriters::Describe(Schema<UITextTypeWriters>& s) { s.method("PlayText", &UITextTypeWriters::PlayText); }
static ComponentRegistration<UITextTypeWriters> reg("UITextTypeWriters");

std::vector<std::string> UITextTypeWriters::Characters(const std::string& text) {
    std::vector<std::string> out;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool whole = len > 0 && i + len <= n;
        for (size_t k = 1; whole && k < len; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) len = 1;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

void UITextTypeWriters::Awake() {
    txt = gameObject().GetComponent<Text>();
    Text* label = txt.get();
    if (!label) {
        Log::Warning("UITextTypeWriters on " + gameObject().Path() + ": no text label to type");
        return;
    }
    story = label->text;
    label->text.clear();
    StartRoutine(PlayText());
}

Routine UITextTypeWriters::PlayText() {
    for (const std::string& ch : Characters(story)) {
        Text* label = txt.get();
        if (!label) co_return;
        label->text += ch;
        co_await Wait(kCharacterSeconds);
    }
}

}  // namespace ct
