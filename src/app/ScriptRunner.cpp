/*
 * Turns a script into a list of checked commands and plays them against the running engine. Load
 * splits and checks each line before the script plays, so Run can index words and parse numbers
 * again without repeating the tests. Step, called once per frame, serves a pending await or wait
 * first and then runs commands in a row until one of them needs frames to pass. A command that
 * fails while playing does not stop the script: it is logged with its script line and counted in
 * failures_.
 */
#include "app/ScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <sstream>

#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/ScreenshotRequest.h"
#include "platform/core/StrictNumber.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Text.h"
#include "platform/ui/UINavigator.h"

namespace ct {

// A script file larger than this is not a script (a device, a log named by
// mistake); it is refused before it fills memory.
constexpr size_t kMaxScriptBytes = 1 << 20;

// Far outside any screen, but well inside a float.
constexpr double kMaxPointer = 100000;

// Leaves out untouched when the text is not a number, so a default the caller put there survives.
static bool Number(const std::string& s, double& out) {
    const std::optional<double> v = ParseStrict<double>(s);
    if (v) out = *v;
    return v.has_value();
}

// Words are split on spaces; a word may be quoted ("Hospital Mode") so paths
// with spaces work.
// Reads at most one byte past the limit, so an endless file (/dev/zero)
// is refused as quickly as a large one.
static bool ReadScriptFile(const std::string& file, std::string& text, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open script " + file + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Opening a folder for reading succeeds, and only the read would fail, so it is caught here
    // with a clearer message. When fstat itself fails the code goes on and lets read report the
    // trouble.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = "script " + file + " is a folder, not a file";
        return false;
    }
    char buf[65536];
    ssize_t n = 0;
    // The size is tested before each read, not after it. A script of exactly 1048576 bytes
    // therefore passes the test once more, reads 0 and ends normally, while one byte more leaves
    // the loop with text over the limit and is refused below.
    while (text.size() <= kMaxScriptBytes && (n = ::read(fd, buf, sizeof buf)) != 0) {
        if (n < 0) {
            // A signal interrupted the read before any data came; nothing is lost by trying again.
            if (errno == EINTR) continue;
            // The message is built before close, which could overwrite errno.
            error = "cannot read script " + file + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (text.size() > kMaxScriptBytes) {
        error = "script " + file + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
        return false;
    }
    return true;
}

// Walks the line once with two flags: quoted, in which spaces and # are ordinary characters, and
// any, which says a word has begun even if it is still empty. So "" yields an empty word, ab"c d"
// yields the single word abc d, and a # outside quotes ends the line even in the middle of a word.
// A quote mark cannot be part of a word, as there is no escape for it.
static bool Split(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string cur;
    bool quoted = false, any = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (ch == ' ' || ch == '\t')) {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else if (!quoted && ch == '#') {
            break;
        } else {
            cur += ch;
            any = true;
        }
    }
    if (quoted) {
        error = "unclosed quote";
        return false;
    }
    if (any) words.push_back(cur);
    return true;
}

// Returns an empty string for a good command, else the message to show. It needs at least one
// word, which Load ensures by skipping empty lines. Only the form is tested: whether an object
// path exists is left to Run, because the scene that holds it may not be loaded yet. Whatever Run
// indexes or converts must be covered here first.
static std::string Check(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    double d;
    // n counts the command word too, which the message leaves out: need(2) reports "expected 1
    // argument(s)".
    auto need = [&](size_t n) {
        return w.size() == n ? std::string() : c + ": expected " + std::to_string(n - 1) + " argument(s)";
    };
    if (c == "wait") {
        if (auto e = need(2); !e.empty()) return e;
        if (!Number(w[1], d) || d < 0) return "wait: not a number of seconds";
        return {};
    }
    if (c == "await") {
        // The word hidden in this place is read as the keyword, not as a path. So "await hidden
        // 30", with three words, is refused as lacking an argument.
        const bool hidden = w.size() > 1 && w[1] == "hidden";
        if (auto e = need(hidden ? 4 : 3); !e.empty()) return e;
        if (!Number(w[hidden ? 3 : 2], d) || d < 0) return "await: not a number of seconds";
        return {};
    }
    if (c == "press" || c == "show" || c == "hide") return need(2);
    if (c == "hold" || c == "release") {
        if (w.size() < 3) return c + ": expected key NAME or axis NAME";
        if (w[1] == "key") {
            // Key names do not depend on the scene, so a wrong one is refused at load rather than
            // during play.
            if (Input::KeyFromName(w[2]) == Key::None) return c + ": unknown key " + w[2];
            return need(3);
        }
        if (w[1] == "axis") {
            // A release carries no value, as Run clears the axis instead of setting it.
            if (c == "release") return need(3);
            if (auto e = need(4); !e.empty()) return e;
            if (!Number(w[3], d) || d < -1 || d > 1) return "hold axis: not a number from -1 to 1";
            return {};
        }
        return c + ": expected key or axis";
    }
    if (c == "pointer") {
        if (auto e = need(4); !e.empty()) return e;
        double x, y;
        if (!Number(w[1], x) || !Number(w[2], y) || std::fabs(x) > kMaxPointer || std::fabs(y) > kMaxPointer)
            return "pointer: x and y must be numbers from -100000 to 100000";
        if (w[3] != "down" && w[3] != "up" && w[3] != "move") return "pointer: down, up or move";
        return {};
    }
    if (c == "timescale") {
        if (auto e = need(2); !e.empty()) return e;
        if (!Number(w[1], d) || d < 0 || d > Time::maxTimeScale)
            return "timescale: not a number from 0 to " + std::to_string(static_cast<int>(Time::maxTimeScale));
        return {};
    }
    if (c == "print") {
        // Forms without an argument must match exactly. The others enter with three or more words,
        // so "print text" alone falls through to the full list of forms, while "print text A B"
        // gets the argument count message.
        if (w.size() == 2 && (w[1] == "scene" || w[1] == "timescale" || w[1] == "focus")) return {};
        if (w.size() >= 2 && w[1] == "tree") return w.size() <= 3 ? std::string() : "print tree: at most one PATH";
        if (w.size() >= 3 && (w[1] == "active" || w[1] == "text" || w[1] == "count" || w[1] == "position"))
            return need(3);
        if (w.size() >= 3 && w[1] == "pref") {
            if (w.size() == 4 && w[3] != "int" && w[3] != "float" && w[3] != "string")
                return "print pref: type int, float or string";
            return w.size() <= 4 ? std::string() : "print pref: too many arguments";
        }
        return "print: active PATH, text PATH, count TAG, position PATH, pref KEY [type], tree [PATH], scene, "
               "timescale or focus";
    }
    if (c == "resize") {
        double wd, ht, sc = 1;
        if (w.size() != 3 && w.size() != 4) return "resize: W H [UI-SCALE]";
        // These bounds also keep the conversion to int in Run within range. Fractions pass and are
        // cut off there: 800.7 becomes 800.
        if (!Number(w[1], wd) || !Number(w[2], ht) || wd < 320 || ht < 320 || wd > 16384 || ht > 16384)
            return "resize: W and H from 320 to 16384";
        if (w.size() == 4 && (!Number(w[3], sc) || sc < 0.8 || sc > 1.5)) return "resize: a UI scale from 0.8 to 1.5";
        return {};
    }
    if (c == "check") {
        if (w.size() == 2 && (w[1] == "layout" || w[1] == "layouts")) return {};
        return "check: layout or layouts";
    }
    if (c == "watch") {
        if (w.size() == 2 && w[1] == "layouts") return {};
        return "watch: layouts";
    }
    if (c == "screenshot") return need(2);
    if (c == "quit") return need(1);
    return "unknown command " + c;
}

bool ScriptRunner::Load(const std::string& text, std::string& error) {
    commands_.clear();
    next_ = 0;
    waitLeft_ = 0;
    std::stringstream ss(text);
    std::string line;
    int n = 0;
    while (std::getline(ss, line)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++n;
        Command c{n, {}};
        std::string e;
        if (!Split(line, c.words, e)) {
            error = "line " + std::to_string(n) + ": " + e;
            return false;
        }
        if (c.words.empty()) continue;
        if (auto msg = Check(c.words); !msg.empty()) {
            error = "line " + std::to_string(n) + ": " + msg;
            return false;
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

bool ScriptRunner::LoadFile(const std::string& file, std::string& error) {
    std::string text;
    if (!ReadScriptFile(file, text, error)) return false;
    if (!Load(text, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

void ScriptRunner::Step(float frameSeconds, std::ostream& out) {
    // Comes before the early returns below, so screens that open during a wait or an await are
    // checked as well.
    if (watchLayouts_) WatchLayouts(out);
    // Awaited clears awaitPath_ both on success and on timeout, so after either the script goes on
    // in this same frame.
    if (!awaitPath_.empty() && !Awaited(frameSeconds)) return;
    if (waitLeft_ > 0) {
        waitLeft_ -= frameSeconds;
        // The tolerance keeps a rounding remainder from costing one more frame. With "wait 1" and
        // frames of 0.25 s, the fourth Step after the command reaches 0 and runs the next command
        // at once. Time beyond the end is dropped, not taken off the next wait.
        if (waitLeft_ > 1e-9) return;
        waitLeft_ = 0;
    }
    while (next_ < commands_.size()) {
        // next_ moves on before the command runs, so a wait or await that returns from here is not
        // started again on the next Step.
        const Command& c = commands_[next_++];
        if (c.words[0] == "wait") {
            double d = 0;
            Number(c.words[1], d);
            waitLeft_ = d;
            // "wait 0" costs no frame; the loop simply goes on.
            if (waitLeft_ > 0) return;
            continue;
        }
        if (c.words[0] == "await") {
            awaitHidden_ = c.words[1] == "hidden";
            const size_t at = awaitHidden_ ? 2 : 1;
            awaitPath_ = c.words[at];
            awaitLine_ = c.line;
            Number(c.words[at + 1], awaitLeft_);
            // Tested at once with no time taken off, so an object already in the wanted state
            // costs no frame. Even "await PATH 0" gets a second look on the next Step before it
            // can fail.
            if (!Awaited(0)) return;
            continue;
        }
        Run(c, out);
        // The picture is of this frame: what comes next waits for the next.
        if (c.words[0] == "screenshot") return;
    }
}

// Writes one line per fault and then a summary such as "layout 1280x720 = 2 faults". It counts no
// failure itself; the number returned lets the caller do that.
int ScriptRunner::ReportLayout(const std::vector<std::string>& faults, const std::string& what, std::ostream& out) {
    for (const std::string& f : faults) out << f << "\n";
    out << "layout " << what << " = "
        << (faults.empty() ? std::string("ok") : std::to_string(faults.size()) + " faults")
        << (LayoutCheck::measuresText() ? "" : " (texts not measured)") << "\n";
    out.flush();
    return static_cast<int>(faults.size());
}

void ScriptRunner::WatchLayouts(std::ostream& out) {
    const uint64_t shown = LayoutCheck::ShownSignature();
    // Only the last signature is kept, so a screen that comes back after another one is checked
    // again.
    if (shown == shownLayout_) return;
    shownLayout_ = shown;
    ++screensChecked_;
    const std::string what = "screen " + std::to_string(screensChecked_) + " of " + Engine::Get().scene().name();
    if (ReportLayout(LayoutCheck::RunAtSizes(), what, out) > 0) {
        // One failure per screen, however many faults it has.
        ++failures_;
        Log::Error("layout faults on " + what);
    }
}

namespace {

// A path as a script takes it back: quoted when it has a space in it.
std::string ScriptWord(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

}  // namespace

// Looks the path up afresh on every call, so an object created or destroyed in the meantime is
// noticed.
bool ScriptRunner::Awaited(float frameSeconds) {
    const GameObject* go = Engine::Get().FindPath(awaitPath_);
    // Missing and inactive both count as not shown. Awaiting hidden, false != true ends the wait;
    // awaiting shown, false != false keeps it going. This comes before the time is taken off, so
    // an object that appears in the last frame still counts as in time.
    if ((go && go->activeInHierarchy()) != awaitHidden_) {
        awaitPath_.clear();
        return true;
    }
    awaitLeft_ -= frameSeconds;
    if (awaitLeft_ >= -1e-9) return false;
    ++failures_;
    Log::Error("script line " + std::to_string(awaitLine_) + ": " + awaitPath_ + " was not " +
               (awaitHidden_ ? "hidden" : "shown") + " in time");
    // Cleared after the message that uses it. The script then carries on past the failure.
    awaitPath_.clear();
    return true;
}

bool ScriptRunner::PrintTree(const std::string& path, std::ostream& out) {
    Engine& engine = Engine::Get();
    std::vector<Button*> buttons;
    if (path.empty()) {
        engine.ForEachActive([&](GameObject& go) {
            if (auto* b = go.GetComponent<Button>()) buttons.push_back(b);
        });
    } else if (GameObject* root = engine.FindPath(path)) {
        root->GetComponentsInChildren(buttons);
    } else {
        return false;
    }
    // Leaves out buttons that are disabled or stand under an inactive object, which the search
    // below a given path may have collected.
    std::erase_if(buttons, [](Button* b) { return !b->isActiveAndEnabled(); });
    out << "tree " << (path.empty() ? std::string("(the scene)") : ScriptWord(path)) << ": " << buttons.size()
        << (buttons.size() == 1 ? " active button" : " active buttons") << "\n";
    for (Button* b : buttons) {
        out << "  " << ScriptWord(b->gameObject().Path());
        if (Text* label = b->gameObject().GetComponentInChildren<Text>(); label && !label->text.empty())
            out << " \"" << label->text << "\"";
        if (!b->interactable) out << " (not interactable)";
        out << "\n";
    }
    return true;
}

// Relies on Check for the number of words and their values. A command that fails returns through
// fail, which logs it with its line and adds one to failures_.
void ScriptRunner::Run(const Command& c, std::ostream& out) {
    const auto& w = c.words;
    Engine& engine = Engine::Get();
    auto fail = [&](const std::string& msg) {
        ++failures_;
        Log::Error("script line " + std::to_string(c.line) + ": " + msg);
    };
    if (w[0] == "press") {
        GameObject* go = engine.FindPath(w[1]);
        Button* b = go ? go->GetComponent<Button>() : nullptr;
        if (!b) return fail("no button at " + w[1]);
        // A button that exists but refuses the press gives only a warning; a missing button counts
        // as a failure.
        if (!b->Press())
            Log::Warning("script line " + std::to_string(c.line) + ": " + w[1] + " is hidden or not interactable");
    } else if (w[0] == "hold" || w[0] == "release") {
        bool down = w[0] == "hold";
        if (w[1] == "key") {
            Input::SetKey(Input::KeyFromName(w[2]), down);
        } else if (down) {
            double v = 0;
            Number(w[3], v);
            Input::SetAxis(w[2], static_cast<float>(v));
        } else {
            Input::ClearAxis(w[2]);
        }
    } else if (w[0] == "pointer") {
        double x = 0, y = 0;
        Number(w[1], x);
        Number(w[2], y);
        Vec2 p{static_cast<float>(x), static_cast<float>(y)};
        // A move passes on only the position; down and up pass a pressed state with it.
        if (w[3] == "move") Input::SetPointerPosition(p);
        else Input::SetPointer(p, w[3] == "down");
    } else if (w[0] == "timescale") {
        double v = 1;
        Number(w[1], v);
        Time::timeScale = static_cast<float>(v);
    } else if (w[0] == "print") {
        if (w[1] == "scene") {
            out << "scene = " << engine.scene().name() << "\n";
        } else if (w[1] == "timescale") {
            out << "timescale = " << Time::timeScale << "\n";
        } else if (w[1] == "focus") {
            GameObject* go = UINavigator::Get().Focused();
            out << "focus = " << (go ? go->Path() : std::string("none")) << "\n";
        } else if (w[1] == "tree") {
            // w[2] is read in the message only when PrintTree returns false. That needs a path
            // that was not empty, so the word exists.
            if (!PrintTree(w.size() == 3 ? w[2] : "", out)) return fail("no object at " + w[2]);
        } else if (w[1] == "active") {
            GameObject* go = engine.FindPath(w[2]);
            if (!go) return fail("no object at " + w[2]);
            out << "active " << w[2] << " = " << (go->activeInHierarchy() ? "true" : "false") << "\n";
        } else if (w[1] == "count") {
            out << "count " << w[2] << " = " << engine.FindAllWithTag(w[2]).size() << "\n";
        } else if (w[1] == "position") {
            GameObject* go = engine.FindPath(w[2]);
            if (!go) return fail("no object at " + w[2]);
            const Vec3 p = go->transform().position();
            out << "position " << w[2] << " = " << p.x << " " << p.y << " " << p.z << "\n";
        } else if (w[1] == "text") {
            GameObject* go = engine.FindPath(w[2]);
            Text* t = go ? go->GetComponent<Text>() : nullptr;
            if (!t) return fail("no text at " + w[2]);
            out << "text " << w[2] << " = " << t->text << "\n";
        } else {
            // Only pref is left here, since Check let no other word through.
            const std::string& key = w[2];
            std::string type = w.size() == 4 ? w[3] : "";
            auto v = Prefs().Get(key);
            out << "pref " << key << " = ";
            // Without a type, the kind of the stored value picks the getter, and a missing key
            // prints "(absent)". With a type, that getter is called even for a missing key, so its
            // own result is printed instead.
            if (type == "int" || (type.empty() && v && std::holds_alternative<int32_t>(*v))) {
                out << Prefs().GetInt(key);
            } else if (type == "float" || (type.empty() && v && std::holds_alternative<float>(*v))) {
                out << Prefs().GetFloat(key);
            } else if (type == "string" || (type.empty() && v)) {
                out << Prefs().GetString(key);
            } else {
                out << "(absent)";
            }
            out << "\n";
        }
        // Flushed after each print, so a program reading the output through a pipe sees the answer
        // while the game still runs.
        out.flush();
    } else if (w[0] == "show" || w[0] == "hide") {
        GameObject* go = engine.FindPath(w[1]);
        if (!go) return fail("no object at " + w[1]);
        go->SetActive(w[0] == "show");
    } else if (w[0] == "resize") {
        double wd = 1280, ht = 720, sc = 1;
        Number(w[1], wd);
        Number(w[2], ht);
        // The current full-screen state is passed back in, so only the size is asked to change.
        // Without a third argument the UI scale is left alone.
        Screen::SetResolution(static_cast<int>(wd), static_cast<int>(ht), Screen::fullScreen);
        if (w.size() == 4 && Number(w[3], sc)) DisplaySettings::SetUiScale(static_cast<float>(sc));
    } else if (w[0] == "check") {
        const bool all = w[1] == "layouts";
        const std::string what = all ? std::string("layouts")
                                     : std::to_string(Screen::width) + "x" + std::to_string(Screen::height);
        if (ReportLayout(all ? LayoutCheck::RunAtSizes() : LayoutCheck::Run(), what, out) > 0)
            fail("the layout has faults");
    } else if (w[0] == "watch") {
        watchLayouts_ = true;
        // Forgets the last signature, so the screen already up is looked at on the next Step and
        // not just those that open later.
        shownLayout_ = 0;
    } else if (w[0] == "screenshot") {
        // Without a window this is a warning and no failure, so the same script can also pass in a
        // headless run.
        if (!ScreenshotRequest::Ask(w[1]))
            Log::Warning("script line " + std::to_string(c.line) + ": no window draws this run; " + w[1] +
                         " not saved");
    } else if (w[0] == "quit") {
        engine.Quit();
    }
}

}  // namespace ct
