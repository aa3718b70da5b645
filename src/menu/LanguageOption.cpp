/*
 * Steps through the language list at each press and keeps the button's caption in line with the
 * language in force, which Update checks every frame.
 */
#include "menu/LanguageOption.h"

#include "platform/core/GameObject.h"
#include "platform/lang/Language.h"
#include "platform/ui/Image.h"

namespace ct {

void LanguageOption::Describe(Schema<LanguageOption>& s) { s.method("Next", &LanguageOption::Next); }

void LanguageOption::Next() {
    const auto& all = Language::All();
    // With three languages and the last in force, at is 2, at + 1 fails the size test and index 0
    // is chosen.
    size_t at = 0;
    while (at < all.size() && Language::current() != all[at].code) ++at;
    // (A language not in the list starts the round again at English.)
    Language::Choose(all[at + 1 < all.size() ? at + 1 : 0].code);
    ShowChoice();
}

void LanguageOption::ShowChoice() {
    const std::string english = "Language: " + std::string(Language::info().ownName);
    // SetCaption runs only when the caption differs from the English form, not each frame.
    if (Image* img = gameObject().GetComponent<Image>(); img && img->caption != english)
        img->SetCaption(Say("Language: {0}").Name(Language::info().ownName));
}

}  // namespace ct
