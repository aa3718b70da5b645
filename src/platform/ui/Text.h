#pragma once
// A UI label. `text` is English (a scene's or the code's); it is shown in
// the player's language.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"
#include "platform/lang/LocalText.h"

namespace ct {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class Text : public Component {
public:
    static void Describe(Schema<Text>& s);
    std::string text;
    float fontSize = 24;
    Color color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::Center;

    // Text made by the code: `text` becomes the English, the player reads
    // it in their language.
    void Set(Phrase phrase) { local_.Set(std::move(phrase), text); }
    // What the player reads now.
    const std::string& Shown() const { return local_.Shown(text); }
    // `text` is being typed out towards `whole` (see LocalText).
    void SetTyping(std::string whole) { local_.SetTyping(std::move(whole)); }

private:
    LocalText local_;
};

}  // namespace ct
