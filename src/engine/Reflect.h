#pragma once
// Field lists of plain records and components, walked by the JSON serializer, the scene loader and the cheat
// registry. One macro declares them:
//
//     struct LevelRecord {
//         int number = 1;
//         std::vector<Vector3> points;
//         ENGINE_REFLECT(LevelRecord, number, points)
//     };
//
// ENGINE_REFLECT goes inside the class body (any access section; it adds no access specifier) and names the
// fields in the order they are written. A class whose base is reflected lists only its own fields: the base's
// come first, found through the class hierarchy. A class without the macro is not reflected itself, even when
// its base is (TypeOf on it fails to compile; the component registry falls back to the nearest reflected base).
// A type that cannot carry the macro (a maths type, a handle) gets its table by specialising
// Reflect::TypeInfoFor.
//
// Field types: bool, int, float, double, std::string, enums (as their integer), reflected records, std::vector of
// any of these, the maths values, and types with a TypeInfoFor specialisation (the custom kinds, such as Ref<T>).
// Anything else fails to compile with a message naming the fix. The class must not be local to a function (the
// macro defines a friend function in it).
//
// The tables are type-erased so that the JSON code stays in .cpp files: a field is a name, a type description and
// an accessor from the owning object's address to the field's address.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/Fwd.h"

namespace Engine::Reflect {

/// What a described type is. Record covers ENGINE_REFLECT types and the maths values (JSON objects of their
/// fields); Custom covers extension kinds whose reading and writing a JsonContext supplies.
enum class Kind { Bool, Int, Float, Double, String, Enum, Record, List, Custom };

struct TypeInfo;
using TypeInfoGetter = const TypeInfo& (*)();

/// One field of a record. `Address` maps the address of an object of the record's type (exactly that type, not a
/// derived one: use ForEachField for hierarchies) to the field's address; the result lives as long as the object.
struct Field {
    std::string name;
    TypeInfoGetter typeOf = nullptr;
    void* (*address)(void* owner) = nullptr;

    [[nodiscard]] const TypeInfo& Type() const { return typeOf(); }
    [[nodiscard]] void* Address(void* owner) const { return address(owner); }
    [[nodiscard]] const void* Address(const void* owner) const { return address(const_cast<void*>(owner)); }
};

/// The description of one C++ type. Built once per type on first use and never freed; references to it stay
/// valid for the whole run. Only the members of the type's kind are set.
struct TypeInfo {
    Kind kind = Kind::Bool;
    std::string name;
    const std::type_info* cppType = nullptr;

    // Enum: read and write the value as an integer of its underlying type; [enumMin, enumMax] is that type's range.
    std::int64_t (*getEnum)(const void* value) = nullptr;
    void (*setEnum)(void* value, std::int64_t number) = nullptr;
    std::int64_t enumMin = 0;
    std::int64_t enumMax = 0;

    // Record: own fields in declaration order; the reflected base (if any) and the cast to it.
    std::vector<Field> fields;
    TypeInfoGetter parent = nullptr;
    void* (*toParent)(void* object) = nullptr;
    // Serializer notices: OnBeforeSerialize() const before writing, OnAfterDeserialize() after reading.
    void (*beforeSerialize)(const void* object) = nullptr;
    void (*afterDeserialize)(void* object) = nullptr;

    // List (std::vector<E>): element type and element access. `resize` drops every element and makes n default
    // ones; element addresses are valid until the next resize.
    TypeInfoGetter element = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t n) = nullptr;
    void* (*at)(void* list, std::size_t i) = nullptr;

    // Custom: the kind's name (for example "ref") and free data for the kind's handler (for example the referred
    // class's TypeInfo). The value itself is opaque to the serializer.
    std::string customKind;
    const void* customData = nullptr;
};

/// Specialise for types that cannot carry ENGINE_REFLECT. `Get()` returns a TypeInfo with static lifetime.
template <class T>
struct TypeInfoFor {
    static_assert(sizeof(T) == 0,
                  "type has no field list: add ENGINE_REFLECT to it or specialise Engine::Reflect::TypeInfoFor");
};

/// The description of T (cv-qualifiers ignored).
template <class T>
[[nodiscard]] const TypeInfo& TypeOf() {
    return TypeInfoFor<std::remove_cv_t<T>>::Get();
}

/// Calls fn(field, fieldAddress) for every field of the record at `object` (of exactly type `type`), base
/// fields first, each level in declaration order.
template <class Fn>
void ForEachField(const TypeInfo& type, void* object, Fn&& fn) {
    if (type.parent) ForEachField(type.parent(), type.toParent(object), fn);
    for (const Field& field : type.fields) fn(field, field.Address(object));
}

