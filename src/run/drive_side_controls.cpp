/*
 * Applies the stored drive side once, at start; any value but 1 leaves the controls unmirrored.
 */
#include "run/drive_side_controls.h"

#include "platform/core/settings.h"
#include "platform/vehicles/mobile_controls.h"
#include "shell/keys.h"

void DriveSideControls::onStart() { hr::MobileControls::setMirrored(hr::Settings::getInt(keys::DriveSide) == 1); }
