// Contact periods and their events: read inside Bullet's tick (only then are the step's manifolds
// all there), turned into enter / stay / exit per pair of collision objects, delivered after the step.

#include <algorithm>

#include "platform/physics/physics_internal.h"

namespace hr {

using namespace detail;

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return rigidbody ? rigidbody->transform() : collider->transform(); }

namespace {

// Puts the two addresses in one fixed order, so the pair has the same key whichever object Bullet
// lists first. std::less orders unrelated pointers, which a plain < does not promise.
PairKey keyOf(const btCollisionObject* a, const btCollisionObject* b) {
    return std::less<const void*>()(a, b) ? PairKey{a, b} : PairKey{b, a};
}

// Resolves both a body's own object and a trigger that rides on a body, so that the two can be
// recognised as having one owner.
BodyState* ownerBody(const btCollisionObject* o) {
    if (o->getUserIndex() == kTagBody) return static_cast<BodyState*>(o->getUserPointer());
    if (o->getUserIndex() == kTagCollider) return static_cast<ColliderState*>(o->getUserPointer())->builtBody;
    return nullptr;
}

/// Velocity at a point as the step began: by the end of the step the solver has already stopped
/// what hit.
Vec3 velocityAt(const btCollisionObject* o, const btVector3& point) {
    if (o->getUserIndex() != kTagBody) return {};
    const BodyState* b = static_cast<const BodyState*>(o->getUserPointer());
    btVector3 r = point - b->body->getCenterOfMassPosition();
    // Linear velocity plus spin cross arm: turning at (0, 2, 0) with the point at (1, 0, 0) from
    // the centre of mass adds (0, 0, -2).
    return toVec(b->stepLinear + b->stepAngular.cross(r));
}

}  // namespace

// A child index picks the entry of shapes at the same position, as both follow the compound's
// child order. An index outside the list, such as -1, falls back to the first shape.
Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int child) const {
    if (o->getUserIndex() == kTagBody) {
        const BodyState* b = static_cast<const BodyState*>(o->getUserPointer());
        if (b->shapes.empty()) return nullptr;
        if (child >= 0 && size_t(child) < b->shapes.size()) return b->shapes[size_t(child)]->owner;
        return b->shapes.front()->owner;
    }
    if (o->getUserIndex() == kTagCollider) return static_cast<const ColliderState*>(o->getUserPointer())->owner;
    return nullptr;
}

