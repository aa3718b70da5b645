/*
 * Names four of the label's fields to its schema; local_ stays out.
 */
#include "platform/ui/Text.h"

namespace ct {

void Text::Describe(Schema<Text>& s) {
    s.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment);
}

}  // namespace ct
