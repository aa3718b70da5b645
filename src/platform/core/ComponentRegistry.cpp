/*
 * Keeps one table of component types, reachable by C++ type and by name, behind a single mutex.
 * Register checks a type and then stores it, while lookups return pointers into the table.
 * Components cache the address they get from Of, so types should be registered before any
 * component asks for its own.
 */
#include "platform/core/ComponentRegistry.h"

#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace ct {
namespace {
// byType owns the types and byName points into it, so an entry must not leave byType while its
// name is still listed.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
    std::map<std::string, ComponentType*> byName;
    std::map<std::string, std::type_index> idOf;
    std::vector<std::string> errors;
};
// Built on first use, so it exists whenever the first registration comes.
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

// The first name used twice in `names`, or empty.
template <class Items>
std::string Repeated(const Items& items) {
    std::set<std::string> seen;
    for (const auto& item : items)
        if (!seen.insert(item.name).second) return item.name;
    return {};
}

void ComponentRegistry::Register(std::type_index id, ComponentType type) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto refuse = [&](const std::string& why) {
        r.errors.push_back("component type \"" + type.name + "\": " + why);
        Log::Error(r.errors.back());
    };
    // The same name with the same C++ type returns silently; with another type it is an error, and
    // the first registration stays.
    if (auto it = r.idOf.find(type.name); it != r.idOf.end()) {
        if (it->second != id) refuse("the name is already taken by another type");
        return;
    }
    // An entry made by Of for an unregistered type is absent from byName, so it does not count as
    // a registration here.
    if (auto it = r.byType.find(id);
        it != r.byType.end() && it->second && !it->second->name.empty() && r.byName.count(it->second->name)) {
        refuse("this type is already registered as \"" + it->second->name + "\"");
        return;
    }
    if (std::string f = Repeated(type.fields); !f.empty()) return refuse("field \"" + f + "\" is declared twice");
    if (std::string m = Repeated(type.methods); !m.empty()) return refuse("method \"" + m + "\" is declared twice");
    auto owned = std::make_unique<ComponentType>(std::move(type));
    // The names come from owned, as type has been moved from. type_index has no default
    // constructor, so idOf needs emplace rather than [].
    r.idOf.emplace(owned->name, id);
    r.byName[owned->name] = owned.get();
    r.byType[id] = std::move(owned);
}

const std::vector<std::string>& ComponentRegistry::Errors() {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    return r.errors;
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
    // Component has virtual methods, so typeid gives the actual derived class, not Component.
    std::type_index id = typeid(c);
    if (auto* t = Of(id)) return *t;
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    // The lookup above has released the mutex, which cannot be locked twice by one thread. Another
    // thread may have filled the entry in between, so it is checked again.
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
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace ct
