// The replay file: a run written and read back is the same run, and every
// kind of bad file is refused with its reason, never read as a run.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/prefs/PrefsTempDir.h"
#include "stunt/replay/ReplayFile.h"

namespace ct {
namespace {

// Builds one small run, turns it into bytes and checks that parsing gives the same fields back,
// that damaged bytes are refused with the expected reason, and that loading from disk puts the
// file's path in front of the error. SampleRun is the shared source: the round trip compares
// against it, and the refusal cases cut or patch its serialized form at fixed offsets. A longer
// scene name or a new field order therefore moves those offsets. The pose test uses a two-pose
// track of its own.
ReplayFile SampleRun() {
    ReplayFile r;
    r.scene = "StuntMode";
    r.course = 8;
    r.carBrand = 3, r.carVariant = 2;
    r.preset = 1;
    r.courseHash = 0xdeadbeef;
    r.startAccumulator = 0.0123;
    // Needs more than 32 bits, so a field narrowed on the way out or back would fail the
    // comparison.
    r.recordedAt = 1798091969164;
    // Folds to three runs: 3 times 1/60, once 0, once 0.0171. The file so holds a run longer than
    // one as well as runs of a single value.
    r.frames = {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 0, 0.0171f};
    r.steps = {{1, 0, 0.25f, 1, false}, {1, 0, 0.25f, 1, false}, {0, 1, -1, 1.5f, true}};
    r.restarts = {1, 3};
    r.track = {{{0, 1, 2}, {0, 0.1f, 0, 0.995f}}, {{0.5f, 1, 3}, {0, 0.2f, 0, 0.98f}}};
    r.outcome = ReplayFile::Outcome::Finished;
    r.seconds = 12.3456f;
    r.end = {{1, 2, 3}, {0, 0, 0, 1}};
    return r;
}

TEST(ReplayFile, ARunReadsBackAsItWasWrittenAndRunsOfEqualValuesFold) {
    const ReplayFile r = SampleRun();
    const std::vector<uint8_t> bytes = r.Serialize();
    std::string reason;
    const std::optional<ReplayFile> back = ReplayFile::Parse(bytes, reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(back->scene, r.scene);
    EXPECT_EQ(back->course, 8);
    EXPECT_EQ(back->carBrand, 3);
    EXPECT_EQ(back->carVariant, 2);
    EXPECT_EQ(back->preset, 1);
    EXPECT_EQ(back->courseHash, r.courseHash);
    EXPECT_EQ(back->startAccumulator, r.startAccumulator);
    EXPECT_EQ(back->recordedAt, r.recordedAt);
    EXPECT_EQ(back->frames, r.frames);
    EXPECT_EQ(back->steps, r.steps);
    EXPECT_EQ(back->restarts, r.restarts);
    EXPECT_EQ(back->track, r.track);
    EXPECT_EQ(back->outcome, r.outcome);
    EXPECT_EQ(back->seconds, r.seconds);
    EXPECT_EQ(back->end, r.end);

    // An hour of one held key is a few records, not an hour of them.
    ReplayFile held = r;
    // 3600 s at 60 frames a second make 216000 frames, and at 0.02 s a step 180000 steps. The
    // track stays that of `r`, so only these two lists could make the file grow.
    held.frames.assign(216000, 1 / 60.0f);
    held.steps.assign(180000, DriveStep{1, 0, 0, 1, false});
    held.restarts.clear();
    EXPECT_LT(held.Serialize().size(), bytes.size() + 64);
}

TEST(ReplayFile, TheGhostStandsBetweenItsPosesAndStaysAtTheLast) {
    ReplayFile r;
    r.track = {{{0, 0, 0}, {}}, {{0, 0, 10}, {}}};
    // The two poses lie one sample apart, so half a sample gives z = 5. Times past the last pose
    // or below zero are held to the ends, 10 and 0.
    const double sample = 0.02 * ReplayFile::kPoseEvery;
    EXPECT_FLOAT_EQ(r.PoseAt(0).position.z, 0);
    EXPECT_FLOAT_EQ(r.PoseAt(sample / 2).position.z, 5);
    EXPECT_FLOAT_EQ(r.PoseAt(sample * 50).position.z, 10);
    EXPECT_FLOAT_EQ(r.PoseAt(-3).position.z, 0);
}

// A change of the bytes at `at` (from the end when negative).
std::vector<uint8_t> Patched(std::vector<uint8_t> b, long at, std::vector<uint8_t> with) {
    // A negative `at` wraps in unsigned arithmetic: with 200 bytes, -40 gives 160. The caller must
    // keep `with` inside the buffer, as the copy never grows it.
    const size_t pos = at < 0 ? b.size() + at : static_cast<size_t>(at);
    std::memcpy(b.data() + pos, with.data(), with.size());
    return b;
}

TEST(ReplayFile, BadFilesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = SampleRun().Serialize();
    const size_t header = 8 + 4;  // magic, version
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Patching leaves the stored checksum stale, yet the version, count and NaN cases expect their
    // own reasons, so those checks must report before the checksum does. Only the changed byte
    // near the end expects "checksum".
    std::vector<Case> cases = {
        {"empty", {}, "not a replay file"},
        {"another kind of file", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}, "not a replay file"},
        {"the magic only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "truncated"},
        {"a later version", Patched(good, 8, {2, 0, 0, 0}), "version 2; this game reads version 1"},
        {"cut after the header", std::vector<uint8_t>(good.begin(), good.begin() + header + 3), "truncated"},
        {"cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "truncated"},
        {"cut before the checksum", std::vector<uint8_t>(good.begin(), good.end() - 2), "truncated"},
        {"a byte changed", Patched(good, -40, {0x5a}), "checksum"},
        {"bytes after the end",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }(),
         "1 bytes after the end"},
        // The first frame run's count: four billion frames from 8 bytes.
        {"a huge count", Patched(good, header + 1 + 2 + 9 + 20 + 4 + 8 + 8 + 4, {0xff, 0xff, 0xff, 0xff}),
         "more frames than any run has"},
        {"a NaN frame time", Patched(good, header + 1 + 2 + 9 + 20 + 4 + 8 + 8 + 4 + 4, {0, 0, 0xc0, 0x7f}),
         "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        EXPECT_FALSE(ReplayFile::Parse(c.bytes, reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    // Every cut of a good file is refused, none crashes.
    for (size_t n = 0; n < good.size(); ++n) {
        // Fresh for each cut, so a reason left by an earlier one cannot satisfy the check below.
        std::string reason;
        EXPECT_FALSE(ReplayFile::Parse(std::span(good.data(), n), reason)) << n;
        EXPECT_FALSE(reason.empty()) << n;
    }
}

TEST(ReplayFile, LoadNamesTheFileAndSaveLeavesNoHalfFile) {
    test::PrefsTempDir dir;
    const auto file = dir.path() / "replays" / "run.ctreplay";
    std::string error;
    EXPECT_FALSE(ReplayFile::Load(file, error));
    EXPECT_EQ(error, "replay " + file.string() + ": no such file");
    ASSERT_TRUE(SampleRun().Save(file, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    ASSERT_TRUE(ReplayFile::Load(file, error)) << error;
    // Five bytes less turn the file that just loaded into a cut one; `rfind` from position 0 then
    // tests only how the message begins.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 5);
    EXPECT_FALSE(ReplayFile::Load(file, error));
    EXPECT_EQ(error.rfind("replay " + file.string() + ": truncated", 0), 0u) << error;
}

}  // namespace
}  // namespace ct
