/*
 * Keeps one shared state with the player's choice, one run's override and the catalogue of the
 * language shown, and answers text lookups from it. The setters change a code and reload the
 * catalogue when the language shown no longer matches the loaded one; each load raises the
 * revision that cached lookups compare. Lookups need no setup: until a setter runs, the catalogue
 * is empty and the English text comes back.
 */
#include "platform/lang/Language.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/ResetHooks.h"
#include "platform/lang/Catalogue.h"

namespace ct {
namespace {

constexpr const char* kDomain = "citytrades";

struct State {
    std::string chosen = "en";
    std::string forRun;
    std::filesystem::path localeDir;
    bool dirSet = false;
    Catalogue catalogue;
    // Language of the last load, set even when that load failed, so a missing file is not tried
    // again until the language or the folder changes.
    std::string loadedFor = "en";
    // Starts at 1 because LocalText uses 0 for a lookup it has not cached.
    uint64_t revision = 1;
    uint64_t choiceRevision = 0;
};

State& S() {
    static State s;
    return s;
}

void Changed() { ResetHooks::Add(&Language::Reset); }

// Loads the catalogue of what is shown now; English needs none.
void LoadCurrent() {
    State& s = S();
    const std::string& code = Language::current();
    // Emptied before the early return for English, so texts of the previous language cannot show
    // through.
    s.catalogue = Catalogue{};
    s.loadedFor = code;
    ++s.revision;
    if (code == "en") return;
    if (!s.dirSet) {
        s.localeDir = Language::DefaultLocaleDir();
        s.dirSet = true;
    }
    std::string error;
    const auto file = s.localeDir / code / "LC_MESSAGES" / (std::string(kDomain) + ".mo");
    if (!s.catalogue.Load(file, error))
        Log::Warning("language: no " + code + " catalogue (" + error + "); showing the English texts");
}

}  // namespace

// Find returns pointers into this static table, so they stay valid; info() relies on English being
// the first row.
const std::vector<LanguageInfo>& Language::All() {
    static const std::vector<LanguageInfo> all = {
        {"en", "English", ""},
        {"de", "Deutsch", "."},
        {"es", "Español", "."},
        {"fr", "Français", "\u00a0"},
    };
    return all;
}

const LanguageInfo* Language::Find(std::string_view code) {
    for (const LanguageInfo& l : All())
        if (code == l.code) return &l;
    return nullptr;
}

std::string Language::FromSystem() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        // LANGUAGE may list several ("de:en"); the others hold one locale.
        std::string_view list(v);
        // For "pt:de_AT" the first entry has no match; the second is cut at '_' to "de", which
        // Find accepts.
        for (size_t start = 0; start <= list.size();) {
            size_t end = list.find(':', start);
            std::string_view one = list.substr(start, end == std::string_view::npos ? end : end - start);
            std::string_view code = one.substr(0, one.find_first_of("_.@"));
            if (Find(code)) return std::string(code);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        // "C" or "POSIX" in a variable that is set is English on purpose.
        if (std::string_view(var) != "LANGUAGE") break;
    }
    return "en";
}

void Language::SetLocaleDir(const std::filesystem::path& dir) {
    Changed();
    S().localeDir = dir;
    S().dirSet = true;
    LoadCurrent();
}

const std::filesystem::path& Language::localeDir() {
    if (!S().dirSet) {
        S().localeDir = DefaultLocaleDir();
        S().dirSet = true;
    }
    return S().localeDir;
}

std::filesystem::path Language::DefaultLocaleDir() {
    std::error_code ec;
    if (const char* env = std::getenv("CT_LOCALE_DIR"); env && *env) return env;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A program at /opt/ct/bin/game gives /opt/ct/share/locale. The German catalogue serves as
        // the probe for an installed tree.
        const auto installed = exe.parent_path().parent_path() / "share" / "locale";
        if (std::filesystem::exists(installed / "de" / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), ec))
            return installed;
    }
    return CT_DEFAULT_LOCALE_DIR;
}

bool Language::Choose(std::string_view code) {
    if (!Find(code)) {
        Log::Warning("language: no language \"" + std::string(code) + "\"; keeping " + current());
        return false;
    }
    Changed();
    State& s = S();
    // Choosing "de" while it is the choice but the run shows "fr" is not the same: the override
    // ends, choiceRevision grows and the German catalogue is loaded.
    const bool same = s.chosen == code && s.forRun.empty();
    s.chosen = std::string(code);
    s.forRun.clear();
    if (same) return true;
    ++s.choiceRevision;
    if (s.loadedFor != current()) LoadCurrent();
    return true;
}

const std::string& Language::chosen() { return S().chosen; }

bool Language::SetForRun(std::string_view code) {
    if (!code.empty() && !Find(code)) {
        Log::Warning("language: no language \"" + std::string(code) + "\"");
        return false;
    }
    Changed();
    S().forRun = std::string(code);
    if (S().loadedFor != current()) LoadCurrent();
    return true;
}

const std::string& Language::current() { return S().forRun.empty() ? S().chosen : S().forRun; }

const LanguageInfo& Language::info() {
    const LanguageInfo* l = Find(current());
    return l ? *l : All().front();
}

uint64_t Language::revision() { return S().revision; }
uint64_t Language::choiceRevision() { return S().choiceRevision; }

// Without a translation the result is the argument itself, so the caller must keep `english` alive
// while using it. A reference into the catalogue lasts until the next load.
const std::string& Language::Translate(const std::string& english) {
    const std::string* t = S().catalogue.Find(english);
    return t ? *t : english;
}

const std::string& Language::TranslatePlural(const std::string& one, const std::string& many, uint64_t n) {
    if (const std::string* t = S().catalogue.FindPlural(one, many, n)) return *t;
    return n == 1 ? one : many;
}

std::string Language::NumberIn(const LanguageInfo& lang, int64_t n) {
    std::string digits = std::to_string(n);
    const size_t first = digits[0] == '-' ? 1 : 0;
    if (!*lang.thousands) return digits;
    // Works from the right, so an insertion does not move the places still to come: 1234567 with
    // "." becomes 1234.567, then 1.234.567. Counting from `first` keeps -123 from becoming -.123.
    for (size_t i = digits.size(); i > first + 3;) {
        i -= 3;
        digits.insert(i, lang.thousands);
    }
    return digits;
}

std::string Language::Number(int64_t n) { return NumberIn(info(), n); }

void Language::Reset() {
    State& s = S();
    // The revision goes on from its old value instead of back to 1; otherwise a label cached
    // before the reset could match a later revision and show an old text.
    const uint64_t revision = s.revision + 1;
    s = State{};
    s.revision = revision;
}

}  // namespace ct
