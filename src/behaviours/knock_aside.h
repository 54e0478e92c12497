#pragma once
// KnockAside: a small roadside thing (a sign, a fence panel, a hay bale, a chevron board) that a
// truck knocks out of its way instead of stopping against. It stands in a trigger the size of its
// model; when a heavy body (a truck, a car in tow) drives into it, it flies off ahead of and to the
// side of the body, tumbling, falls, lies on the ground for a while and is gone. The body loses
// nothing: the prop has no solid collider, so only its look moves.

#include "platform/core/component.h"
#include "platform/core/math.h"

class KnockAside : public hr::Component {
public:
    /// Bodies lighter than this (kg: a crate on the bed, a knocked prop) pass through it.
    float minMass = 500;
    /// Seconds the knocked prop lies on the ground before it goes.
    float lieFor = 4;

    bool knocked() const { return knocked_; }

    void onTriggerEnter(hr::Collider& other) override;
    void onUpdate() override;

private:
    bool knocked_ = false;
    bool landed_ = false;
    float restY_ = 0;  // the height it stood at: it comes down there again
    double landedAt_ = 0;
    hr::Vec3 velocity_;  // m/s
    hr::Vec3 spin_;      // degrees per second about the world axes
};
