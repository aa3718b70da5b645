#pragma once
// One loaded scene: its root objects and its templates (objects kept aside
// for Instantiate, never updated or found by name or tag).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace ct {

class Scene {
public:
    explicit Scene(std::string name, std::string file = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }

    // A new empty object, active, at the root or under `parent`.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Takes a whole object tree into the scene; once the scene is live the
    // tree is awoken and enabled at once.
    GameObject* Place(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
    GameObject* AddTemplate(std::unique_ptr<GameObject> tree);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    const std::vector<std::unique_ptr<GameObject>>& templates() const { return templates_; }

    // "/Root/Child" (inactive objects included) or "template:Name/Child".
    GameObject* FindPath(std::string_view path) const;
    GameObject* FindTemplate(const std::string& name) const;

    bool live() const { return live_; }

private:
    friend class Engine;
    friend class GameObject;
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    void AdoptRoot(std::unique_ptr<GameObject> root);
    void Adopt(GameObject& tree, bool asTemplate);

    std::string name_;
    std::string file_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> templates_;
};

// Follows "/A/B/C" down from a list of roots.
GameObject* FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path);

}  // namespace ct
