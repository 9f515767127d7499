#pragma once
// Query: a world's cached list of the archetypes that match one ComponentMask. Made on the first request for its
// mask and kept for the life of the world; the list only grows, one new archetype at a time.

#include <source_location>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "ecs/ComponentMask.h"

namespace Tavro::Ecs {

class Archetype;

class Query {
public:
    Query() = default;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    /// Appends `archetype` (and a 0 to the count buffer), then raises OnNewArchetype. Only the world calls it.
    void AddArchetype(Archetype* archetype);

    /// "[+] " included names " [-] " excluded names, each joined by ",".
    [[nodiscard]] std::string ToString() const;

    /// Records where a filter resolving to this query was built (debug switch on): key file+line, value
    /// "{file name} {function}(): {line}"; one entry per distinct location.
    void AddCaller(const std::source_location& location);

    /// The query's own copy of its mask; never changed.
    ComponentMask componentMask;
    /// Matching archetypes in the order they joined; not owned.
    std::vector<Archetype*> archetypes;
    /// One entity count per archetype, written at the start of every iteration; shared scratch.
    std::vector<int> archetypeEntityNumberBuffer;
    /// Raised once for every archetype that joins after the query was made; handlers must not create queries.
    Event<Archetype*> OnNewArchetype;
    OrderedMap<std::string, std::string> callers;
};

}  // namespace Tavro::Ecs
