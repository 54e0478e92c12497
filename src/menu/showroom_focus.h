#pragma once
// The showroom's screen logic: the on-screen driving controls belong to the followed truck only,
// the name of that truck is shown, and BACK goes back to the garage.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hr {
class Text;
}

class ShowroomFocus : public hr::Component {
public:
    hr::Ref<hr::Text> TruckName;
    /// The garage's truck names by slot; the truck of slot n is parked as "Vehicle<n + 1>".
    std::vector<std::string> truckNames;

    void onStart() override;
    void onUpdate() override;
    /// Bound to BACK.
    void BackToGarage();
};
