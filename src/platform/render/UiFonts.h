#pragma once
// The UI's fonts in ImGui's atlas: one face baked at a few sizes, so large
// titles and small labels both stay sharp; text of any size is drawn from
// the nearest bake.
#include <string>
#include <vector>

struct ImFont;

namespace ct {

class UiFonts {
public:
    // Adds the bakes to the current ImGui context's atlas. Uses the first
    // font file found (a clean sans face); without one, ImGui's own font.
    void Load();
    ImFont* For(float pixelSize) const;
    const std::string& file() const { return file_; }

    static const std::vector<std::string>& Candidates();

private:
    std::vector<std::pair<float, ImFont*>> bakes_;
    std::string file_;
};

}  // namespace ct
