"""The settings screen's language button: each press shows the next language
(the LanguageOption component names the one in force on its caption)."""

from scenegen.objects import call
from scenegen.ui import caption_button

LANGUAGE_BLUE = "#2f6fb0"


def language_button(page_path, rect):
    """The button, for the Display page at `page_path`, at `rect`."""
    return caption_button("LanguageChoice", rect, "Language: English",
                          [call(page_path + "/LanguageChoice", "Next")], LANGUAGE_BLUE,
                          extra=[{"type": "LanguageOption"}])
