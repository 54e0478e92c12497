/*
 * Tells whether a world point lies below a terrain's surface or within one of the level's box,
 * sphere or capsule colliders. collect() fixes the list once, and inside() then tries the terrains
 * first and the solids after them. Each solid is screened by a bounding ball before its exact
 * shape is tested. The ball and matrix are filled in by refresh() from within the const inside(),
 * so that call writes to shared state and must not run on two threads at once.
 */
#include "qa/camera_clearance.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/terrain.h"

namespace {
// A collider that stays where the level put it: none of its ancestors carries a moving body.
bool scenery(const hr::Collider& c) {
    if (!c.gameObject().activeInHierarchy()) return false;
    if (c.isTrigger() && c.gameObject().layer() != hr::kViewBlockerLayer) return false;
    // The climb starts at the collider's own object. A kinematic body does not rule the collider
    // out, and this is judged only at collection time.
    for (const hr::Transform* t = &c.gameObject().transform(); t; t = t->parent())
        if (auto* body = t->gameObject().getComponent<hr::Rigidbody>(); body && !body->isKinematic()) return false;
    return true;
}
}  // namespace

// Replaces the earlier lists, so it can be called again for the next level. Active state is read
// here only: an object switched on later is not tested until the next call.
void CameraClearance::collect(hr::World& world) {
    solids_.clear();
    grounds_.clear();
    auto add = [this](hr::Collider* c) {
        Solid s;
        s.collider = c;
        solids_.push_back(s);
    };
    for (auto* c : world.findObjectsOfType<hr::BoxCollider>())
        if (scenery(*c)) add(c);
    for (auto* c : world.findObjectsOfType<hr::SphereCollider>())
        if (scenery(*c)) add(c);
    for (auto* c : world.findObjectsOfType<hr::CapsuleCollider>())
        if (scenery(*c)) add(c);
    // inside() dereferences terrainData() unchecked, so terrains without data must be dropped
    // here.
    for (auto* c : world.findObjectsOfType<hr::TerrainCollider>())
        if (c->terrainData()) grounds_.push_back(c);
}

// Needs a live collider, which inside() checks first. The stamp covers the transform only, so
// resizing a collider does not by itself bring the ball up to date.
void CameraClearance::refresh(Solid& s) {
    const hr::Collider& c = *s.collider.get();
    const hr::Transform& t = c.transform();
    s.stamp = t.worldChangeStamp();
    s.known = true;
    s.toLocal = t.worldToLocalMatrix();
    float extent = 0;  // the farthest a point inside can be from the collider's centre (local metres)
    switch (c.kind()) {
        case hr::Collider::Kind::Box:
            extent = (static_cast<const hr::BoxCollider&>(c).size() * 0.5f).length();
            break;
        case hr::Collider::Kind::Sphere:
            extent = static_cast<const hr::SphereCollider&>(c).radius();
            break;
        case hr::Collider::Kind::Capsule: {
            const auto& cap = static_cast<const hr::CapsuleCollider&>(c);
            extent = std::max(cap.height() * 0.5f, cap.radius());
            break;
        }
        default:
            break;
    }
    const hr::Vec3 sc = t.lossyScale();
    s.centre = t.transformPoint(c.center());
    // The largest axis scale keeps the ball around the whole shape; a smaller ball would make
    // inside() miss hits. A box of size (2, 4, 4) has a half diagonal of 3, and at scale (1, 2, 1)
    // its radius becomes 6.001.
    s.radius = extent * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)}) + 1e-3f;
}

bool CameraClearance::inside(hr::Vec3 p) const {
    for (const auto& ref : grounds_) {
        const hr::TerrainCollider* g = ref.get();
        if (!g) continue;
        const hr::TerrainData& data = *g->terrainData();
        const hr::Vec3 local = g->transform().inverseTransformPoint(p);
        const hr::Vec3 size = data.size();
        // Terrain space runs from 0 to size in x and z, so a point beyond those edges is not under
        // this terrain however low it is.
        if (local.x < 0 || local.z < 0 || local.x > size.x || local.z > size.z) continue;
        if (local.y < data.interpolatedHeight(local.x, local.z)) return true;
    }
    for (Solid& s : solids_) {
        const hr::Collider* c = s.collider.get();
        if (!c) continue;
        const hr::Transform& t = c->transform();
        if (!s.known || s.stamp != t.worldChangeStamp()) refresh(s);
        if ((p - s.centre).lengthSquared() >= s.radius * s.radius) continue;
        const hr::Vec3 local = s.toLocal.transformPoint(p) - c->center();
        switch (c->kind()) {
            case hr::Collider::Kind::Box: {
                const hr::Vec3 half = static_cast<const hr::BoxCollider*>(c)->size() * 0.5f;
                if (std::fabs(local.x) < half.x && std::fabs(local.y) < half.y && std::fabs(local.z) < half.z)
                    return true;
                break;
            }
            case hr::Collider::Kind::Sphere: {
                // Tested in world space, with the largest scale as the factor, because a sphere
                // stays round under uneven scale; the local test used for the other shapes would
                // turn it into an ellipsoid.
                const hr::Vec3 s = t.lossyScale();
                const float r = static_cast<const hr::SphereCollider*>(c)->radius() * std::max({s.x, s.y, s.z});
                if ((t.transformPoint(c->center()) - p).length() < r) return true;
                break;
            }
            case hr::Collider::Kind::Capsule: {
                const auto* cap = static_cast<const hr::CapsuleCollider*>(c);
                const float along[3] = {local.x, local.y, local.z};
                const int axis = std::clamp(cap->direction(), 0, 2);
                // Half the length of the straight middle part; 0 makes the capsule a plain sphere.
                // With height 2 and radius 0.5 it is 0.5, so a point 0.8 along the axis and 0.3 to
                // the side gives 0.09 + 0.09 = 0.18, under 0.25 and therefore inside.
                const float half = std::max(0.0f, cap->height() * 0.5f - cap->radius());
                float d2 = 0;
                for (int k = 0; k < 3; ++k) {
                    float v = along[k];
                    if (k == axis) v = std::max(0.0f, std::fabs(v) - half);
                    d2 += v * v;
                }
                if (d2 < cap->radius() * cap->radius()) return true;
                break;
            }
            default:
                break;
        }
    }
    return false;
}