// Works in two passes. The first matches each manifold that has points to a known pair or starts a
// new one; the second walks pairs in order, queues events and drops those not seen this tick.
// Callbacks wait for dispatchEvents, since they could change the world inside Bullet's tick.
void PhysicsWorld::Impl::collectContacts() {
    ++tick;
    std::vector<PhysicsEvent> freshCollisions;  // in the order their pairs were appended
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        BodyState* b0 = ownerBody(o0);
        if (b0 && b0 == ownerBody(o1)) continue;  // a body's trigger inside the body itself
        PairKey key = keyOf(o0, o1);
        if (auto it = pairIndex.find(key); it != pairIndex.end()) {
            // A period goes on while Bullet keeps any point (it drops them past its breaking
            // distance), so a resting contact does not flicker in and out.
            pairs[it->second].seen = tick;
            continue;
        }
        int first = -1;
        for (int j = 0; j < points && first < 0; ++j)
            if (m->getContactPoint(j).getDistance() <= 0) first = j;
        // Bullet also keeps points that are still apart. With gaps 0.02 and -0.01 first becomes 1
        // and the pair begins; with 0.02 alone it waits for a later tick.
        if (first < 0) continue;
        const btManifoldPoint& p = m->getContactPoint(first);
        Collider* c0 = colliderOf(o0, p.m_index0);
        Collider* c1 = colliderOf(o1, p.m_index1);
        if (!c0 || !c1) continue;
        ContactPair pair;
        pair.a = o0;
        pair.b = o1;
        pair.ca = Ref<Collider>(c0);
        pair.cb = Ref<Collider>(c1);
        // Ids start at 1, which leaves 0 free to mark a pair as ended.
        pair.id = nextPairId++;
        pair.seen = tick;
        pair.trigger = c0->isTrigger() || c1->isTrigger();
        if (!pair.trigger) {
            PhysicsEvent e{EventKind::CollisionEnter, pair.id, pair.ca, pair.cb, {}, {}, {}};
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& q = m->getContactPoint(j);
                if (q.getDistance() > 0) continue;
                e.contacts.push_back(
                    {toVec(q.getPositionWorldOnB()), toVec(q.m_normalWorldOnB), float(q.getDistance())});
            }
            e.velocityA = velocityAt(o0, p.getPositionWorldOnB());
            e.velocityB = velocityAt(o1, p.getPositionWorldOnB());
            freshCollisions.push_back(std::move(e));
        }
        pairIndex[key] = pairs.size();
        pairs.push_back(std::move(pair));
    }

    // Each new solid pair queued exactly one fresh collision and nothing is erased before the loop
    // ends, so taking them in turn matches event to pair.
    size_t nextFresh = 0;
    bool ended = false;
    for (ContactPair& pair : pairs) {
        if (pair.seen != tick) {
            // An enter that was never delivered owes no exit; its queued event will find no pair
            // and be dropped.
            if (pair.trigger && pair.entered)
                events.push_back({EventKind::TriggerExit, pair.id, pair.ca, pair.cb, {}, {}, {}});
            pair.id = 0;
            ended = true;
            continue;
        }
        if (pair.fresh) {
            pair.fresh = false;
            if (pair.trigger)
                events.push_back({EventKind::TriggerEnter, pair.id, pair.ca, pair.cb, {}, {}, {}});
            else if (nextFresh < freshCollisions.size())
                events.push_back(std::move(freshCollisions[nextFresh++]));
        }
        // A new overlap gets both enter and stay in its first tick.
        if (pair.trigger) events.push_back({EventKind::TriggerStay, pair.id, pair.ca, pair.cb, {}, {}, {}});
    }
    if (ended) {
        std::erase_if(pairs, [](const ContactPair& p) { return p.id == 0; });
        // Erasing shifts the later pairs down, so the stored positions have to be worked out
        // again.
        pairIndex.clear();
        for (size_t i = 0; i < pairs.size(); ++i) pairIndex[keyOf(pairs[i].a, pairs[i].b)] = i;
    }
}

namespace {
// Ends matching pairs outside the contact pass. Exits go to pendingExits, apart from the step's
// events, so flushExits can deliver them on its own.
template <class Match>
bool endPairs(PhysicsWorld::Impl& w, Match match) {
    bool any = false;
    for (ContactPair& pair : w.pairs) {
        if (pair.id == 0 || !match(pair)) continue;
        if (pair.trigger && pair.entered)
            w.pendingExits.push_back({EventKind::TriggerExit, pair.id, pair.ca, pair.cb, {}, {}, {}});
        pair.id = 0;
        any = true;
    }
    if (any) {
        std::erase_if(w.pairs, [](const ContactPair& p) { return p.id == 0; });
        w.pairIndex.clear();
        for (size_t i = 0; i < w.pairs.size(); ++i) w.pairIndex[keyOf(w.pairs[i].a, w.pairs[i].b)] = i;
    }
    return any;
}
}  // namespace

void PhysicsWorld::Impl::endPairsWith(const btCollisionObject* object) {
    endPairs(*this, [&](const ContactPair& p) { return p.a == object || p.b == object; });
}

void PhysicsWorld::Impl::endPairsWith(const Collider* collider) {
    endPairs(*this, [&](const ContactPair& p) {
        // A dead Ref reads null: a pair whose speaker is gone ends too.
        return p.ca.get() == collider || p.cb.get() == collider || !p.ca || !p.cb;
    });
}

