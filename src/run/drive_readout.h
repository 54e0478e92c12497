#pragma once
// Speed and distance to the next target in a pill at the bottom of a level's screen, between the
// driving controls, and a flat arrow just above it that turns with the view: the vehicle's own 3D
// arrow is hidden by the cab from the bonnet camera and thin seen from the side. Reads whichever
// level runs (RunningLevel), so both modes show the same readout.

namespace hr {
class GameObject;
}

namespace content {

/// Adds the readout ("DriveReadout" with "Speed" and "Distance") to `canvas`; returns the pill.
hr::GameObject& addDriveReadout(hr::GameObject& canvas);

}  // namespace content
