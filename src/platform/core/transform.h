#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its parent, and the ordered
// list of its children. Every GameObject has exactly one, reached with gameObject.transform().

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace hr {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // --- hierarchy -----------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    /// Re-parents (null makes it a root of its scene). With `worldPositionStays` the world pose is
    /// kept; otherwise the local pose is. Refused (logged) when `newParent` is this or a descendant.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    /// The i-th child in order; null when out of range.
    Transform* child(int i) const { return i >= 0 && i < childCount() ? children_[size_t(i)] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    /// A descendant by name or by '/'-separated path of names, inactive ones included; the first
    /// match in child order wins.
    Transform* find(std::string_view path) const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;

    // --- local pose ----------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    // --- world pose ----------------------------------------------------------------------------
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    void setPositionAndRotation(Vec3 p, Quat q);
    /// Product of the scales up the chain (exact for unrotated or uniformly scaled parents).
    Vec3 lossyScale() const;
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // --- conversions ---------------------------------------------------------------------------
    Vec3 transformPoint(Vec3 local) const { return localToWorldMatrix().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocalMatrix().transformPoint(world); }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
    /// Rotation and scale.
    Vec3 transformVector(Vec3 local) const { return localToWorldMatrix().transformVector(local); }

    // --- motion --------------------------------------------------------------------------------
    /// Rotates by Euler angles (degrees), in local axes (Self) or world axes.
    void rotate(Vec3 eulerDeg, Space relativeTo = Space::Self);
    void rotate(Vec3 axis, float degrees, Space relativeTo = Space::Self);
    /// Rotates about a world axis through a world point, moving the position too.
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    /// Turns so +Z points at `target` with +Y towards `worldUp`.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    /// The largest change stamp (it changes whenever a transform's local pose is set) on the chain up
    /// to the root: moves when the world pose may have; physics uses it to see teleports.
    uint64_t worldChangeStamp() const;
    /// The largest change stamp anywhere under this transform's root (the root's whole tree):
    /// when it has not moved, nothing in that tree has moved, so a watcher of many transforms
    /// under one root (physics, for level geometry) can skip them all with one look.
    uint64_t rootChangeStamp() const;

private:
    friend class GameObject;
    friend class World;
    void touch();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    uint64_t changeStamp_ = 0;
    uint64_t treeStamp_ = 0;  // on a root: the last change in its tree
    // localToWorldMatrix() as last worked out, good while worldChangeStamp() still reads the same:
    // every frame asks for the same poses many times (positions of children, directions, physics).
    mutable Mat4 world_;
    mutable uint64_t worldStamp_ = ~uint64_t(0);
};

}  // namespace hr
