/*
 * Turns a parsed JSON document into a Scene, or into a list of errors that give file, object path
 * and field. Builder first collects the template definitions, from the template files and then
 * from the scene, builds those, and then builds the scene's objects; each object passes through
 * Build, Apply and AddComponent. Fields that refer to other objects are set aside by Defer and
 * assigned by ResolveAll once the trees are in place, so a reference may point forward. Loading
 * goes on after most errors to report several at once, but the result is then null.
 */
#include "platform/core/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Schema.h"
#include "platform/core/TemplateFiles.h"

namespace ct {

using nlohmann::json;

std::string LoadError::ToString() const {
    // Empty parts are left out. With all of them it reads like: cars.json: /Car: field "tag":
    // expected a string.
    std::string s = file;
    if (!objectPath.empty()) s += ": " + objectPath;
    if (!field.empty()) s += ": field \"" + field + "\"";
    return s + ": " + message;
}

namespace {

constexpr size_t kMaxErrors = 50;
// Roots stand at depth 0 and depth 64 is still accepted, so plainly nested objects can be 65
// levels deep. A template costs an extra level: an instance at depth 3 has its template's children
// at depth 5 and its own at 4.
constexpr int kMaxDepth = 64;

// The keys an object may have. Objects are scanned once: a scene has
// thousands, and looking each key up by name costs more than building them.
enum class ObjectKey { Name, Tag, Active, Position, Rotation, Scale, Components, Children, Template, Comment, Unknown };

ObjectKey KeyOf(std::string_view k) {
    static constexpr std::pair<std::string_view, ObjectKey> kKeys[] = {
        {"name", ObjectKey::Name},
        {"tag", ObjectKey::Tag},
        {"active", ObjectKey::Active},
        {"position", ObjectKey::Position},
        {"rotation", ObjectKey::Rotation},
        {"scale", ObjectKey::Scale},
        {"components", ObjectKey::Components},
        {"children", ObjectKey::Children},
        {"template", ObjectKey::Template},
        {"comment", ObjectKey::Comment},
    };
    for (auto& [name, key] : kKeys)
        if (name == k) return key;
    return ObjectKey::Unknown;
}

// One object definition's values by key (null where absent).
struct ObjectDef {
    // These point into the document, which must outlive the definition.
    const json* name = nullptr;
    const json* tag = nullptr;
    const json* active = nullptr;
    const json* position = nullptr;
    const json* rotation = nullptr;
    const json* scale = nullptr;
    const json* components = nullptr;
    const json* children = nullptr;
    const json* templateName = nullptr;
    // Only a flag. Apply walks the keys again to name the unknown ones, so just the definitions
    // that have some pay for a second walk.
    bool unknownKeys = false;
};

ObjectDef Scan(const json::object_t& obj) {
    ObjectDef d;
    for (auto& [key, value] : obj) {
        switch (KeyOf(key)) {
            case ObjectKey::Name: d.name = &value; break;
            case ObjectKey::Tag: d.tag = &value; break;
            case ObjectKey::Active: d.active = &value; break;
            case ObjectKey::Position: d.position = &value; break;
            case ObjectKey::Rotation: d.rotation = &value; break;
            case ObjectKey::Scale: d.scale = &value; break;
            case ObjectKey::Components: d.components = &value; break;
            case ObjectKey::Children: d.children = &value; break;
            case ObjectKey::Template: d.templateName = &value; break;
            case ObjectKey::Comment: break;
            case ObjectKey::Unknown: d.unknownKeys = true; break;
        }
    }
    return d;
}

// Good for one Run, which gives the scene away and leaves the collected templates behind. The file
// name, tags and error list are held by reference and must outlive the builder. Field loaders call
// back into it through Defer.
class Builder : public RefResolver {
public:
    Builder(const std::string& file, const std::set<std::string>& tags, std::vector<LoadError>& errors)
        : file_(file), tags_(tags), errors_(errors) {}

