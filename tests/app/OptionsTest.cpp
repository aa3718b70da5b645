// The command line: every number is taken whole, every flag is one the game
// knows, and a folder is never an empty name.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace ct {
namespace {

// Parses the words as if typed after the program name and returns the parser's error, empty on
// success. The words are taken by value because argv points into their buffers, which must be
// writable and outlive the call.
std::string ParseError(std::vector<std::string> words, Options& o) {
    std::vector<char*> argv{const_cast<char*>("citytrades")};
    for (auto& w : words) argv.push_back(w.data());
    return Options::Parse(static_cast<int>(argv.size()), argv.data(), o);
}

// Each row is a full command line with one fault, and the error must name the flag at fault.
TEST(Options, BadValuesAreRefusedWithTheirFlag) {
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    // Signs and spaces around a number are refused, not skipped. 18446744073709551616 is 2^64, one
    // more than a 64-bit unsigned integer can hold, and 1e999 is beyond a double. Descriptor 2 is
    // standard error, so it is refused although it is a whole number.
    const Case cases[] = {
        {{"--headless", "--random-play", "1", "--events", " -5"}, "--events: not a whole number"},
        {{"--headless", "--random-play", "1", "--events", "-5"}, "--events: not a whole number"},
        {{"--headless", "--random-play", "1", "--events", "+5"}, "--events: not a whole number"},
        {{"--headless", "--random-play", "1", "--events", "5 "}, "--events: not a whole number"},
        {{"--headless", "--random-play", "1", "--events", "18446744073709551616"}, "--events: not a whole number"},
        {{"--headless", "--random-play", "0x10"}, "--random-play: not a whole number"},
        {{"--headless", "--seconds", " 3"}, "--seconds: not a number of seconds"},
        {{"--headless", "--seconds", "inf"}, "--seconds: not a number of seconds"},
        {{"--headless", "--seconds", "nan"}, "--seconds: not a number of seconds"},
        {{"--headless", "--seconds", "-1"}, "--seconds: not a number of seconds"},
        {{"--headless", "--seconds", "1e999"}, "--seconds: not a number of seconds"},
        {{"--headless", "--ack-fd", " 9"}, "--ack-fd: not a file descriptor"},
        {{"--headless", "--ack-fd", "2"}, "--ack-fd: not a file descriptor"},
        {{"--headless", "--speed", "2"}, "unknown argument: --speed"},
        {{"--headless", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"prefs", "list", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"--headless", "--assets", ""}, "--assets needs a folder"},
        {{"--headless", "--seconds"}, "--seconds needs a value (--seconds N)"},
        // A flag where the value should be is the value forgotten.
        {{"--scene", "--headless"}, "--scene needs a value before --headless"},
        {{"--data-dir", "--autoplay", "--headless"}, "--data-dir needs a value before --autoplay"},
        {{"prefs", "list", "--data-dir", "--typed"}, "--data-dir needs a value before --typed"},
        {{"--script", "-h"}, "--script needs a value before -h"},
        {{"--bogus"}, "unknown argument: --bogus (citytrades --help lists the flags)"},
    };
    for (const Case& c : cases) {
        // A fresh Options per row, so nothing set by one command line carries over to the next.
        Options o;
        const std::string error = ParseError(c.words, o);
        // The brackets make empty words and stray spaces visible in a failure message.
        std::string joined;
        for (const auto& w : c.words) joined += "[" + w + "]";
        // Looks for the expected text anywhere in the error, so a message may also quote the bad
        // value or add a hint.
        EXPECT_NE(error.find(c.error), std::string::npos) << joined << " -> \"" << error << "\"";
    }
}

// The table --help prints from is the one the parser reads: no flag is
// listed that does nothing, and a value that only looks like a flag's sign
// (a negative number) is still a value.
TEST(Options, EveryListedFlagIsReadWithItsValue) {
    // Walks the parser's own table, so a newly listed flag is covered here without a new case. One
    // whose value accepts none of the samples below needs a sample of its own.
    for (const Options::Flag& f : Options::Flags()) {
        Options o;
        std::vector<std::string> words{f.name};
        // A null value marks a flag that stands alone. Otherwise the placeholder picks a sample
        // that parses: a size for WxH, a language code for CODE, and 3 for the rest.
        if (f.value)
            words.push_back(f.value == std::string("WxH") ? "1600x900" : f.value == std::string("CODE") ? "de" : "3");
        EXPECT_EQ(ParseError(words, o), "") << f.name;
        if (f.shortName) {
            // The short form is tried without a value, so a flag that has both a short name and a
            // value would fail here.
            EXPECT_EQ(ParseError({f.shortName}, o), "") << f.shortName;
        }
    }
    Options o;
    EXPECT_EQ(ParseError({"--version"}, o), "");
    EXPECT_EQ(o.mode, Options::Mode::Version);
    // The error must quote the negative number back. That proves it was read as the value and then
    // refused, where a word taken for a flag would give the "needs a value before" error instead.
    for (const char* negative : {"-1", "-.5"})
        EXPECT_NE(ParseError({"--seconds", negative}, o)
                      .find("--seconds: not a number of seconds: \"" + std::string(negative)),
                  std::string::npos)
            << negative;
}

// Covers the display mode and the window size, which one command line can set together.
TEST(Options, DisplayFlagsHoldForTheRun) {
    Options o;
    ASSERT_EQ(ParseError({"--fullscreen", "--resolution", "1600x900"}, o), "");
    EXPECT_EQ(o.displayMode, DisplaySettings::Fullscreen);
    EXPECT_EQ(o.resolution, (Resolution{1600, 900}));
    // Parsing into the same Options again shows that a later --windowed replaces the full screen
    // mode set before.
    ASSERT_EQ(ParseError({"--windowed"}, o), "");
    EXPECT_EQ(o.displayMode, DisplaySettings::Windowed);
    // Missing halves, a third number, a sign and a plain word all fail on form; 100x100 is well
    // formed and is still refused.
    for (const char* bad : {"1600", "1600x", "x900", "100x100", "1600x900x2", "-1600x900", "wide"}) {
        Options b;
        EXPECT_NE(ParseError({"--resolution", bad}, b).find("--resolution: not a size"), std::string::npos) << bad;
    }
}

TEST(Options, GoodValuesAreRead) {
    Options o;
    // 18446744073709551615 is 2^64 - 1, the largest seed that fits, and zero events is a valid
    // count. ASSERT ends the test on an error, so the optionals below are not read after a failed
    // parse.
    ASSERT_EQ(ParseError({"--headless", "--random-play", "18446744073709551615", "--events", "0", "--seconds", "2.5",
                          "--ack-fd", "9", "--data-dir", "/tmp/x"},
                         o),
              "");
    EXPECT_EQ(*o.randomSeed, 18446744073709551615ull);
    EXPECT_EQ(o.randomEvents, 0u);
    // An exact comparison works because 2.5 has an exact binary form.
    EXPECT_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.ackFd, 9);
    EXPECT_EQ(*o.dataDir, "/tmp/x");
}

}  // namespace
}  // namespace ct
