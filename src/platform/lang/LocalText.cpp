#include "platform/lang/LocalText.h"

#include "platform/lang/Language.h"

namespace ct {

void LocalText::Set(Phrase phrase, std::string& english) {
    english = phrase.English();
    // Labels are set again every frame; the same English from the same
    // phrase is the same translation, so the last lookup still holds.
    if (english != made_) cacheRevision_ = 0;
    made_ = english;
    phrase_ = std::move(phrase);
}

const std::string& LocalText::Shown(const std::string& english) const {
    if (cacheRevision_ == Language::revision() && cacheFor_ == english) return cache_;
    cache_ = Lookup(english);
    cacheFor_ = english;
    cacheRevision_ = Language::revision();
    return cache_;
}

namespace {

size_t Letters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The first `letters` letters of a UTF-8 text.
std::string FirstLetters(const std::string& s, size_t letters) {
    size_t i = 0;
    for (size_t seen = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == letters) break;
    return s.substr(0, i);
}

}  // namespace

std::string LocalText::Lookup(const std::string& english) const {
    if (!phrase_.empty() && english == made_) return phrase_.Shown();
    if (!typing_.empty() && english.size() < typing_.size() && typing_.compare(0, english.size(), english) == 0) {
        const std::string& whole = Language::Translate(typing_);
        const size_t total = Letters(typing_);
        return FirstLetters(whole, total ? Letters(english) * Letters(whole) / total : 0);
    }
    return Language::Translate(english);
}

}  // namespace ct
