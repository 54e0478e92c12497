#pragma once
// GameObject: a named, tagged thing in a scene with one Transform and any number of components.
// Objects are created through the World (World::create) and owned by it; children follow their
// parent. See component.h for the lifecycle.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace hr {

class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    /// Exact comparison, case included.
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer 0-31 (ray casts filter by a mask of layers).
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer & 31; }

    bool activeSelf() const { return activeSelf_; }
    /// Active, and so is every ancestor.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates: awake/enable or disable run at once on the affected subtree, and
    /// deactivation ends the timed sequences of its components.
    void setActive(bool active);

    /// Adds a component constructed from `args`. On an active object outside a scene build, its
    /// onAwake and onEnable run before this returns.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// This object first, then its descendants in hierarchy order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    /// This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Marks the object (and its subtree) for destruction at the end of this frame.
    void destroy();
    bool destroying() const { return destroying_; }
    /// Keeps this root object (and its subtree) alive across scene loads.
    void dontDestroyOnLoad();
    bool survivesSceneLoads() const;

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

private:
    friend class World;
    friend class Transform;
    Component& attach(std::unique_ptr<Component> c, uint32_t callbacks);
    void collectSubtree(std::vector<GameObject*>& out);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    int layer_ = 0;
    int scene_ = 0;  // World's scene handle
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool dead_ = false;
};

// --- callback detection ------------------------------------------------------------------------

namespace detail {
enum : uint32_t {
    kOnFixedUpdate = 1u << 0,
    kOnUpdate = 1u << 1,
    kOnLateUpdate = 1u << 2,
    kOnGui = 1u << 3,
};
/// Which per-frame callbacks T overrides: taking &T::onUpdate names the class that declares it.
template <class T>
constexpr uint32_t overriddenCallbacks() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)()>) m |= kOnFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) m |= kOnUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>) m |= kOnLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGui), void (Component::*)(Gui&)>) m |= kOnGui;
    return m;
}
}  // namespace detail

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from hr::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), detail::overriddenCallbacks<T>());
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (!c->dead_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->dead_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
        if (T* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_.children())
        for (T* t : ch->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

/// Marks an object or a component for destruction at the end of the frame.
void destroy(GameObject& object);
void destroy(Component& component);

}  // namespace hr
