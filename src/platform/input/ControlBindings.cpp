/*
 * Keeps two name slots for each action on the keyboard and on the pad in one static State, beside
 * a constant table of defaults. Lookups go from an action to its names or, by scanning the slots,
 * from a name back to its action. A rebind runs from BeginCapture to Offer, which checks the
 * press, stores it through Set and reports through Tell. A name belongs to at most one action per
 * device: Set enforces this, and the default rows must keep to it too.
 */
#include "platform/input/ControlBindings.h"

#include "platform/core/Log.h"
#include "platform/core/ResetHooks.h"

namespace ct {
namespace {

// Rows are found by the number of the Action, so the table must stay in the order of the enum.
struct ActionRow {
    const char* name;
    const char* label;
    Key key;
    // An empty string marks a free slot.
    ControlBindings::Slots keys;
    ControlBindings::Slots pad;
};
// The defaults are the keys the game has always used: arrows and WASD,
// Space, Escape, Enter, Tab; the pad's D-pad, A, B and Start, X.
const std::array<ActionRow, ControlBindings::kActions> kRows{{
    {"driveUp", N_("Accelerate / up"), Key::Up, {"Up", "W"}, {"dpup", ""}},
    {"driveDown", N_("Brake, reverse / down"), Key::Down, {"Down", "S"}, {"dpdown", ""}},
    {"steerLeft", N_("Steer left / left"), Key::Left, {"Left", "A"}, {"dpleft", ""}},
    {"steerRight", N_("Steer right / right"), Key::Right, {"Right", "D"}, {"dpright", ""}},
    {"handbrake", N_("Handbrake"), Key::Space, {"Space", ""}, {"x", ""}},
    {"back", N_("Pause / back"), Key::Escape, {"Escape", ""}, {"b", "start"}},
    {"confirm", N_("Confirm"), Key::Return, {"Return", "Keypad Enter"}, {"a", ""}},
    {"nextItem", N_("Next item"), Key::Tab, {"Tab", ""}, {"", ""}},
    {"quickRestart", N_("Quick restart"), Key::R, {"R", ""}, {"leftshoulder", ""}},
}};
// These are checked for the keyboard only; pad names are never reserved.
constexpr const char* kReserved[] = {"F3", "F11", "F12"};
// The pad's buttons as a player reads them; the rest by the controller's name.
constexpr std::pair<const char*, const char*> kPadLabels[] = {{"a", "A"},
                                                              {"b", "B"},
                                                              {"x", "X"},
                                                              {"y", "Y"},
                                                              {"start", N_("Start")},
                                                              {"back", N_("Back")},
                                                              {"guide", N_("Guide")},
                                                              {"leftshoulder", "LB"},
                                                              {"rightshoulder", "RB"},
                                                              {"leftstick", "L3"},
                                                              {"rightstick", "R3"},
                                                              {"dpup", N_("D-pad up")},
                                                              {"dpdown", N_("D-pad down")},
                                                              {"dpleft", N_("D-pad left")},
                                                              {"dpright", N_("D-pad right")}};

// Keyboard names are shown as they are, and so is a pad name that the table lacks.
std::string Label(BindDevice d, const std::string& name) {
    if (d == BindDevice::Gamepad)
        for (auto [n, label] : kPadLabels)
            if (name == n) return label;
    return name;
}

// A new State already holds the defaults, so assigning one is a full reset; it also sets the
// revision back to 0.
struct State {
    std::array<ControlBindings::Slots, ControlBindings::kActions> keys, pad;
    std::optional<std::pair<Action, BindDevice>> capture;
    std::string message;
    Phrase phrase;
    uint64_t revision = 0;
    State() {
        for (size_t i = 0; i < ControlBindings::kActions; ++i) keys[i] = kRows[i].keys, pad[i] = kRows[i].pad;
    }
};
State& S() {
    static State s;
    return s;
}
// Bindings and a capture left behind go back at the next engine reset.
void Touched() { ResetHooks::Add(&ControlBindings::Reset); }

// Clamps to the last row, so a value such as Action::Count cannot index past the arrays.
size_t Index(Action a) { return std::min(static_cast<size_t>(a), ControlBindings::kActions - 1); }
// Gives the live slots, not a copy: Set writes through this reference.
ControlBindings::Slots& Slot(Action a, BindDevice d) {
    return (d == BindDevice::Keyboard ? S().keys : S().pad)[Index(a)];
}

}  // namespace

const char* ControlBindings::ActionName(Action a) { return kRows[Index(a)].name; }
const char* ControlBindings::ActionLabel(Action a) { return kRows[Index(a)].label; }
Key ControlBindings::GameKey(Action a) { return kRows[Index(a)].key; }

std::optional<Action> ControlBindings::ActionFromName(std::string_view name) {
    for (size_t i = 0; i < kActions; ++i)
        if (name == kRows[i].name) return static_cast<Action>(i);
    return std::nullopt;
}

const ControlBindings::Slots& ControlBindings::Bound(Action a, BindDevice d) { return Slot(a, d); }
const ControlBindings::Slots& ControlBindings::Default(Action a, BindDevice d) {
    return d == BindDevice::Keyboard ? kRows[Index(a)].keys : kRows[Index(a)].pad;
}

// Free slots are skipped, so {"Up", ""} reads "Up" and {"Up", "W"} reads "Up / W". The pattern has
// room for two labels, so raising kSlots means changing it here.
Phrase ControlBindings::Describe(Action a, BindDevice d) {
    std::vector<std::string> labels;
    for (const std::string& n : Slot(a, d))
        if (!n.empty()) labels.push_back(Label(d, n));
    if (labels.empty()) return Say("none");
    Phrase out(labels.size() == 1 ? "{0}" : "{0} / {1}");
    for (const std::string& l : labels) out.Word(l);
    return out;
}

std::optional<Action> ControlBindings::ActionFor(BindDevice d, std::string_view name) {
    // Free slots hold "" as well. Without this test an empty name would match the first free slot,
    // and Set would refuse to clear a slot because another action "holds" it.
    if (name.empty()) return std::nullopt;
    for (size_t i = 0; i < kActions; ++i)
        for (const std::string& n : Slot(static_cast<Action>(i), d))
            if (n == name) return static_cast<Action>(i);
    return std::nullopt;
}

bool ControlBindings::IsReserved(std::string_view key) {
    for (const char* r : kReserved)
        if (key == r) return true;
    return false;
}

// All the checks come before the write, so a refusal leaves both slots as they were. Names the
// action already holds are accepted, which lets a caller swap its two slots, and {"", ""} unbinds
// the action on that device.
bool ControlBindings::Set(Action a, BindDevice d, const Slots& names) {
    for (const std::string& n : names) {
        if (d == BindDevice::Keyboard && IsReserved(n)) return false;
        if (auto other = ActionFor(d, n); other && *other != a) return false;
    }
    // The same name in both slots is refused, but two free slots are fine.
    if (names[0] == names[1] && !names[0].empty()) return false;
    // Storing what is already there succeeds without raising the revision, so watchers of that
    // number see no change.
    if (Slot(a, d) != names) {
        Slot(a, d) = names;
        ++S().revision;
        Touched();
    }
    return true;
}

// Replaces a capture already under way. The bindings themselves stay as they are until Offer
// accepts a press.
void ControlBindings::BeginCapture(Action a, BindDevice d) {
    Touched();
    S().capture = std::pair{a, d};
    Tell(d == BindDevice::Keyboard ? Say("Press the new key for {0} (Esc: keep it)").Word(ActionLabel(a))
                                   : Say("Press the new pad button for {0}").Word(ActionLabel(a)));
}

void ControlBindings::CancelCapture() { S().capture.reset(); }
std::optional<std::pair<Action, BindDevice>> ControlBindings::capturing() { return S().capture; }

// Each branch but the nameless one sets a message and ends the capture. The order matters: Escape
// is tested before the search for a holder, or it would be reported as bound to another action
// instead of cancelling.
bool ControlBindings::Offer(BindDevice d, std::string_view name) {
    auto& s = S();
    // A press on the other device is not taken, and the capture goes on waiting.
    if (!s.capture || s.capture->second != d) return false;
    const Action a = s.capture->first;
    const std::string key(name);
    // Only the keyboard has a cancel key; a pad button is either bound or refused.
    if (d == BindDevice::Keyboard && key == "Escape") {
        Tell(Say("{0} kept as {1}").Word(ActionLabel(a)).Part(Describe(a, d)));
    } else if (key.empty()) {
        return true;  // a key without a name: wait for another
    } else if (d == BindDevice::Keyboard && IsReserved(key)) {
        Tell(Say("{0} is the window's own key; {1} kept as {2}").Name(key).Word(ActionLabel(a)).Part(Describe(a, d)));
    } else if (auto other = ActionFor(d, key); other && *other != a) {
        Tell(Say("{0} is already bound to {1}; {2} kept as {3}")
                 .Word(Label(d, key))
                 .Word(ActionLabel(*other))
                 .Word(ActionLabel(a))
                 .Part(Describe(a, d)));
    } else {
        // The result can be ignored, since the branches above have ruled out each case Set
        // refuses. The second slot is cleared: pressing "Up" for an action on {"Up", "W"} leaves
        // {"Up", ""}.
        Set(a, d, {key, ""});
        Tell(Phrase("{0}: {1}").Word(ActionLabel(a)).Word(Label(d, key)));
    }
    // Tell has just filled s.message, as s refers to the same State.
    Log::Info("controls: " + s.message);
    s.capture.reset();
    return true;
}

const std::string& ControlBindings::message() { return S().message; }
const Phrase& ControlBindings::messagePhrase() { return S().phrase; }

void ControlBindings::Tell(Phrase what) {
    // The English text must be taken before the phrase is moved away on the next line.
    S().message = what.English();
    S().phrase = std::move(what);
}

// Raises the revision even if the bindings were already the defaults, and drops a capture under
// way.
void ControlBindings::ResetToDefaults() {
    auto& s = S();
    for (size_t i = 0; i < kActions; ++i) s.keys[i] = kRows[i].keys, s.pad[i] = kRows[i].pad;
    s.capture.reset();
    s.message = "Controls back to their defaults";
    Touched();
    ++s.revision;
}

uint64_t ControlBindings::revision() { return S().revision; }

void ControlBindings::Reset() { S() = State{}; }

}  // namespace ct
