/*
 * Retypes a label's own text. Awake keeps the text as the story and blanks the label, then
 * OnEnable starts PlayText, which appends the story piece by piece. The progress, typed_ and due_,
 * lives in the object and not in the routine, so a routine ended by hiding loses nothing:
 * OnDisable saves the rest of the current wait and OnEnable turns it back into a due time.
 */
#include "missions/UITextTypeWriters.h"

#include <algorithm>

#include "gameplay/sound/GameSounds.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace ct {

void UITextTypeWriters::Describe(Schema<UITextTypeWriters>& s) { s.method("PlayText", &UITextTypeWriters::PlayText); }

std::vector<std::string> UITextTypeWriters::Characters(const std::string& text) {
    std::vector<std::string> out;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so "é" (C3 A9) is one piece
        // of two bytes. A stray continuation byte gives 0, and a sequence cut short fails the
        // check below; both become one-byte pieces, so the loop always advances.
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
    label->SetTyping(story);
    label->text.clear();
    created_ = true;
}

// Creation is always followed by this, so the typing starts at creation.
void UITextTypeWriters::OnEnable() {
    if (!created_ || typing_.running() || typed_ >= Characters(story).size()) return;
    due_ = Time::time + leftWhenHidden_;
    typing_ = StartRoutine(PlayText());
}

void UITextTypeWriters::OnDisable() { leftWhenHidden_ = std::max(0.0, due_ - Time::time); }

Routine UITextTypeWriters::PlayText() {
    const std::vector<std::string> chars = Characters(story);
    constexpr double kEarly = 1e-6;  // frame times carry float rounding
    while (typed_ < chars.size()) {
        // Overdue characters skip the wait: with beats at 0.125 and 0.25, a frame at 0.26 types
        // both.
        if (Time::time + kEarly < due_) {
            co_await Wait(due_ - Time::time);
            continue;
        }
        Text* label = txt.get();
        if (!label) co_return;
        label->text += chars[typed_];
        if (chars[typed_++] != " ") GameSounds::PlayUi(clips::Tick, 0.4f);
        due_ += kCharacterSeconds;
    }
    // Holds the routine open for the last character's beat.
    if (!chars.empty()) co_await Wait(std::max(0.0, due_ - Time::time));
}

}  // namespace ct
