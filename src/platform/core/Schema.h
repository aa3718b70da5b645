#pragma once
// Declares a component's scene-settable fields and named methods once, next
// to the class:
//
//   void FuelSystem::Describe(Schema<FuelSystem>& s) {
//       s.field("FuelBar", &FuelSystem::FuelBar)
//        .method("ContinueAfterRefill", &FuelSystem::ContinueAfterRefill);
//   }
//
// and is registered under its scene name by its layer's Register…Types():
//
//   RegisterComponent<FuelSystem>("FuelSystem");
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ct {

// Primitive readers, defined once in Schema.cpp (so components need not
// compile the whole JSON library). Each returns an error text or empty.
namespace schema_detail {
std::string Read(const nlohmann::json& j, int32_t& out);
std::string Read(const nlohmann::json& j, float& out);
std::string Read(const nlohmann::json& j, bool& out);
std::string Read(const nlohmann::json& j, std::string& out);
std::string Read(const nlohmann::json& j, Vec2& out);
std::string Read(const nlohmann::json& j, Vec3& out);
std::string Read(const nlohmann::json& j, Quat& out);   // Euler degrees [x, y, z]
std::string Read(const nlohmann::json& j, Color& out);  // [r, g, b, a] or "#rrggbb[aa]"
bool IsNull(const nlohmann::json& j);
bool IsArray(const nlohmann::json& j);
size_t ArraySize(const nlohmann::json& j);
const nlohmann::json& At(const nlohmann::json& j, size_t i);
// A reference is written as an object path string (or null for none).
std::string ReadPath(const nlohmann::json& j, std::string& path);
std::string ComponentName(const GameObject& go);
template <class T>
std::string TypeLabel();
// Reads the value as the file writes it (`Stored`), then converts it; `out`
// is left alone on an error.
template <class Stored, class M>
std::string ReadAs(const nlohmann::json& j, M& out) {
    Stored v{};
    auto e = Read(j, v);
    if (e.empty()) out = static_cast<M>(v);
    return e;
}
}  // namespace schema_detail

template <class M>
struct FieldTraits;

template <class M>
requires(std::is_arithmetic_v<M> || std::is_same_v<M, std::string> || std::is_same_v<M, Vec2> ||
         std::is_same_v<M, Vec3> || std::is_same_v<M, Quat> || std::is_same_v<M, Color>) struct FieldTraits<M> {
    static std::string Name() {
        if constexpr (std::is_same_v<M, bool>) return "bool";
        else if constexpr (std::is_integral_v<M>) return "int";
        else if constexpr (std::is_floating_point_v<M>) return "float";
        else if constexpr (std::is_same_v<M, std::string>) return "string";
        else if constexpr (std::is_same_v<M, Vec2>) return "vec2";
        else if constexpr (std::is_same_v<M, Vec3>) return "vec3";
        else if constexpr (std::is_same_v<M, Quat>) return "rotation";
        else return "color";
    }
    static std::string Load(M& out, const nlohmann::json& j, RefResolver&, std::function<M*()>) {
        if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::string> || std::is_same_v<M, Vec2> ||
                      std::is_same_v<M, Vec3> || std::is_same_v<M, Quat> || std::is_same_v<M, Color>) {
            return schema_detail::Read(j, out);
        } else if constexpr (std::is_integral_v<M>) {
            return schema_detail::ReadAs<int32_t>(j, out);
        } else {
            return schema_detail::ReadAs<float>(j, out);
        }
    }
    static M Copy(const M& src, const ObjectRemap&) { return src; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static std::string Name() { return "int"; }
    static std::string Load(E& out, const nlohmann::json& j, RefResolver&, std::function<E*()>) {
        return schema_detail::ReadAs<int32_t>(j, out);
    }
    static E Copy(const E& src, const ObjectRemap&) { return src; }
};

// Ref<GameObject> or Ref<SomeComponent>: an object path; for a component the
// first component of that type on the named object.
template <class T>
struct FieldTraits<Ref<T>> {
    static std::string Name() {
        if constexpr (std::is_same_v<T, GameObject>) return "object";
        else return "ref";
    }
    // `where` re-finds the field at resolve time (the vector holding it may
    // have grown since).
    static std::string Load(Ref<T>& out, const nlohmann::json& j, RefResolver& r, std::function<Ref<T>*()> where) {
        out = nullptr;
        if (schema_detail::IsNull(j)) return {};
        std::string path;
        if (auto e = schema_detail::ReadPath(j, path); !e.empty()) return e;
        r.Defer(path, [where](GameObject& go) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                *where() = &go;
                return {};
            } else {
                T* c = go.GetComponent<T>();
                if (!c) return "object " + go.Path() + " has no component of the field's type";
                *where() = c;
                return {};
            }
        });
        return {};
    }
    static Ref<T> Copy(const Ref<T>& src, const ObjectRemap& remap) {
        T* p = src.get();
        if (!p) return nullptr;
        return static_cast<T*>(remap(p));
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static std::string Name() { return FieldTraits<E>::Name() + "[]"; }
    static std::string Load(std::vector<E>& out, const nlohmann::json& j, RefResolver& r,
                            std::function<std::vector<E>*()> where) {
        if (!schema_detail::IsArray(j)) return "expected an array";
        size_t n = schema_detail::ArraySize(j);
        out.assign(n, E{});
        for (size_t i = 0; i < n; ++i) {
            auto at = [where, i]() -> E* { return &(*where())[i]; };
            auto e = FieldTraits<E>::Load(out[i], schema_detail::At(j, i), r, at);
            if (!e.empty()) return "element " + std::to_string(i) + ": " + e;
        }
        return {};
    }
    static std::vector<E> Copy(const std::vector<E>& src, const ObjectRemap& remap) {
        std::vector<E> out;
        out.reserve(src.size());
        for (auto& e : src) out.push_back(FieldTraits<E>::Copy(e, remap));
        return out;
    }
};

