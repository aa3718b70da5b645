// The catalogue reader, the plural rules, the language choice and the
// phrases the code builds: looked up in the language shown, English when a
// text has no translation, numbers grouped as each language writes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/lang/Catalogue.h"
#include "platform/lang/Language.h"
#include "platform/lang/Phrase.h"
#include "platform/lang/PluralRule.h"
#include "platform/ui/Text.h"

namespace ct {
namespace {

// A .mo file as msgfmt writes it: the header, then ids and strings sorted.
std::string MoBytes(std::map<std::string, std::string> entries, bool bigEndian = false) {
    std::string out;
    // Appends one 32-bit number in the chosen byte order. For 0x950412de that gives de 12 04 95 in
    // little-endian order and 95 04 12 de in big-endian order; the cast keeps the lowest byte of
    // each shift.
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
    };
    const auto n = static_cast<uint32_t>(entries.size());
    // The header takes 28 bytes and each table entry 8, a length and an offset. With three entries
    // the ids table starts at 28, the strings table at 52 and the text at 76.
    const uint32_t ids = 28, strs = ids + 8 * n, data = strs + 8 * n;
    std::string blob;
    std::vector<std::pair<uint32_t, uint32_t>> idAt, strAt;
    // The map hands out the ids in sorted order, which the .mo format requires so that readers can
    // search by halving.
    for (const auto& [id, str] : entries) {
        // The offset is taken before the text is appended, so it points at the start of this id.
        // The length leaves out the closing zero byte, though the byte is written.
        idAt.push_back({static_cast<uint32_t>(id.size()), data + static_cast<uint32_t>(blob.size())});
        blob += id + '\0';
    }
    // A second walk in the same order, so entry i of the strings table is the translation of entry
    // i of the ids table.
    for (const auto& [id, str] : entries) {
        strAt.push_back({static_cast<uint32_t>(str.size()), data + static_cast<uint32_t>(blob.size())});
        blob += str + '\0';
    }
    // These seven words must add up to the 28 bytes that the ids offset assumes. The last two give
    // an empty hash table, which the format allows.
    for (uint32_t v : {0x950412deu, 0u, n, ids, strs, 0u, 0u}) word(v);
    for (auto [len, off] : idAt) word(len), word(off);
    for (auto [len, off] : strAt) word(len), word(off);
    return out + blob;
}

// A counted text's key or forms: "one\0many".
std::string Pair(const std::string& one, const std::string& many) { return one + '\0' + many; }

// The rule sends 0 and 1 to the first form and counts from 2 to the second, so it differs from
// English at zero. The tests use that count to tell the two apart.
const std::string kFrenchHeader =
    "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n > 1);\n";

TEST(PluralRule, EachLanguagesRuleGivesTheFormForACount) {
    struct Case {
        const char* header;
        std::vector<std::pair<uint64_t, int>> counts;  // n, form
    };
    // In the three-form rule, 111 ends in 1 but 111 % 100 is 11, so it misses the first form, and
    // as 1 is below 2 it gets form 2. 22 ends in 2 and 22 % 100 is at least 20, so it gets form 1,
    // while 12 fails that range and gets form 2.
    const std::vector<Case> cases = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {1000, 1}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
        {"nplurals=1; plural=0;", {{0, 0}, {7, 0}}},
        // Three forms, with every operator kind a real rule uses.
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {111, 2}}},
        // A rule naming a form past nplurals falls back to the first.
        {"nplurals=2; plural=n;", {{0, 0}, {1, 1}, {5, 0}}},
    };
    for (const Case& c : cases) {
        PluralRule rule;
        ASSERT_TRUE(rule.Parse(c.header)) << c.header;
        for (auto [n, form] : c.counts) EXPECT_EQ(rule.FormFor(n), form) << c.header << " n=" << n;
    }
    for (const char* bad : {"", "nplurals=2;", "nplurals=x; plural=n;", "nplurals=2; plural=(n != ;",
                            "nplurals=2; plural=n ? 1;", "nplurals=0; plural=0;", "nplurals=2; plural=n @ 1;"}) {
        // A new rule for each bad text, so the forms checked below are what a failed Parse leaves
        // behind and not the result of an earlier one.
        PluralRule rule;
        EXPECT_FALSE(rule.Parse(bad)) << bad;
        EXPECT_EQ(rule.FormFor(1), 0) << bad << ": the English rule stays";
        EXPECT_EQ(rule.FormFor(3), 1) << bad;
    }
}

