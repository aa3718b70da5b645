/*
 * Binds the picture's public fields to schema keys of the same names; the localised caption state
 * stays out.
 */
#include "platform/ui/Image.h"

namespace ct {

void Image::Describe(Schema<Image>& s) {
    s.field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("sprite", &Image::sprite)
        .field("caption", &Image::caption)
        .field("raycastTarget", &Image::raycastTarget)
        .field("cornerRadius", &Image::cornerRadius);
}

}  // namespace ct