template <class T>
class Schema {
public:
    explicit Schema(ComponentType& type) : type_(type) {}

    template <class M, class B>
    requires std::is_base_of_v<B, T> Schema& field(const std::string& name, M B::*member) {
        M T::*m = static_cast<M T::*>(member);
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<M>::Name();
        f.load = [m](Component& c, const nlohmann::json& j, RefResolver& r) {
            T& self = static_cast<T&>(c);
            Ref<Component> owner(&c);
            auto where = [owner, m]() -> M* { return &(static_cast<T*>(owner.get())->*m); };
            return FieldTraits<M>::Load(self.*m, j, r, where);
        };
        f.copy = [m](Component& dst, const Component& src, const ObjectRemap& remap) {
            static_cast<T&>(dst).*m = FieldTraits<M>::Copy(static_cast<const T&>(src).*m, remap);
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    template <class B>
    requires std::is_base_of_v<B, T> Schema& method(const std::string& name, void (B::*fn)()) {
        return add(name, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class B>
    requires std::is_base_of_v<B, T> Schema& method(const std::string& name, void (B::*fn)(int)) {
        return add(name, ArgKind::Int, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.i); });
    }
    template <class B>
    requires std::is_base_of_v<B, T> Schema& method(const std::string& name, void (B::*fn)(float)) {
        return add(name, ArgKind::Float, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.f); });
    }
    template <class B>
    requires std::is_base_of_v<B, T> Schema& method(const std::string& name, void (B::*fn)(bool)) {
        return add(name, ArgKind::Bool, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.b); });
    }
    template <class B>
    requires std::is_base_of_v<B, T> Schema& method(const std::string& name, void (B::*fn)(const std::string&)) {
        return add(name, ArgKind::String, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); });
    }
    // A routine named by a button or a delayed call starts on this component.
    template <class B>
    requires std::is_base_of_v<B, T> Schema& method(const std::string& name, Routine (B::*fn)()) {
        return add(name, ArgKind::None, [fn](Component& c, const MethodArg&) {
            T& self = static_cast<T&>(c);
            self.StartRoutine((self.*fn)());
        });
    }

private:
    Schema& add(const std::string& name, ArgKind kind, std::function<void(Component&, const MethodArg&)> call) {
        type_.methods.push_back({name, kind, std::move(call)});
        return *this;
    }
    ComponentType& type_;
};

// Registers T under its scene name. T provides `static void Describe(Schema<T>&)`.
template <class T>
void RegisterComponent(const std::string& name) {
    ComponentType type;
    type.name = name;
    type.create = [] { return std::make_unique<T>(); };
    Schema<T> s(type);
    T::Describe(s);
    ComponentRegistry::Register(typeid(T), std::move(type));
}

// Registers a family written once as a class template, one member per
// index, each under the name its row gives:
//
//   RegisterFamily<CarPropertiesOf, 1, 2, 3>([](int n) { return Rows()[n - 1].className; });
template <template <auto> class Member, auto... Index, class NameOf>
void RegisterFamily(NameOf nameOf) {
    (RegisterComponent<Member<Index>>(nameOf(Index)), ...);
}

}  // namespace ct
