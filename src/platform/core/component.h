#pragma once
// Component: a behaviour attached to a GameObject. Game classes derive from it and override the
// callbacks they need. THE LIFECYCLE, in one list (World runs it; tests/platform/core pin it):
//
//  onAwake     Once, the first time the object is active in the hierarchy: at scene load for objects
//              active then (after the scene builder has created every object and set every
//              reference), or when the object, or the component added to an active object, becomes
//              active later. Runs even when the component is disabled.
//  onEnable    After onAwake, and whenever the component or its object becomes enabled and active.
//  onStart     Once, before the first fixed or frame update after it is awake, enabled and active;
//              never in the frame the component was created during a scene load (it runs in the next).
//  onFixedUpdate  Every fixed step (0.02 s of game time), before the physics step of that step.
//              Then the physics events of that step: onTriggerEnter / onTriggerStay / onTriggerExit
//              and onCollisionEnter.
//  onUpdate    Once a frame, after the fixed steps. Then the timed sequences resume.
//  onLateUpdate  Once a frame, after every onUpdate and the sequences (cameras follow here).
//  onGui       Once a frame, in the immediate-mode pass, while World::visualsWanted() (headless
//              too, where it records, unless the headless game turned visuals off).
//  onDisable   When the component or its object stops being enabled and active, and before onDestroy.
//              Deactivating the object also ends all of its timed sequences.
//  onDestroy   At the end of the frame in which destroy() was called (if it was ever awake); every
//              Ref to it tests false from then on.
//
// Rules: callbacks run only for enabled components of objects active in the hierarchy. Overrides must
// be public (addComponent detects which callbacks a class overrides, so an update that is not
// overridden costs nothing). A component must not delete itself or another: use destroy().

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace hr {

class GameObject;
class Transform;
class World;
class Collider;
class Gui;
struct Collision;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables the component: onEnable / onDisable run when that changes whether it is
    /// active and enabled. Its timed sequences keep running.
    void setEnabled(bool on);
    /// Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Marked by destroy() and waiting for the end of the frame.
    bool destroying() const { return destroying_; }

    // --- callbacks (see the list above) ----------------------------------------------------------
    virtual void onAwake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedUpdate() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onGui(Gui&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

    // --- timed sequences -------------------------------------------------------------------------
    /// Starts `seq` on this component under `name` (may be empty) and runs it to its first wait.
    /// Refused with a warning when the object is not active in the hierarchy.
    SequenceHandle startSequence(std::string name, Sequence<void> seq);
    SequenceHandle startSequence(Sequence<void> seq) { return startSequence(std::string(), std::move(seq)); }
    template <class T>
    TypedSequenceHandle<T> startSequence(std::string name, Sequence<T> seq);
    /// Ends this component's running sequences called `name`.
    void stopSequence(std::string_view name);
    /// Ends one started sequence.
    void stopSequence(const SequenceHandle& handle);
    /// Ends every sequence of this component.
    void stopAllSequences();
    /// Sequences of this component still running.
    /// Test seam: the game never asks; the tests check that sequences end when they should.
    int runningSequenceCount() const;

    /// For the weak Ref<T>.
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

private:
    friend class World;
    friend class GameObject;
    friend void detail::registerWithOwner(Component*, const std::shared_ptr<detail::SequenceState>&);
    bool canStartSequence() const;

    GameObject* object_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    std::vector<std::shared_ptr<detail::SequenceState>> sequences_;
    uint32_t callbacks_ = 0;  // which callbacks the class overrides (World::kOn...)
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroying_ = false;
    bool dead_ = false;
    bool objectActive_ = false;  // mirrors object_->activeInHierarchy() so frame loops stay in cache
    /// Whether the per-frame loops call this component now.
    bool runsFrames() const { return started_ && enabled_ && objectActive_ && !dead_; }
};

SequenceRunner& sequenceRunnerOf(const Component& c);

template <class T>
TypedSequenceHandle<T> Component::startSequence(std::string name, Sequence<T> seq) {
    if (!canStartSequence()) return {};
    return sequenceRunnerOf(*this).start(this, std::move(name), std::move(seq));
}

}  // namespace hr
