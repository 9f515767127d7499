#pragma once
// Object: the base of every engine object (game objects, components, templates, assets).

#include <cstdint>
#include <string>

namespace Engine {

/// Editor visibility marks. Nothing at run time reads them; tools and the authoring code set them.
enum class HideFlags : std::uint32_t {
    None = 0,
    HideInHierarchy = 1u << 0,
    HideInInspector = 1u << 1,
};

/// An engine object with a run-wide identity.
///
/// Every object takes a unique instance id (non-zero, never reused within a run) and a slot in the process-wide
/// object table, which is what Ref<T> checks for liveness. Objects are owned by the engine (game objects by their
/// scene, components by their game object, templates by Resources); game code never deletes one, it calls
/// Destroy. Copying an object's fields (operator=) keeps the identity of the target.
class Object {
public:
    virtual ~Object();

    /// Unique and non-zero; a template loaded by path keeps its id for the whole run.
    [[nodiscard]] int InstanceId() const noexcept { return instanceId_; }

    std::string name;
    HideFlags hideFlags = HideFlags::None;

    /// The slot and generation that a Ref<T> records (internal to the engine and Ref).
    [[nodiscard]] std::uint32_t Slot() const noexcept { return slot_; }
    [[nodiscard]] std::uint32_t Generation() const noexcept { return generation_; }

protected:
    Object();
    Object(const Object&) = delete;
    /// Copies nothing: an object's identity is its own. Derived classes copy their own fields.
    Object& operator=(const Object&) noexcept { return *this; }

private:
    int instanceId_;
    std::uint32_t slot_;
    std::uint32_t generation_;
};

namespace detail {

/// The process-wide table of live objects behind Ref<T>. Slot 0 stays empty so that a zeroed Ref is null.
/// Main thread only.
class ObjectTable {
public:
    /// The live object in `slot` with `generation`, or null when it was destroyed (or never existed).
    [[nodiscard]] static Object* Find(std::uint32_t slot, std::uint32_t generation) noexcept;
    static void Acquire(Object* object, std::uint32_t& slot, std::uint32_t& generation);
    static void Release(std::uint32_t slot) noexcept;
    /// Number of live objects (for leak checks in tests).
    [[nodiscard]] static std::size_t LiveCount() noexcept;
};

}  // namespace detail
}  // namespace Engine
