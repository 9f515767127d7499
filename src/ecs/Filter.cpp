/*
 * Starts filter chains on one process-wide mask and answers the lookups that need no callback.
 * Conditions gather in that mask, and each lookup turns its current bits into a world query before
 * walking the query's archetypes. Destruction goes through For instead, so rows stay in place
 * during the walk.
 */
#include "ecs/Filter.h"

namespace Tavro::Ecs {

namespace FilterExtensions {

std::unique_ptr<ComponentMask> cachedComponentMask;

Filter Q(World& world, int tag, std::source_location caller) {
    if (!cachedComponentMask) cachedComponentMask = std::make_unique<ComponentMask>();
    return Filter(world, *cachedComponentMask, tag, caller);
}

void Init() { cachedComponentMask.reset(); }

}  // namespace FilterExtensions

Filter::Filter(World& world, ComponentMask& componentMask, int tag, std::source_location caller)
    : world(&world), componentMask(&componentMask), stackTrace(caller), hasStackTrace(World::EnableDebug), tag(tag) {
    componentMask.excludeComponentSet.ClearAll();
    componentMask.includeComponentSet.ClearAll();
    // Guarantees that every archetype in the query has a TagComp pool; the tag comparisons here
    // and in Visit use that pool without a null check.
    if (tag != 0) Include<TagComp>();
}

Query* Filter::GetQuery() const {
    Query* query = world->GetQuery(*componentMask);
    if (World::EnableDebug && hasStackTrace) query->AddCaller(stackTrace);
    return query;
}

// On false, both outputs keep the caller's values.
bool Filter::FindFirst(Archetype*& archetype, int& row) const {
    Query* query = GetQuery();
    for (Archetype* candidate : query->archetypes) {
        const int count = candidate->Count();
        // Row 0 exists only in a non-empty archetype, so the untagged case below relies on this
        // skip.
        if (count == 0) continue;
        if (tag == 0) {
            archetype = candidate;
            row = 0;
            return true;
        }
        ComponentPool<TagComp>* tags = candidate->GetComponentPool<TagComp>();
        for (int r = 0; r < count; ++r) {
            if (tags->Item(r).tagHash == tag) {
                archetype = candidate;
                row = r;
                return true;
            }
        }
    }
    return false;
}

Entity Filter::Singleton() {
    Archetype* archetype = nullptr;
    int row = 0;
    return FindFirst(archetype, row) ? archetype->entities.Item(row) : Entity();
}

bool Filter::IsEmpty() const {
    for (const Archetype* archetype : GetQuery()->archetypes)
        if (archetype->Count() > 0) return false;
    return true;
}

void Filter::DestroyAll() {
    // The callback takes an Entity, so a tagged filter destroys only the rows holding its tag, not
    // whole archetypes.
    For([w = world](Entity entity) { w->DestroyEntity(entity.id); });
}

}  // namespace Tavro::Ecs