    std::unique_ptr<Scene> Run(const std::string& sceneName, const json& doc, const TemplateFiles& files) {
        scene_ = std::make_unique<Scene>(sceneName, file_);
        if (!doc.is_object()) {
            Error("", "", "the scene must be a JSON object");
            return nullptr;
        }
        const json* templates = nullptr;
        const json* objects = nullptr;
        // The "templateFiles" key is accepted but not read here; the documents it concerns arrive
        // already loaded in the files argument.
        for (auto& [key, value] : doc.get_ref<const json::object_t&>()) {
            if (key == "objects") objects = &value;
            else if (key == "templates") templates = &value;
            else if (key != "comment" && key != "templateFiles") Error("", key, "unknown scene key");
        }
        // The template files' templates come first, as the files are named.
        for (size_t i = 0; i < files.size(); ++i) {
            auto it = files.doc(i).find("templates");
            // Collect keeps the address of this path for later errors, so the string must stay in
            // place until Run ends.
            if (it != files.doc(i).end()) Collect(files.path(i), *it);
        }
        // After the files, so when a scene template repeats a name from one of them, the scene's
        // is reported and the file's stands.
        if (templates) Collect(file_, *templates);
        // Building starts only when all definitions are known, so a template may use one that is
        // defined later or in another file.
        for (auto& def : order_) {
            currentFile_ = def.file;
            // A template that includes itself is caught at its first level,
            // not one copy deeper.
            if (def.name) expanding_.push_back(*def.name);
            auto go = BuildTree(*def.def, "template:", nullptr);
            // Leaves the list empty for the next definition and for the scene's objects, which may
            // use any template.
            expanding_.clear();
            if (go) scene_->AddTemplate(std::move(go));
        }
        currentFile_ = &file_;
        if (!objects || !objects->is_array()) {
            Error("", "objects", "expected an array of objects");
        } else {
            for (auto& def : *objects) {
                auto go = BuildTree(def, "/", nullptr);
                // The new scene is not live, so this only stores the tree; nothing is registered
                // or awoken while references are still open.
                if (go) scene_->Place(std::move(go));
            }
        }
        ResolveAll();
        // The list belongs to the caller, so errors it held before this run also make the result
        // null.
        if (!errors_.empty()) return nullptr;
        return std::move(scene_);
    }

    void Defer(const std::string& path, std::function<std::string(GameObject&)> assign) override {
        // May be called only while a field loads, since the current pointers are read here. The
        // object path and field are copied because their sources end with that load; the file
        // pointer is kept because its string lasts for the whole run.
        pending_.push_back({path, currentRoot_, currentFile_, *currentPath_, CurrentField(), std::move(assign)});
    }

private:
    struct Pending {
        std::string path;
        // Stays valid until ResolveAll: Build and Expand give up on an object only before Apply
        // loads its fields, so a tree that has deferred a reference is kept.
        GameObject* root;
        const std::string* file;
        std::string objectPath;
        std::string field;
        std::function<std::string(GameObject&)> assign;
    };
    // A template's definition, the file it is written in and its name (null
    // where it has none).
    struct Def {
        const json* def;
        const std::string* file;
        const std::string* name;
    };

    // Takes note of the templates one file defines; a name defined before
    // (in this file or another) is an error, and the first one stands.
    void Collect(const std::string& file, const json& templates) {
        currentFile_ = &file;
        if (!templates.is_array()) {
            Error("", "templates", "expected an array of objects");
            return;
        }
        for (auto& def : templates) {
            const std::string* name = TemplateName(def);
            if (!name) {
                // Built anyway, so the missing name is reported where it is.
                order_.push_back({&def, &file, nullptr});
                continue;
            }
            // try_emplace leaves an existing entry alone, so the iterator then leads to the first
            // definition, whose file the message can name.
            auto [it, added] = defs_.try_emplace(*name, Def{&def, &file, name});
            if (!added) {
                Error("template:" + *name, "name",
                      "template \"" + *name + "\" is defined already" +
                          (it->second.file == &file ? "" : " in " + *it->second.file));
                continue;
            }
            order_.push_back(it->second);
        }
    }

    // Returns a pointer into the document, or null when the definition is no object or has no
    // string as its name.
    static const std::string* TemplateName(const json& def) {
        if (!def.is_object()) return nullptr;
        auto& obj = def.get_ref<const json::object_t&>();
        auto it = obj.find("name");
        if (it == obj.end() || !it->second.is_string()) return nullptr;
        return &it->second.get_ref<const std::string&>();
    }

