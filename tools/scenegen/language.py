"""The settings screen's language button: each press shows the next language
(the LanguageOption component names the one in force on its caption)."""

from scenegen.objects import call
from scenegen.ui import caption_button, rect_at

LANGUAGE_BLUE = "#2f6fb0"


def language_button(page_path):
    """The button, for the Display page at `page_path`: to the right of the
    display choices, clear of the rows under them."""
    return caption_button("LanguageChoice", rect_at(860, 10, 230, 56), "Language: English",
                          [call(page_path + "/LanguageChoice", "Next")], LANGUAGE_BLUE,
                          extra=[{"type": "LanguageOption"}])
