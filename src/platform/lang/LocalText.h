#pragma once
// A label's words as the player reads them: the English text its scene or
// its code set, looked up in the language shown now, or the phrase the code
// made it from. The phrase counts only while the English text is still the
// one it made, so code that writes the text directly is looked up as it is.
#include <cstdint>
#include <string>

#include "platform/lang/Phrase.h"

namespace ct {

class LocalText {
public:
    // Writes the phrase's English into `english` and keeps the phrase.
    void Set(Phrase phrase, std::string& english);
    const std::string& Shown(const std::string& english) const;
    // Typed out letter by letter: while the English text is the start of
    // `whole`, the player reads as large a share of whole's translation.
    void SetTyping(std::string whole) { typing_ = std::move(whole); }

private:
    std::string Lookup(const std::string& english) const;

    Phrase phrase_;
    std::string typing_;
    std::string made_;
    // The last lookup, kept until the text or the language changes.
    mutable std::string cache_, cacheFor_;
    mutable uint64_t cacheRevision_ = 0;
};

}  // namespace ct
