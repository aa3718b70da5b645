#pragma once
// A scene object: name, tag, active flag, transform, children and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tags.h"
#include "platform/core/Transform.h"

namespace ct {

class Scene;
struct ComponentType;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; components whose state changes get
    // OnEnable / OnDisable (and Awake the first time they become active).
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* FindChild(const std::string& name) const;       // direct child
    GameObject* FindDescendant(const std::string& name) const;  // depth first
    // Moves this object under a new parent (null: make it a scene root),
    // keeping its world pose when keepWorld is set.
    void SetParent(GameObject* parent, bool keepWorld = true);
    std::string Path() const;  // "/Root/Child"
    GameObject& root();
    Scene* scene() const { return scene_; }

    // Adds a component; it is awoken at once when the object is active.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AttachComponent(std::move(c), nullptr);
        return raw;
    }
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // This object or the first shown one below it, depth first, tagged `tag`.
    GameObject* FindInChildrenWithTag(const std::string& tag);
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Only for building trees before they are placed in a scene.
    void AddChildForLoader(std::unique_ptr<GameObject> child) { AddChild(std::move(child)); }
    void ReserveForLoader(size_t children, size_t components) {
        children_.reserve(children_.size() + children);
        components_.reserve(components_.size() + components);
    }

    // True for objects kept as templates (never found, never updated).
    bool isTemplate() const { return isTemplate_; }

private:
    friend class Engine;
    friend class Scene;
    void AttachComponent(std::unique_ptr<Component> c, const ComponentType* type);
    void RefreshHierarchy(bool parentActive);
    void AddChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);

    std::string name_;
    std::string tag_ = tags::Untagged;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true once placed in a scene
    bool isTemplate_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    size_t tagSlot_ = 0;  // where the engine's tag index holds it, if it does
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ct