/// The field named `name` of the record at `object`, searched from the most derived level, with its address;
/// {nullptr, nullptr} when there is none.
struct FieldRef {
    const Field* field = nullptr;
    void* value = nullptr;
};
[[nodiscard]] FieldRef FindField(const TypeInfo& type, void* object, std::string_view name);

/// Describes a custom kind (see Kind::Custom) for a TypeInfoFor specialisation.
template <class T>
[[nodiscard]] TypeInfo MakeCustomType(std::string name, std::string customKind, const void* customData = nullptr) {
    TypeInfo info;
    info.kind = Kind::Custom;
    info.name = std::move(name);
    info.cppType = &typeid(T);
    info.customKind = std::move(customKind);
    info.customData = customData;
    return info;
}

namespace Detail {

TypeInfo MakeBuiltin(Kind kind, const char* name, const std::type_info& type);
/// The readable name of a C++ type ("Game::LevelState::GameState").
std::string Demangle(const std::type_info& type);
/// Splits the stringised field list of ENGINE_REFLECT ("a, b,c") into trimmed names.
std::vector<std::string> SplitNames(std::string_view text);

// Grants the tables access to the macro's members wherever in the class they were declared.
struct Access {
    template <class T>
    static constexpr bool IsReflected = requires {
        typename T::EngineReflectSelf;
        requires std::is_same_v<typename T::EngineReflectSelf, T>;
    };
    template <class T>
    static const TypeInfo& Type() {
        return T::EngineReflectType();
    }
    template <class T>
    static auto Tie(T& object) {
        return object.EngineReflectTie();
    }
};

template <class T>
struct Marker {
    using type = T;
};
template <class T>
struct Probe {};
// Converts from the probe of every type except Self, so a class's own marker never matches its probe.
template <class Self>
struct NotSelf {
    template <class U>
        requires(!std::is_same_v<U, Self>)
    NotSelf(Probe<U>) {}
};
struct NoBase {
    template <class U>
    NoBase(Probe<U>) {}
};
// Every reflected class declares a hidden friend EngineReflectMarker(const Self*, NotSelf<Self>). Found by
// argument-dependent lookup on a class's pointer, the best match among its bases' markers is the nearest
// reflected base (a pointer converts better to a nearer base); the fallback loses to any base.
inline Marker<void> EngineReflectMarker(const void*, NoBase) { return {}; }

template <class T>
using ReflectedParent =
    typename decltype(EngineReflectMarker(static_cast<const T*>(nullptr), Probe<T>{}))::type;

template <class T, std::size_t I>
using FieldType = std::remove_reference_t<std::tuple_element_t<I, decltype(Access::Tie(std::declval<T&>()))>>;

template <class T, std::size_t I>
void* FieldAddress(void* owner) {
    return &std::get<I>(Access::Tie(*static_cast<T*>(owner)));
}

template <class T, std::size_t... I>
void AddFields(TypeInfo& info, const std::vector<std::string>& names, std::index_sequence<I...>) {
    (info.fields.push_back(Field{names[I], &TypeOf<FieldType<T, I>>, &FieldAddress<T, I>}), ...);
}

template <class T>
TypeInfo BuildRecord(const char* typeName, const char* fieldNames) {
    using Tuple = decltype(Access::Tie(std::declval<T&>()));
    constexpr std::size_t count = std::tuple_size_v<Tuple>;
    TypeInfo info;
    info.kind = Kind::Record;
    info.name = typeName;
    info.cppType = &typeid(T);
    std::vector<std::string> names = SplitNames(fieldNames);
    names.resize(count);
    AddFields<T>(info, names, std::make_index_sequence<count>{});
    using Parent = ReflectedParent<T>;
    if constexpr (!std::is_void_v<Parent>) {
        info.parent = &TypeOf<Parent>;
        info.toParent = [](void* object) -> void* { return static_cast<Parent*>(static_cast<T*>(object)); };
    }
    if constexpr (requires(const T& t) { t.OnBeforeSerialize(); })
        info.beforeSerialize = [](const void* object) { static_cast<const T*>(object)->OnBeforeSerialize(); };
    if constexpr (requires(T& t) { t.OnAfterDeserialize(); })
        info.afterDeserialize = [](void* object) { static_cast<T*>(object)->OnAfterDeserialize(); };
    return info;
}

template <class T>
struct FieldsAreMutable;
template <class... F>
struct FieldsAreMutable<std::tuple<F...>> {
    static constexpr bool value = (!std::is_const_v<std::remove_reference_t<F>> && ...);
};

}  // namespace Detail

// [SECTION] Built-in kinds

