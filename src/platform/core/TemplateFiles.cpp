/*
 * Collects the template files a scene names, depth first. Read empties files_ and hands the
 * scene's JSON to ReadNamed, which checks a name, parses the file, stores it and then recurses
 * into the names found there. `open` is the chain from the scene down to the file being read and
 * reveals circles and depth; files_ is everything stored so far and prevents a second read. A bad
 * entry is reported and skipped, so one pass can report several, and files_ may hold good files
 * even when Read returns false.
 */
#include "platform/core/TemplateFiles.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace ct {

using nlohmann::json;

namespace {

constexpr size_t kMaxNesting = 16;
constexpr const char* kKey = "templateFiles";

// Why `name` cannot name a template file, or empty.
std::string BadName(const std::string& name) {
    if (name.empty()) return "expected a file name";
    const std::filesystem::path p(name);
    // A backslash is refused on every platform, because some treat it as a separator and others as
    // part of the name.
    if (p.is_absolute() || name.find('\\') != std::string::npos)
        return "\"" + name + "\": a template file is named from the scenes folder";
    // Compares whole path components: "a..b.json" passes, while "x/../y.json" is refused even
    // though it would end up inside the folder.
    for (const auto& part : p)
        if (part == "..") return "\"" + name + "\" leaves the scenes folder";
    return {};
}

// A template file holds templates (and names template files) only.
bool CheckKeys(const std::string& path, const json& doc, std::vector<LoadError>& errors) {
    if (!doc.is_object()) {
        errors.push_back({path, "", "", "a template file must be a JSON object"});
        return false;
    }
    bool ok = true;
    for (auto& [key, _] : doc.items()) {
        if (key == "templates" || key == kKey || key == "comment") continue;
        errors.push_back({path, "", key,
                          key == "objects" ? "a template file holds templates, not objects"
                                           : "unknown key of a template file"});
        ok = false;
    }
    return ok;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

// Defaulted here because the header only forward-declares json, and destroying a unique_ptr to it
// needs the complete type.
TemplateFiles::TemplateFiles() = default;
TemplateFiles::~TemplateFiles() = default;
TemplateFiles::TemplateFiles(TemplateFiles&&) noexcept = default;
TemplateFiles& TemplateFiles::operator=(TemplateFiles&&) noexcept = default;

bool TemplateFiles::Read(const std::string& sceneFile, const json& doc, std::vector<LoadError>& errors) {
    files_.clear();
    const std::filesystem::path scene(sceneFile);
    // Normalized like the paths in ReadNamed, since circles are found by comparing strings; this
    // also catches a template file that names the scene.
    std::vector<std::string> open{scene.lexically_normal().string()};
    return ReadNamed(scene.parent_path().string(), sceneFile, doc, open, errors);
}

bool TemplateFiles::ReadNamed(const std::string& folder, const std::string& namingFile, const json& doc,
                              std::vector<std::string>& open, std::vector<LoadError>& errors) {
    if (!doc.is_object()) return true;  // the builder says what is wrong with it
    auto it = doc.find(kKey);
    if (it == doc.end()) return true;
    if (!it->is_array()) {
        errors.push_back({namingFile, "", kKey, "expected an array of file names"});
        return false;
    }
    bool ok = true;
    for (const json& entry : *it) {
        // An entry that is not a string becomes an empty name, which BadName rejects.
        const std::string name = entry.is_string() ? entry.get<std::string>() : std::string();
        if (std::string why = BadName(name); !why.empty()) {
            errors.push_back({namingFile, "", kKey, why});
            ok = false;
            continue;
        }
        const std::string path = (std::filesystem::path(folder) / name).lexically_normal().string();
        // Must come before the files_ test: a file still open is already in files_, so the other
        // order would skip a circle silently.
        if (std::find(open.begin(), open.end(), path) != open.end()) {
            std::string circle;
            for (const std::string& f : open) circle += FileName(f) + " -> ";
            errors.push_back({namingFile, "", kKey, "template files name each other in a circle: " + circle + name});
            ok = false;
            continue;
        }
        if (std::any_of(files_.begin(), files_.end(), [&](const File& f) { return f.path == path; })) continue;
        // `open` counts the scene too, so a chain of 16 files below it passes and the seventeenth
        // is refused.
        if (open.size() > kMaxNesting) {
            errors.push_back({namingFile, "", kKey, "template files nest too deeply at \"" + name + "\""});
            ok = false;
            continue;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            errors.push_back({namingFile, "", kKey, "no template file \"" + name + "\" (" + path + ")"});
            ok = false;
            continue;
        }
        auto parsed = std::make_unique<json>();
        if (!SceneLoader::ParseFile(path, *parsed, errors) || !CheckKeys(path, *parsed, errors)) {
            ok = false;
            continue;
        }
        // Stays valid while the recursion grows files_, because the JSON lives on the heap and
        // only its pointer moves.
        const json& added = *parsed;
        files_.push_back({path, std::move(parsed)});
        open.push_back(path);
        // The call stands left of && so that an earlier failure does not skip reading this file's
        // names.
        ok = ReadNamed(folder, path, added, open, errors) && ok;
        open.pop_back();
    }
    return ok;
}

}  // namespace ct
