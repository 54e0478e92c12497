#pragma once
// Rules both level controllers (cargo and tow) play by: the checkpoint counter's text, freezing the
// vehicle when a level ends, placing it on a pose, and collecting the level's checkpoints.

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace level_rules {

/// Entry `index` of a level controller's list, or null when out of range or gone.
template <class T>
T* at(const std::vector<hr::Ref<T>>& v, int index) {
    return index >= 0 && index < int(v.size()) ? v[size_t(index)].get() : nullptr;
}
/// Shows or hides `o` when it exists.
inline void setActive(const hr::Ref<hr::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

/// "passed / total", for example "0 / 5".
std::string counterText(int counter, int count);

/// Makes the rigid body on `vehicle` kinematic with every position and rotation axis frozen.
void freezeVehicle(hr::GameObject& vehicle);

/// Moves `vehicle` to the position and rotation of `pose` and stops it (no-op for a null pose).
void placeVehicle(hr::GameObject& vehicle, const hr::GameObject* pose);

/// The level's checkpoints: the active object named "CheckPoints" and its children in order. Logs
/// "chechpointCount N".
struct Checkpoints {
    hr::Ref<hr::GameObject> holder;
    std::vector<hr::Ref<hr::GameObject>> children;
};
Checkpoints collectCheckpoints(hr::World& world);

}  // namespace level_rules
