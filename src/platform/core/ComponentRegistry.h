#pragma once
// What the scene loader, buttons and delayed calls know about each component
// type: its name, how to make one, its fields and its callable methods.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

namespace ct {

class Component;
class GameObject;
class Object;

// Resolves object paths once every object of a scene exists.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // `assign` receives the object the path names (never null) and returns
    // an error text, or empty on success.
    virtual void Defer(const std::string& path, std::function<std::string(GameObject&)> assign) = 0;
};

// Maps objects of an instantiated template to their copies.
using ObjectRemap = std::function<Object*(Object*)>;

struct FieldInfo {
    std::string name;
    std::string typeName;
    // Reads the field from scene data; returns an error text or empty.
    std::function<std::string(Component&, const nlohmann::json&, RefResolver&)> load;
    // Copies the field for Instantiate, remapping references into the copy.
    std::function<void(Component& dst, const Component& src, const ObjectRemap&)> copy;
};

enum class ArgKind { None, Int, Float, String, Bool };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
};

// Every layer registers its types at start with RegisterComponent<T>(name)
// (Schema.h), from its own Register…Types() function. A name, field or
// method registered twice is refused and kept as an error, which the
// program reports before it runs anything.
class ComponentRegistry {
public:
    // The same C++ type again under the same name is a no-op (a test may
    // register its components from several tests).
    static void Register(std::type_index id, ComponentType type);
    static const std::vector<std::string>& Errors();
    static const ComponentType* Find(const std::string& name);
    // The type of a live component; unregistered C++ types (test-only
    // components) get an empty schema named after the C++ type.
    static const ComponentType& Of(const Component& c);
    static const ComponentType* Of(std::type_index id);
    static std::vector<std::string> Names();
};

const char* ToString(ArgKind k);

}  // namespace ct
