/*
 * Owns a scene's object trees in two lists, roots and templates, and finds objects in them by
 * path. A tree enters through Place or AddTemplate, which first mark each of its objects through
 * Adopt and then take ownership. While the scene is not live the trees are only stored; once it
 * is, Place also registers them with the engine and refreshes their active state.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace ct {

Scene::Scene(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {}

Scene::~Scene() = default;

void Scene::Adopt(GameObject& tree, bool asTemplate) {
    tree.scene_ = this;
    tree.isTemplate_ = asTemplate;
    // A scene still being built is not known to the engine yet; it registers
    // its objects when it starts.
    if (live_ && !asTemplate) Engine::Get().Register(tree);
    for (auto& ch : tree.children_) Adopt(*ch, asTemplate);
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    return Place(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* Scene::Place(std::unique_ptr<GameObject> tree, GameObject* parent) {
    GameObject* raw = tree.get();
    Adopt(*raw, false);
    if (parent) parent->AddChild(std::move(tree));
    else roots_.push_back(std::move(tree));
    // Last, when the tree is registered and hangs from its parent, since its state depends on the
    // parent's.
    if (live_) raw->RefreshHierarchy(parent ? parent->activeInHierarchy() : true);
    return raw;
}

GameObject* Scene::AddTemplate(std::unique_ptr<GameObject> tree) {
    GameObject* raw = tree.get();
    Adopt(*raw, true);
    templates_.push_back(std::move(tree));
    return raw;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == root) {
            // Moved out before the erase, which would otherwise delete the object with its slot.
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }

static GameObject* FindInChildren(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (auto& o : list)
        if (o->name() == name && !o->destroying()) return o.get();
    return nullptr;
}

GameObject* FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path) {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    const std::vector<std::unique_ptr<GameObject>>* level = &roots;
    GameObject* found = nullptr;
    // For "/A/B" the first round finds A among the roots and leaves "B"; the second finds B among
    // A's children and returns it. There is no going back: if two roots are named A, only the
    // first is searched.
    while (true) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        found = FindInChildren(*level, part);
        if (!found) return nullptr;
        if (slash == std::string_view::npos) return found;
        path.remove_prefix(slash + 1);
        level = &found->children();
    }
}

GameObject* Scene::FindPath(std::string_view path) const {
    constexpr std::string_view kTemplate = "template:";
    if (path.substr(0, kTemplate.size()) == kTemplate) {
        path.remove_prefix(kTemplate.size());
        // Turns "template:A/B" into "/A/B", the form FindInRoots expects, and follows it through
        // the templates.
        std::string full(1, '/');
        full.append(path);
        return FindInRoots(templates_, full);
    }
    return FindInRoots(roots_, path);
}

GameObject* Scene::FindTemplate(const std::string& name) const { return FindInChildren(templates_, name); }

}  // namespace ct
