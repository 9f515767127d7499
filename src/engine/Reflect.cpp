/*
 * Builds and searches the field tables that describe C++ types at run time. The maths tables are
 * function-local statics filled on first use, pairing each name with a type getter and an address
 * function, so code holding just a void* can reach a member. FindField walks such a table and then
 * its parents, while the Detail helpers serve the header's templates as they build tables for
 * other types.
 */
#include "engine/Reflect.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace Engine::Reflect {

// `object` must be the address of an object of exactly `type`, because the accessors cast it
// without a check. No match at any level gives a FieldRef of two nulls.
FieldRef FindField(const TypeInfo& type, void* object, std::string_view name) {
    // Most derived level first, so a derived field shadows a base field of the same name.
    for (const Field& field : type.fields)
        if (field.name == name) return {&field, field.Address(object)};
    // The address is converted along with the type, since a base subobject need not start where
    // the derived object does.
    if (type.parent) return FindField(type.parent(), type.toParent(object), name);
    return {};
}

namespace Detail {

TypeInfo MakeBuiltin(Kind kind, const char* name, const std::type_info& type) {
    TypeInfo info;
    info.kind = kind;
    info.name = name;
    info.cppType = &type;
    return info;
}

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

// Empty parts are dropped, so "a, b,,c" gives a, b and c.
std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t start = 0;
    // `<=` lets the last part through. For "a,b" start goes 0, 2, 4 and the loop ends at 4 > 3;
    // empty text takes one pass and yields no names.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        while (!part.empty() && isSpace(part.front())) part.remove_prefix(1);
        while (!part.empty() && isSpace(part.back())) part.remove_suffix(1);
        if (!part.empty()) names.emplace_back(part);
        start = end + 1;
    }
    return names;
}

}  // namespace Detail

namespace {

// The member is a template argument, so each instantiation is a plain function that fits
// Field::address.
template <class T, auto Member>
void* MemberAddress(void* owner) {
    return &(static_cast<T*>(owner)->*Member);
}

// The comma fold runs left to right, which pairs the first name with the first member. `names`
// needs at least as many entries as `Members`.
template <class T, class F, auto... Members>
TypeInfo MathRecord(const char* name, std::initializer_list<const char*> names) {
    TypeInfo info;
    info.kind = Kind::Record;
    info.name = name;
    info.cppType = &typeid(T);
    auto name_ = names.begin();
    ((info.fields.push_back(Field{*name_++, &TypeOf<F>, &MemberAddress<T, Members>})), ...);
    return info;
}

}  // namespace

const TypeInfo& TypeInfoFor<Vector2>::Get() {
    static const TypeInfo info = MathRecord<Vector2, float, &Vector2::x, &Vector2::y>("Vector2", {"x", "y"});
    return info;
}

const TypeInfo& TypeInfoFor<Vector2Int>::Get() {
    static const TypeInfo info =
        MathRecord<Vector2Int, int, &Vector2Int::x, &Vector2Int::y>(
            "Vector2Int", {"x", "y"});
    return info;
}

const TypeInfo& TypeInfoFor<Vector3>::Get() {
    static const TypeInfo info =
        MathRecord<Vector3, float, &Vector3::x, &Vector3::y, &Vector3::z>(
            "Vector3", {"x", "y", "z"});
    return info;
}

const TypeInfo& TypeInfoFor<Vector3Int>::Get() {
    static const TypeInfo info =
        MathRecord<Vector3Int, int, &Vector3Int::x, &Vector3Int::y, &Vector3Int::z>(
            "Vector3Int", {"x", "y", "z"});
    return info;
}

const TypeInfo& TypeInfoFor<Vector4>::Get() {
    static const TypeInfo info =
        MathRecord<Vector4, float, &Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w>(
            "Vector4", {"x", "y", "z", "w"});
    return info;
}

const TypeInfo& TypeInfoFor<Quaternion>::Get() {
    static const TypeInfo info =
        MathRecord<Quaternion, float, &Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w>(
            "Quaternion", {"x", "y", "z", "w"});
    return info;
}

const TypeInfo& TypeInfoFor<Color>::Get() {
    static const TypeInfo info =
        MathRecord<Color, float, &Color::r, &Color::g, &Color::b, &Color::a>(
            "Color", {"r", "g", "b", "a"});
    return info;
}

const TypeInfo& TypeInfoFor<Rect>::Get() {
    static const TypeInfo info =
        MathRecord<Rect, float, &Rect::x, &Rect::y, &Rect::width, &Rect::height>(
            "Rect", {"x", "y", "width", "height"});
    return info;
}

}  // namespace Engine::Reflect