void PhysicsWorld::Impl::flushExits() {
    // A callback may end more pairs and refill pendingExits, so this repeats until a round adds
    // none. Swapping first keeps such additions out of the list being walked.
    while (!pendingExits.empty()) {
        std::vector<PhysicsEvent> list;
        list.swap(pendingExits);
        for (const PhysicsEvent& e : list) deliverEvent(e);
    }
}

void PhysicsWorld::Impl::dispatchEvents() {
    if (events.empty()) return;
    std::vector<PhysicsEvent> list;
    list.swap(events);
    dispatching = true;
    for (const PhysicsEvent& e : list) deliverEvent(e);
    dispatching = false;
    // Exits owed by removals during the callbacks follow the step's own events.
    flushExits();
}

void PhysicsWorld::Impl::deliverEvent(const PhysicsEvent& e) {
    if (unloading) return;
    // An exit skips the lookup because its pair has already been ended.
    if (e.kind != EventKind::TriggerExit) {
        // The period may have been ended by a removal since the step: then nothing more is said.
        auto it = std::find_if(pairs.begin(), pairs.end(), [&](const ContactPair& p) { return p.id == e.pair; });
        if (it == pairs.end()) return;
        // Set before the callback runs, so if that callback removes a collider the exit is still
        // owed.
        if (e.kind == EventKind::TriggerEnter) it->entered = true;
    }
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    if (e.kind == EventKind::CollisionEnter) {
        Collision toA;
        toA.collider = b;
        toA.rigidbody = b->attachedRigidbody();
        // Velocity of the other side as seen by the receiver: with a at 10 along X and b at rest,
        // a is told -10 and b +10.
        toA.relativeVelocity = e.velocityB - e.velocityA;
        toA.contacts = e.contacts;
        deliver(e.kind, *a, *b, &toA);
        // The first callback may have destroyed either collider, so both are looked up again.
        if (!(a = e.a.get()) || !(b = e.b.get())) return;
        Collision toB;
        toB.collider = a;
        toB.rigidbody = a->attachedRigidbody();
        toB.relativeVelocity = e.velocityA - e.velocityB;
        toB.contacts = e.contacts;
        // Stored normals point from b to a, which suits a; b needs them reversed.
        for (ContactPoint& c : toB.contacts) c.normal = -c.normal;
        deliver(e.kind, *b, *a, &toB);
        return;
    }
    deliver(e.kind, *a, *b, nullptr);
    if ((a = e.a.get()) && (b = e.b.get())) deliver(e.kind, *b, *a, nullptr);
}

namespace {
void deliverTo(GameObject& g, EventKind kind, Collider& other, const Collision* collision) {
    if (g.destroying() || !g.activeInHierarchy()) return;
    // By index: callbacks may add components (appended), and removals wait for the end of the frame.
    const auto& list = g.components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        // Checked just before each call, as an earlier callback may have disabled this component.
        if (!c->isActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::TriggerEnter:
                c->onTriggerEnter(other);
                break;
            case EventKind::TriggerStay:
                c->onTriggerStay(other);
                break;
            case EventKind::TriggerExit:
                c->onTriggerExit(other);
                break;
            case EventKind::CollisionEnter:
                c->onCollisionEnter(*collision);
                break;
        }
    }
}
}  // namespace

void PhysicsWorld::Impl::deliver(EventKind kind, Collider& receiver, Collider& other, const Collision* collision) {
    GameObject& g = receiver.gameObject();
    Rigidbody* body = receiver.attachedRigidbody();
    // Held as a Ref because the first delivery may destroy the body's object.
    Ref<GameObject> bodyObject(body ? &body->gameObject() : nullptr);
    deliverTo(g, kind, other, collision);
    // A body on the collider's own object is not told twice.
    if (bodyObject && bodyObject.get() != &g) deliverTo(*bodyObject, kind, other, collision);
}

}  // namespace hr
