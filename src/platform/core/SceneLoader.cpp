#include "platform/core/SceneLoader.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Schema.h"

namespace ct {

using nlohmann::json;

std::string LoadError::ToString() const {
    std::string s = file;
    if (!objectPath.empty()) s += ": " + objectPath;
    if (!field.empty()) s += ": field \"" + field + "\"";
    return s + ": " + message;
}

namespace {

constexpr size_t kMaxErrors = 50;
constexpr int kMaxDepth = 64;

class Builder : public RefResolver {
public:
    Builder(const std::string& file, const std::set<std::string>& tags, std::vector<LoadError>& errors)
        : file_(file), tags_(tags), errors_(errors) {}

    std::unique_ptr<Scene> Run(const std::string& sceneName, const json& doc) {
        scene_ = std::make_unique<Scene>(sceneName, file_);
        if (!doc.is_object()) {
            Error("", "", "the scene must be a JSON object");
            return nullptr;
        }
        for (auto& [key, _] : doc.items())
            if (key != "objects" && key != "templates" && key != "comment")
                Error("", key, "unknown scene key");
        if (doc.contains("templates")) {
            const json& t = doc["templates"];
            if (!t.is_array()) {
                Error("", "templates", "expected an array of objects");
            } else {
                for (auto& def : t) {
                    if (def.is_object() && def.contains("name") && def["name"].is_string())
                        defs_[def["name"].get<std::string>()] = &def;
                }
                for (auto& def : t) {
                    // A template that includes itself is caught at its first
                    // level, not one copy deeper.
                    if (def.is_object() && def.contains("name") && def["name"].is_string())
                        expanding_.push_back(def["name"].get<std::string>());
                    auto go = BuildTree(def, "template:", nullptr);
                    expanding_.clear();
                    if (go) scene_->AddTemplate(std::move(go));
                }
            }
        }
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            Error("", "objects", "expected an array of objects");
        } else {
            for (auto& def : doc["objects"]) {
                auto go = BuildTree(def, "/", nullptr);
                if (go) scene_->Place(std::move(go));
            }
        }
        ResolveAll();
        if (!errors_.empty()) return nullptr;
        return std::move(scene_);
    }

    void Defer(const std::string& path, std::function<std::string(GameObject&)> assign) override {
        pending_.push_back({path, currentRoot_, currentPath_, currentField_, std::move(assign)});
    }

private:
    struct Pending {
        std::string path;
        GameObject* root;
        std::string objectPath;
        std::string field;
        std::function<std::string(GameObject&)> assign;
    };

    void Error(const std::string& objectPath, const std::string& field, const std::string& message) {
        if (errors_.size() < kMaxErrors) errors_.push_back({file_, objectPath, field, message});
    }

    // Builds one object tree. `prefix` is "/" or "template:" for a root, and
    // the parent's path otherwise; `root` is the tree's root (null for a root).
    std::unique_ptr<GameObject> BuildTree(const json& def, const std::string& prefix, GameObject* root) {
        return Build(def, prefix, root, 0);
    }

    std::unique_ptr<GameObject> Build(const json& def, const std::string& parentPath, GameObject* root, int depth) {
        if (!def.is_object()) {
            Error(parentPath, "", "expected an object");
            return nullptr;
        }
        std::string name;
        if (!def.contains("name") || !def["name"].is_string() || def["name"].get<std::string>().empty()) {
            Error(parentPath, "name", "every object needs a non-empty name");
            return nullptr;
        }
        name = def["name"].get<std::string>();
        if (name.find('/') != std::string::npos) {
            Error(parentPath, "name", "an object name cannot contain '/'");
            return nullptr;
        }
        const std::string path = parentPath + (parentPath.empty() || parentPath.back() == '/' || parentPath.back() == ':' ? "" : "/") + name;
        if (depth > kMaxDepth) {
            Error(path, "", "objects nest too deeply");
            return nullptr;
        }
        std::unique_ptr<GameObject> go;
        if (def.contains("template")) {
            go = Expand(def["template"], path, depth);
            if (!go) return nullptr;
            go->SetName(name);
        } else {
            go = std::make_unique<GameObject>(name);
        }
        GameObject* treeRoot = root ? root : go.get();
        Apply(*go, def, path, treeRoot, depth);
        return go;
    }

    // A copy of a template's definition, built as part of this tree.
    std::unique_ptr<GameObject> Expand(const json& ref, const std::string& path, int depth) {
        if (!ref.is_string()) {
            Error(path, "template", "expected a template name");
            return nullptr;
        }
        std::string t = ref.get<std::string>();
        auto it = defs_.find(t);
        if (it == defs_.end()) {
            Error(path, "template", "no template named \"" + t + "\"");
            return nullptr;
        }
        for (auto& open : expanding_)
            if (open == t) {
                Error(path, "template", "template \"" + t + "\" includes itself");
                return nullptr;
            }
        expanding_.push_back(t);
        auto go = std::make_unique<GameObject>(t);
        // The instance is the root of its own tree for "~/" paths, like the
        // template it copies.
        Apply(*go, *it->second, path, go.get(), depth + 1);
        expanding_.pop_back();
        return go;
    }

