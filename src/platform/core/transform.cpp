/*
 * Places objects in a parent-child tree: each transform stores local values, and world values are
 * worked out by walking up the parents. A change stamps the transform and its root from one
 * growing counter. Descendants are not visited; they notice a newer stamp in their own chain,
 * which is what makes their cached world matrix stale. Code that writes a local value or the
 * parent must therefore call touch() afterwards. setParent() also keeps the child lists, the
 * World's root list and the active state in step.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace hr {
namespace {
uint64_t g_stamp = 0;
}

void Transform::touch() {
    changeStamp_ = ++g_stamp;
    Transform* root = this;
    while (root->parent_) root = root->parent_;
    root->treeStamp_ = g_stamp;
}

uint64_t Transform::rootChangeStamp() const {
    const Transform* root = this;
    while (root->parent_) root = root->parent_;
    return root->treeStamp_;
}

// The counter only grows, so a change to this transform or an ancestor raises the maximum above
// its earlier values: with stamps 4 here and 7 on the parent, the next touch() of either gives 8
// or more.
uint64_t Transform::worldChangeStamp() const {
    uint64_t s = 0;
    for (const Transform* t = this; t; t = t->parent_) s = std::max(s, t->changeStamp_);
    return s;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

Mat4 Transform::localToWorldMatrix() const {
    const uint64_t stamp = worldChangeStamp();
    if (stamp != worldStamp_) {
        Mat4 m = Mat4::trs(localPosition_, localRotation_, localScale_);
        for (const Transform* t = parent_; t; t = t->parent_)
            m = Mat4::trs(t->localPosition_, t->localRotation_, t->localScale_) * m;
        world_ = m;
        worldStamp_ = stamp;
    }
    return world_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->localToWorldMatrix().transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) {
    if (!parent_)
        localPosition_ = p;
    else
        localPosition_ = parent_->worldToLocalMatrix().transformPoint(p);
    touch();
}

// Combines rotations alone, so scale in the chain has no effect on the result.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::setRotation(Quat q) {
    localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
    touch();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = hr::scale(s, t->localScale_);
    return s;
}

void Transform::rotate(Vec3 eulerDeg, Space relativeTo) {
    Quat q = Quat::euler(eulerDeg);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space relativeTo) {
    Quat q = Quat::angleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    // Turns the offset from the pivot: 180 degrees about y around (1,0,0) takes (2,0,0) to the
    // origin.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays as it is.
    if (d.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as its own child here, which lets setParent() refuse self-parenting with the
// same test.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;  // root order follows creation
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so with three children an index of 5 becomes 2, the last place.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first live child of that name and never backtracks, so a same-named later
        // sibling is not searched.
        for (Transform* c : at->children_)
            if (c->owner_->name() == part && !c->owner_->dead_) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) {
        Log::error("cannot parent " + owner_->name() + " under its own descendant " + newParent->owner_->name());
        return;
    }
    touch();  // the tree it leaves changes too
    // Read before parent_ changes, since all three are computed through the old parents.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    World& world = owner_->world();
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    } else {
        world.removeRoot(*owner_);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world.addRoot(*owner_);
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        // World scale 2 under a parent of scale 4 becomes local 0.5; an axis the parent flattens
        // to almost zero keeps the world value instead of dividing by it.
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    touch();
    bool shouldBeActive = owner_->activeSelf_ && (!parent_ || parent_->owner_->activeInHierarchy_);
    if (shouldBeActive != owner_->activeInHierarchy_) world.propagateActive(*owner_, shouldBeActive);
}

}  // namespace hr
