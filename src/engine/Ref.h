#pragma once
// Ref<T>: the one way to keep an engine object across frames.

#include <cstdint>
#include <string>
#include <type_traits>

#include "base/Errors.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

namespace Engine {

namespace detail {
/// While an Instantiate copies a hierarchy, Ref copies made through RemapRef go to the copies of the objects
/// that were part of the copied hierarchy. Installed and removed by Instantiate only.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    /// The copy of the object in `slot`/`generation`, or null when it was not part of the copied hierarchy.
    [[nodiscard]] virtual Object* Map(std::uint32_t slot, std::uint32_t generation) const noexcept = 0;
    static thread_local const RefRemap* active;
};
}  // namespace detail

/// A weak handle on an engine object: the object's slot and generation in the object table.
///
/// Reads as null once the object has been freed (at the end of the frame of its Destroy, or by DestroyNow), like
/// the original's "destroyed objects compare equal to null". Get() returns a borrowed pointer for use within the
/// current call; `->` on a null Ref throws NullReferenceError. Equality compares the objects referred to, so two
/// Refs to destroyed objects compare equal to each other and to nullptr.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept {
        if (object) {
            slot_ = object->Slot();
            generation_ = object->Generation();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) noexcept : Ref(other.Get()) {}

    Ref(const Ref& other) noexcept : slot_(other.slot_), generation_(other.generation_) { Remap(); }
    Ref& operator=(const Ref& other) noexcept {
        slot_ = other.slot_;
        generation_ = other.generation_;
        Remap();
        return *this;
    }

    /// The object, or null when it is gone. Borrowed: valid until the object's destruction completes.
    [[nodiscard]] T* Get() const noexcept {
        // Checked here, not on the class: a component may hold a Ref to its own, still incomplete, class.
        static_assert(std::is_base_of_v<Object, T> || std::is_same_v<T, Object>, "Ref<T> holds engine objects");
        return static_cast<T*>(detail::ObjectTable::Find(slot_, generation_));
    }
    /// The object; NullReferenceError when it is gone.
    [[nodiscard]] T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    [[nodiscard]] bool IsNull() const noexcept { return Get() == nullptr; }

    /// Ref<Derived> of the same object when it is a Derived, else null.
    template <class U>
    [[nodiscard]] Ref<U> As() const noexcept {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
    }
    bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }
    bool operator==(const T* other) const noexcept { return Get() == other; }

private:
    T* Checked() const {
        T* object = Get();
        if (!object) throw NullReferenceError("The object of this Ref has been destroyed or was never set.");
        return object;
    }
    void Remap() noexcept {
        if (const detail::RefRemap* remap = detail::RefRemap::active; remap && slot_ != 0) {
            if (Object* copy = remap->Map(slot_, generation_)) {
                slot_ = copy->Slot();
                generation_ = copy->Generation();
            }
        }
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

namespace detail {
/// What the "ref" custom kind knows of one Ref<T> type: its target type and how to point it at an object.
struct RefKind {
    const std::type_info* target;
    /// Points the Ref at `object` when it is a T (dynamic_cast); false (and unchanged) otherwise.
    bool (*assign)(void* ref, Object* object);
    /// The object the Ref points at, or null.
    Object* (*get)(const void* ref);
    /// The object converts to T (for finding "the first component that is a T").
    bool (*accepts)(Object* object);
};

template <class T>
const RefKind& RefKindOf() {
    static const RefKind kind{
        &typeid(T),
        [](void* ref, Object* object) {
            T* typed = dynamic_cast<T*>(object);
            if (object && !typed) return false;
            *static_cast<Ref<T>*>(ref) = Ref<T>(typed);
            return true;
        },
        [](const void* ref) -> Object* { return static_cast<const Ref<T>*>(ref)->Get(); },
        [](Object* object) { return dynamic_cast<T*>(object) != nullptr; },
    };
    return kind;
}
}  // namespace detail

}  // namespace Engine

/// Ref<T> fields are the custom kind "ref"; the scene loader reads {"ref": id}, {"ref": id, "component": "Type",
/// "index": k} and {"asset": "path"} into them.
template <class T>
struct Engine::Reflect::TypeInfoFor<Engine::Ref<T>> {
    static const TypeInfo& Get() {
        static const TypeInfo info =
            MakeCustomType<Engine::Ref<T>>("Ref", "ref", &Engine::detail::RefKindOf<T>());
        return info;
    }
};
