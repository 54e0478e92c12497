#pragma once
// The three backends the ad manager is built over, handed to it as one bundle.

#include <memory>

#include "platform/adnet/consent.h"
#include "platform/adnet/primary_network.h"
#include "platform/adnet/secondary_network.h"

namespace hr::adnet {

struct AdNetworks {
    std::shared_ptr<PrimaryAdNetwork> primary;
    std::shared_ptr<ConsentInformation> consent;
    std::shared_ptr<SecondaryAdNetwork> secondary;

    /// All three present.
    bool complete() const { return primary && consent && secondary; }
};

}  // namespace hr::adnet
