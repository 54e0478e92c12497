/*
 * Passes the cargo level's control-type and camera-mode requests straight to the platform's
 * vehicle classes, keeping no state here.
 */
#include "cargo/vehicle_package.h"

#include "platform/vehicles/chase_camera.h"
#include "platform/vehicles/mobile_controls.h"

namespace vehicle_package {

void setMobileControlType(int type) { hr::MobileControls::setType(type); }
bool nextCameraMode() { return hr::ChaseCamera::nextModeOfActive(); }

}  // namespace vehicle_package
