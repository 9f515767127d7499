#pragma once
// Filter: the short-lived value through which systems select entities. Built by Q, narrowed with Include and
// Exclude, consumed at once by For, Singleton, IsEmpty, DestroyAll or RemoveComponentAll. Copies share the mask.
//
// For(callback) visits every matching entity: archetypes in the query's order, rows ascending, over the entity
// counts taken when it starts. The callback's parameters choose the form: nothing; an Entity; component references;
// or an Entity then component references (explicit types For<A, B>(f) work too). With a tag, the forms that pass
// the entity or components see only rows whose TagComp holds it; the form without parameters sees every row.
//
// While For runs (iteration rules):
// - allowed, immediate: reading and writing the passed components; creating entities (CreateEntity,
//   CreateEntity<C>); the new rows are not visited by this iteration; references already handed out stay valid;
//   building and running other filters (a nested For plays nothing back).
// - deferred: AddComponent, RemoveComponent, DestroyEntity, on any entity; applied when the outermost For ends, so
//   the iteration sees the old state (a destroyed entity whose row comes later is still visited).
// - forbidden: moving existing entities between archetypes by hand (World::ChangeArchetype); keeping a component
//   reference past the callback.
// An exception leaving the callback lowers the lock; if that ends the outermost iteration, what was recorded is
// played back before the exception continues.

#include <algorithm>
#include <cstddef>
#include <source_location>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ecs/ComponentRef.h"
#include "ecs/FilterExtensions.h"
#include "ecs/TagComp.h"
#include "ecs/TypeList.h"
#include "ecs/World.h"

namespace Tavro::Ecs {

namespace FilterDetail {

template <class F>
struct CallableArgs : CallableArgs<decltype(&std::remove_cvref_t<F>::operator())> {};
template <class R, class... A>
struct CallableArgs<R (*)(A...)> {
    using type = TypeList<A...>;
};
template <class R, class... A>
struct CallableArgs<R(A...)> {
    using type = TypeList<A...>;
};
template <class C, class R, class... A>
struct CallableArgs<R (C::*)(A...)> {
    using type = TypeList<A...>;
};
template <class C, class R, class... A>
struct CallableArgs<R (C::*)(A...) const> {
    using type = TypeList<A...>;
};
template <class C, class R, class... A>
struct CallableArgs<R (C::*)(A...) noexcept> {
    using type = TypeList<A...>;
};
template <class C, class R, class... A>
struct CallableArgs<R (C::*)(A...) const noexcept> {
    using type = TypeList<A...>;
};

template <class List>
struct Form;
template <>
struct Form<TypeList<>> {
    static constexpr bool withEntity = false;
    using components = TypeList<>;
};
template <class First, class... Rest>
struct Form<TypeList<First, Rest...>> {
    static constexpr bool withEntity = std::is_same_v<std::remove_cvref_t<First>, Entity>;
    using components = std::conditional_t<withEntity, TypeList<std::remove_cvref_t<Rest>...>,
                                          TypeList<std::remove_cvref_t<First>, std::remove_cvref_t<Rest>...>>;
};

}  // namespace FilterDetail

class Filter {
public:
    /// Clears the mask (exclude set, then include set) and includes TagComp for a non-zero tag. Q is its caller.
    Filter(World& world, ComponentMask& componentMask, int tag, std::source_location caller);

    template <class... Cs>
    Filter Include() {
        (componentMask->IncludeComponent(CheckedComponentId<Cs>()), ...);
        return *this;
    }
    template <class... Cs>
    Filter Exclude() {
        (componentMask->ExcludeComponent(CheckedComponentId<Cs>()), ...);
        return *this;
    }

    /// The world's query for the mask's current bits. Owned by the world.
    [[nodiscard]] Query* GetQuery() const;

    /// Visits every matching entity; see the header comment for the forms and the iteration rules.
    template <class... Cs, class F>
    Filter For(F&& callback) {
        if constexpr (sizeof...(Cs) > 0) {
            constexpr bool withEntity = std::is_invocable_v<F&, Entity, Cs&...>;
            static_assert(withEntity || std::is_invocable_v<F&, Cs&...>,
                          "the callback takes (Cs&...) or (Entity, Cs&...)");
            Run<withEntity>(callback, TypeList<std::remove_cvref_t<Cs>...>{});
        } else {
            using Form = FilterDetail::Form<typename FilterDetail::CallableArgs<F>::type>;
            Run<Form::withEntity>(callback, typename Form::components{});
        }
        return *this;
    }

