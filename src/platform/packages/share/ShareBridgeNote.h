#pragma once
// The desktop stand-in for the system share sheet: a note low on the right
// of the screen that says the text is on the clipboard and shows it, then
// fades by itself. It takes no presses and keeps no focus, so the game goes
// on under it; real time, so it fades over a paused game too.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Image;
class Text;

class ShareBridgeNote : public Behaviour {
public:
    static void Describe(Schema<ShareBridgeNote>& s);
    // Builds the note at the root of the kept objects' scene, as "ShareNote",
    // so a scene change right after the press does not cut it short.
    static ShareBridgeNote* Open(const std::string& text);

    static constexpr float kHoldSeconds = 2.0f;  // fully shown
    static constexpr float kFadeSeconds = 0.6f;  // then fading out

    // Shows `text` and starts the note's time again.
    void SetContent(const std::string& text);
    void Update() override;
    bool closed() const { return closed_; }

private:
    void SetAlpha(float alpha);
    void Close();

    Ref<Image> panel_;
    Ref<Text> note_;
    Ref<Text> body_;
    float shownFor_ = 0;
    bool closed_ = false;
};

}  // namespace ct
