#pragma once
// SerializedComponent<C>: the authoring form of one component value of type C, placed beside a GameObjectEntity on
// scene objects and templates. The binding (GameObjectEntityCreation) collects them, sets their bits, moves the
// entity into its archetype once and lets each write its value. SerializedComponent<> is their type-blind base.
//
// A concrete authoring class derives from SerializedComponent<C>, may override GetComponent to compute the value,
// and writes TAVRO_SERIALIZED once in its public section:
//
//     class DestroyTogetherSerialized : public SerializedComponent<DestroyTogetherComp> {
//     public:
//         Engine::Ref<GameObjectEntity> partner;
//         DestroyTogetherComp GetComponent() override;
//         TAVRO_SERIALIZED(DestroyTogetherSerialized, partner)
//     };
//
// The class is then known by its name to scene and template files, with its `component` value (a record of C's
// fields) and its own listed fields: { "type": "DestroyTogetherSerialized", "partner": {"ref": 2} }. C needs a field
// table (ENGINE_REFLECT in C, or bridge/EcsReflect.h for the framework's types).

#include <type_traits>
#include <utility>

#include "base/Errors.h"
#include "bridge/Fwd.h"
#include "ecs/Archetype.h"
#include "ecs/ComponentInfo.h"
#include "ecs/ComponentPool.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"

namespace Tavro::EcsOrvex {

/// The base of every authoring component; only the binding calls its operations.
template <>
class SerializedComponent<void> : public Engine::SceneComponent {
public:
    /// The component type id of the authored value.
    [[nodiscard]] virtual int GetId() const = 0;
    /// Computes the value and writes it into row `archetypeIdx` of `archetype`, which holds the value's type.
    virtual void SetValue(Ecs::Archetype& archetype, int archetypeIdx) = 0;
};

template <class C>
class SerializedComponent : public SerializedComponent<void> {
    static_assert(std::is_base_of_v<Ecs::IComponent, C>, "authoring components author IComponent values");

public:
    using ComponentType = C;
    using SerializedBase = SerializedComponent<C>;
    // The engine's lookups stay visible beside the value computation of the same name.
    using Engine::Component::GetComponent;

    /// The authored value.
    C component{};

    /// ComponentInfo<C>::id; std::logic_error when C was never registered with the framework.
    [[nodiscard]] int GetId() const override { return Ecs::CheckedComponentId<C>(); }

    /// Takes the slot first, then computes the value, then stores it through C's assign hook when one is
    /// installed (the hook stores it itself), else by a plain store.
    void SetValue(Ecs::Archetype& archetype, int archetypeIdx) override {
        Ecs::ComponentPool<C>* pool = archetype.GetComponentPool<C>();
        if (!pool) throw InvalidOperationError("SetValue: the archetype has no " + Ecs::SimpleTypeName<C>());
        C& slot = pool->Item(archetypeIdx);
        C value = GetComponent();
        if (Ecs::ComponentPool<C>::Assign) Ecs::ComponentPool<C>::Assign(slot, std::move(value));
        else slot = std::move(value);
    }

    /// The value to store: the authored `component` unless a subclass computes it. Runs once per binding of its
    /// object, in component order, after every object of the batch holds its entity; it must not start a binding
    /// or create objects that register.
    [[nodiscard]] virtual C GetComponent() { return component; }

    ENGINE_REFLECT(SerializedComponent, component)
};

namespace Detail {
template <class T>
const Engine::ComponentClass& RegisterSerialized(const char* name) {
    // Authoring classes are at most one per object; the value type is what the binding goes by.
    return Engine::ComponentRegistry::RegisterClass<T>(name, 0, Engine::ComponentFlags::Single);
}
}  // namespace Detail

}  // namespace Tavro::EcsOrvex

/// In the public section of an authoring class: its own fields (after the inherited `component`) and its
/// registration by name with the engine. The class is registered by every program that includes its header.
#define TAVRO_SERIALIZED(Type, ...)                                 \
    ENGINE_REFLECT(Type __VA_OPT__(, ) __VA_ARGS__)                 \
    using SerializedBase::GetComponent;                             \
    static inline const ::Engine::ComponentClass& tavroSerializedClass_ = \
        ::Tavro::EcsOrvex::Detail::RegisterSerialized<Type>(#Type);
