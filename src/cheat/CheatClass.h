#pragma once
// Per-class descriptor tables of the cheat registry: the fields, methods and triggers a class offers, found by
// the dynamic type of a registered object.
//
// A class registers its table once, at namespace scope of its .cpp (or from a static member function when the
// members are private):
//
//     TAVRO_CHEAT_CLASS(Tavro::Cheat::CheatClass<LevelEndDetectionSystem>()
//                           .Trigger("triggerLevelComplete", &LevelEndDetectionSystem::triggerLevelComplete,
//                                    Tavro::Cheat::CheatTriggerAttribute(Engine::KeyCode::C)));
//
// Fields are every field the table names, in the order it names them, after those of its bases (Base<B>);
// Reflected() names the ENGINE_REFLECT fields of the class (its reflected bases' first). A reflected class with
// no table gets one made of its reflected fields on first registration.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "cheat/CheatAttribute.h"
#include "cheat/CheatTriggerAttribute.h"
#include "engine/Reflect.h"

namespace Tavro::Cheat {

/// A value a cheat method can be called with.
using CheatValue = std::variant<bool, int, float, double, std::string>;

template <class T>
inline constexpr bool IsCheatValueType = std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                                         std::is_same_v<T, float> || std::is_same_v<T, double> ||
                                         std::is_same_v<T, std::string>;

/// One field of a class. `address` maps the address of a complete object of the described class (the most
/// derived object) to the field's address, which lives as long as the object.
struct FieldInfo {
    std::string name;
    const Engine::Reflect::TypeInfo* type = nullptr;
    std::function<void*(void*)> address;
    std::optional<CheatAttribute> cheat;
    std::optional<CheatTriggerAttribute> trigger;

    [[nodiscard]] bool IsBool() const noexcept { return type->kind == Engine::Reflect::Kind::Bool; }
};

/// One parameter of a cheat method: its declared default, when it has one, and the default-made value of its type.
struct ParameterInfo {
    std::string name;
    std::optional<CheatValue> defaultValue;
    CheatValue defaultMade;
};

/// A parameter's name and optional default, given where a method is put into a table.
template <class P>
struct Param {
    static_assert(IsCheatValueType<P>, "cheat method parameters are bool, int, float, double or std::string");
    std::string name;
    std::optional<P> defaultValue;
};

/// One method of a class. `invoke` takes the complete object's address and one value per parameter, each of the
/// parameter's type (std::bad_variant_access otherwise; std::invalid_argument for a wrong count).
struct MethodInfo {
    std::string name;
    std::vector<ParameterInfo> parameters;
    std::function<void(void* object, std::span<const CheatValue> arguments)> invoke;
    std::optional<CheatAttribute> cheat;
};

/// A class's table. Fields and methods include those of its bases, base first. Lives for the whole process.
struct CheatClassInfo {
    std::type_index type = typeid(void);
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
};

/// A table being built, before its bases are merged in.
struct CheatClassDraft {
    struct BaseLink {
        std::type_index type;
        void* (*toBase)(void* object);
    };
    CheatClassInfo info;
    std::vector<BaseLink> bases;
};

/// The builder of the table of T; see the top of this file.
template <class T>
class CheatClass : public CheatClassDraft {
public:
    CheatClass() {
        info.type = typeid(T);
        info.name = Engine::Reflect::Detail::Demangle(typeid(T));
    }

    /// The members of B's table (registered anywhere) come before T's own.
    template <class B>
        requires std::is_base_of_v<B, T>
    CheatClass& Base() {
        bases.push_back({typeid(B), [](void* o) -> void* { return static_cast<B*>(static_cast<T*>(o)); }});
        return *this;
    }

    /// Every ENGINE_REFLECT field of T, its reflected bases' first, each level in declaration order.
    CheatClass& Reflected()
        requires Engine::Reflect::Detail::Access::IsReflected<T>
    {
        AddReflected(Engine::Reflect::TypeOf<T>(), [](void* o) { return o; });
        return *this;
    }

    /// A field; naming one that is listed already only adds the mark.
    template <class M>
    CheatClass& Field(std::string name, M T::*member) {
        Find(std::move(name), member);
        return *this;
    }
    template <class M>
    CheatClass& Field(std::string name, M T::*member, CheatAttribute mark) {
        Find(std::move(name), member).cheat = std::move(mark);
        return *this;
    }
    /// A field marked as a trigger (only bool fields become triggers).
    template <class M>
    CheatClass& Trigger(std::string name, M T::*member, CheatTriggerAttribute mark) {
        Find(std::move(name), member).trigger = std::move(mark);
        return *this;
    }

