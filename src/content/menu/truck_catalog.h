#pragma once
// The garage's view of the five trucks: the same data the level drives (content/trucks.h), of
// which the menu uses the names, prices, colours and body sizes.

#include <vector>

#include "content/kit/trucks.h"

namespace content::menu {


/// The bundled trucks in slot order (read once per process; empty, logged, when the file is bad).
const std::vector<content::TruckEntry>& trucks();

}  // namespace content::menu
