/*
 * Derives world poses from local fields by walking the parent chain on each query, and turns world
 * values back into local ones when they are set. No world value is cached, so a query costs time
 * in proportion to the depth of the object. SetParent and SetSiblingIndex edit the hierarchy: they
 * keep a child's parent link, the parent's child list and the runtime's list of roots in step,
 * then tell the runtime that the order changed.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"

namespace Engine {

ENGINE_COMPONENT(Transform, "Transform", 0, ComponentFlags::Single);
ENGINE_COMPONENT(RectTransform, "RectTransform", 0, ComponentFlags::Single);

Matrix4x4 Transform::localToWorldMatrix() const noexcept {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    // The local matrix stands on the right, so a point passes through this object's pose first and
    // through the parent's afterwards.
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const noexcept { return Matrix4x4::Inverse(localToWorldMatrix()); }

Vector3 Transform::position() const noexcept {
    // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 position) noexcept {
    localPosition = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(position) : position;
}

Quaternion Transform::rotation() const noexcept {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion rotation) noexcept {
    // Since world = parent * local, the local rotation is the inverse of the parent's rotation
    // times the world one; the order of the factors matters.
    localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
}

Vector3 Transform::lossyScale() const noexcept {
    Vector3 scale = localScale;
    // A local scale of 2 under parents of 3 and 0.5 gives 2 * 3 * 0.5 = 3 on that axis.
    for (const Transform* at = parent_; at; at = at->parent_) scale = Vector3::Scale(scale, at->localScale);
    return scale;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) noexcept {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) noexcept {
    localPosition = position;
    localRotation = rotation;
}

Vector3 Transform::TransformPoint(Vector3 point) const noexcept {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const noexcept {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(Vector3 direction) const noexcept { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(Vector3 direction) const noexcept {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const noexcept {
    return localToWorldMatrix().MultiplyVector(vector);
}

Transform* Transform::root() noexcept {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return at;
}

bool Transform::IsChildOf(const Transform* ancestor) const noexcept {
    // The walk starts at this object, so it counts as a child of itself; SetParent relies on that
    // to refuse self-parenting. A null ancestor gives false.
    for (const Transform* at = this; at; at = at->parent_)
        if (at == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    GameObject* object = gameObject();
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make '" + object->name + "' a child of itself or of one of its descendants");
        return;
    }
    if (parent && parent->gameObject()->IsTemplate() != object->IsTemplate()) {
        Log::Error("Cannot parent '" + object->name + "' across a template and a scene object");
        return;
    }
    // Activity and world pose depend on parent_, so they must be read before the links change.
    bool wasActive = object->activeInHierarchy();
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    auto& runtime = detail::Runtime::Get();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        runtime.RemoveFromRoots(*object);
    }
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    else runtime.MoveToRoots(*object);
    runtime.MarkOrderDirty();

    if (worldPositionStays) {
        // These setters convert through the new parent, so they work only after parent_ has been
        // replaced.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. On an axis where the
        // parent's scale is 0 no local value can restore the world scale, so the world value is
        // stored undivided.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale = Vector3{divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                             divide(worldScale.z, parentScale.z)};
    }
    runtime.OnActiveChanged(*object, wasActive);
}

Transform* Transform::GetChild(int index) const {
    // The range is tested while index is still signed; a negative value would turn into a huge one
    // in the cast below.
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform child out of bounds: " + std::to_string(index));
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const noexcept {
    for (Transform* child : children_)
        if (child->gameObject()->name == childName) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const noexcept {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = detail::Runtime::Get().Roots();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    // An object that is not in the list of roots reports 0, the same as the first root.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (!gameObject()->IsTemplate()) detail::Runtime::Get().MoveToRoots(*gameObject(), std::max(index, 0));
        return;
    }
    auto& siblings = parent_->children_;
    // Removal comes first, so index counts positions among the other siblings. With [A, B, C],
    // moving A to 1 gives [B, A, C], and an index of 9 is clamped to 2, giving [B, C, A].
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
    detail::Runtime::Get().MarkOrderDirty();
}

// childCount() still counts this object and so lies one past the last slot; the clamp in
// SetSiblingIndex brings it back to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 1 << 30); }

}  // namespace Engine
