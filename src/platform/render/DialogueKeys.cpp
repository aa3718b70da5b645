/*
 * Turns Enter and Esc presses into a press of the best matching on-screen button. For each key
 * that went down, UiEvents asks Target for a button. Target walks the UI in draw order, ranks
 * button names with Rank and Words, and keeps only those Reachable accepts. No state is held
 * between frames, so the choice reflects the UI as it stands at that moment.
 */
#include "platform/render/DialogueKeys.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"

namespace ct {
namespace {

// Earlier words win when one dialogue shows several candidates.
// Enter answers a dialogue; it never starts a game from a menu. Esc never
// quits the game (a menu's Exit button is not "back").
const std::vector<std::string> kConfirmWords = {"next", "yes", "ok", "continue", "claim"};
const std::vector<std::string> kBackWords = {"back", "close", "resume", "no", "cancel", "pause"};

// The rank is the index in `words`, not the position in the name, and lower is better. Whole words
// are compared, so "Notice" does not count as "no". Returns -1 when nothing matches.
int Rank(const std::string& name, const std::vector<std::string>& words) {
    auto parts = DialogueKeys::Words(name);
    for (size_t i = 0; i < words.size(); ++i)
        if (std::find(parts.begin(), parts.end(), words[i]) != parts.end()) return static_cast<int>(i);
    return -1;
}

bool Reachable(GameObject& go) {
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return false;
    // The hit may be a child of the button, such as its label, so the walk goes up through the
    // parents until it meets the button.
    for (GameObject* hit = UIEventSystem::HitTest(rt->ScreenRect().Center()); hit; hit = hit->parent())
        if (hit == &go) return true;
    return false;
}

}  // namespace

std::vector<std::string> DialogueKeys::Words(const std::string& name) {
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
        // A word starts only where a capital follows a small letter, so a run such as "OK" stays
        // one word, "ok".
        if (upper && prevLower) flush();
        cur.push_back(static_cast<char>(std::tolower(c)));
    }
    flush();
    return out;
}

Button* DialogueKeys::Target(bool confirm) {
    const auto& words = confirm ? kConfirmWords : kBackWords;
    Button* best = nullptr;
    int bestRank = 0;
    int order = 0, bestOrder = -1;
    UIEventSystem::ForEachInDrawOrder([&](GameObject& go, Canvas& canvas) {
        ++order;
        if (!canvas.enabled()) return;
        auto* b = go.GetComponent<Button>();
        if (!b || !b->interactable || !b->isActiveAndEnabled()) return;
        // With "yesPlay" and "nextBtn" both shown, Enter ranks them 1 and 0, so "nextBtn" wins
        // wherever it is drawn.
        int rank = Rank(go.name(), words);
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

void DialogueKeys::UiEvents() {
    for (bool confirm : {true, false}) {
        if (!Input::GetKeyDown(confirm ? Key::Return : Key::Escape)) continue;
        if (Button* b = Target(confirm)) {
            Log::Debug("keys: " + std::string(confirm ? "Enter" : "Esc") + " presses " + b->gameObject().Path());
            // The walk over the UI has finished by now, so the press may change the UI. If both
            // keys went down in one frame, Esc looks for its button after Enter's press has taken
            // effect.
            b->Press();
        }
    }
}

}  // namespace ct
