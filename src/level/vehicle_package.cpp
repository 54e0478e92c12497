/*
 * Ignores any control type and answers false to every camera-mode request.
 */
#include "level/vehicle_package.h"

namespace vehicle_package {

void setMobileControlType(int /*type*/) {}
bool nextCameraMode() { return false; }

}  // namespace vehicle_package
