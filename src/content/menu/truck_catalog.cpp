/*
 * Loads the truck list on first use and keeps it; a failed load stays an empty list.
 */
#include "content/menu/truck_catalog.h"

namespace content::menu {

const std::vector<content::TruckEntry>& trucks() {
    static const std::vector<content::TruckEntry> all = loadTrucks().value_or(std::vector<content::TruckEntry>{});
    return all;
}

}  // namespace content::menu
