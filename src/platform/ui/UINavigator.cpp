#include "platform/ui/UINavigator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEventSystem.h"

namespace ct {
namespace {

// Earlier words win when one screen shows several candidates. Enter's words
// answer a dialogue while driving. Esc's go back; on a menu "exit" comes
// last, so on the home screen Esc opens the exit confirmation (the exit
// button never quits at once). A driver's Esc never reaches for an exit.
const std::vector<std::string> kConfirmWords = {"next", "yes", "ok", "continue", "claim"};
const std::vector<std::string> kDrivingBackWords = {"back", "close", "skip", "resume", "no", "cancel", "pause"};
const std::vector<std::string> kMenuBackWords = {"back", "close", "skip", "resume", "no", "cancel", "pause", "exit"};

// A held direction moves again after this, then at this rate.
constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatEvery = 0.12;
constexpr float kStickThreshold = 0.5f;
// A focused slider moves by this share of its range a press.
constexpr float kSliderStep = 0.1f;

int RankIn(const std::vector<std::string>& parts, const std::vector<std::string>& words) {
    for (size_t i = 0; i < words.size(); ++i)
        if (std::find(parts.begin(), parts.end(), words[i]) != parts.end()) return static_cast<int>(i);
    return -1;
}

// Esc's words are looked for in the button's name and in the methods it
// runs, as a "Done" or "Home" button that runs BackButton goes back.
int Rank(const Button& b, const std::vector<std::string>& words, bool withMethods) {
    int best = RankIn(UINavigator::Words(b.gameObject().name()), words);
    if (!withMethods) return best;
    for (const ButtonBinding& bind : b.onClick) {
        if (!bind.method) continue;
        int r = RankIn(UINavigator::Words(bind.method->name), words);
        if (r >= 0 && (best < 0 || r < best)) best = r;
    }
    return best;
}

bool Reachable(GameObject& go) {
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return false;
    for (GameObject* hit = UIEventSystem::HitTest(rt->ScreenRect().Center()); hit; hit = hit->parent())
        if (hit == &go) return true;
    return false;
}

bool Pressable(GameObject& go) {
    if (auto* b = go.GetComponent<Button>(); b && b->interactable && b->isActiveAndEnabled()) return true;
    if (auto* s = go.GetComponent<Slider>(); s && s->interactable && s->isActiveAndEnabled()) return true;
    return false;
}

// The controls the focus can land on, in screen (draw) order.
std::vector<GameObject*> Candidates() {
    std::vector<GameObject*> out;
    UIEventSystem::ForEachInDrawOrder([&](GameObject& go, Canvas& canvas) {
        if (canvas.enabled() && Pressable(go) && Reachable(go)) out.push_back(&go);
    });
    return out;
}

Rect RectOf(GameObject& go) {
    auto* rt = go.GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : Rect{};
}

Vec2 CenterOf(GameObject& go) { return RectOf(go).Center(); }

bool StillFocusable(GameObject* go) {
    return go && go->activeInHierarchy() && !go->destroying() && Pressable(*go) && Reachable(*go);
}

}  // namespace

UINavigator& UINavigator::Get() {
    static UINavigator nav;
    static bool added = (Engine::Get().AddSystem(&nav), true);
    (void)added;
    return nav;
}

std::vector<std::string> UINavigator::Words(const std::string& name) {
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalpha(c)) {
            flush();
            continue;
        }
        bool upper = std::isupper(c);
        bool prevLower = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
        if (upper && prevLower) flush();
        cur.push_back(static_cast<char>(std::tolower(c)));
    }
    flush();
    return out;
}

