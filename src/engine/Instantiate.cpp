/*
 * Deep-copies a GameObject subtree in two passes. CloneSubtree first builds the objects and
 * components, pairing each source with its copy and mapping source identities to copies. Clone
 * then copies field values while RefRemap::active exposes that map, so a reference can be
 * redirected even to an object that comes later in the tree. Wakes are held until fields, parent
 * and pose are set, and the new root is woken last.
 */
#include "engine/Instantiate.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"

namespace Engine {
namespace detail {
namespace {

// Slot in the high half, generation in the low half: slot 2, generation 5 gives
// 0x0000000200000005. MapRemap::Map must build its key the same way.
std::uint64_t Key(const Object& object) {
    return (static_cast<std::uint64_t>(object.Slot()) << 32) | object.Generation();
}

class MapRemap final : public RefRemap {
public:
    explicit MapRemap(const std::unordered_map<std::uint64_t, Object*>& map) : map_(map) {}
    // Null means the object is not among the copies.
    Object* Map(std::uint32_t slot, std::uint32_t generation) const noexcept override {
        auto it = map_.find((static_cast<std::uint64_t>(slot) << 32) | generation);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    // Borrowed: the map has to outlive the remap, as both do on Clone's stack.
    const std::unordered_map<std::uint64_t, Object*>& map_;
};

}  // namespace

thread_local const RefRemap* RefRemap::active = nullptr;

GameObject* Runtime::CloneSubtree(const GameObject& from, GameObject* parentCopy,
                                  std::vector<const Component*>& sources, std::vector<Component*>& copies,
                                  std::unordered_map<std::uint64_t, Object*>& map) {
    // The copy needs the same kind of transform, since Clone later pairs the two by type.
    bool rect = dynamic_cast<const RectTransform*>(from.transform_) != nullptr;
    GameObject* to = CreateObject(from.name, rect, false);
    to->activeSelf_ = from.activeSelf_;
    to->layer = from.layer;
    to->tag = from.tag;
    map.emplace(Key(from), to);
    map.emplace(Key(*from.transform_), to->transform_);
    // Both vectors grow together, so sources[i] always belongs to copies[i].
    sources.push_back(from.transform_);
    copies.push_back(to->transform_);
    if (parentCopy) to->transform_->SetParent(parentCopy->transform_, false);
    // Starts at 1 because the transform has already been paired above.
    for (std::size_t i = 1; i < from.components_.size(); ++i) {
        const Component& source = *from.components_[i];
        Component* copy = AddComponent(*to, *source.class_);
        // A component that could not be added gets no pair and no map entry, so its fields are
        // skipped.
        if (!copy) continue;
        map.emplace(Key(source), copy);
        sources.push_back(&source);
        copies.push_back(copy);
    }
    for (Transform* child : from.transform_->children_) CloneSubtree(*child->gameObject(), to, sources, copies, map);
    return to;
}

GameObject* Runtime::Clone(const GameObject& original, Transform* parent, const Vector3* position,
                           const Quaternion* rotation) {
    HoldWakes();
    GameObject* root = nullptr;
    try {
        std::vector<const Component*> sources;
        std::vector<Component*> copies;
        std::unordered_map<std::uint64_t, Object*> map;
        root = CloneSubtree(original, nullptr, sources, copies, map);

        MapRemap remap(map);
        // Kept so that a clone started from within a component copy hands the outer clone its own
        // map back after the loop.
        const RefRemap* outer = RefRemap::active;
        RefRemap::active = &remap;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // Tested before Transform, which would also match a RectTransform and copy only the
            // base part.
            if (auto* rectFrom = dynamic_cast<const RectTransform*>(sources[i])) {
                if (auto* rectTo = dynamic_cast<RectTransform*>(copies[i])) *rectTo = *rectFrom;
            } else if (auto* transformFrom = dynamic_cast<const Transform*>(sources[i])) {
                *static_cast<Transform*>(copies[i]) = *transformFrom;
            } else if (const auto& copy = sources[i]->class_->copy) {
                GuardedCall("a component copy", [&] { copy(*copies[i], *sources[i]); });
            } else {
                Log::Warning("Instantiate: the fields of '" + sources[i]->class_->name + "' on '" +
                             original.name + "' are not copied (the class cannot be assigned)");
            }
        }
        RefRemap::active = outer;

        // Parent first, then pose: under an unrotated, unscaled parent at x = 10, a requested x of
        // 3 set before parenting would end up at 13.
        if (parent) root->transform_->SetParent(parent, false);
        if (position) root->transform_->SetPosition(*position);
        if (rotation) root->transform_->SetRotation(*rotation);
    } catch (...) {
        ReleaseWakes();
        throw;
    }
    ReleaseWakes();
    WakeSubtrees({root});
    return root;
}

}  // namespace detail

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    // Null pose pointers leave the root with the local pose copied from the original.
    return original ? detail::Runtime::Get().Clone(*original, parent, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return original ? detail::Runtime::Get().Clone(*original, parent, &position, &rotation) : nullptr;
}

}  // namespace Engine
