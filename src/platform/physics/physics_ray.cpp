#include "platform/physics/physics_ray.h"

#include <cmath>
#include <vector>

namespace hr::detail {

namespace {

struct Candidates : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>& found;
    explicit Candidates(std::vector<const btCollisionObject*>& list) : found(list) { found.clear(); }
    int group = 0, mask = 0;
    const btCollisionObject* skip = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == skip) return true;
        if (!(proxy->m_collisionFilterGroup & mask) || !(group & proxy->m_collisionFilterMask)) return true;
        found.push_back(o);
        return true;
    }
};

/// Slab test of the segment o → o + d (box space) against a box of half extents h; the entry
/// fraction and the face normal. A segment that starts inside the box does not hit it (as Bullet).
bool slab(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& t, btVector3& n) {
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar inv = btScalar(1) / d[i];
        btScalar t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
        btScalar s = -1;  // entering through the -h face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > enter) {
            enter = t1;
            axis = i;
            side = s;
        }
        if (t2 < leave) leave = t2;
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // started inside
    t = enter;
    n = btVector3(0, 0, 0);
    n[axis] = side;
    return true;
}

struct SingleResult : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 1, 0};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

void testShape(const btCollisionObject* o, int child, const btCollisionShape* shape, const btTransform& pose,
               const btVector3& from, const btVector3& to, RayHit& best) {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto* box = static_cast<const btBoxShape*>(shape);
        btTransform inv = pose.inverse();
        btVector3 lo = inv * from, ld = inv * to - lo;
        btScalar t;
        btVector3 n;
        if (slab(lo, ld, box->getHalfExtentsWithMargin(), t, n) && t < best.fraction) {
            best = {o, child, t, pose.getBasis() * n};
        }
        return;
    }
    SingleResult r;
    r.m_closestHitFraction = best.fraction;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(o),
                                    shape, pose, r);
    if (r.hasHit() && r.m_closestHitFraction < best.fraction)
        best = {o, child, r.m_closestHitFraction, r.normal.normalized()};
}

}  // namespace

bool castRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to, int group, int mask,
             const btCollisionObject* skip, const RayFilter& accept, RayHit& hit) {
    // The engine runs on one thread: one list serves every cast without allocating each time.
    static std::vector<const btCollisionObject*> scratch;
    Candidates c(scratch);
    c.group = group;
    c.mask = mask;
    c.skip = skip;
    btVector3 dir = to - from;
    if (dir.fuzzyZero()) return false;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        c.m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        c.m_signs[i] = c.m_rayDirectionInverse[i] < 0;
    }
    c.m_lambda_max = dir.dot(to - from);
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, c);

    RayHit best;
    for (const btCollisionObject* o : c.found) {
        const btCollisionShape* shape = o->getCollisionShape();
        const btTransform& pose = o->getWorldTransform();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                if (accept && !accept(o, i)) continue;
                testShape(o, i, compound->getChildShape(i), pose * compound->getChildTransform(i), from, to, best);
            }
        } else {
            if (accept && !accept(o, -1)) continue;
            testShape(o, -1, shape, pose, from, to, best);
        }
    }
    if (!best.object) return false;
    hit = best;
    return true;
}

}  // namespace hr::detail