    /// A cheat method with named parameters (one Param per parameter, in order).
    template <class R, class... A>
    CheatClass& Method(std::string name, R (T::*method)(A...), CheatAttribute mark,
                       Param<std::decay_t<A>>... params) {
        AddMethod<A...>(std::move(name), method, std::move(mark), {ToInfo(std::move(params))...});
        return *this;
    }
    template <class R, class... A>
    CheatClass& Method(std::string name, R (T::*method)(A...) const, CheatAttribute mark,
                       Param<std::decay_t<A>>... params) {
        AddMethod<A...>(std::move(name), method, std::move(mark), {ToInfo(std::move(params))...});
        return *this;
    }

private:
    template <class M>
    FieldInfo& Find(std::string name, M T::*member) {
        for (FieldInfo& field : info.fields)
            if (field.name == name) return field;
        FieldInfo field;
        field.name = std::move(name);
        field.type = &Engine::Reflect::TypeOf<M>();
        field.address = [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); };
        return info.fields.emplace_back(std::move(field));
    }

    void AddReflected(const Engine::Reflect::TypeInfo& type, std::function<void*(void*)> toLevel) {
        if (type.parent) {
            auto toParent = type.toParent;
            AddReflected(type.parent(), [toLevel, toParent](void* o) { return toParent(toLevel(o)); });
        }
        for (const Engine::Reflect::Field& reflected : type.fields) {
            FieldInfo field;
            field.name = reflected.name;
            field.type = &reflected.Type();
            field.address = [toLevel, address = reflected.address](void* o) { return address(toLevel(o)); };
            info.fields.push_back(std::move(field));
        }
    }

    template <class P>
    static ParameterInfo ToInfo(Param<P> param) {
        ParameterInfo made{std::move(param.name), std::nullopt, CheatValue(std::in_place_type<P>)};
        if (param.defaultValue) made.defaultValue = CheatValue(std::in_place_type<P>, std::move(*param.defaultValue));
        return made;
    }

    template <class... A, class Fn>
    void AddMethod(std::string name, Fn method, CheatAttribute mark, std::vector<ParameterInfo> parameters) {
        static_assert((IsCheatValueType<std::decay_t<A>> && ...),
                      "cheat method parameters are bool, int, float, double or std::string");
        MethodInfo made;
        made.name = std::move(name);
        made.parameters = std::move(parameters);
        made.cheat = std::move(mark);
        made.invoke = [method](void* o, std::span<const CheatValue> arguments) {
            if (arguments.size() != sizeof...(A))
                throw std::invalid_argument("cheat method called with " + std::to_string(arguments.size()) +
                                            " values for " + std::to_string(sizeof...(A)) + " parameters");
            Call<A...>(*static_cast<T*>(o), method, arguments, std::index_sequence_for<A...>{});
        };
        info.methods.push_back(std::move(made));
    }

    template <class... A, class Fn, std::size_t... I>
    static void Call(T& object, Fn method, [[maybe_unused]] std::span<const CheatValue> arguments,
                     std::index_sequence<I...>) {
        (void)(object.*method)(std::get<std::decay_t<A>>(arguments[I])...);
    }
};

/// The process-wide tables, keyed by the class's type. Filled at static initialisation; main thread afterwards.
class CheatClasses {
public:
    /// Stores a table; a second table for one class is refused with std::invalid_argument. Returns the class's
    /// own part of the table, which lives for the whole process; Find gives it with its bases merged in.
    static const CheatClassInfo& Register(CheatClassDraft draft);
    /// The table of exactly `type`, with its bases' members merged in, or null.
    [[nodiscard]] static const CheatClassInfo* Find(std::type_index type);

    /// Find, or for a reflected T without a table, a table of T's reflected fields made now.
    template <class T>
    [[nodiscard]] static const CheatClassInfo* FindOrReflect(std::type_index dynamicType) {
        if (const CheatClassInfo* found = Find(dynamicType)) return found;
        if constexpr (Engine::Reflect::Detail::Access::IsReflected<T>) {
            if (dynamicType == std::type_index(typeid(T))) {
                (void)Register(CheatClass<T>().Reflected());
                return Find(dynamicType);
            }
        }
        return nullptr;
    }
};

}  // namespace Tavro::Cheat

#define TAVRO_CHEAT_DETAIL_CONCAT2(a, b) a##b
#define TAVRO_CHEAT_DETAIL_CONCAT(a, b) TAVRO_CHEAT_DETAIL_CONCAT2(a, b)

/// Registers a CheatClass<T> table at namespace scope of a .cpp (see the top of CheatClass.h).
#define TAVRO_CHEAT_CLASS(...)                                                                               \
    [[maybe_unused]] static const ::Tavro::Cheat::CheatClassInfo& TAVRO_CHEAT_DETAIL_CONCAT(tavroCheatClass_, \
                                                                                           __COUNTER__) =    \
        ::Tavro::Cheat::CheatClasses::Register(__VA_ARGS__)