Button* UINavigator::Target(bool confirm, bool driving) {
    const auto& words = confirm ? kConfirmWords : driving ? kDrivingBackWords : kMenuBackWords;
    Button* best = nullptr;
    int bestRank = 0;
    int order = 0, bestOrder = -1;
    UIEventSystem::ForEachInDrawOrder([&](GameObject& go, Canvas& canvas) {
        ++order;
        if (!canvas.enabled()) return;
        auto* b = go.GetComponent<Button>();
        if (!b || !b->interactable || !b->isActiveAndEnabled()) return;
        int rank = Rank(*b, words, !confirm);
        if (rank < 0 || !Reachable(go)) return;
        // The better word wins; between equals, the one drawn on top.
        if (!best || rank < bestRank || (rank == bestRank && order > bestOrder)) {
            best = b;
            bestRank = rank;
            bestOrder = order;
        }
    });
    return best;
}

// The ring shows while the keys or a pad were used last, never while the
// arrows steer a car.
bool UINavigator::Showing() { return Input::lastDevice() != InputDevice::Pointer && !Input::drivingKeysClaimed(); }

GameObject* UINavigator::Focused() const {
    if (!Showing()) return nullptr;
    GameObject* go = focused_.get();
    return go && go->activeInHierarchy() && !go->destroying() ? go : nullptr;
}

void UINavigator::SceneUnloading(Scene& scene) {
    focused_ = nullptr;
    held_ = Move::None;
    // The kept-objects scene only goes when the engine resets: a new run
    // has shown no ring yet.
    if (&scene == &Engine::Get().persistent()) {
        shownLastFrame_ = false;
        repeatAt_ = 0;
    }
}

// A focus that went away (its screen closed, a popup covers it) moves to
// the new screen's first choice: a button the scene marks as the default,
// else the button Enter would answer a dialogue with, else the first
// control in screen order.
void UINavigator::EnsureFocus() {
    if (StillFocusable(focused_.get())) return;
    focused_ = nullptr;
    // The candidates are already the reachable controls in draw order, so
    // Enter's word is looked for among them rather than by a second walk.
    std::vector<GameObject*> all = Candidates();
    GameObject* byWord = nullptr;
    int bestRank = 0;
    for (GameObject* go : all) {
        auto* b = go->GetComponent<Button>();
        if (!b) continue;
        if (b->defaultFocus) {
            focused_ = go;
            return;
        }
        // The better word wins; between equals, the one drawn on top.
        const int rank = Rank(*b, kConfirmWords, false);
        if (rank >= 0 && (!byWord || rank <= bestRank)) {
            byWord = go;
            bestRank = rank;
        }
    }
    if (byWord) focused_ = byWord;
    else if (!all.empty()) focused_ = all.front();
}

UINavigator::Move UINavigator::ReadMove() {
    if (Input::GetKeyDown(Key::Tab)) return Input::GetKey(Key::Shift) ? Move::Previous : Move::Next;
    // Arrows, WASD (the D-pad arrives as arrows) and the stick, as a
    // direction held now.
    auto key = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); };
    const float sx = Input::GetGamepadAxis("Horizontal"), sy = Input::GetGamepadAxis("Vertical");
    Move now = Move::None;
    if (key(Key::Up, Key::W) || sy > kStickThreshold) now = Move::Up;
    else if (key(Key::Down, Key::S) || sy < -kStickThreshold) now = Move::Down;
    else if (key(Key::Left, Key::A) || sx < -kStickThreshold) now = Move::Left;
    else if (key(Key::Right, Key::D) || sx > kStickThreshold) now = Move::Right;
    // A key tapped between two frames is down for one frame: an edge.
    for (auto [k, m] : {std::pair{Key::Up, Move::Up},
                        {Key::W, Move::Up},
                        {Key::Down, Move::Down},
                        {Key::S, Move::Down},
                        {Key::Left, Move::Left},
                        {Key::A, Move::Left},
                        {Key::Right, Move::Right},
                        {Key::D, Move::Right}})
        if (Input::GetKeyDown(k)) now = m;
    if (now == Move::None) {
        held_ = Move::None;
        return Move::None;
    }
    if (now != held_ || Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::Left) ||
        Input::GetKeyDown(Key::Right)) {
        held_ = now;
        repeatAt_ = Time::unscaledTime + kRepeatDelay;
        return now;
    }
    if (Time::unscaledTime + 1e-9 >= repeatAt_) {
        repeatAt_ = Time::unscaledTime + kRepeatEvery;
        return now;
    }
    return Move::None;
}

