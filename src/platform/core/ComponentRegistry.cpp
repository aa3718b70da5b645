#include "platform/core/ComponentRegistry.h"

#include <mutex>
#include <unordered_map>

#include "platform/core/Component.h"

namespace ct {
namespace {
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
    std::map<std::string, ComponentType*> byName;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

const FieldInfo* ComponentType::FindField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

void ComponentRegistry::Register(std::type_index id, ComponentType type) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto owned = std::make_unique<ComponentType>(std::move(type));
    r.byName[owned->name] = owned.get();
    r.byType[id] = std::move(owned);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Of(std::type_index id) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(id);
    return it == r.byType.end() ? nullptr : it->second.get();
}

const ComponentType& ComponentRegistry::Of(const Component& c) {
    std::type_index id = typeid(c);
    if (auto* t = Of(id)) return *t;
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto& slot = r.byType[id];
    if (!slot) {
        slot = std::make_unique<ComponentType>();
        slot->name = id.name();
    }
    return *slot;
}

std::vector<std::string> ComponentRegistry::Names() {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (auto& [n, _] : r.byName) out.push_back(n);
    return out;
}

const char* ToString(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Bool: return "bool";
    }
    return "?";
}

}  // namespace ct
