#pragma once
// Types a label's text in again, one character every 0.125 s of game time,
// from the moment the label is created. A character is a whole UTF-8
// sequence, so accented letters and symbols never show half-written.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class Text;

class UITextTypeWriters : public Behaviour {
public:
    static void Describe(Schema<UITextTypeWriters>& s);

    static constexpr double kCharacterSeconds = 0.125;

    Ref<Text> txt;
    std::string story;

    void Awake() override;
    Routine PlayText();

    // `text` cut into characters: each whole UTF-8 sequence is one piece; a
    // byte that starts no valid sequence is a piece of its own.
    static std::vector<std::string> Characters(const std::string& text);
};

}  // namespace ct
