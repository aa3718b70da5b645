#pragma once
// Types a label's text in again, one character every 0.125 s of game time,
// from the moment the label is created. A character is a whole UTF-8
// sequence, so accented letters and symbols never show half-written.
//
// Hiding the label ends the routine (as it ends every routine), and popups
// hide and show their pages as they set up, so the typing picks up where it
// stopped whenever the label shows again. Characters keep to a fixed beat
// from the first one, so frame lengths never add up to a slower typing.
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
    void OnEnable() override;
    void OnDisable() override;
    Routine PlayText();

    // `text` cut into characters: each whole UTF-8 sequence is one piece; a
    // byte that starts no valid sequence is a piece of its own.
    static std::vector<std::string> Characters(const std::string& text);

private:
    size_t typed_ = 0;           // characters of `story` appended so far
    double due_ = 0;             // game time the next character is due
    double leftWhenHidden_ = 0;  // what was left of a character's wait
    bool created_ = false;
    RoutineHandle typing_;
};

}  // namespace ct
