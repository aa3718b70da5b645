#pragma once
// Shares the game's store link through the platform's share sheet, one
// share at a time: a press while a share is under way (from the press until
// the player is back in the game, and at least one second) does nothing.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class ShareController : public Behaviour {
public:
    static void Describe(Schema<ShareController>& s);

    // The controller of the scene that created one last.
    static inline Ref<ShareController> instance;

    bool isProcessing = false;
    // The game runs with the focus until the platform says otherwise.
    bool isFocus = true;

    void Awake() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override;

    // Starts a share of the store link on `instance` unless one is under way.
    static void ShareMessage();
    // The store's web page of the installed application.
    static std::string StoreLink();

private:
    Routine ShareTextRoutine(std::string content);
    static void StartChooser(const std::string& content);
};

}  // namespace ct
