#pragma once
// Outside the garage, the menu's turntable carries the truck the player owns and will drive: the
// stored "Vehicle" when it is owned, else the last owned truck the garage showed, else the first.
// (The garage pages store "Vehicle" for every truck they show, owned or not, and leave that truck
// on the stage.) While the garage is open the menu's own page decides, and the truck its page last
// showed is put back when it opens again with nothing else chosen. An entrance that sets a page of
// its own (choosing a level opens the first truck's page) can leave the very stage the turntable
// set, so what tells the two apart is whether the page or "Vehicle" moved meanwhile.

#include <array>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class TurntableTruck : public hr::Component {
public:
    hr::Ref<hr::GameObject> garage;                   ///< Garage_Pannel
    std::array<hr::Ref<hr::GameObject>, 5> vehicles;  ///< the show trucks by slot

    /// Whether the player owns the truck in `slot` (slot 0 always).
    static bool owned(int slot);

    void onStart() override;
    void onLateUpdate() override;

private:
    using Shown = std::array<bool, 5>;
    Shown shown() const;
    static int page();  ///< the garage page the menu shows
    void show(const Shown& s);

    int lastOwned_ = 0;  ///< the last owned truck the garage showed
    bool overriding_ = false;
    Shown menuShown_{};  ///< what the garage left on the stage before the turntable changed it
    Shown ours_{};       ///< what the turntable put there
    int pageThen_ = 0;   ///< the garage page and "Vehicle" when the turntable took the stage
    int vehicleThen_ = 0;
};
