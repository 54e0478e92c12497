/*
 * Keeps enabled cameras in their world's RenderScene list, picks one from it, and converts between
 * world and screen points. The conversions share one pinhole model: the tangent of half the
 * vertical field of view, widened by the aspect ratio for x, maps the frustum edges to -1 and 1,
 * which then map to pixels.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace hr {

void Camera::onEnable() { RenderScene::add(RenderScene::of(world()).cameras, this); }
void Camera::onDisable() { RenderScene::remove(RenderScene::of(world()).cameras, this); }

Camera* Camera::drawing() {
    if (!World::exists()) return nullptr;
    Camera* best = nullptr;
    // The strict comparison keeps the earlier camera in the list when depths are equal.
    for (Camera* c : RenderScene::of(World::current()).cameras)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

Camera* Camera::main() {
    if (!World::exists()) return nullptr;
    for (Camera* c : RenderScene::of(World::current()).cameras)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return drawing();
}

float Camera::aspect() const {
    const World& w = gameObject().world();
    return float(w.screenWidth()) / float(w.screenHeight());
}

Mat4 Camera::viewMatrix() const {
    return Mat4::trs(transform().position(), transform().rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const { return Mat4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane); }

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = viewMatrix().transformPoint(world);
    const World& w = gameObject().world();
    // Perspective divide by the view depth; tan of half the field of view maps the frustum edge to 1.
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Keeps the divide finite for a point level with the camera; the returned z is still the true
    // v.z, so callers can tell points behind by its sign.
    float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
    float nx = v.x / (z * t * aspect()), ny = v.y / (z * t);
    return {(nx * 0.5f + 0.5f) * float(w.screenWidth()), (ny * 0.5f + 0.5f) * float(w.screenHeight()), v.z};
}

Ray Camera::screenPointToRay(Vec2 pixels) const {
    const World& w = gameObject().world();
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float nx = pixels.x / float(w.screenWidth()) * 2.0f - 1.0f;
    float ny = pixels.y / float(w.screenHeight()) * 2.0f - 1.0f;
    // With z at 1, scaling by nearClipPlane lands exactly on the near plane, so this must stay
    // unnormalised until the origin is computed.
    Vec3 dirView{nx * t * aspect(), ny * t, 1.0f};
    Quat r = transform().rotation();
    Ray ray;
    ray.origin = transform().position() + r * (dirView * nearClipPlane);
    ray.direction = (r * dirView).normalized();
    return ray;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const World& w = gameObject().world();
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float nx = screen.x / float(w.screenWidth()) * 2.0f - 1.0f;
    float ny = screen.y / float(w.screenHeight()) * 2.0f - 1.0f;
    // The view widens in proportion to distance: at 60 degrees t is about 0.577, so the top edge
    // 10 m ahead lies 5.77 m above the axis.
    Vec3 v{nx * t * aspect() * screen.z, ny * t * screen.z, screen.z};
    return transform().position() + transform().rotation() * v;
}

}  // namespace hr
