#pragma once
// A piece of behaviour or data attached to a GameObject. The engine calls the
// hooks below at fixed moments of the frame (see Engine.h for the order).
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace ct {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentType;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // A disabled component gets no OnEnable, Start or per-frame calls, and
    // disabling runs OnDisable; physics events still reach it.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    const ComponentType& type() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnApplicationFocus(bool) {}

    // Whether the engine calls Update/FixedUpdate/LateUpdate and runs
    // routines for this component. Plain data components (renderers,
    // colliders, UI rects) leave it off so big scenes stay cheap.
    virtual bool wantsUpdate() const { return false; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;
    bool destroyed_ = false;
    size_t updateSlot_ = 0;  // where the engine's update list holds it, if it does
};

}  // namespace ct
