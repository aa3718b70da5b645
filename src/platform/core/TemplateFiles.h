#pragma once
// The template files a scene names, read and parsed, so templates several
// scenes show (the cars) are written once. Read on any thread: a background
// load reads them with the scene, off the main one.
//
//   scene:          { "templateFiles": ["cars.json"], "objects": [...], "templates": [...] }
//   template file:  { "templateFiles": [...] (optional), "templates": [ OBJECT, ... ] }
//
// A name is a file in the scene's own folder (assets/scenes/), whichever file
// names it: never an absolute path, nor one that leaves the folder. Each file
// is read once however many files name it. A missing, malformed or circular
// file is a load error that names the file and the key.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/SceneLoader.h"

namespace ct {

class TemplateFiles {
public:
    TemplateFiles();
    ~TemplateFiles();
    TemplateFiles(TemplateFiles&&) noexcept;
    TemplateFiles& operator=(TemplateFiles&&) noexcept;

    // Reads the files `doc` (the contents of `sceneFile`) names, and the
    // ones they name. False, with the reasons in `errors`, when one cannot be
    // read or is not a template file.
    bool Read(const std::string& sceneFile, const nlohmann::json& doc, std::vector<LoadError>& errors);

    // In the order they were first named.
    size_t size() const { return files_.size(); }
    const std::string& path(size_t i) const { return files_[i].path; }
    const nlohmann::json& doc(size_t i) const { return *files_[i].doc; }

private:
    struct File {
        std::string path;
        std::unique_ptr<nlohmann::json> doc;
    };
    bool ReadNamed(const std::string& folder, const std::string& namingFile, const nlohmann::json& doc,
                   std::vector<std::string>& open, std::vector<LoadError>& errors);

    std::vector<File> files_;
};

}  // namespace ct
