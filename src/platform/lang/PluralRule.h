#pragma once
// A catalogue's plural rule: the C expression of its "Plural-Forms" header
// ("nplurals=2; plural=(n != 1);"), read once and evaluated for each count.
// Anything it cannot read falls back to the English rule, so a damaged
// header costs the grammar of a count, never the text.
#include <cstdint>
#include <memory>
#include <string>

namespace ct {

class PluralRule {
public:
    PluralRule();  // English: one form for 1, the other for the rest
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // From a header's "nplurals=N; plural=EXPR;" part; false (and the
    // English rule kept) when it does not parse.
    bool Parse(const std::string& pluralForms);
    // The form's index for `n`, always below forms().
    int FormFor(uint64_t n) const;
    int forms() const { return forms_; }

    struct Node;

private:
    std::unique_ptr<Node> root_;
    int forms_ = 2;
};

}  // namespace ct