void UINavigator::Navigate(Move move) {
    GameObject* from = focused_.get();
    if (!from) return;
    if (auto* s = from->GetComponent<Slider>(); s && (move == Move::Left || move == Move::Right)) {
        float step = (s->maxValue - s->minValue) * kSliderStep * (move == Move::Left ? -1.0f : 1.0f);
        s->value = std::clamp(s->value + step, std::min(s->minValue, s->maxValue), std::max(s->minValue, s->maxValue));
        return;
    }
    std::vector<GameObject*> all = Candidates();
    if (all.empty()) return;
    if (move == Move::Next || move == Move::Previous) {
        auto it = std::find(all.begin(), all.end(), from);
        size_t i = it == all.end() ? 0 : static_cast<size_t>(it - all.begin());
        size_t n = all.size();
        focused_ = all[move == Move::Next ? (i + 1) % n : (i + n - 1) % n];
        return;
    }
    // The nearest control that way among those in line with this one (their
    // rects share a stretch across the move: the same row for Left and
    // Right, the same column for Up and Down); when none is, the nearest
    // that way, favouring the ones least off the line.
    const Vec2 c = CenterOf(*from);
    const Rect fromRect = RectOf(*from);
    const bool horizontal = move == Move::Left || move == Move::Right;
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    bool bestInLine = false;
    for (GameObject* go : all) {
        if (go == from) continue;
        Vec2 d = CenterOf(*go) - c;
        float along = move == Move::Up ? -d.y : move == Move::Down ? d.y : move == Move::Left ? -d.x : d.x;
        float across = horizontal ? std::fabs(d.y) : std::fabs(d.x);
        if (along < 1.0f) continue;
        const Rect r = RectOf(*go);
        const bool inLine = horizontal ? r.y < fromRect.y + fromRect.h && fromRect.y < r.y + r.h
                                       : r.x < fromRect.x + fromRect.w && fromRect.x < r.x + r.w;
        float score = inLine ? along + across : along + 2.0f * across;
        if (inLine > bestInLine || (inLine == bestInLine && score < bestScore)) {
            bestScore = score;
            best = go;
            bestInLine = inLine;
        }
    }
    if (best) focused_ = best;
}

void UINavigator::UiEvents() {
    const bool wasShown = shownLastFrame_;
    shownLastFrame_ = Showing();
    const bool confirm = Input::GetKeyDown(Key::Return);
    const bool back = Input::GetKeyDown(Key::Escape);

    if (Input::drivingKeysClaimed()) {
        held_ = Move::None;
        for (bool enter : {true, false}) {
            if (!(enter ? confirm : back)) continue;
            if (Button* b = Target(enter, true)) {
                Log::Debug(std::string("keys: ") + (enter ? "Enter" : "Esc") + " presses " + b->gameObject().Path());
                b->Press();
            }
        }
        return;
    }

    const Move move = ReadMove();
    if (back) {
        if (Button* b = Target(false, false)) {
            Log::Debug("keys: Esc presses " + b->gameObject().Path());
            b->Press();
        }
        return;
    }
    if (!confirm && move == Move::None) {
        // The ring follows its screen: when the focused control goes away
        // the next screen's first choice takes it at once.
        if (shownLastFrame_) EnsureFocus();
        return;
    }
    EnsureFocus();
    GameObject* go = focused_.get();
    if (!go) return;
    if (confirm) {
        if (auto* b = go->GetComponent<Button>()) {
            Log::Debug("keys: Enter presses " + go->Path());
            b->Press();
        }
        return;
    }
    // The first key only shows where the focus is.
    if (wasShown) Navigate(move);
}

}  // namespace ct
