#include "platform/physics/physics_ray.h"

#include <cmath>
#include <vector>

namespace hr::detail {

namespace {

/// Whether a ray of `group` / `mask` that skips `skip` looks at a proxy's object.
bool admits(const btBroadphaseProxy* proxy, int group, int mask, const btCollisionObject* skip) {
    return proxy->m_clientObject != skip && (proxy->m_collisionFilterGroup & mask) &&
           (group & proxy->m_collisionFilterMask);
}

struct Candidates : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>& found;
    explicit Candidates(std::vector<const btCollisionObject*>& list) : found(list) { found.clear(); }
    int group = 0, mask = 0;
    const btCollisionObject* skip = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        if (admits(proxy, group, mask, skip))
            found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

/// The broadphase's view of a ray: its direction's inverse and signs and its length, as Bullet's
/// ray walk takes them. False for a ray of no length.
bool aim(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& ray) {
    btVector3 dir = to - from;
    if (dir.fuzzyZero()) return false;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        ray.m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        ray.m_signs[i] = ray.m_rayDirectionInverse[i] < 0;
    }
    ray.m_lambda_max = dir.dot(to - from);
    return true;
}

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

/// One candidate object (each child of a compound) against the ray.
void testObject(const btCollisionObject* o, const btVector3& from, const btVector3& to, const RayFilter& accept,
                RayHit& best) {
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& pose = o->getWorldTransform();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            if (accept && !accept(o, i)) continue;
            testShape(o, i, compound->getChildShape(i), pose * compound->getChildTransform(i), from, to, best);
        }
    } else if (!accept || accept(o, -1)) {
        testShape(o, -1, shape, pose, from, to, best);
    }
}

struct LeafList : btDbvt::ICollide {
    std::vector<const btDbvtNode*>& leaves;
    explicit LeafList(std::vector<const btDbvtNode*>& list) : leaves(list) {}
    void Process(const btDbvtNode* leaf) override { leaves.push_back(leaf); }
};

}  // namespace

bool castRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to, int group, int mask,
             const btCollisionObject* skip, const RayFilter& accept, RayHit& hit) {
    // The engine runs on one thread: one list serves every cast without allocating each time.
    static std::vector<const btCollisionObject*> scratch;
    Candidates c(scratch);
    c.group = group;
    c.mask = mask;
    c.skip = skip;
    if (!aim(from, to, c)) return false;
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, c);

    RayHit best;
    for (const btCollisionObject* o : c.found) testObject(o, from, to, accept, best);
    if (!best.object) return false;
    hit = best;
    return true;
}

void castRays(btDbvtBroadphase& broadphase, RayCast* rays, int count, int group, int mask,
              const btCollisionObject* skip, std::vector<const btDbvtNode*>& leaves) {
    if (count <= 0) return;
    // Bullet's ray walk visits the moving set, then the standing one, each depth first with the
    // second child first; a walk by box visits in that same order, and a box holds its children's,
    // so the leaves a ray's walk reaches are those of the list its own test admits, in order. The
    // box is padded a little so rounding cannot leave out a leaf a ray would graze.
    btVector3 lo = rays[0].from, hi = rays[0].from;
    for (int i = 0; i < count; ++i) {
        lo.setMin(rays[i].from), lo.setMin(rays[i].to);
        hi.setMax(rays[i].from), hi.setMax(rays[i].to);
    }
    const btVector3 pad(btScalar(0.01), btScalar(0.01), btScalar(0.01));
    const btDbvtVolume around = btDbvtVolume::FromMM(lo - pad, hi + pad);
    leaves.clear();
    LeafList list(leaves);
    for (btDbvt& set : broadphase.m_sets) set.collideTV(set.m_root, around, list);

    struct Aim : btBroadphaseRayCallback {
        bool process(const btBroadphaseProxy*) override { return true; }
    };
    for (int r = 0; r < count; ++r) {
        RayCast& ray = rays[r];
        ray.hit = false;
        Aim a;
        if (!aim(ray.from, ray.to, a)) continue;
        RayHit best;
        for (const btDbvtNode* leaf : leaves) {
            const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
            btScalar tmin = 1;
            if (!btRayAabb2(ray.from, a.m_rayDirectionInverse, a.m_signs, bounds, tmin, 0, a.m_lambda_max)) continue;
            const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
            if (!admits(proxy, group, mask, skip)) continue;
            testObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), ray.from, ray.to, nullptr, best);
        }
        if (best.object) {
            ray.hit = true;
            ray.result = best;
        }
    }
}

}  // namespace hr::detail
