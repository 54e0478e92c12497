#include "content/menu/truck_catalog.h"

namespace content::menu {

const std::vector<content::GarageTruck>& trucks() {
    static const std::vector<content::GarageTruck> all = loadTrucks().value_or(std::vector<content::GarageTruck>{});
    return all;
}

}  // namespace content::menu
