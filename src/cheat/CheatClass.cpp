/*
 * Keeps one table per class type and merges in the base members when a table is first looked up.
 * Register stores the draft as given; Find runs Resolve, which recurses through the bases, adapts
 * their accessors to the derived object and caches the result in the entry.
 */
#include "cheat/CheatClass.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "base/Errors.h"

namespace Tavro::Cheat {
namespace {

// The draft stays in place after resolving, because Register hands out references into it.
struct Entry {
    CheatClassDraft draft;
    CheatClassInfo resolved;
    bool isResolved = false;
    bool resolving = false;
};

// Made on the first call, so registrations during static initialisation find the map ready in any
// file order.
std::unordered_map<std::type_index, std::unique_ptr<Entry>>& Tables() {
    static std::unordered_map<std::type_index, std::unique_ptr<Entry>> tables;
    return tables;
}

// Merges the bases' members in, base first. Done on first lookup rather than at registration, since tables of
// different files register in no fixed order.
const CheatClassInfo& Resolve(Entry& entry) {
    if (entry.isResolved) return entry.resolved;
    // Meeting an entry whose bases are still being merged means a cycle; a class naming itself in
    // Base passes is_base_of and ends here.
    if (entry.resolving) throw std::logic_error("cheat table of " + entry.draft.info.name + " is its own base");
    entry.resolving = true;
    CheatClassInfo merged;
    merged.type = entry.draft.info.type;
    merged.name = entry.draft.info.name;
    for (const CheatClassDraft::BaseLink& link : entry.draft.bases) {
        auto it = Tables().find(link.type);
        if (it == Tables().end()) continue;  // a base without a table offers nothing
        const CheatClassInfo& base = Resolve(*it->second);
        for (const FieldInfo& field : base.fields) {
            FieldInfo copy = field;
            // The base accessor expects a base address, which can differ from the derived one.
            // Over three levels the wrappers chain: derived to middle here, then middle to root
            // inside the copied accessor.
            copy.address = [toBase = link.toBase, address = field.address](void* o) { return address(toBase(o)); };
            merged.fields.push_back(std::move(copy));
        }
        for (const MethodInfo& method : base.methods) {
            MethodInfo copy = method;
            copy.invoke = [toBase = link.toBase, invoke = method.invoke](void* o, std::span<const CheatValue> a) {
                invoke(toBase(o), a);
            };
            merged.methods.push_back(std::move(copy));
        }
    }
    for (const FieldInfo& field : entry.draft.info.fields) merged.fields.push_back(field);
    for (const MethodInfo& method : entry.draft.info.methods) merged.methods.push_back(method);
    entry.resolved = std::move(merged);
    entry.resolving = false;
    // From here on the cached result is returned, so a base table registered later is not merged
    // in.
    entry.isResolved = true;
    return entry.resolved;
}

}  // namespace

const CheatClassInfo& CheatClasses::Register(CheatClassDraft draft) {
    auto entry = std::make_unique<Entry>();
    const std::type_index type = draft.info.type;
    entry->draft = std::move(draft);
    auto [it, added] = Tables().try_emplace(type, std::move(entry));
    if (!added) throw std::invalid_argument(DuplicateKeyMessage(it->second->draft.info.name));
    // Tables made at static initialisation are resolved on first use; the reference stays valid either way.
    return it->second->isResolved ? it->second->resolved : it->second->draft.info;
}

const CheatClassInfo* CheatClasses::Find(std::type_index type) {
    auto it = Tables().find(type);
    return it == Tables().end() ? nullptr : &Resolve(*it->second);
}

}  // namespace Tavro::Cheat
