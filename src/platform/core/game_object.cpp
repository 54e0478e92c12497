/*
 * Carries out the changes to a game object that reach beyond its own fields. Activation, tagging,
 * attachment and destruction settle any local state first, then go through the World, which is
 * handed the object or component to propagate, register or mark. Surviving a scene load is a scene
 * handle of -1 on the root.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace hr {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (dead_) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    // Under an inactive parent, setActive(true) still records activeSelf_ but passes want = false.
    bool want = active && (!p || p->gameObject().activeInHierarchy_);
    world_->propagateActive(*this, want);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    ++world_->objectsVersion_;
}

Component& GameObject::attach(std::unique_ptr<Component> c, uint32_t callbacks) {
    Component& ref = *c;
    ref.object_ = this;
    ref.callbacks_ = callbacks;
    components_.push_back(std::move(c));
    // Registration comes last, once the component has its owner, its callback mask and its place
    // in components_.
    world_->registerComponent(ref);
    return ref;
}

void GameObject::destroy() { world_->markDestroy(*this); }

void GameObject::dontDestroyOnLoad() {
    // Like the engines this game grew up on, only a root survives; a child is moved to the root first.
    if (transform_.parent()) transform_.setParent(nullptr, true);
    scene_ = -1;
}

bool GameObject::survivesSceneLoads() const {
    const Transform* r = &transform_;
    while (r->parent()) r = r->parent();
    return r->gameObject().scene_ == -1;
}

void GameObject::collectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (Transform* c : transform_.children()) c->gameObject().collectSubtree(out);
}

void destroy(GameObject& object) { object.destroy(); }
void destroy(Component& component) { component.world().markDestroy(component); }

}  // namespace hr
