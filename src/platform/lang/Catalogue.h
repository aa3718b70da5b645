#pragma once
// One language's translations, read from a compiled gettext catalogue (.mo,
// built by msgfmt from po/LANG.po). A text it does not hold is the English
// key itself, so a text added after the last translation still shows.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/lang/PluralRule.h"

namespace ct {

class Catalogue {
public:
    // False, with the reason in `error`, when the file is missing or not a
    // catalogue; the catalogue is then empty.
    bool Load(const std::filesystem::path& file, std::string& error);
    // From the bytes of a .mo file (the tests build damaged ones).
    bool Read(const std::string& bytes, std::string& error);

    // The translation of `id`, or null when there is none.
    const std::string* Find(const std::string& id) const;
    // The form of a counted text for `n`, or null when there is none.
    const std::string* FindPlural(const std::string& one, const std::string& many, uint64_t n) const;

    size_t size() const { return entries_.size(); }
    // Every translated form, for checks over the whole catalogue.
    std::vector<std::string> Translations() const;
    const PluralRule& plural() const { return plural_; }

private:
    // Key: the msgid; a counted text's key is "one\0many". Value: its forms.
    std::unordered_map<std::string, std::vector<std::string>> entries_;
    PluralRule plural_;
};

}  // namespace ct
