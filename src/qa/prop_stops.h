#pragma once
// QA's check that no roadside prop stops a truck: a tree, rock or building beside the road (the
// layout's "Prop_", "House_", "Tree_" and "Chevron_" things) that the truck drives into and stands
// against. The autoplay counts each time the vehicle, having been moving at more than 10 km/h within
// the last 1.5 s, slows below 2 km/h within 1 s of touching such a prop, and prints the count.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hr {
class Collider;
class GameObject;
struct Collision;
}  // namespace hr

/// Sits on the watched vehicle and notes when it last touched a roadside prop.
class PropContact : public hr::Component {
public:
    double lastTouch = -1e9;  ///< game time of the last touch
    std::string lastProp;     ///< the name of the prop it last touched
    void onCollisionEnter(const hr::Collision& c) override;
};

class PropStops {
public:
    /// Watches `vehicle` (call when its level starts; the previous one is let go).
    void watch(hr::GameObject& vehicle);
    /// One frame of the watched vehicle's driving; true when it has just stopped against a prop.
    bool step();
    /// The prop it last touched.
    std::string lastProp() const;
    /// Stops against a roadside prop so far.
    int count() const { return count_; }

private:
    hr::Ref<hr::GameObject> vehicle_;
    hr::Ref<PropContact> contact_;
    double lastFast_ = -1e9;
    bool counted_ = false;  // this stop has been counted; moving fast again re-arms
    int count_ = 0;
};
