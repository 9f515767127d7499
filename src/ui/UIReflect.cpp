/*
 * Builds the reflection tables of two value types that each hold a pair of floats. Both Get
 * methods go through FloatPair, and each keeps its table in a function-local static, so it is
 * built on the first call and shared by reference afterwards.
 */
#include "ui/UIReflect.h"

#include <typeinfo>

namespace Engine::Reflect {
namespace {

// The members are template arguments, so the accessor lambdas need no captures.
template <class T, float T::*A, float T::*B>
TypeInfo FloatPair(const char* name, const char* first, const char* second) {
    TypeInfo info;
    info.kind = Kind::Record;
    info.name = name;
    info.cppType = &typeid(T);
    // The accessor casts without a check, so `o` must point to a T.
    info.fields.push_back({first, &TypeOf<float>, [](void* o) -> void* { return &(static_cast<T*>(o)->*A); }});
    info.fields.push_back({second, &TypeOf<float>, [](void* o) -> void* { return &(static_cast<T*>(o)->*B); }});
    return info;
}

}  // namespace

const TypeInfo& TypeInfoFor<Tavro::Core::Timer>::Get() {
    using Tavro::Core::Timer;
    static const TypeInfo info = FloatPair<Timer, &Timer::duration, &Timer::timer>("Timer", "duration", "timer");
    return info;
}

const TypeInfo& TypeInfoFor<Tavro::Core::FloatRange>::Get() {
    using Tavro::Core::FloatRange;
    static const TypeInfo info = FloatPair<FloatRange, &FloatRange::minInclusive, &FloatRange::maxInclusive>(
        "FloatRange", "minInclusive", "maxInclusive");
    return info;
}

}  // namespace Engine::Reflect
