/*
 * Answers a component's questions through the object it is attached to, and tells the engine when
 * its enabled flag flips. The accessors use gameObject_ unchecked, so they need an attached
 * component.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ct {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already changed here, so the engine sees the new value.
    if (gameObject_->scene() && !gameObject_->isTemplate()) Engine::Get().EnabledChanged(*this);
}

const ComponentType& Component::type() const {
    if (!type_) {
        // Looked up once, then cached, even through a const reference.
        auto* self = const_cast<Component*>(this);
        self->type_ = &ComponentRegistry::Of(*this);
    }
    return *type_;
}

}  // namespace ct
