#pragma once
// What the player sees of the store: while saves fail, a small strip at the
// foot of the screen says "Progress is not being saved: <reason>" and stays
// until writes land again, when it says "Saved" for a moment. It is made of
// the engine's own UI objects in the kept objects' scene, so both front ends
// draw it and tests can read it. As an engine system it also keeps the store
// once a frame (retries, a replaced file).
//
// Pinned, it shows one text for good (a game that cannot start because its
// save is in use) and ends the run on Escape, Return or a click.
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/lang/Phrase.h"

namespace ct {

class GameObject;
class PreferencesStore;
class Text;

class SaveNotice : public EngineSystem {
public:
    // The path of the strip's text, for tests and scripts.
    static constexpr const char* kTextPath = "/SaveNotice/Strip/Text";
    static constexpr double kSavedSeconds = 3.0;

    explicit SaveNotice(PreferencesStore* store);
    ~SaveNotice() override;
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

    void Pin(const std::string& text);
    void BeginFrame() override;

    // What the strip says now; empty while it is hidden.
    std::string shown() const;
    static std::string NotSavingText(const std::string& reason);
    static Phrase NotSaving(const std::string& reason);

private:
    void Show(const Phrase& text);
    void Hide();
    Text* Build();

    PreferencesStore* store_;
    std::string pinned_;
    bool failing_ = false;
    double savedUntil_ = -1;
    Ref<GameObject> root_;
    Ref<Text> text_;
};

}  // namespace ct
