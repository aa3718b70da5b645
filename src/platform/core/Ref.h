#pragma once
// A non-owning reference that reads as null once its target is destroyed,
// so a static instance or a routine's captured object can never dangle.
#include <type_traits>

#include "platform/core/Object.h"

namespace ct {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace ct
