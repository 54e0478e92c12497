#pragma once
// What the cargo level asks of the vehicle-controller package: the on-screen control type and the
// active player camera's next mode.

namespace vehicle_package {

/// 0 steering wheel, 1 tilt, 2 touch buttons.
void setMobileControlType(int type);
/// Switches the active player camera to its next mode; false when there is none.
bool nextCameraMode();

}  // namespace vehicle_package
