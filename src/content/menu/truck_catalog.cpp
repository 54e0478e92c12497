/*
 * Loads the truck list at the first call and keeps it; a failed load stays an empty list and is
 * not tried again.
 */
#include "content/menu/truck_catalog.h"

namespace content::menu {

const std::vector<TruckInfo>& trucks() {
    static const std::vector<TruckInfo> all = loadTrucks().value_or(std::vector<TruckInfo>{});
    return all;
}

}  // namespace content::menu