    void Error(const std::string& objectPath, const std::string& field, const std::string& message) {
        // Errors past the limit are dropped, but the list is not empty by then, so the load still
        // fails.
        if (errors_.size() < kMaxErrors) errors_.push_back({*currentFile_, objectPath, field, message});
    }

    // "Type.field" of the field being loaded, for errors and late references.
    std::string CurrentField() const { return *currentType_ + "." + *currentKey_; }

    // Builds one object tree. `prefix` is "/" or "template:" for a root, and
    // the parent's path otherwise; `root` is the tree's root (null for a root).
    std::unique_ptr<GameObject> BuildTree(const json& def, const std::string& prefix, GameObject* root) {
        return Build(def, prefix, root, 0);
    }

    // Until a usable name has been read there is no path for the object itself, so errors are
    // reported at the parent's.
    std::unique_ptr<GameObject> Build(const json& def, const std::string& parentPath, GameObject* root, int depth) {
        if (!def.is_object()) {
            Error(parentPath, "", "expected an object");
            return nullptr;
        }
        const json::object_t& obj = def.get_ref<const json::object_t&>();
        const ObjectDef d = Scan(obj);
        if (!d.name || !d.name->is_string() || d.name->get_ref<const std::string&>().empty()) {
            Error(parentPath, "name", "every object needs a non-empty name");
            return nullptr;
        }
        const std::string& name = d.name->get_ref<const std::string&>();
        // Paths are split at '/', so an object with one in its name could not be reached by a
        // path.
        if (name.find('/') != std::string::npos) {
            Error(parentPath, "name", "an object name cannot contain '/'");
            return nullptr;
        }
        std::string path;
        path.reserve(parentPath.size() + 1 + name.size());
        path += parentPath;
        // Adds a separator only between two names: "/" and "Car" give "/Car", "/Car" and "Wheel"
        // give "/Car/Wheel", and "template:" and "Car" give "template:Car".
        if (!parentPath.empty() && parentPath.back() != '/' && parentPath.back() != ':') path += '/';
        path += name;
        if (depth > kMaxDepth) {
            Error(path, "", "objects nest too deeply");
            return nullptr;
        }
        std::unique_ptr<GameObject> go;
        if (d.templateName) {
            go = Expand(*d.templateName, path, depth);
            if (!go) return nullptr;
            // The copy carries the template's name until here. Apply then runs a second time with
            // the instance's own keys, so its tag, active flag and transform replace the
            // template's, absent keys leave them as they are, and its children join the copied
            // ones.
            go->SetName(name);
        } else {
            go = std::make_unique<GameObject>(name);
        }
        // What "~" means in this object's own fields: the root of the tree it is written in, even
        // for an instance. Fields that come from the template see the instance as root instead.
        GameObject* treeRoot = root ? root : go.get();
        Apply(*go, obj, d, path, treeRoot, depth);
        return go;
    }

    // A copy of a template's definition, built as part of this tree.
    std::unique_ptr<GameObject> Expand(const json& ref, const std::string& path, int depth) {
        if (!ref.is_string()) {
            Error(path, "template", "expected a template name");
            return nullptr;
        }
        const std::string& t = ref.get_ref<const std::string&>();
        auto it = defs_.find(t);
        if (it == defs_.end()) {
            Error(path, "template", "no template named \"" + t + "\"");
            return nullptr;
        }
        // A definition in defs_ is an object, since TemplateName found a name in it, so get_ref
        // below cannot throw.
        const json& def = *it->second.def;
        // Holds the templates now being built, outermost first. If A has a child made from B and B
        // one made from A, the list is A, B when A comes up again, and the loop stops there
        // instead of recursing without end.
        for (auto& open : expanding_)
            if (open == t) {
                Error(path, "template", "template \"" + t + "\" includes itself");
                return nullptr;
            }
        expanding_.push_back(t);
        auto go = std::make_unique<GameObject>(t);
        // The instance is the root of its own tree for "~/" paths, like the
        // template it copies. Its own "template" key (if any) is not followed.
        const json::object_t& obj = def.get_ref<const json::object_t&>();
        Apply(*go, obj, Scan(obj), path, go.get(), depth + 1);
        // Closed again, so the same template can be used many times side by side; only nesting
        // within itself is refused.
        expanding_.pop_back();
        return go;
    }

