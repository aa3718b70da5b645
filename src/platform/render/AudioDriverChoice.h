#pragma once
// Which of SDL's audio drivers to try on a machine without a sound card.
// There ALSA has nothing to open, and its library prints a screenful of
// errors on stderr while SDL tries it; so does sndio, which on Linux plays
// through ALSA when no sndio server answers. A sound server (PulseAudio,
// PipeWire) or OSS can still play, and fails quietly when it cannot.
#include <filesystem>
#include <string>
#include <vector>

namespace ct {

class AudioDriverChoice {
public:
    // The kernel's list of sound cards.
    static constexpr const char* kCardsFile = "/proc/asound/cards";

    // True when the text of the cards file names a card (" 0 [PCH ]: …");
    // an empty text (no such file) or " --- no soundcards ---" is none.
    static bool ListsACard(const std::string& cardsText);
    static bool SoundCardPresent(const std::filesystem::path& cardsFile = kCardsFile);
    // Of the drivers SDL was built with, in SDL's order, those worth trying
    // without a card: not ALSA, not sndio, and not the stand-ins (disk, dummy)
    // that SDL only uses when asked for by name.
    static std::vector<std::string> WithoutSoundCard(const std::vector<std::string>& compiled);
};

}  // namespace ct
