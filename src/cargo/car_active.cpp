#include "cargo/car_active.h"

#include "platform/core/settings.h"
#include "shell/keys.h"

void CarActive::onAwake() {
    for (size_t k = 0; k < 4 && k < Car.size(); ++k)
        if (Car[k]) Car[k]->setActive(false);
    int slot = hr::Settings::getInt(keys::Vehicle);
    // A stored slot outside the garage (only possible if the store was edited by hand) plays slot 0.
    if (slot < 0 || slot >= int(Car.size()) || !Car[size_t(slot)]) slot = 0;
    if (slot < int(Car.size()) && Car[size_t(slot)]) Car[size_t(slot)]->setActive(true);
}
