/*
 * Keeps one process-wide registry of member readers, keyed by type and name, and reads members
 * through it. Register and RegisterBase fill three maps; TavGet searches them in a fixed order and
 * runs the first getter that fits. Registering the same key again replaces the earlier entry
 * silently, so the last registration wins.
 */
#include "core/ReflectionUtils.h"

#include <map>
#include <optional>
#include <utility>

#include "engine/ui/ScrollView.h"

namespace Tavro::Core {
namespace {

struct Accessor {
    ReflectionUtils::MemberKind kind;
    bool isStatic;
    ReflectionUtils::Getter getter;
};

struct Registry {
    // Field and property of one name are kept apart: the field wins.
    std::map<std::pair<std::type_index, std::string>, Accessor, std::less<>> fields;
    std::map<std::pair<std::type_index, std::string>, Accessor, std::less<>> properties;
    std::map<std::type_index, std::type_index> bases;
};

// A function-local static is built on the first call, so registrations made by static initialisers
// find a ready registry whatever order the translation units start in.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

const Accessor* Find(const std::map<std::pair<std::type_index, std::string>, Accessor, std::less<>>& table,
                     std::type_index type, std::string_view name) {
    // The map's key owns its string, so the view is copied into a temporary key for the search.
    auto found = table.find(std::pair<std::type_index, std::string>(type, std::string(name)));
    return found == table.end() ? nullptr : &found->second;
}

// The scroll view reads the engine scroll rectangle's dragging flag by this name.
const bool scrollViewDragging = [] {
    ReflectionUtils::Register(typeid(Engine::ScrollView), "m_Dragging", ReflectionUtils::MemberKind::Field, false,
                              [](const void* instance) -> std::any {
                                  return static_cast<const Engine::ScrollView*>(instance)->IsDragging();
                              });
    return true;
}();

}  // namespace

void ReflectionUtils::Register(std::type_index type, std::string name, MemberKind kind, bool isStatic, Getter getter) {
    auto& table = kind == MemberKind::Field ? TheRegistry().fields : TheRegistry().properties;
    table.insert_or_assign({type, std::move(name)}, Accessor{kind, isStatic, std::move(getter)});
}

void ReflectionUtils::RegisterBase(std::type_index derived, std::type_index base) {
    // Each type has one recorded base; a second call for the same derived type replaces the first.
    TheRegistry().bases.insert_or_assign(derived, base);
}

std::any ReflectionUtils::TavGet(std::type_index type, const void* instance, std::string_view fieldOrPropertyName) {
    const Registry& registry = TheRegistry();
    if (const Accessor* field = Find(registry.fields, type, fieldOrPropertyName))
        return field->getter(field->isStatic ? nullptr : instance);
    if (const Accessor* property = Find(registry.properties, type, fieldOrPropertyName))
        return property->getter(property->isStatic ? nullptr : instance);
    // Only static members are inherited here, because the getter is called without an object. With
    // C deriving from B and B from A, asking C tries B's field, B's property, then A's. An
    // instance field on B is passed over and the search goes on. The walk stops at a type with no
    // recorded base, so the chain must not loop.
    for (auto base = registry.bases.find(type); base != registry.bases.end();
         base = registry.bases.find(base->second)) {
        for (const auto* table : {&registry.fields, &registry.properties})
            if (const Accessor* member = Find(*table, base->second, fieldOrPropertyName); member && member->isStatic)
                return member->getter(nullptr);
    }
    return {};
}

}  // namespace Tavro::Core
