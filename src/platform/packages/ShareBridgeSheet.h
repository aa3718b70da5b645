#pragma once
// The desktop stand-in for the system share sheet: a small panel above the
// game that shows what was shared and that it is on the clipboard. Closing
// it gives the focus back to the game.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Schema.h"

namespace ct {

class Text;

class ShareBridgeSheet : public Component {
public:
    static void Describe(Schema<ShareBridgeSheet>& s);
    // Builds the sheet at the root of the kept objects' scene, as "ShareSheet".
    static ShareBridgeSheet* Open(const std::string& title, const std::string& text);

    void SetContent(const std::string& title, const std::string& text);
    void Close();
    bool closed() const { return closed_; }

private:
    Ref<Text> title_;
    Ref<Text> body_;
    bool closed_ = false;
};

}  // namespace ct
