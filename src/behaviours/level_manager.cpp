#include "behaviours/level_manager.h"

#include "behaviours/camera_default.h"
#include "behaviours/car_controller.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace {
// The pick ray has no length limit in principle; this is farther than any scene reaches.
constexpr float kPickDistance = 1e7f;
}  // namespace

void LevelManager::onUpdate() {
    hr::Camera* cam = hr::Camera::main();
    CameraDefault* orbit = cam ? cam->gameObject().getComponent<CameraDefault>() : nullptr;
    const hr::GameObject* followed = orbit ? orbit->TargetLookAt.get() : nullptr;

    vehicles.clear();
    for (hr::GameObject* v : hr::findAllWithTag("Vehicle")) {
        vehicles.emplace_back(v);
        if (auto* cc = v->getComponent<CarController>()) cc->setEnabled(v == followed);
    }

    if (cam && hr::Input::getMouseButtonDown(1)) pick(*cam, orbit, hr::Input::mousePosition());
}

void LevelManager::onLateUpdate() {
    // The tap is judged after every per-frame update, once the on-screen controls have claimed
    // their fingers: a press on a pedal or the wheel is the control's, never a tap on what lies
    // behind it, even if it lets go quickly.
    if (!pickOnTap) return;
    hr::Camera* cam = hr::Camera::main();
    if (!cam) return;
    CameraDefault* orbit = cam->gameObject().getComponent<CameraDefault>();
    hr::Vec2 at = hr::Input::mousePosition();
    if (hr::Input::getMouseButtonDown(0)) {
        pressed_ = true;
        pressedAt_ = hr::Time::unscaledTime();
        pressedWhere_ = at;
    }
    if (pressed_ && (at - pressedWhere_).length() >= kTapPixels) pressed_ = false;  // a drag, not a tap
    if (pressed_ && hr::Input::getMouseButton(0) && hr::Input::pointerClaimed(hr::Input::mousePointerId()))
        pressed_ = false;
    if (pressed_ && hr::Input::getMouseButtonUp(0)) {
        pressed_ = false;
        if (hr::Time::unscaledTime() - pressedAt_ <= kTapSeconds) pick(*cam, orbit, at);
    }
}

void LevelManager::pick(hr::Camera& cam, CameraDefault* orbit, hr::Vec2 pixels) {
    hr::Ray ray = cam.screenPointToRay(pixels);
    hr::RaycastHit rh;
    // A miss leaves hit as the previous ray set it.
    if (!hr::PhysicsWorld::current().raycast(ray, kPickDistance, &rh)) return;
    hit.point = rh.point;
    hit.object = rh.transform ? &rh.transform->gameObject() : nullptr;
    if (orbit && hit.object && hit.object->tag() == "Vehicle") orbit->TargetLookAt = hit.object;
}