    // Reports a bad value and carries on with the other keys, so one load can show several
    // mistakes in an object.
    void Apply(GameObject& go, const json::object_t& obj, const ObjectDef& d, const std::string& path,
               GameObject* treeRoot, int depth) {
        if (d.unknownKeys)
            for (auto& [key, _] : obj)
                if (KeyOf(key) == ObjectKey::Unknown) Error(path, key, "unknown object key");
        if (d.tag) {
            if (!d.tag->is_string()) {
                Error(path, "tag", "expected a string");
            } else {
                const std::string& tag = d.tag->get_ref<const std::string&>();
                // An empty set of tags turns the check off.
                if (!tags_.empty() && !tags_.count(tag)) Error(path, "tag", "unknown tag \"" + tag + "\"");
                go.SetTag(tag);
            }
        }
        if (d.active) {
            bool a = true;
            // Read returns its complaint as text; an empty string means the value was taken.
            if (auto e = schema_detail::Read(*d.active, a); !e.empty()) Error(path, "active", e);
            go.SetActive(a);
        }
        Vec3 v;
        if (d.position) {
            if (auto e = schema_detail::Read(*d.position, v); !e.empty()) Error(path, "position", e);
            else go.transform().SetLocalPosition(v);
        }
        if (d.rotation) {
            Quat q;
            if (auto e = schema_detail::Read(*d.rotation, q); !e.empty()) Error(path, "rotation", e);
            else go.transform().SetLocalRotation(q);
        }
        if (d.scale) {
            if (auto e = schema_detail::Read(*d.scale, v); !e.empty()) Error(path, "scale", e);
            else go.transform().SetLocalScale(v);
        }
        if (d.components) {
            if (!d.components->is_array()) {
                Error(path, "components", "expected an array");
            } else {
                const json::array_t& list = d.components->get_ref<const json::array_t&>();
                // The first count is for children, the second for components.
                go.ReserveForLoader(0, list.size());
                for (auto& c : list) AddComponent(go, c, path, treeRoot);
            }
        }
        if (d.children) {
            if (!d.children->is_array()) {
                Error(path, "children", "expected an array");
            } else {
                const json::array_t& list = d.children->get_ref<const json::array_t&>();
                // Children follow the components, so references deferred by an object are resolved
                // before those of its children.
                go.ReserveForLoader(list.size(), 0);
                for (auto& ch : list) {
                    auto child = Build(ch, path, treeRoot, depth + 1);
                    // A child that failed is left out, and its siblings are still built so their
                    // errors show too.
                    if (child) go.AddChildForLoader(std::move(child));
                }
            }
        }
    }

    void AddComponent(GameObject& go, const json& def, const std::string& path, GameObject* treeRoot) {
        const json::object_t* obj = def.is_object() ? &def.get_ref<const json::object_t&>() : nullptr;
        // For a definition that is no object the iterator is a mere placeholder; the test below
        // stops at the null pointer before comparing it.
        auto typeIt = obj ? obj->find("type") : json::object_t::const_iterator{};
        if (!obj || typeIt == obj->end() || !typeIt->second.is_string()) {
            Error(path, "components", "each component needs a \"type\"");
            return;
        }
        const std::string& typeName = typeIt->second.get_ref<const std::string&>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) {
            Error(path, "type", "unknown component type \"" + typeName + "\"");
            return;
        }
        Component* c = go.AddComponent(*type);
        // nlohmann::json keeps object keys sorted, so fields load in name order, whatever their
        // order in the file. A field's loader must not count on another field that sorts after it.
        for (auto& [key, value] : *obj) {
            if (key == "type" || key == "comment") continue;
            // Handled for any component type before the type's own fields, so a field registered
            // under this name would not be reached.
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
            // Set before the load, because the loader may call Defer on this builder, which reads
            // all four.
            currentRoot_ = treeRoot;
            currentPath_ = &path;
            currentType_ = &typeName;
            currentKey_ = &key;
            std::string err;
            try {
                // A throw, such as the type_error nlohmann raises for a value of the wrong type,
                // becomes an error of this one field, and the next fields still load.
                err = f->load(*c, value, *this);
            } catch (const std::exception& e) {
                err = e.what();
            }
            if (!err.empty()) Error(path, CurrentField(), err + " (a " + f->typeName + ")");
        }
    }

