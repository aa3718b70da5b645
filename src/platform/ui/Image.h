#pragma once
// A coloured panel or picture. `fillAmount` fills it from the left (bars,
// gauges); `sprite` names a picture the front end draws from shapes, and
// `caption` is text drawn on it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"
#include "platform/lang/LocalText.h"

namespace ct {

class Image : public Component {
public:
    static void Describe(Schema<Image>& s);
    Color color{1, 1, 1, 1};
    float fillAmount = 1;
    std::string sprite;
    std::string caption;
    bool raycastTarget = true;
    float cornerRadius = 6;

    // A caption made by the code, and what the player reads (as Text's).
    void SetCaption(Phrase phrase) { local_.Set(std::move(phrase), caption); }
    const std::string& ShownCaption() const { return local_.Shown(caption); }

private:
    LocalText local_;
};

}  // namespace ct
