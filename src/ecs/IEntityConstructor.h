#pragma once

namespace Tavro::Ecs {

class Archetype;

/// Code registered on an archetype that runs on every entity created directly into it.
class IEntityConstructor {
public:
    virtual ~IEntityConstructor() = default;
    virtual void Construct(Archetype& archetype, int entryIdx) = 0;
};

}  // namespace Tavro::Ecs
