#pragma once
// Builds a Scene from its JSON description and checks everything it can: an
// unknown component type, field, method, tag or object path is an error that
// names the file, the object path and the field. Never throws.
//
// File format:
//   { "objects":       [ OBJECT, ... ],
//     "templates":     [ OBJECT, ... ],     (optional)
//     "templateFiles": [ "cars.json" ] }    (optional: templates of other files, see TemplateFiles.h)
//   OBJECT = { "name": "Pause_Panel", "tag": "Untagged", "active": true,
//              "position": [x,y,z], "rotation": [x,y,z] (degrees), "scale": [x,y,z],
//              "template": "Name"   (start from a copy of that template),
//              "components": [ { "type": "Image", "color": "#202020", ... } ],
//              "children": [ OBJECT, ... ] }
// References are object paths: "/Canvas/Pause_Panel" from the scene root,
// "template:Car1/Body" into a template, "~/Body" from the root of the tree
// being built (a template or an instance of one). A template name is taken
// once, across the scene and its template files.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

namespace ct {

class Scene;
class TemplateFiles;

struct LoadError {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;
    std::string ToString() const;
};

class SceneLoader {
public:
    // `tags` lists the tags scenes may use; empty allows any. Reads the
    // template files the scene names from the folder of `file`.
    static std::unique_ptr<Scene> Build(const std::string& sceneName, const std::string& file,
                                        const nlohmann::json& doc, const std::set<std::string>& tags,
                                        std::vector<LoadError>& errors);
    // With the scene's template files read already (by TemplateFiles::Read).
    static std::unique_ptr<Scene> Build(const std::string& sceneName, const std::string& file,
                                        const nlohmann::json& doc, const TemplateFiles& templateFiles,
                                        const std::set<std::string>& tags, std::vector<LoadError>& errors);
    // Reads and parses a file; a syntax error is reported with its position.
    static bool ParseFile(const std::string& file, nlohmann::json& out, std::vector<LoadError>& errors);
};

}  // namespace ct
