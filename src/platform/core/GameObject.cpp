/*
 * Keeps the object tree: a parent owns its children through unique_ptr, while parent_ is a plain
 * back pointer. Activity flows downwards, as RefreshHierarchy combines an object's own flag with
 * its parent's result and tells the engine when the outcome changes. Tag changes, SetActive and
 * new components reach the engine only for an object in a live scene that is not a template;
 * otherwise they are just stored.
 */
#include "platform/core/GameObject.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace ct {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(const std::string& tag) {
    if (tag == tag_) return;
    bool indexed = scene_ && scene_->live() && !isTemplate_;
    // Leaves the index while tag_ still holds the old tag, and enters it again once the new one is
    // stored.
    if (indexed) Engine::Get().UnindexTag(*this);
    tag_ = tag;
    if (indexed) Engine::Get().IndexTag(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!scene_ || !scene_->live() || isTemplate_) return;
    // A root counts as having an active parent. Under a hidden parent, SetActive(true) sets
    // activeSelf_ but activeInHierarchy_ stays false until the parent is shown.
    RefreshHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroying_;
    bool changed = now != activeInHierarchy_;
    // Stored before the engine is told, so whatever it calls reads the new state.
    activeInHierarchy_ = now;
    if (changed) {
        // Awake/OnEnable on the way in run parent first; OnDisable on the way
        // out runs for this object before its children too, as a hidden
        // parent hides its children at the same moment.
        Engine::Get().ActivationChanged(*this);
    }
    for (auto& ch : children_) ch->RefreshHierarchy(activeInHierarchy_);
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto& ch : children_)
        if (ch->name_ == name && !ch->destroying_) return ch.get();
    return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& name) const {
    for (auto& ch : children_) {
        // A child is tested before its own subtree, and that subtree before the next sibling, so a
        // deep match under the first child beats a direct second child.
        if (ch->name_ == name && !ch->destroying_) return ch.get();
        if (auto* d = ch->FindDescendant(name)) return d;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = parent_ ? parent_->Path() : std::string();
    return p + "/" + name_;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void GameObject::AddChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            // Moved out before the erase, which would otherwise destroy the child with its slot.
            // The order of the other children is kept.
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before detaching, since the world pose depends on the parent chain.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    std::unique_ptr<GameObject> self;
    if (parent_) self = parent_->DetachChild(this);
    else if (scene_) self = scene_->DetachRoot(this);
    if (!self) return;
    if (newParent) {
        newParent->AddChild(std::move(self));
    } else if (scene_) {
        scene_->AdoptRoot(std::move(self));
    }
    // Only position and rotation are put back; scale is not adjusted for the new parent.
    if (keepWorld) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
    } else {
        transform_.Touch();  // its world pose changed with the parent
    }
    if (scene_ && !isTemplate_) RefreshHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    auto c = type.create();
    // Taken before the move empties c; components_ owns the component from then on.
    Component* raw = c.get();
    AttachComponent(std::move(c), &type);
    return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, const ComponentType* type) {
    c->gameObject_ = this;
    c->type_ = type;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // Comes last, so the engine gets a component that already knows its object and type and is in
    // the list.
    if (scene_ && scene_->live() && !isTemplate_) Engine::Get().ComponentAdded(*raw);
}

GameObject* GameObject::FindInChildrenWithTag(const std::string& tag) {
    // A hidden object ends the search for its whole subtree.
    if (!activeInHierarchy_) return nullptr;
    if (CompareTag(tag)) return this;
    for (auto& child : children_)
        if (GameObject* hit = child->FindInChildrenWithTag(tag)) return hit;
    return nullptr;
}

}  // namespace ct
