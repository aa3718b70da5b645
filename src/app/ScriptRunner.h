#pragma once
// Plays a command script against the running game, one command at a time,
// on the game's frames (see the README for the language):
//
//   wait 2.5                      frames for 2.5 s of frame time
//   await PATH 30                 frames until PATH is shown (a failure after 30 s)
//   await hidden PATH 30          frames until PATH is hidden (or absent)
//   press /Canvas/Home/Play       presses a button as a click would
//   hold key Space | release key Space
//   hold axis Horizontal -1 | release axis Horizontal
//   pointer 640 360 down|up|move  the mouse / single touch
//   timescale 0
//   print active PATH | print text PATH | print pref KEY [int|float|string]
//   print tree [PATH]             the active buttons under PATH (the whole scene)
//   print scene | print timescale
//   show PATH | hide PATH         sets an object active or not (a panel the play rarely reaches)
//   resize W H [UI-SCALE]         the headless frame's size (a window's too)
//   check layout | check layouts  the shown screen's layout now, or at every size
//   watch layouts                 from now on, each screen at every size as it opens
//   screenshot FILE               the window's frame as a PNG, as F12 saves it
//   quit
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace ct {

class ScriptRunner {
public:
    // False with `error` set when the script has a syntax error (nothing runs).
    bool Load(const std::string& text, std::string& error);
    bool LoadFile(const std::string& file, std::string& error);
    // Runs the commands due now; call once per frame before the engine frame.
    void Step(float frameSeconds, std::ostream& out);
    bool finished() const { return next_ >= commands_.size() && waitLeft_ <= 0 && awaitPath_.empty(); }
    int failures() const { return failures_; }

private:
    struct Command {
        int line = 0;
        std::vector<std::string> words;
    };
    void Run(const Command& c, std::ostream& out);
    // Checks the shown screen (at every size) when it differs from the last.
    void WatchLayouts(std::ostream& out);
    int ReportLayout(const std::vector<std::string>& faults, const std::string& what, std::ostream& out);
    // False when there is no object at `path` (empty: the whole scene).
    static bool PrintTree(const std::string& path, std::ostream& out);
    // True once the awaited object is shown, or its time is up (a failure).
    bool Awaited(float frameSeconds);
    std::vector<Command> commands_;
    size_t next_ = 0;
    double waitLeft_ = 0;
    std::string awaitPath_;  // empty: nothing awaited
    bool awaitHidden_ = false;
    double awaitLeft_ = 0;
    int awaitLine_ = 0;
    int failures_ = 0;
    bool watchLayouts_ = false;
    uint64_t shownLayout_ = 0;
    int screensChecked_ = 0;
};

}  // namespace ct
