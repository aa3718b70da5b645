/*
 * Stores a text as its English pattern plus a list of values, and turns both into a finished
 * string on request. The constructors and the chained adders only collect; Render does the work
 * for both Shown and English, choosing the pattern first and then filling its placeholders.
 */
#include "platform/lang/Phrase.h"

#include "platform/lang/Language.h"

namespace ct {

Phrase::Phrase(std::string english) : one_(std::move(english)) {}

Phrase::Phrase(std::string one, std::string many, int64_t n)
    : one_(std::move(one)), many_(std::move(many)), count_(n), counted_(true) {
    // The count takes index 0, so values added afterwards start at {1}.
    Num(n);
}

Phrase& Phrase::Num(int64_t n) {
    args_.push_back({Arg::Number, n, {}, {}});
    return *this;
}

Phrase& Phrase::Word(std::string english) {
    args_.push_back({Arg::Word, 0, std::move(english), {}});
    return *this;
}

Phrase& Phrase::Name(std::string shown) {
    args_.push_back({Arg::Name, 0, std::move(shown), {}});
    return *this;
}

Phrase& Phrase::Part(Phrase phrase) {
    args_.push_back({Arg::Nested, 0, {}, {std::move(phrase)}});
    return *this;
}

std::string Phrase::Shown() const { return Render(false); }
std::string Phrase::English() const { return Render(true); }

std::string Phrase::Render(bool english) const {
    // The size of the count without its sign, so -1 takes the singular. Adding 1 before negating
    // avoids overflow: the lowest int64_t becomes 2^63.
    const uint64_t n = count_ < 0 ? static_cast<uint64_t>(-(count_ + 1)) + 1 : static_cast<uint64_t>(count_);
    const std::string& pattern = english    ? (!counted_ || n == 1 ? one_ : many_)
                                 : counted_ ? Language::TranslatePlural(one_, many_, n)
                                            : Language::Translate(one_);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // {N} with N a value's index; anything else is text as it is.
        const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
        // Allows one or two characters between the braces: "{12}" has its close 3 after the open
        // and gives index 1 * 10 + 2 = 12, while "{}" and "{100}" stay as text.
        if (close != std::string::npos && close > i + 1 && close - i <= 3) {
            size_t index = 0;
            bool digits = true;
            for (size_t k = i + 1; k < close; ++k) {
                digits = digits && pattern[k] >= '0' && pattern[k] <= '9';
                index = index * 10 + static_cast<size_t>(pattern[k] - '0');
            }
            if (digits) {
                // An index with no value prints nothing, and its placeholder is still dropped.
                if (index < args_.size()) {
                    const Arg& a = args_[index];
                    if (a.kind == Arg::Number) out += english ? std::to_string(a.number) : Language::Number(a.number);
                    else if (a.kind == Arg::Word) out += english ? a.text : Language::Translate(a.text);
                    else if (a.kind == Arg::Name) out += a.text;
                    else out += a.nested[0].Render(english);
                }
                // Continues after the brace in the pattern; inserted values are not scanned, so a
                // name containing "{0}" is shown unchanged.
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace ct