    // "~" is the root of the tree the reference was written in and "~/A" starts from it. Other
    // paths go to the scene as "/A" or "template:A"; one with no such start finds nothing.
    GameObject* Lookup(const Pending& p) const {
        std::string_view path = p.path;
        if (path == "~") return p.root;
        if (path.starts_with("~/")) {
            GameObject* o = p.root;
            // Split like getline on '/': an empty part in the middle names no
            // child, a trailing '/' adds nothing.
            std::string_view rest = path.substr(2);
            size_t at = 0;
            std::string part;
            // For "A/B" the first part ends at 1 and the second starts at 2 and ends at 3, the
            // length; at becomes 4 and the loop is over. With nothing after "~/" the root itself
            // is returned.
            while (o && at < rest.size()) {
                size_t slash = rest.find('/', at);
                if (slash == std::string_view::npos) slash = rest.size();
                part.assign(rest.substr(at, slash - at));
                o = o->FindChild(part);
                at = slash + 1;
            }
            return o;
        }
        return scene_->FindPath(path);
    }

    void ResolveAll() {
        for (auto& p : pending_) {
            // Error takes the file from here, so a bad reference is reported against the file it
            // was written in, not the last one built.
            currentFile_ = p.file;
            GameObject* target = Lookup(p);
            if (!target) {
                Error(p.objectPath, p.field, "no object at path \"" + p.path + "\"");
                continue;
            }
            std::string err = p.assign(*target);
            if (!err.empty()) Error(p.objectPath, p.field, err);
        }
        pending_.clear();
        currentFile_ = &file_;
    }

    const std::string& file_;
    const std::set<std::string>& tags_;
    std::vector<LoadError>& errors_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, Def, std::less<>> defs_;
    std::vector<Def> order_;  // every definition to build, in file order
    // The file being read, for errors: the scene's or a template file's.
    const std::string* currentFile_ = &file_;
    // The names of the templates open at this moment, used by Expand to refuse a cycle.
    std::vector<std::string> expanding_;
    std::vector<Pending> pending_;
    // The field being loaded; these point into the document and the
    // builder's own frames, valid for the length of one field's load.
    GameObject* currentRoot_ = nullptr;
    const std::string* currentPath_ = nullptr;
    const std::string* currentType_ = nullptr;
    const std::string* currentKey_ = nullptr;
};

}  // namespace

std::unique_ptr<Scene> SceneLoader::Build(const std::string& sceneName, const std::string& file, const json& doc,
                                          const std::set<std::string>& tags, std::vector<LoadError>& errors) {
    // Lives until Build returns, which covers the pointers the builder takes into the documents
    // and paths.
    TemplateFiles files;
    if (!files.Read(file, doc, errors)) return nullptr;
    return Build(sceneName, file, doc, files, tags, errors);
}

std::unique_ptr<Scene> SceneLoader::Build(const std::string& sceneName, const std::string& file, const json& doc,
                                          const TemplateFiles& templateFiles, const std::set<std::string>& tags,
                                          std::vector<LoadError>& errors) {
    Builder b(file, tags, errors);
    return b.Run(sceneName, doc, templateFiles);
}

// Each false return adds one error and leaves the output untouched, since it is assigned only
// after the whole text has parsed.
bool SceneLoader::ParseFile(const std::string& file, json& out, std::vector<LoadError>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file, "", "", "cannot open the file"});
        return false;
    }
    // Read into one buffer sized from the file up front: scene files run to
    // megabytes, and growing a stream and copying it out again costs a good
    // part of a parse in memory traffic.
    std::string text;
    std::error_code ec;
    // Failing to get the size costs only the reservation; the loop below reads until the end
    // either way.
    if (const auto size = std::filesystem::file_size(file, ec); !ec) text.reserve(static_cast<size_t>(size));
    // The last read falls short and fails, yet gcount tells how much arrived: a file of 70000
    // bytes comes as 65536 and then 4464, and the next read gives 0 and ends the loop.
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<size_t>(in.gcount()));
    try {
        out = json::parse(text);
    } catch (const json::parse_error& e) {
        errors.push_back({file, "", "", std::string("syntax error: ") + e.what()});
        return false;
    }
    return true;
}

}  // namespace ct
