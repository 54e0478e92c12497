/*
 * Each frame the target of the main camera's orbit decides which tagged truck has its player and
 * control components enabled and whose name is shown.
 */
#include "menu/showroom_focus.h"

#include "behaviours/camera_default.h"
#include "menu/showroom_door.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/vehicles/mobile_controls.h"
#include "platform/vehicles/player_vehicle.h"
#include "shell/scene_ids.h"

void ShowroomFocus::onStart() { hr::Time::setTimeScale(1); }

void ShowroomFocus::onUpdate() {
    hr::Camera* cam = hr::Camera::main();
    CameraDefault* orbit = cam ? cam->gameObject().getComponent<CameraDefault>() : nullptr;
    // Without a main camera, an orbit script or a target this is null, so the loop below switches
    // the controls of every truck off and the label is cleared.
    const hr::GameObject* followed = orbit ? orbit->TargetLookAt.get() : nullptr;
    for (hr::GameObject* v : hr::findAllWithTag("Vehicle")) {
        const bool on = v == followed;
        // Disabling the others first leaves the followed truck the active player vehicle.
        if (auto* pv = v->getComponent<hr::PlayerVehicle>(); pv && pv->enabled() != on) pv->setEnabled(on);
        if (auto* mc = v->getComponent<hr::MobileControls>(); mc && mc->enabled() != on) mc->setEnabled(on);
    }
    if (!TruckName) return;
    std::string name;
    for (size_t slot = 0; slot < truckNames.size(); ++slot)
        if (followed && followed->name() == "Vehicle" + std::to_string(slot + 1)) name = truckNames[slot];
    // A followed object whose name fits no slot leaves the name empty.
    if (TruckName->text != name) TruckName->text = name;
}

void ShowroomFocus::BackToGarage() {
    // Being static, the flag outlives this scene's objects.
    ShowroomDoor::returning = true;
    world().loadScene(scenes::kMenu);
}