TEST(Catalogue, ReadsBothByteOrdersAndRefusesDamagedFiles) {
    const std::map<std::string, std::string> entries = {
        {"", kFrenchHeader}, {"Play", "Jouer"}, {Pair("{0} can", "{0} cans"), Pair("{0} bidon", "{0} bidons")}};
    for (bool bigEndian : {false, true}) {
        Catalogue c;
        std::string error;
        ASSERT_TRUE(c.Read(MoBytes(entries, bigEndian), error)) << error;
        ASSERT_NE(c.Find("Play"), nullptr);
        EXPECT_EQ(*c.Find("Play"), "Jouer");
        // A missing text gives a null pointer, not an empty string, so a caller must test the
        // result before using it.
        EXPECT_EQ(c.Find("Exit"), nullptr);
        EXPECT_EQ(*c.FindPlural("{0} can", "{0} cans", 1), "{0} bidon");
        EXPECT_EQ(*c.FindPlural("{0} can", "{0} cans", 0), "{0} bidon") << "French counts 0 as one";
        EXPECT_EQ(*c.FindPlural("{0} can", "{0} cans", 2), "{0} bidons");
    }
    const std::string good = MoBytes(entries);
    // The first ids entry starts at byte 28, with its length in bytes 28 to 31 and its offset in
    // 32 to 35. The file is little-endian here, so byte 35 is the top one.
    std::string farOffset = good;
    farOffset[35] = '\x7f';  // the high byte of the first id's offset: far past the end
    // Cutting at 10 bytes ends inside the header. Cutting at 40 leaves the header and one and a
    // half entries of the ids table, so the tables run past the end of the data.
    for (const std::string& bad :
         {std::string(), std::string("not a catalogue at all"), good.substr(0, 10), good.substr(0, 40), farOffset}) {
        Catalogue c;
        std::string error;
        EXPECT_FALSE(c.Read(bad, error)) << bad.size() << " bytes";
        EXPECT_FALSE(error.empty());
        // A refused file must leave no entries behind, or a half-read catalogue would answer some
        // lookups.
        EXPECT_EQ(c.size(), 0u);
    }
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named by process id alone, so the tests of this fixture use the same path
        // one after another; TearDown removes it each time.
        dir_ = std::filesystem::temp_directory_path() / ("ct-lang-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "fr" / "LC_MESSAGES");
        // Binary mode and the temporary stream both matter: the bytes must land unchanged, and the
        // file is closed before the locale folder is set. The path is language code, LC_MESSAGES,
        // then the catalogue's name.
        std::ofstream(dir_ / "fr" / "LC_MESSAGES" / "citytrades.mo", std::ios::binary)
            << MoBytes({{"", kFrenchHeader},
                        {"Play", "Jouer"},
                        {"Day {0}", "Jour {0}"},
                        {"{0} of {1}", "{1} : {0}"},
                        {"ambulance", "l'ambulance"},
                        {"Every {0} level is done!", "Tous les niveaux de {0} sont faits !"},
                        {Pair("{0} can", "{0} cans"), Pair("{0} bidon", "{0} bidons")}});
        Language::SetLocaleDir(dir_);
    }
    void TearDown() override {
        Engine::Get().Reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(LanguageTest, TextsShowInTheChosenLanguageAndFallBackToEnglish) {
    Text label;
    label.text = "Play";
    EXPECT_EQ(label.Shown(), "Play");
    ASSERT_TRUE(Language::Choose("fr"));
    EXPECT_EQ(label.Shown(), "Jouer") << "a choice shows on the next look, with no reload";
    label.text = "Exit";
    EXPECT_EQ(label.Shown(), "Exit") << "a text the catalogue lacks shows in English";

    // Shown must pick the form by count and also write the number the French way, so the count
    // travels with the phrase. 1234567 is above 1, which gives the second form, with no-break
    // spaces between the groups.
    label.Set(Plural("{0} can", "{0} cans", 1234567));
    EXPECT_EQ(label.text, "1234567 cans") << "the text itself stays English, for scripts and logs";
    EXPECT_EQ(label.Shown(), "1\u00a0234\u00a0567 bidons");
    label.Set(Say("{0} of {1}").Num(3).Num(15));
    EXPECT_EQ(label.Shown(), "15 : 3") << "a translation may put the values in another order";
    // Word is looked up as a text of its own before it is put in: "ambulance" becomes
    // "l'ambulance", so the article comes from the catalogue and not from the sentence.
    label.Set(Say("Every {0} level is done!").Word("ambulance"));
    EXPECT_EQ(label.Shown(), "Tous les niveaux de l'ambulance sont faits !");
    label.text = "Day 4";  // written straight over a phrase: looked up as it is
    EXPECT_EQ(label.Shown(), "Day 4");

    ASSERT_TRUE(Language::SetForRun("en"));
    EXPECT_EQ(label.Shown(), "Day 4");
    EXPECT_EQ(Language::chosen(), "fr") << "a run's language keeps the saved choice";
    // An unknown code is refused and changes nothing, so the language set for the run stays in
    // force.
    EXPECT_FALSE(Language::Choose("xx"));
    EXPECT_EQ(Language::current(), "en");
}

TEST_F(LanguageTest, ATypedTextShowsAsMuchOfItsTranslation) {
    ASSERT_TRUE(Language::Choose("fr"));
    Text label;
    // The pattern names the full text being typed, while label.text holds the part typed so far.
    // Shown needs both to know how much of the translation to reveal.
    label.SetTyping("Day {0}");
    // The expected lengths follow the share typed, rounded down. "Day" is 3 of 7 characters and
    // "Jour {0}" has 8, so 8 * 3 / 7 gives 3 and shows "Jou"; "Day {" gives 8 * 5 / 7, which is 5.
    for (auto [typed, shown] : std::vector<std::pair<const char*, const char*>>{
             {"", ""}, {"Day", "Jou"}, {"Day {", "Jour "}, {"Day {0}", "Jour {0}"}}) {
        label.text = typed;
        EXPECT_EQ(label.Shown(), shown) << typed;
    }
}

TEST(Language, NumbersAreGroupedAsEachLanguageWritesThem) {
    // Grouping starts at four digits, so 999 stays whole, and a minus sign is not counted as a
    // digit. In the French row the escape takes exactly four hex digits, so the three zeros after
    // it are text.
    const std::vector<std::tuple<const char*, int64_t, const char*>> cases = {
        {"en", 1234567, "1234567"},   {"de", 999, "999"},         {"de", 1000, "1.000"},
        {"es", 2500000, "2.500.000"}, {"fr", 2000, "2\u00a0000"}, {"de", -45000, "-45.000"},
    };
    for (auto [code, n, written] : cases) EXPECT_EQ(Language::NumberIn(*Language::Find(code), n), written) << code << n;
}

TEST(Language, TheSystemsLanguageIsTakenFromTheLocaleVariables) {
    // LANGUAGE is a list tried in order: "it" has no match here, so "es" is taken. A filled LC_ALL
    // beats LANG, and "C" means English even with a German LANG. A language that is not offered,
    // such as pt_BR, ends in English.
    const std::vector<std::tuple<const char*, const char*, const char*, const char*>> cases = {
        // LANGUAGE, LC_ALL, LANG, taken
        {"", "", "de_AT.UTF-8", "de"},  {"", "fr_CA", "de_DE", "fr"},  {"it:es", "", "de_DE", "es"},
        {"", "C", "de_DE.UTF-8", "en"}, {"", "", "pt_BR.UTF-8", "en"}, {"", "", "", "en"},
    };
    for (auto [language, all, lang, taken] : cases) {
        // The environment belongs to the whole process, so each row sets all three variables
        // again, and the values of the row before don't carry over.
        setenv("LANGUAGE", language, 1);
        setenv("LC_ALL", all, 1);
        // By the locale rules LC_MESSAGES ranks between LC_ALL and LANG, so a value from the
        // machine running the test could override the LANG rows.
        unsetenv("LC_MESSAGES");
        setenv("LANG", lang, 1);
        EXPECT_EQ(Language::FromSystem(), taken) << language << " | " << all << " | " << lang;
    }
    for (const char* v : {"LANGUAGE", "LC_ALL", "LANG"}) unsetenv(v);
}

TEST(Language, TheShippedCataloguesHoldTheGamesTextsWithTheirPluralRules) {
    for (const char* code : {"de", "es", "fr"}) {
        Catalogue c;
        std::string error;
        ASSERT_TRUE(c.Load(Language::DefaultLocaleDir() / code / "LC_MESSAGES" / "citytrades.mo", error)) << error;
        EXPECT_NE(c.Find("Play"), nullptr) << code;
        // Zero is the count that separates the rules: French gives it the same form as one, while
        // German and Spanish give it the plural. Comparing the texts for 0 and 1 checks the rule
        // without naming any translation.
        const std::string* none = c.FindPlural("{0} zombie left", "{0} zombies left", 0);
        ASSERT_NE(none, nullptr) << code;
        EXPECT_EQ(*none == *c.FindPlural("{0} zombie left", "{0} zombies left", 1), std::string(code) == "fr") << code;
    }
}

}  // namespace
}  // namespace ct