    /// The first matching entity (row 0 of the first non-empty archetype; with a tag, the first row holding it),
    /// or the all-zero Entity (no world, not null) when nothing matches. Raises no lock.
    [[nodiscard]] Entity Singleton();
    /// Handles to the first matching entity's components (the types are included first); an empty handle when
    /// nothing matches. The overload with `entity` also reports the entity found (all-zero when none).
    template <class C1, class... C2>
    [[nodiscard]] ComponentRef<C1, C2...> Singleton() {
        Entity ignored;
        return Singleton<C1, C2...>(ignored);
    }
    template <class C1, class... C2>
    ComponentRef<C1, C2...> Singleton(Entity& entity) {
        static_assert(sizeof...(C2) <= 1, "Singleton takes one or two component types");
        Include<C1, C2...>();
        Archetype* archetype = nullptr;
        int row = 0;
        entity = Entity();
        if (!FindFirst(archetype, row)) return {};
        entity = archetype->entities.Item(row);
        if constexpr (sizeof...(C2) == 0) return {archetype->GetComponentPool<C1>(), row};
        else return {archetype->GetComponentPool<C1>(), row, archetype->GetComponentPool<C2...>(), row};
    }

    /// No archetype of the query has a row (tag values are not compared). Raises no lock.
    [[nodiscard]] bool IsEmpty() const;
    /// Destroys every matching entity through the recorded path of For.
    void DestroyAll();
    /// Removes C from every matching entity through the recorded path of For; C is not added to the filter.
    template <class C>
    void RemoveComponentAll() {
        For([w = world](Entity entity) { w->RemoveComponent<C>(entity.id); });
    }

    World* world;
    ComponentMask* componentMask;
    /// Where the filter was built; recorded in its query while World::EnableDebug is on.
    std::source_location stackTrace;
    bool hasStackTrace;
    int tag;

private:
    bool FindFirst(Archetype*& archetype, int& row) const;

    template <bool WithEntity, class F, class... Cs>
    void Run(F& callback, TypeList<Cs...>) {
        (componentMask->IncludeComponent(CheckedComponentId<Cs>()), ...);
        World& w = *world;
        w.LockComponentOperations();
        try {
            Query* query = GetQuery();
            const std::size_t n = query->archetypes.size();
            for (std::size_t a = 0; a < n; ++a) query->archetypeEntityNumberBuffer[a] = query->archetypes[a]->Count();
            if (tag != 0 && (WithEntity || sizeof...(Cs) > 0))
                Visit<true, WithEntity, Cs...>(callback, query, n, std::index_sequence_for<Cs...>{});
            else
                Visit<false, WithEntity, Cs...>(callback, query, n, std::index_sequence_for<Cs...>{});
        } catch (...) {
            w.UnlockComponentOperation();
            throw;
        }
        w.UnlockComponentOperation();
    }

    template <bool Tagged, bool WithEntity, class... Cs, class F, std::size_t... I>
    void Visit(F& callback, Query* query, std::size_t n, std::index_sequence<I...>) {
        for (std::size_t a = 0; a < n; ++a) {
            Archetype* archetype = query->archetypes[a];
            const int count = query->archetypeEntityNumberBuffer[a];
            if (count <= 0) continue;
            [[maybe_unused]] ComponentPool<TagComp>* tags = Tagged ? archetype->GetComponentPool<TagComp>() : nullptr;
            const std::tuple<ComponentPool<Cs>*...> pools{archetype->GetComponentPool<Cs>()...};
            for (int base = 0; base < count; base += kComponentChunkSize) {
                const int chunk = base / kComponentChunkSize;
                const int rows = std::min(count - base, kComponentChunkSize);
                // Chunks never move, so these stay valid even when the callback appends rows.
                const std::tuple<Cs*...> slots{std::get<I>(pools)->components.Chunk(chunk)...};
                [[maybe_unused]] const TagComp* tagSlots = nullptr;
                if constexpr (Tagged) tagSlots = tags->components.Chunk(chunk);
                for (int s = 0; s < rows; ++s) {
                    if constexpr (Tagged)
                        if (tagSlots[s].tagHash != tag) continue;
                    if constexpr (WithEntity) {
                        // Read by position every time: creating entities may reallocate the list.
                        const Entity entity = archetype->entities.Data()[base + s];
                        callback(entity, std::get<I>(slots)[s]...);
                    } else {
                        callback(std::get<I>(slots)[s]...);
                    }
                }
            }
        }
    }
};

}  // namespace Tavro::Ecs
