// Every text of every panel of every scene, in every language the game has,
// laid out by the window's own text layout with the window's own font at
// 1280 x 720: none may be wider or taller than its box at the smallest size
// the layout shrinks to, nor have a word split over two lines. Hidden panels
// count as much as shown ones. And the font has a glyph for every character
// of every translation.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/lang/Catalogue.h"
#include "platform/lang/Language.h"
#include "platform/render/SpriteArt.h"
#include "platform/render/UiFonts.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace ct {
namespace {

// The window's fonts, in an ImGui context of their own (no GL needed to
// measure).
class Fonts {
public:
    Fonts() {
        ImGui::CreateContext();
        fonts.Load();
        ImGui::GetIO().Fonts->Build();
    }
    ~Fonts() { ImGui::DestroyContext(); }
    UiFonts fonts;
};

std::vector<unsigned int> Codepoints(const std::string& s) {
    std::vector<unsigned int> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned int cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

void Walk(GameObject& go, const std::function<void(GameObject&)>& fn) {
    fn(go);
    for (const auto& child : go.children()) Walk(*child, fn);
}

// "PATH [de]: wider than its box: TEXT" for each text that does not fit.
void CheckScene(const UiFonts& fonts, const std::string& lang, std::vector<std::string>& faults) {
    auto check = [&](GameObject& go, const std::string& shown, UiRenderer::TextBox box) {
        if (std::string why = UiRenderer::Overflow(shown, fonts.For(box.size), box); !why.empty())
            faults.push_back(go.Path() + " [" + lang + "]: " + why + ": \"" + shown + "\"");
    };
    for (const auto& root : Engine::Get().scene().roots())
        Walk(*root, [&](GameObject& go) {
            auto* rt = go.GetComponent<RectTransform>();
            Canvas* canvas = rt ? rt->canvas() : nullptr;
            if (!canvas) return;
            const Rect r = rt->ScreenRect();
            if (!(r.w > 0 && r.h > 0)) return;
            if (auto* t = go.GetComponent<Text>())
                check(go, t->Shown(), UiRenderer::LabelBox(r, t->fontSize, canvas->scaleFactor()));
            if (auto* img = go.GetComponent<Image>(); img && !img->caption.empty()) {
                const bool overPicture = !img->sprite.empty() && SpriteArt::Known(img->sprite);
                check(go, img->ShownCaption(), UiRenderer::CaptionBox(r, canvas->scaleFactor(), overPicture));
            }
        });
}

TEST(TranslationFit, EveryTextOfEveryPanelFitsItsBoxInEveryLanguage) {
    Fonts f;
    ASSERT_FALSE(f.fonts.file().empty()) << "the test needs the game's TrueType font";
    Screen::width = 1280;
    Screen::height = 720;
    std::vector<std::string> faults;
    Harness h;
    for (const std::string& scene : Engine::Get().sceneManager().sceneNames()) {
        ASSERT_TRUE(h.load(scene)) << scene;
        for (const LanguageInfo& lang : Language::All()) {
            Language::Choose(lang.code);
            CheckScene(f.fonts, lang.code, faults);
        }
    }
    Language::Choose("en");
    std::string all;
    for (const std::string& fault : faults) all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all;
}

TEST(TranslationFit, TheCheckTellsAFitFromEachWayOfNotFitting) {
    Fonts f;
    ASSERT_FALSE(f.fonts.file().empty()) << "the test needs the game's TrueType font";
    const struct {
        const char* text;
        Rect box;
        const char* why;
    } cases[] = {
        {"Spielen", {0, 0, 300, 60}, ""},
        {"Fahr durch die Stadt und erledige die Aufträge", {0, 0, 200, 120}, ""},  // wraps, then fits
        {"Bildschirmsteuerung", {0, 0, 60, 200}, "a word split over two lines"},
        {"W", {0, 0, 5, 100}, "wider than its box"},  // not even one letter fits
        {"Eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf", {0, 0, 120, 20}, "taller than its box"},
    };
    for (const auto& c : cases) EXPECT_EQ(UiRenderer::Overflow(c.text, f.fonts.For(24), {c.box, 24}), c.why) << c.text;
}

TEST(TranslationFit, TheFontHasEveryCharacterOfEveryTranslation) {
    Fonts f;
    ASSERT_FALSE(f.fonts.file().empty()) << "the test needs the game's TrueType font";
    for (const LanguageInfo& lang : Language::All()) {
        if (std::string(lang.code) == "en") continue;
        Catalogue c;
        std::string error;
        ASSERT_TRUE(c.Load(Language::localeDir() / lang.code / "LC_MESSAGES" / "citytrades.mo", error)) << error;
        ASSERT_GT(c.size(), 100u) << lang.code;
        std::string missing;
        for (const std::string& text : c.Translations())
            for (unsigned int ch : Codepoints(text))
                for (float size : {16.0f, 64.0f})
                    if (ch >= 0x20 && !f.fonts.For(size)->FindGlyphNoFallback(static_cast<ImWchar>(ch)))
                        missing += "\n  U+" + std::to_string(ch) + " in \"" + text + "\"";
        EXPECT_TRUE(missing.empty()) << lang.code << ": characters without a glyph (decimal code points):" << missing;
    }
}

}  // namespace
}  // namespace ct
