/*
 * Registers the component types of the suites during static initialization and clears the pool
 * hooks that tests set on them.
 */
#include "TestComponents.h"

#include <utility>

#include "ecs/TypeManager.h"

using namespace Tavro::Ecs;

namespace {

template <int... Ns>
TypeList<NumComp<Ns>...> NumComps(std::integer_sequence<int, Ns...>);
// NumComp<2> .. NumComp<12>
using NumCompList = decltype(NumComps(std::integer_sequence<int, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12>{}));

using TestComponentList =
    ConcatTypeLists<EcsComponents, NumCompList, TypeList<Position, Velocity, Payload, Marker, Fragile>>;

// List order decides the ids. EcsComponents takes id 1, then NumComp<2> to NumComp<12> take 2 to
// 12, so a type inserted ahead of them shifts the ids the tests count on.
const bool registered = [] {
    TypeManager::Register(TestComponentList{});
    return true;
}();

template <int N>
void ClearHooks() {
    ComponentPool<NumComp<N>>::Reset = nullptr;
    ComponentPool<NumComp<N>>::Assign = nullptr;
}

}  // namespace

void ClearTestHooks() {
    // A test that hooks another NumComp must add it here, or its hook stays set for later tests.
    ClearHooks<2>(), ClearHooks<3>(), ClearHooks<5>(), ClearHooks<7>(), ClearHooks<9>();
    ComponentPool<Payload>::Reset = nullptr;
    ComponentPool<Payload>::Assign = nullptr;
}
