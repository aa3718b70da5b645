#pragma once
// A dialogue speaker's face, drawn from shapes: head, hair, eyes, mouth,
// shoulders in their clothes, and one thing that tells their trade. A
// sprite named
//
//   portrait/SKIN/HAIR/STYLE/CLOTHES/EXTRA
//
// draws one: SKIN, HAIR and CLOTHES are rrggbb colours, STYLE is short,
// long, bun, bald or curly, EXTRA none, headset, helmet, cap, glasses or
// beard. Anything else is not a portrait (nothing drawn).
#include <optional>
#include <string>

#include "platform/core/Math.h"

struct ImDrawList;

namespace ct {

class Portrait {
public:
    enum class Hair { Short, Long, Bun, Bald, Curly };
    enum class Extra { None, Headset, Helmet, Cap, Glasses, Beard };
    struct Look {
        Color skin, hair, clothes;
        Hair style = Hair::Short;
        Extra extra = Extra::None;
    };
    static constexpr const char* kPrefix = "portrait/";

    static std::optional<Look> Parse(const std::string& name);
    // Fills `r` (a portrait keeps its own proportions, centred in it).
    static void Draw(ImDrawList* dl, const Look& look, Rect r, Color tint);
};

}  // namespace ct
