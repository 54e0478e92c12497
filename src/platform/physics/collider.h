#pragma once
// Colliders: the shapes physics sees. A collider belongs to the nearest enabled Rigidbody on its own
// object or an ancestor (the body then moves it and reports its contacts); without one it is level
// geometry that stays where its transform puts it (moving its transform moves it).
//
// A trigger collider has no contact response: it reports onTriggerEnter / Stay / Exit instead of
// pushing things. Triggers pair only with colliders of bodies (dynamic or kinematic): a trigger that
// lies in level geometry costs nothing and reports nothing.
//
// Shapes take their object's world scale when they are built; changing a shape's numbers, its
// trigger flag or its material rebuilds it before the next physics step.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"
#include "platform/render/mesh.h"

namespace hr {

class Rigidbody;
namespace detail {
struct ColliderState;
struct PhysicsAccess;
}  // namespace detail

class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh, Terrain };

    ~Collider() override;
    virtual Kind kind() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    /// The surface material; null when none was given (friction 0.6, no bounce).
    const PhysicMaterial* material() const { return material_.get(); }
    const std::shared_ptr<const PhysicMaterial>& sharedMaterial() const { return material_; }
    void setMaterial(std::shared_ptr<const PhysicMaterial> material);
    /// Offset of the shape's centre in the object's local space (metres, scaled with the object).
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);

    /// The body this collider belongs to, or null for level geometry.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the shape as physics last placed it (a zero box before the first step).
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;

protected:
    /// Subclasses call this when a number that shapes the collider changed.
    void shapeChanged();

private:
    friend struct detail::PhysicsAccess;
    detail::ColliderState* state_ = nullptr;  // owned by PhysicsWorld while enabled
    std::shared_ptr<const PhysicMaterial> material_;
    Vec3 center_;
    bool isTrigger_ = false;
};

/// A box of `size` metres around `center`.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size, Vec3 center = {}) : size_(size) { setCenter(center); }
    Kind kind() const override { return Kind::Box; }
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

private:
    Vec3 size_ = Vec3::one();
};

/// A ball of `radius` metres (scaled by the largest axis of the object's scale).
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vec3 center = {}) : radius_(radius) { setCenter(center); }
    Kind kind() const override { return Kind::Sphere; }
    float radius() const { return radius_; }
    void setRadius(float r);

private:
    float radius_ = 0.5f;
};

/// A capsule of total `height` (end to end, metres) and `radius` along local axis `direction`
/// (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}
    Kind kind() const override { return Kind::Capsule; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void setRadius(float r);
    void setHeight(float h);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace hr
