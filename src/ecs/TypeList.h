#pragma once
// TypeList<Ts...>: a compile-time list of component types. Each layer exports one (EcsComponents, ...), and the
// composition root registers the concatenation once, before the first world.

namespace Tavro::Ecs {

template <class... Ts>
struct TypeList {
    static constexpr int size = sizeof...(Ts);
};

namespace TypeListDetail {
template <class... Lists>
struct Concat;
template <>
struct Concat<> {
    using type = TypeList<>;
};
template <class... As>
struct Concat<TypeList<As...>> {
    using type = TypeList<As...>;
};
template <class... As, class... Bs, class... Rest>
struct Concat<TypeList<As...>, TypeList<Bs...>, Rest...> {
    using type = typename Concat<TypeList<As..., Bs...>, Rest...>::type;
};
}  // namespace TypeListDetail

/// The lists one after the other, in order.
template <class... Lists>
using ConcatTypeLists = typename TypeListDetail::Concat<Lists...>::type;

}  // namespace Tavro::Ecs
