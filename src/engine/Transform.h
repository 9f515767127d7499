#pragma once
// Transform: position, rotation and scale of a game object, and its place in the hierarchy.

#include <vector>

#include "engine/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// The pose of a game object relative to its parent, and the parent/child links.
///
/// The local values are plain fields; every world value is computed from the chain of parents when asked, so it
/// always reflects the latest writes of any ancestor. Every game object has exactly one transform, made with the
/// object and destroyed with it (destroying a transform alone is refused).
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition{};
    Quaternion localRotation = Quaternion::identity;
    Vector3 localScale = Vector3::one;

    [[nodiscard]] Vector3 position() const noexcept;
    void SetPosition(Vector3 position) noexcept;
    [[nodiscard]] Quaternion rotation() const noexcept;
    void SetRotation(Quaternion rotation) noexcept;
    [[nodiscard]] Vector3 eulerAngles() const noexcept { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 euler) noexcept { SetRotation(Quaternion::Euler(euler)); }
    [[nodiscard]] Vector3 localEulerAngles() const noexcept { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 euler) noexcept { localRotation = Quaternion::Euler(euler); }
    /// The product of the local scales up the chain (exact without rotated non-uniform scales).
    [[nodiscard]] Vector3 lossyScale() const noexcept;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation) noexcept;
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) noexcept;

    [[nodiscard]] Vector3 forward() const noexcept { return rotation() * Vector3::forward; }
    [[nodiscard]] Vector3 up() const noexcept { return rotation() * Vector3::up; }
    [[nodiscard]] Vector3 right() const noexcept { return rotation() * Vector3::right; }

    [[nodiscard]] Matrix4x4 localToWorldMatrix() const noexcept;
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const noexcept;
    [[nodiscard]] Vector3 TransformPoint(Vector3 point) const noexcept;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 point) const noexcept;
    /// Rotation only: scale does not change a direction.
    [[nodiscard]] Vector3 TransformDirection(Vector3 direction) const noexcept;
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 direction) const noexcept;
    /// Rotation and scale, no translation.
    [[nodiscard]] Vector3 TransformVector(Vector3 vector) const noexcept;

    /// The parent, or null for a root. Borrowed.
    [[nodiscard]] Transform* parent() const noexcept { return parent_; }
    /// Moves this object under `parent` (null: to the root), as the last child. With worldPositionStays the world
    /// pose is kept, else the local values are. Parenting under itself or a descendant, or between a template and
    /// a scene object, is refused with an error line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform* root() noexcept;

    [[nodiscard]] int childCount() const noexcept { return static_cast<int>(children_.size()); }
    /// The i-th child; std::out_of_range outside [0, childCount). Borrowed.
    [[nodiscard]] Transform* GetChild(int index) const;
    /// The first direct child of that name, or null.
    [[nodiscard]] Transform* Find(std::string_view childName) const noexcept;
    [[nodiscard]] int GetSiblingIndex() const noexcept;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const noexcept;

public:
    /// Copies the local pose; the hierarchy links stay the target's own.
    Transform& operator=(const Transform& other) noexcept {
        localPosition = other.localPosition;
        localRotation = other.localRotation;
        localScale = other.localScale;
        return *this;
    }

private:
    friend class detail::Runtime;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace Engine
