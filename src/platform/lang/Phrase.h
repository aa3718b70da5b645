#pragma once
// A text the code puts together (a count, a price, a name in a sentence),
// kept as its English key and its values so that it can be shown in any
// language at any time: `{0}`, `{1}`... in the key stand for the values in
// the order they were added, and a translation may put them in another
// order. Numbers are grouped as the language writes them; words added with
// Word() are looked up too, names added with Name() are shown as they are.
//
// The key strings are found by xgettext: Say("...") and
// Plural("...", "...", n) in the code, N_("...") for a constant kept for
// later.
#include <cstdint>
#include <string>
#include <vector>

namespace ct {

class Phrase {
public:
    Phrase() = default;
    explicit Phrase(std::string english);
    // A counted text: the form for `n` in the language; `n` is {0}.
    Phrase(std::string one, std::string many, int64_t n);

    Phrase& Num(int64_t n);
    Phrase& Word(std::string english);
    Phrase& Name(std::string shown);
    // Another phrase, shown in the same language.
    Phrase& Part(Phrase phrase);

    // In the language shown now, and in English (the text the game's
    // scripts and logs read).
    std::string Shown() const;
    std::string English() const;
    bool empty() const { return one_.empty(); }

private:
    struct Arg {
        enum Kind { Number, Word, Name, Nested } kind;
        int64_t number = 0;
        std::string text;
        std::vector<Phrase> nested;
    };
    std::string Render(bool english) const;

    std::string one_, many_;
    int64_t count_ = 0;
    bool counted_ = false;
    std::vector<Arg> args_;
};

inline Phrase Say(std::string english) { return Phrase(std::move(english)); }
inline Phrase Plural(std::string one, std::string many, int64_t n) {
    return Phrase(std::move(one), std::move(many), n);
}
// Marks a constant for the catalogue; it is looked up where it is shown.
constexpr const char* N_(const char* english) { return english; }

}  // namespace ct
