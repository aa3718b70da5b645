#pragma once
// The language the player reads: English (the texts as written, the keys of
// every catalogue) or one of the translations in the locale folder. Texts
// are looked up when they are shown, so a change applies on the next frame.
// The player's choice lives in window.json; `--lang` sets one run's
// language over it without changing the choice.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ct {

struct LanguageInfo {
    const char* code;       // "de"
    const char* ownName;    // "Deutsch": each language is named in itself
    const char* thousands;  // the separator between groups of three digits ("" for none)
};

class Language {
public:
    // English first.
    static const std::vector<LanguageInfo>& All();
    static const LanguageInfo* Find(std::string_view code);
    // The first of $LANGUAGE, $LC_ALL, $LC_MESSAGES and $LANG that names a
    // language the game has ("de_AT.UTF-8" is "de"); else "en".
    static std::string FromSystem();

    // Where the .mo files are (LANG/LC_MESSAGES/citytrades.mo); loads the
    // current language's catalogue again.
    static void SetLocaleDir(const std::filesystem::path& dir);
    static const std::filesystem::path& localeDir();
    // The first existing of: $CT_LOCALE_DIR, share/locale beside the
    // program's folder, the build tree's locale folder.
    static std::filesystem::path DefaultLocaleDir();

    // The player's choice (saved); a code the game lacks is refused (logged).
    static bool Choose(std::string_view code);
    static const std::string& chosen();
    // This run only; "" ends it. Choose() also ends it.
    static bool SetForRun(std::string_view code);
    // What is shown now: the run's language, else the choice.
    static const std::string& current();
    static const LanguageInfo& info();

    // Grows at each change of what is shown (texts cache their lookups on
    // it) or of the choice (the window saves it).
    static uint64_t revision();
    static uint64_t choiceRevision();

    // Lookups in the current language, falling back to the English key.
    static const std::string& Translate(const std::string& english);
    static const std::string& TranslatePlural(const std::string& one, const std::string& many, uint64_t n);
    // A whole number with the current language's digit groups.
    static std::string Number(int64_t n);
    static std::string NumberIn(const LanguageInfo& lang, int64_t n);

    static void Reset();
};

}  // namespace ct
