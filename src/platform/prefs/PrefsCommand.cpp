/*
 * Carries out the prefs commands on a PreferencesStore and turns the outcome into an exit code.
 * RunPrefsTool chooses from the first word how to open the file, then passes the words on unsplit
 * to RunPrefsCommand, which separates the flags itself, checks the word count and calls the
 * function for that command. Results go to out and complaints to err, so a script can read the one
 * without the other. A change needs the folder's lock before the store is opened, and keeps it
 * until the store is closed.
 */
#include "platform/prefs/PrefsCommand.h"

#include "platform/core/DataDirLock.h"
#include "platform/core/StrictNumber.h"

#include <algorithm>
#include <vector>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>

namespace ct {
namespace {

using Value = PreferencesStore::Value;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: citytrades prefs list\n"
    "       citytrades prefs get [--typed] KEY\n"
    "       citytrades prefs set [--change-type] KEY int|float|string VALUE\n"
    "       citytrades prefs reset\n";

// Flags may stand anywhere among the words.
constexpr std::string_view kTypedFlag = "--typed";
constexpr std::string_view kChangeTypeFlag = "--change-type";

// The command line with its flags taken out; words[0], when there is one, is the command.
struct Words {
    std::vector<std::string> words;
    bool typed = false;
    bool changeType = false;
};

// The remaining words keep their order, so callers can go by position: "set --change-type k int 5"
// gives set, k, int, 5 with changeType true. A repeated flag changes nothing.
Words SplitFlags(const std::vector<std::string>& args) {
    Words w;
    for (const std::string& a : args) {
        if (a == kTypedFlag) w.typed = true;
        else if (a == kChangeTypeFlag) w.changeType = true;
        else w.words.push_back(a);
    }
    return w;
}

// Type names in the order of the store's value alternatives.
constexpr std::string_view kTypeNames[] = {"int", "float", "string"};
// This checks the count only, not the order. Reordering the variant means reordering the names
// too, and ParseValue and the "an"/"a" choices below rest on int being index 0.
static_assert(std::size(kTypeNames) == std::variant_size_v<Value>);

// Stored strings are outside input to the terminal: control characters are
// shown escaped so a value cannot split a line or drive the terminal, and the
// backslash is escaped so the output stays unambiguous.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Compared as unsigned, bytes from 0x80 up fall through to the plain copy, so
                // UTF-8 text stays readable. The escape character, 27, becomes \x1b: four
                // characters and the terminator, which fit in buf.
                if (u < 0x20 || u == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02x", u);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// Shortest text that reads back as the same float.
std::string FormatFloat(float f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the string is built from the range it filled.
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// For display, not for reading back: a string goes through Escape, so one with a line break still
// prints on a single line.
std::string Format(const Value& v) {
    if (const int32_t* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return FormatFloat(*f);
    return Escape(std::get<std::string>(v));
}

// Writes to out only when it returns true; otherwise the reason is already on err and the caller
// just picks the exit code. The input is escaped in the messages because it may hold control
// characters too.
bool ParseValue(std::string_view type, const std::string& text, Value& out, std::ostream& err) {
    if (type == kTypeNames[0]) {
        if (auto v = ParseStrict<int32_t>(text)) {
            out.emplace<int32_t>(*v);
            return true;
        }
        err << "prefs: \"" << Escape(text) << "\" is not a whole number from -2147483648 to 2147483647\n";
        return false;
    }
    if (type == kTypeNames[1]) {
        if (auto v = ParseStrict<float>(text, false)) {
            out.emplace<float>(*v);
            return true;
        }
        err << "prefs: \"" << Escape(text) << "\" is not a number in the float range\n";
        return false;
    }
    if (type == kTypeNames[2]) {
        // Text is taken as it stands, the empty string included, so this branch cannot fail.
        out.emplace<std::string>(text);
        return true;
    }
    err << "prefs: unknown type \"" << Escape(type) << "\" (use int, float or string)\n";
    return false;
}

// Picks the setter from the type the value holds, so the stored type is the one ParseValue chose.
// False means the value has not reached the disk.
bool Store(PreferencesStore& store, const std::string& key, const Value& v) {
    if (const int32_t* i = std::get_if<int32_t>(&v)) return store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&v)) return store.SetFloat(key, *f);
    return store.SetString(key, std::get<std::string>(v));
}

// A store that was given a file but could not open it keeps changes in
// memory; from the tool's side they would vanish at exit.
bool NotSaving(const PreferencesStore& store) { return !store.persistent() && !store.file().empty(); }

int List(const PreferencesStore& store, std::ostream& out) {
    // The store is hashed; the listing is in key order.
    std::vector<const PreferencesStore::Values::value_type*> rows;
    // Pointers spare copying the values. They stay good because nothing changes the store while it
    // is listed.
    for (const auto& row : store.All()) rows.push_back(&row);
    // std::string compares byte by byte, so "Zoo" is listed before "apple".
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* row : rows)
        out << Escape(row->first) << ' ' << kTypeNames[row->second.index()] << ' ' << Format(row->second) << '\n';
    return kOk;
}

int Get(const PreferencesStore& store, const std::string& key, bool typed, std::ostream& out, std::ostream& err) {
    const auto value = store.Get(key);
    if (!value) {
        err << "prefs: no key \"" << Escape(key) << "\"\n";
        return kFailed;
    }
    // Without the type, the int 5 and the string "5" print alike; with it they read "int 5" and
    // "string 5".
    if (typed) out << kTypeNames[value->index()] << ' ';
    out << Format(*value) << '\n';
    return kOk;
}

// The game reads a key with one type only; a value of another type reads as
// 0 there, and the next purchase would write over the player's balance.
bool TypeChangeAllowed(const PreferencesStore& store, const std::string& key, const Value& value, bool asked,
                       std::ostream& err) {
    const auto old = store.Get(key);
    // A new key, an unchanged type or an explicit request passes. A key holding the int 500
    // refuses the float 500, although the number is the same, because only the type index is
    // compared.
    if (!old || old->index() == value.index() || asked) return true;
    err << "prefs: \"" << Escape(key) << "\" holds " << (old->index() == 0 ? "an " : "a ") << kTypeNames[old->index()]
        << " (" << Format(*old) << "); it was left as it is. To store " << (value.index() == 0 ? "an " : "a ")
        << kTypeNames[value.index()] << " there anyway, add " << kChangeTypeFlag << "\n";
    return false;
}

// The caller has made sure of four words: set, key, type, value. Parsing comes first, so a bad
// value is a usage error whatever the key holds, and the type check has a parsed value to compare.
int Set(PreferencesStore& store, const std::vector<std::string>& args, bool changeType, std::ostream& err) {
    Value value;
    if (!ParseValue(args[2], args[3], value, err)) return kUsage;
    if (!TypeChangeAllowed(store, args[1], value, changeType, err)) return kFailed;
    // The process ends soon after this, so a value held only in memory for a later retry counts as
    // a failure here.
    if (!Store(store, args[1], value)) {
        err << "prefs: could not save \"" << Escape(args[1]) << "\" to " << store.file().string() << " (see the log)\n";
        return kFailed;
    }
    return kOk;
}

int Reset(PreferencesStore& store, std::ostream& err) {
    // Checked before DeleteAll, since clearing only the copy in memory would look like a
    // successful reset. A store made without a file passes.
    if (NotSaving(store)) {
        err << "prefs: " << store.file().string() << " is not open; nothing was reset\n";
        return kFailed;
    }
    store.DeleteAll();
    // DeleteAll returns nothing, so success is judged by whether the store is empty afterwards.
    if (!store.All().empty()) {
        err << "prefs: could not reset " << store.file().string() << " (see the log)\n";
        return kFailed;
    }
    return kOk;
}

}  // namespace

int RunPrefsCommand(PreferencesStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    const Words w = SplitFlags(args);
    const std::vector<std::string>& a = w.words;
    // No words at all gives an empty command, which matches none of the tests below and ends at
    // the usage text.
    const std::string_view command = a.empty() ? std::string_view() : std::string_view(a[0]);
    // A flag given to a command that does not take it is a usage error rather than ignored: "list
    // --typed" returns 2. The sizes tested below count the command word itself, so get with its
    // key is 2.
    const bool flagsFit = (!w.typed || command == "get") && (!w.changeType || command == "set");
    if (flagsFit && command == "list" && a.size() == 1) return List(store, out);
    if (flagsFit && command == "get" && a.size() == 2) return Get(store, a[1], w.typed, out, err);
    if (flagsFit && command == "set" && a.size() == 4) return Set(store, a, w.changeType, err);
    if (flagsFit && command == "reset" && a.size() == 1) return Reset(store, err);
    err << kUsageText;
    return kUsage;
}

int RunPrefsTool(const std::filesystem::path& dataDir, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
    const Words w = SplitFlags(args);
    // Unknown or absent commands count as reads, so a mistyped command never creates or changes a
    // store.
    const bool changes = !w.words.empty() && (w.words[0] == "set" || w.words[0] == "reset");
    const std::filesystem::path file = dataDir / PreferencesStore::kFileName;
    if (!changes) {
        PreferencesStore store(file, PreferencesStore::Access::Read);
        if (!store.openError().empty()) {
            err << "prefs: cannot read the store: " << store.openError() << "\n";
            return kFailed;
        }
        return RunPrefsCommand(store, args, out, err);
    }
    // Taken before the store is opened, because opening for Edit may already create the file.
    // Declared before the store, it is also destroyed after it, so the database is closed by the
    // time the lock goes.
    const DataDirLock lock(dataDir, std::chrono::milliseconds(0));
    if (lock.inUse()) {
        err << "prefs: " << lock.InUseText() << " (a game is running); quit it first. Nothing was changed.\n";
        return kFailed;
    }
    PreferencesStore store(file, PreferencesStore::Access::Edit);
    if (!store.openError().empty()) {
        err << "prefs: cannot change the store: " << store.openError() << "\n";
        return kFailed;
    }
    return RunPrefsCommand(store, args, out, err);
}

}  // namespace ct
