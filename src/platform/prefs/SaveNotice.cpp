/*
 * Tells the player whether progress is being saved, and drives the store's upkeep while doing so.
 * Each BeginFrame lets the store retry, then reads its problem text and moves between failing,
 * just recovered and quiet. Show builds the strip when it is first needed and Hide only
 * deactivates it, so the same objects serve again. Once a text is pinned, the store is no longer
 * looked at.
 */
#include "platform/prefs/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ct {

namespace {
constexpr const char* kSavedText = N_("Saved");
// Above every other canvas, the house ads included.
constexpr int kSortingOrder = 2000;
constexpr Vec2 kStripSize{900, 44};
}  // namespace

// The store is not owned and may be null, in which case only a pinned text is ever shown.
SaveNotice::SaveNotice(PreferencesStore* store) : store_(store) { Engine::Get().AddSystem(this); }

SaveNotice::~SaveNotice() {
    Engine::Get().RemoveSystem(this);
    if (GameObject* root = root_.get()) Engine::Get().Destroy(root);
}

Phrase SaveNotice::NotSaving(const std::string& reason) { return Say("Progress is not being saved: {0}").Name(reason); }
std::string SaveNotice::NotSavingText(const std::string& reason) { return NotSaving(reason).English(); }

void SaveNotice::Pin(const std::string& text) {
    pinned_ = text;
    Show(Phrase("{0}").Name(text));
}

void SaveNotice::BeginFrame() {
    if (!pinned_.empty()) {
        // Repeated every frame, so the strip comes back if its objects were destroyed or hidden
        // meanwhile.
        Show(Phrase("{0}").Name(pinned_));
        if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Return) || Input::GetMouseButtonDown(0))
            Engine::Get().Quit();
        return;
    }
    if (!store_) return;
    // Must come before saveProblem is read, so that a retry which succeeds now is reported in this
    // same frame.
    store_->Maintain();
    const std::string& problem = store_->saveProblem();
    if (!problem.empty()) {
        failing_ = true;
        Show(NotSaving(problem));
        return;
    }
    if (failing_) {
        failing_ = false;
        // Recovery at 10.0 keeps "Saved" up until the first frame at or after 13.0. If saving
        // fails again before that, the early return above keeps the old deadline from hiding the
        // warning.
        savedUntil_ = Time::unscaledTime + kSavedSeconds;
        Show(Phrase(kSavedText));
    } else if (savedUntil_ >= 0 && Time::unscaledTime >= savedUntil_) {
        savedUntil_ = -1;
        Hide();
    }
}

std::string SaveNotice::shown() const {
    const GameObject* root = root_.get();
    const Text* text = text_.get();
    return root && text && root->activeSelf() ? text->text : std::string();
}

void SaveNotice::Show(const Phrase& text) {
    Text* t = text_.get();
    // Build sets both refs, so root_ can be used without a check below.
    if (!t || !root_.get()) t = Build();
    // The comparison keeps an unchanged message from being set again every frame.
    if (const std::string english = text.English(); t->text != english) t->Set(text);
    if (!root_->activeSelf()) root_->SetActive(true);
}

void SaveNotice::Hide() {
    if (GameObject* root = root_.get(); root && root->activeSelf()) root->SetActive(false);
}

Text* SaveNotice::Build() {
    Scene& kept = Engine::Get().persistent();
    GameObject* root = kept.CreateObject("SaveNotice");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<RectTransform>();
    GameObject* strip = kept.CreateObject("Strip", root);
    // The vertical offset is half the strip's height plus a margin of 12: -22 - 12 = -34.
    strip->AddComponent<RectTransform>()->SetAnchored({0.5f, 1}, {0, -kStripSize.y / 2 - 12}, kStripSize);
    auto* panel = strip->AddComponent<Image>();
    panel->color = Color(0.08f, 0.06f, 0.05f, 0.85f);
    panel->raycastTarget = false;  // the game under it stays playable
    GameObject* label = kept.CreateObject("Text", strip);
    label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    text->fontSize = 20;
    text->color = Color(1, 0.86f, 0.55f, 1);
    root_ = root;
    text_ = text;
    return text;
}

}  // namespace ct
