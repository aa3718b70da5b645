/*
 * Gives each object a slot in one shared table and a handle made of slot index and generation.
 * Slots are reused, so Resolve compares generations to tell an old handle from the slot's new
 * owner. The table has no lock.
 */
#include "platform/core/Object.h"

#include <vector>

namespace ct {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::vector<uint32_t> free;
    size_t live = 0;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    auto& r = Reg();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = this;
    handle_ = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    auto& r = Reg();
    Slot& s = r.slots[handle_.index];
    s.object = nullptr;
    // Makes old handles stale: after slot 5 goes from generation 1 to 2, handle {5, 1} resolves to
    // null.
    ++s.generation;
    r.free.push_back(handle_.index);
    --r.live;
}

Object* Object::Resolve(Handle h) {
    if (h.index == 0) return nullptr;
    auto& r = Reg();
    if (h.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Reg().live; }

}  // namespace ct
