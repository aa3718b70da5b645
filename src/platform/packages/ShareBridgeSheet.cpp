/*
 * Builds a small panel with a title, a text, a note and a close button out of UI objects, then
 * fills in the words. Open creates the tree and connects the button to Close by name; SetContent
 * can replace the words later through the two kept references. Close ends the sheet and hands the
 * focus back.
 */
#include "platform/packages/ShareBridgeSheet.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ct {

// Open passes the same "Close" string to AddListener, so the two names must change together.
void ShareBridgeSheet::Describe(Schema<ShareBridgeSheet>& s) { s.method("Close", &ShareBridgeSheet::Close); }
static ComponentRegistration<ShareBridgeSheet> reg("ShareBridgeSheet");

namespace {
constexpr const char* kRootName = "ShareSheet";
constexpr const char* kCopiedNote = "Copied to the clipboard";
constexpr const char* kCloseLabel = "Close";
constexpr int kSortingOrder = 1100;

// Anchors are fractions of the parent: "Title" spans 0.05 to 0.95 of a panel that spans 0.2 to
// 0.8, so it runs from 0.23 to 0.77 of the root.
GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax) {
    GameObject* go = Engine::Get().persistent().CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    return go;
}

Text* Label(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, float size) {
    auto* t = MakeRect(name, parent, anchorMin, anchorMax)->AddComponent<Text>();
    t->fontSize = size;
    return t;
}
}  // namespace

ShareBridgeSheet* ShareBridgeSheet::Open(const std::string& title, const std::string& text) {
    // Builds a new sheet on each call, without looking for one already open.
    GameObject* root = Engine::Get().persistent().CreateObject(kRootName);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<RectTransform>();
    auto* sheet = root->AddComponent<ShareBridgeSheet>();

    // The dimmed game behind takes no presses while the sheet is up.
    MakeRect("Shade", root, {0, 0}, {1, 1})->AddComponent<Image>()->color = Color(0, 0, 0, 0.55f);
    GameObject* panel = MakeRect("Panel", root, {0.2f, 0.62f}, {0.8f, 0.97f});
    panel->AddComponent<Image>()->color = Color(0.95f, 0.96f, 0.97f, 1);
    sheet->title_ = Label("Title", panel, {0.05f, 0.04f}, {0.95f, 0.3f}, 30);
    sheet->body_ = Label("Text", panel, {0.05f, 0.32f}, {0.95f, 0.58f}, 20);
    Text* note = Label("Note", panel, {0.05f, 0.6f}, {0.6f, 0.9f}, 18);
    note->text = kCopiedNote;
    for (Text* t : {sheet->title_.get(), sheet->body_.get(), note}) t->color = Color(0.1f, 0.12f, 0.15f, 1);

    GameObject* close = MakeRect("Close", panel, {0.65f, 0.62f}, {0.95f, 0.92f});
    close->AddComponent<Image>()->color = Color(0.16f, 0.45f, 0.85f, 1);
    close->AddComponent<Button>()->AddListener(*sheet, "Close");
    Label("Label", close, {0, 0}, {1, 1}, 22)->text = kCloseLabel;

    // Has to come after the labels are made, because SetContent skips a reference that is still
    // null.
    sheet->SetContent(title, text);
    return sheet;
}

void ShareBridgeSheet::SetContent(const std::string& title, const std::string& text) {
    if (Text* t = title_.get()) t->text = title;
    if (Text* t = body_.get()) t->text = text;
}

void ShareBridgeSheet::Close() {
    if (closed_) return;
    // Set before the calls below, so a second press or a call back into Close returns at once and
    // the focus is handed back once.
    closed_ = true;
    // Hides the sheet before it is handed over for destruction.
    gameObject().SetActive(false);
    Engine::Get().Destroy(&gameObject());
    // Goes through the engine and uses no member, since the sheet's object has already been given
    // to Destroy.
    Engine::Get().FocusChanged(true);
}

}  // namespace ct
