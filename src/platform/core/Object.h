#pragma once
// Base of everything a scene holds (objects and components). Each object has
// a handle (slot + generation) so references can tell when it is gone.
#include <cstddef>
#include <cstdint>

namespace ct {

struct Handle {
    uint32_t index = 0;  // 0 = no object
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // True once Destroy() has been asked for; the object still exists until
    // the end of the frame.
    bool destroying() const { return destroying_; }

    // The live object behind a handle, or null once it has been destroyed.
    static Object* Resolve(Handle h);
    static size_t LiveCount();

protected:
    friend class Engine;
    friend class GameObject;
    bool destroying_ = false;

private:
    Handle handle_;
};

}  // namespace ct
