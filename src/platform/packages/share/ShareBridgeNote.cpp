/*
 * Builds a small panel in code that shows the shared text under a "copied" line, holds it for a
 * while, fades it out and destroys itself. Open creates the objects and stores references to the
 * panel image and both labels; SetContent fills in the text and restarts the clock; Update drives
 * the fade through SetAlpha and ends in Close. Nothing outside has to close it.
 */
#include "platform/packages/share/ShareBridgeNote.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ct {

void ShareBridgeNote::Describe(Schema<ShareBridgeNote>&) {}

namespace {
constexpr const char* kRootName = "ShareNote";
constexpr const char* kCopiedNote = N_("Copied to the clipboard");
// Set on the note's own canvas, which places it relative to other canvases by order.
constexpr int kSortingOrder = 1100;
constexpr float kPanelAlpha = 0.92f;

// The anchors are fractions of the parent's rect, so the panel and its labels scale with the
// screen.
GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax) {
    GameObject* go = Engine::Get().persistent().CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    return go;
}

Text* Label(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, float size, Color color) {
    auto* t = MakeRect(name, parent, anchorMin, anchorMax)->AddComponent<Text>();
    t->fontSize = size;
    t->color = color;
    return t;
}
}  // namespace

ShareBridgeNote* ShareBridgeNote::Open(const std::string& text) {
    GameObject* root = Engine::Get().persistent().CreateObject(kRootName);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<RectTransform>();
    auto* note = root->AddComponent<ShareBridgeNote>();

    // Low on the right: clear of the menu's button column on the left and
    // of the city's centred panels.
    GameObject* panel = MakeRect("Panel", root, {0.35f, 0.8f}, {0.97f, 0.95f});
    auto* back = panel->AddComponent<Image>();
    back->color = Color(0.08f, 0.11f, 0.15f, kPanelAlpha);
    back->cornerRadius = 14;
    back->raycastTarget = false;  // presses go to the game under it
    note->panel_ = back;
    note->note_ = Label("Note", panel, {0.03f, 0.06f}, {0.97f, 0.5f}, 26, Color(0.48f, 0.85f, 0.56f, 1));
    note->note_->text = kCopiedNote;
    note->body_ = Label("Text", panel, {0.03f, 0.5f}, {0.97f, 0.94f}, 18, Color(0.93f, 0.95f, 0.97f, 1));
    // Must come after the references are stored, since it writes the text and the opacity through
    // them.
    note->SetContent(text);
    return note;
}

void ShareBridgeNote::SetContent(const std::string& text) {
    if (Text* t = body_.get()) t->text = text;
    // Restarting the clock and restoring full opacity lets a note that is already fading come back
    // for a full showing.
    shownFor_ = 0;
    SetAlpha(1);
}

void ShareBridgeNote::Update() {
    if (closed_) return;
    // Unscaled time lets the note run out even while the game's time scale is zero.
    shownFor_ += Time::unscaledDeltaTime;
    const float fading = shownFor_ - kHoldSeconds;
    if (fading <= 0) return;
    if (fading >= kFadeSeconds) {
        Close();
        return;
    }
    // Falls from 1 to 0 across the fade; a quarter of the way in it is 0.75.
    SetAlpha(1 - fading / kFadeSeconds);
}

void ShareBridgeNote::SetAlpha(float alpha) {
    // The panel is slightly see-through even at full strength, so its own alpha is scaled: at 0.5
    // it gets 0.46 while the labels get 0.5.
    if (Image* i = panel_.get()) i->color.a = kPanelAlpha * alpha;
    for (Text* t : {note_.get(), body_.get()})
        if (t) t->color.a = alpha;
}

void ShareBridgeNote::Close() {
    // Set first, so an Update that still arrives returns at once and does not close the note
    // twice.
    closed_ = true;
    // Hides the note right away, without depending on when Destroy removes the object.
    gameObject().SetActive(false);
    Engine::Get().Destroy(&gameObject());
}

}  // namespace ct
