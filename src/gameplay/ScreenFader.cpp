#include "gameplay/ScreenFader.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "services/AdHold.h"

namespace ct {

void ScreenFader::Describe(Schema<ScreenFader>& s) {
    s.field("Hold", &ScreenFader::Hold).field("Duration", &ScreenFader::Duration).field("Alpha", &ScreenFader::Alpha);
}

void ScreenFader::OnEnable() {
    AdHold::Join(*this);
    elapsed_ = 0;
    Apply(Alpha);
}

void ScreenFader::Update() {
    // Real time: a pause panel opened during the fade must not leave the
    // screen covered behind it.
    elapsed_ += Time::unscaledDeltaTime;
    const float fading = elapsed_ - Hold;
    if (fading <= 0) return;
    if (Duration <= 0 || fading >= Duration) {
        gameObject().SetActive(false);
        return;
    }
    Apply(Alpha * (1 - fading / Duration));
}

void ScreenFader::Apply(float alpha) {
    if (Image* img = gameObject().GetComponent<Image>()) img->color.a = alpha;
}

}  // namespace ct
