#include "platform/vehicles/chase_camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/vehicles/player_vehicle.h"

namespace hr {

namespace {
// The pointers are not owned; onEnable adds them and onDisable must remove them before a camera
// goes away. Cameras of different worlds share the list.
std::vector<ChaseCamera*> g_cameras;  // enabled, in the order they were enabled
}

ChaseView ChaseCamera::view(ChaseMode m) {
    switch (m) {
        case ChaseMode::Near:
            return {{0, 2.6f, -6.5f}, {0, 1.0f, 2.0f}, 6};
        case ChaseMode::Far:
            return {{0, 4.0f, -11.0f}, {0, 1.0f, 3.0f}, 4};
        case ChaseMode::High:
            return {{0, 12.0f, -9.0f}, {0, 0.0f, 3.0f}, 3};
        case ChaseMode::Bonnet:
            return {{0, 1.45f, 0.9f}, {0, 1.3f, 20.0f}, 0};
    }
    return {};
}

void ChaseCamera::nextMode() {
    // The 4 must match the number of ChaseMode values.
    mode = ChaseMode((int(mode) + 1) % 4);
    snapNext_ = true;
}

void ChaseCamera::snap() { snapNext_ = true; }

void ChaseCamera::onEnable() {
    // Removing the camera first moves a re-enabled one to the end instead of listing it twice.
    std::erase(g_cameras, this);
    g_cameras.push_back(this);
    snapNext_ = true;
}

void ChaseCamera::onDisable() { std::erase(g_cameras, this); }

GameObject* ChaseCamera::followed() const {
    if (GameObject* t = target.get()) return t;
    PlayerVehicle* v = PlayerVehicle::active();
    return v ? &v->gameObject() : nullptr;
}

ChaseCamera* ChaseCamera::active() {
    ChaseCamera* fallback = nullptr;
    PlayerVehicle* vehicle = PlayerVehicle::active();
    // Walks from the newest entry, so the first match is the most recently enabled; the newest
    // camera that follows something else is kept as the fallback.
    for (auto it = g_cameras.rbegin(); it != g_cameras.rend(); ++it) {
        ChaseCamera* c = *it;
        if (!c->isActiveAndEnabled() || &c->world() != &World::current()) continue;
        if (vehicle && c->followed() == &vehicle->gameObject()) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

Camera* ChaseCamera::activePlayerCamera() {
    ChaseCamera* c = active();
    return c ? c->gameObject().getComponent<Camera>() : nullptr;
}

bool ChaseCamera::nextModeOfActive() {
    ChaseCamera* c = active();
    if (!c) return false;
    c->nextMode();
    return true;
}

Vec3 ChaseCamera::clearView(GameObject& vehicle, Vec3 pos) const {
    // Looking from a point over the cab towards the camera: the first solid thing on the way that
    // the vehicle does not carry or pull (scenery and the terrain; a moving body is the load, the
    // car in tow or a knocked sign; a tree's crown counts, the other triggers do not) brings the
    // camera in to just short of it, so a tree or a bank
    // behind the truck is never between the two, nor the camera inside it.
    Transform& root = vehicle.transform().root();
    const Vec3 from = vehicle.transform().position() + Vec3{0, kClearanceHeight, 0};
    Vec3 origin = from;
    Vec3 to = pos - from;
    const float want = to.length();
    if (want < 1e-3f) return pos;
    const Vec3 dir = to / want;
    float travelled = 0;
    for (int k = 0; k < 6 && travelled < want; ++k) {
        RaycastHit hit;
        if (!PhysicsWorld::current().raycast(origin, dir, want - travelled + kClearance, &hit, kDefaultRaycastLayers,
                                             QueryTriggers::Collide))
            break;
        const bool own = &hit.collider->gameObject().transform().root() == &root;
        const bool moving = hit.rigidbody && !hit.rigidbody->isKinematic();
        const bool seeThrough = hit.collider->isTrigger() && hit.collider->gameObject().layer() != kViewBlockerLayer;
        if (!own && !moving && !seeThrough) {
            const float reach = std::max(kMinDistance, travelled + hit.distance - kClearance);
            return from + dir * std::min(reach, want);
        }
        travelled += hit.distance + 0.05f;
        origin = from + dir * travelled;
    }
    return pos;
}

void ChaseCamera::onLateUpdate() {
    GameObject* t = followed();
    if (!t) return;
    const Transform& tt = t->transform();
    // Follow the heading only: a pitching or rolling truck does not throw the camera about.
    Vec3 fwd = tt.forward();
    Vec3 flat{fwd.x, 0, fwd.z};
    Quat yaw = flat.lengthSquared() > 1e-6f ? Quat::lookRotation(flat) : Quat::identity();
    ChaseView v = view(mode);
    const bool rigid = v.follow <= 0;
    if (!rigid) v.offset = v.offset * reach;
    Quat frame = rigid ? tt.rotation() : yaw;
    Vec3 wantPos = tt.position() + frame * v.offset;
    Vec3 wantLook = tt.position() + frame * v.lookAt;
    Transform& me = transform();
    Vec3 pos = wantPos;
    if (!rigid && !snapNext_) {
        float k = 1.0f - std::exp(-v.follow * Time::deltaTime());
        pos = lerp(me.position(), wantPos, k);
    }
    snapNext_ = false;
    if (!rigid) pos = clearView(*t, pos);
    me.setPosition(pos);
    me.lookAt(wantLook, rigid ? tt.up() : Vec3::up());
}

}  // namespace hr
