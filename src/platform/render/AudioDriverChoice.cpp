/*
 * Decides whether the machine has a sound card by reading the kernel's list, and filters SDL's
 * driver names for the case where it has none.
 */
#include "platform/render/AudioDriverChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

namespace ct {

bool AudioDriverChoice::ListsACard(const std::string& cardsText) {
    std::istringstream lines(cardsText);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find_first_not_of(' ');
        // Only a card's first line starts with its number. The cast matters because isdigit is
        // undefined for negative char values.
        if (at != std::string::npos && std::isdigit(static_cast<unsigned char>(line[at]))) return true;
    }
    return false;
}

bool AudioDriverChoice::SoundCardPresent(const std::filesystem::path& cardsFile) {
    std::ifstream in(cardsFile);
    std::ostringstream text;
    // A file that cannot be opened leaves the text empty, which counts as no card.
    text << in.rdbuf();
    return ListsACard(text.str());
}

// Names must match exactly; the result may be empty.
std::vector<std::string> AudioDriverChoice::WithoutSoundCard(const std::vector<std::string>& compiled) {
    static constexpr std::array<const char*, 4> kSkipped{"alsa", "sndio", "disk", "dummy"};
    std::vector<std::string> out;
    for (const std::string& d : compiled)
        if (std::find(kSkipped.begin(), kSkipped.end(), d) == kSkipped.end()) out.push_back(d);
    return out;
}

}  // namespace ct
