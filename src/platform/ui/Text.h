#pragma once
// A UI label.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class Text : public Component {
public:
    static void Describe(Schema<Text>& s);
    std::string text;
    float fontSize = 24;
    Color color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::Center;
};

}  // namespace ct
