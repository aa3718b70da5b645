// A stunt course driven by the autopilot in the real program is saved as a
// replay, and `--headless --replay FILE` ends it exactly where and when the
// recording says; a file that cannot be played is refused by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/prefs/PrefsTempDir.h"
#include "stunt/replay/ReplayFile.h"
#include "support/RunProgram.h"

namespace ct {
namespace {

// The quotes keep a path with spaces as one argument on the command line.
std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Drive leaves its recordings under data(), best() names the one for a course, and Replay plays a
// file in a second process. Replay passes no --data-dir, so the recording is not tied to the save
// it came from.
class ReplayCommand : public ::testing::Test {
protected:
    std::filesystem::path data() const { return dir_.path() / "data"; }
    std::filesystem::path best(int course) const {
        // The 0 is fixed text, so this fits courses 1 to 9: course 3 gives stunt-03-best.ctreplay.
        return data() / "replays" / ("stunt-0" + std::to_string(course) + "-best.ctreplay");
    }
    // The autopilot drives `courses` courses from the first.
    void Drive(int courses) {
        const ProgramRun run = RunProgram("--headless --autoplay --scene StuntMode --courses " +
                                          std::to_string(courses) + " --data-dir " + Quoted(data()));
        // A failed ASSERT leaves only this helper, not the test that called it, and it requires
        // the helper to return void.
        ASSERT_EQ(run.code, 0) << run.out;
    }
    ProgramRun Replay(const std::filesystem::path& file) { return RunProgram("--headless --replay " + Quoted(file)); }
    test::PrefsTempDir dir_;
};

TEST_F(ReplayCommand, AnAutopilotRunPlaysBackToTheSamePoseAndTimeToTheBit) {
    // Course 3 has barrels to knock, 9 the sweeping bars.
    Drive(9);
    for (int course : {1, 3, 9}) {
        SCOPED_TRACE(course);
        ASSERT_TRUE(std::filesystem::exists(best(course)));
        const ProgramRun run = Replay(best(course));
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_NE(run.out.find("course " + std::to_string(course) + ", garage car 1"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("(finished): identical"), std::string::npos) << run.out;
        // The ended and the recorded line say the same.
        const auto line = [&](const std::string& head) {
            // Takes what follows `head` on its line and cuts it before " (finished)", leaving the
            // pose and time alone. The two lines can then be compared as text, although they begin
            // and end differently.
            const size_t at = run.out.find(head);
            if (at == std::string::npos) return std::string();
            std::string l = run.out.substr(at + head.size(), run.out.find('\n', at) - at - head.size());
            return l.substr(0, l.rfind(" (finished)"));
        };
        EXPECT_EQ(line("replay: ended at "), line("replay: recorded ")) << run.out;
    }
}

TEST_F(ReplayCommand, ATruncatedOtherVersionOrChangedCourseFileIsRefusedByName) {
    Drive(1);
    std::string error;
    // One real recording is the base for the altered files, so each is refused for the single
    // thing changed in it.
    std::optional<ReplayFile> run = ReplayFile::Load(best(1), error);
    ASSERT_TRUE(run) << error;
    const auto write = [&](const std::string& name, std::vector<uint8_t> bytes) {
        const auto file = dir_.path() / name;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the program opens it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return file;
    };
    std::vector<uint8_t> cut = run->Serialize();
    cut.resize(cut.size() / 3);
    std::vector<uint8_t> later = run->Serialize();
    // The version is read from this byte on, so the refusal must report version 7.
    later[8] = 7;
    ReplayFile moved = *run;
    // Flipping one bit is enough to make the hash differ from that of the present course, whatever
    // its value.
    moved.courseHash ^= 1;
    ReplayFile story = *run;
    story.kind = ReplayFile::Kind::Story;
    // The last two cases write no file: one is a name that was never created and the other is a
    // folder, which is refused in the same words as an absent file.
    struct Case {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {write("cut.ctreplay", cut), "truncated"},
        {write("later.ctreplay", later), "version 7; this game reads version 1"},
        {write("moved.ctreplay", moved.Serialize()), "course 1 has changed since the run was recorded"},
        {write("story.ctreplay", story.Serialize()), "a story drive is shown in the window as the car's path"},
        {dir_.path() / "none.ctreplay", "no such file"},
        {dir_.path(), "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ProgramRun r = Replay(c.file);
        EXPECT_EQ(r.code, 9) << r.out;
        EXPECT_NE(r.out.find("replay " + c.file.string() + ": " + c.reason), std::string::npos) << r.out;
        // A refused file must not be played at all, so no verdict on it may appear.
        EXPECT_EQ(r.out.find("identical"), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace ct