#define ENGINE_REFLECT_BUILTIN_(Type, KindValue)                                                     \
    template <>                                                                                      \
    struct TypeInfoFor<Type> {                                                                       \
        static const TypeInfo& Get() {                                                               \
            static const TypeInfo info = Detail::MakeBuiltin(KindValue, #Type, typeid(Type));        \
            return info;                                                                             \
        }                                                                                            \
    };
ENGINE_REFLECT_BUILTIN_(bool, Kind::Bool)
ENGINE_REFLECT_BUILTIN_(int, Kind::Int)
ENGINE_REFLECT_BUILTIN_(float, Kind::Float)
ENGINE_REFLECT_BUILTIN_(double, Kind::Double)
ENGINE_REFLECT_BUILTIN_(std::string, Kind::String)
#undef ENGINE_REFLECT_BUILTIN_

// The maths values are records of their fields (Vector3 {"x","y","z"}, Color {"r","g","b","a"}, Rect {"x","y",
// "width","height"}); their tables live in Reflect.cpp so this header needs only their forward declarations.
#define ENGINE_REFLECT_MATH_(Type)             \
    template <>                                \
    struct TypeInfoFor<Engine::Type> {         \
        static const TypeInfo& Get();          \
    };
ENGINE_REFLECT_MATH_(Vector2)
ENGINE_REFLECT_MATH_(Vector2Int)
ENGINE_REFLECT_MATH_(Vector3)
ENGINE_REFLECT_MATH_(Vector3Int)
ENGINE_REFLECT_MATH_(Vector4)
ENGINE_REFLECT_MATH_(Quaternion)
ENGINE_REFLECT_MATH_(Color)
ENGINE_REFLECT_MATH_(Rect)
#undef ENGINE_REFLECT_MATH_

template <class T>
    requires std::is_enum_v<T>
struct TypeInfoFor<T> {
    static const TypeInfo& Get() {
        using U = std::underlying_type_t<T>;
        static_assert(sizeof(U) <= 4 || std::is_signed_v<U>, "enum values must fit a 64-bit signed integer");
        static const TypeInfo info = [] {
            TypeInfo made;
            made.kind = Kind::Enum;
            made.name = Detail::Demangle(typeid(T));
            made.cppType = &typeid(T);
            made.getEnum = [](const void* v) { return static_cast<std::int64_t>(*static_cast<const T*>(v)); };
            made.setEnum = [](void* v, std::int64_t n) { *static_cast<T*>(v) = static_cast<T>(static_cast<U>(n)); };
            made.enumMin = static_cast<std::int64_t>(std::numeric_limits<U>::min());
            made.enumMax = static_cast<std::int64_t>(std::numeric_limits<U>::max());
            return made;
        }();
        return info;
    }
};

template <class E>
struct TypeInfoFor<std::vector<E>> {
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements; use std::vector<char>");
    static const TypeInfo& Get() {
        static const TypeInfo info = [] {
            TypeInfo made;
            made.kind = Kind::List;
            made.name = "std::vector";
            made.cppType = &typeid(std::vector<E>);
            made.element = &TypeOf<E>;
            made.size = [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); };
            made.resize = [](void* l, std::size_t n) {
                auto& list = *static_cast<std::vector<E>*>(l);
                list.clear();
                list.resize(n);
            };
            made.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<E>*>(l))[i]; };
            return made;
        }();
        return info;
    }
};

template <class T>
    requires Detail::Access::IsReflected<T>
struct TypeInfoFor<T> {
    static const TypeInfo& Get() { return Detail::Access::Type<T>(); }
};

}  // namespace Engine::Reflect

/// Declares the field list of the enclosing class (see the top of Reflect.h). Fields must be non-const data
/// members of the class itself; a reflected base's fields are inherited automatically.
#define ENGINE_REFLECT(Type, ...)                                                                          \
    friend struct ::Engine::Reflect::Detail::Access;                                                       \
    using EngineReflectSelf = Type;                                                                        \
    auto EngineReflectTie() { return std::tie(__VA_ARGS__); }                                              \
    static const ::Engine::Reflect::TypeInfo& EngineReflectType() {                                        \
        static_assert(::Engine::Reflect::Detail::FieldsAreMutable<decltype(std::declval<Type&>()           \
                                                                              .EngineReflectTie())>::value, \
                      "reflected fields must not be const");                                               \
        static const ::Engine::Reflect::TypeInfo info =                                                    \
            ::Engine::Reflect::Detail::BuildRecord<Type>(#Type, #__VA_ARGS__);                             \
        return info;                                                                                       \
    }                                                                                                      \
    friend ::Engine::Reflect::Detail::Marker<Type> EngineReflectMarker(                                    \
        const Type*, ::Engine::Reflect::Detail::NotSelf<Type>) {                                           \
        return {};                                                                                         \
    }
