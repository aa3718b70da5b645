#pragma once
// What `citytrades --help` prints: the flags, the scene names a run can
// start in, where the saves and the settings live and the exit codes.
#include <filesystem>
#include <string>
#include <vector>

namespace ct {

class HelpText {
public:
    struct Facts {
        std::vector<std::string> scenes;  // from the scene index
        std::string startScene;
        std::string scenesProblem;    // why the index could not be read, or empty
        std::filesystem::path saves;  // the data folder this run would use
        bool savesFromFlag = false;   // named by --data-dir
        // The settings file this run reads and the one a change goes to
        // (empty in a build without a window: nothing keeps settings).
        std::filesystem::path settingsRead, settingsWrite;
    };
    static std::string Full(const Facts& facts);
    static std::string Version();  // "citytrades 1.2.3"
    // A description wrapped to `width` columns, each line after the first
    // indented by `indent`.
    static std::string Wrap(const std::string& text, size_t indent, size_t width);
};

}  // namespace ct