    void Apply(GameObject& go, const json& def, const std::string& path, GameObject* treeRoot, int depth) {
        static const std::set<std::string> kKeys = {"name", "tag", "active", "position", "rotation", "scale",
                                                    "components", "children", "template", "comment"};
        for (auto& [key, _] : def.items())
            if (!kKeys.count(key)) Error(path, key, "unknown object key");
        if (def.contains("tag")) {
            if (!def["tag"].is_string()) {
                Error(path, "tag", "expected a string");
            } else {
                std::string tag = def["tag"].get<std::string>();
                if (!tags_.empty() && !tags_.count(tag)) Error(path, "tag", "unknown tag \"" + tag + "\"");
                go.SetTag(tag);
            }
        }
        if (def.contains("active")) {
            bool a = true;
            if (auto e = schema_detail::Read(def["active"], a); !e.empty()) Error(path, "active", e);
            go.SetActive(a);
        }
        Vec3 v;
        if (def.contains("position")) {
            if (auto e = schema_detail::Read(def["position"], v); !e.empty()) Error(path, "position", e);
            else go.transform().SetLocalPosition(v);
        }
        if (def.contains("rotation")) {
            Quat q;
            if (auto e = schema_detail::Read(def["rotation"], q); !e.empty()) Error(path, "rotation", e);
            else go.transform().SetLocalRotation(q);
        }
        if (def.contains("scale")) {
            if (auto e = schema_detail::Read(def["scale"], v); !e.empty()) Error(path, "scale", e);
            else go.transform().SetLocalScale(v);
        }
        if (def.contains("components")) {
            const json& list = def["components"];
            if (!list.is_array()) Error(path, "components", "expected an array");
            else
                for (auto& c : list) AddComponent(go, c, path, treeRoot);
        }
        if (def.contains("children")) {
            const json& list = def["children"];
            if (!list.is_array()) {
                Error(path, "children", "expected an array");
            } else {
                for (auto& ch : list) {
                    auto child = Build(ch, path, treeRoot, depth + 1);
                    if (child) go.AddChildForLoader(std::move(child));
                }
            }
        }
    }

    void AddComponent(GameObject& go, const json& def, const std::string& path, GameObject* treeRoot) {
        if (!def.is_object() || !def.contains("type") || !def["type"].is_string()) {
            Error(path, "components", "each component needs a \"type\"");
            return;
        }
        const std::string typeName = def["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) {
            Error(path, "type", "unknown component type \"" + typeName + "\"");
            return;
        }
        Component* c = go.AddComponent(*type);
        for (auto& [key, value] : def.items()) {
            if (key == "type" || key == "comment") continue;
            if (key == "enabled") {
                bool e = true;
                if (auto err = schema_detail::Read(value, e); !err.empty()) Error(path, typeName + ".enabled", err);
                c->SetEnabled(e);
                continue;
            }
            const FieldInfo* f = type->FindField(key);
            if (!f) {
                Error(path, typeName + "." + key, "unknown field of " + typeName);
                continue;
            }
            currentRoot_ = treeRoot;
            currentPath_ = path;
            currentField_ = typeName + "." + key;
            std::string err;
            try {
                err = f->load(*c, value, *this);
            } catch (const std::exception& e) {
                err = e.what();
            }
            if (!err.empty()) Error(path, currentField_, err + " (a " + f->typeName + ")");
        }
    }

    GameObject* Lookup(const Pending& p) const {
        const std::string& path = p.path;
        if (path == "~") return p.root;
        if (path.rfind("~/", 0) == 0) {
            GameObject* o = p.root;
            std::string rest = path.substr(2);
            std::stringstream ss(rest);
            std::string part;
            while (o && std::getline(ss, part, '/')) o = o->FindChild(part);
            return o;
        }
        return scene_->FindPath(path);
    }

    void ResolveAll() {
        for (auto& p : pending_) {
            GameObject* target = Lookup(p);
            if (!target) {
                Error(p.objectPath, p.field, "no object at path \"" + p.path + "\"");
                continue;
            }
            std::string err = p.assign(*target);
            if (!err.empty()) Error(p.objectPath, p.field, err);
        }
        pending_.clear();
    }

    const std::string& file_;
    const std::set<std::string>& tags_;
    std::vector<LoadError>& errors_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, const json*> defs_;
    std::vector<std::string> expanding_;
    std::vector<Pending> pending_;
    GameObject* currentRoot_ = nullptr;
    std::string currentPath_;
    std::string currentField_;
};

}  // namespace

std::unique_ptr<Scene> SceneLoader::Build(const std::string& sceneName, const std::string& file, const json& doc,
                                          const std::set<std::string>& tags, std::vector<LoadError>& errors) {
    Builder b(file, tags, errors);
    return b.Run(sceneName, doc);
}

bool SceneLoader::ParseFile(const std::string& file, json& out, std::vector<LoadError>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file, "", "", "cannot open the file"});
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        out = json::parse(ss.str());
    } catch (const json::parse_error& e) {
        errors.push_back({file, "", "", std::string("syntax error: ") + e.what()});
        return false;
    }
    return true;
}

}  // namespace ct
