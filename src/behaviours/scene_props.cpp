/*
 * Moves, scrolls and textures scene props, with each behaviour skipping its work while an object
 * it needs is absent.
 */
#include "behaviours/scene_props.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/terrain.h"

void Rotate::onUpdate() {
    if (!target) return;
    // At 0.5 degrees a full circle takes 720 frames, 12 seconds at 60 frames per second.
    transform().rotateAround(target->transform().position(), hr::Vec3::up(), 0.5f);
}

void RotateCar::onUpdate() { transform().rotateAround(transform().position(), hr::Vec3::up(), 1.0f); }

void Rotation::onUpdate() {
    if (!Ambulance) return;
    hr::Vec3 centre = Ambulance->transform().position();
    // Facing the centre comes first; the turn about that same centre then swings position and
    // heading together, so the object still faces it.
    transform().lookAt(centre, hr::Vec3::up());
    transform().rotateAround(centre, hr::Vec3::up(), 25.0f * hr::Time::deltaTime());
}

void Animationtexture::onLateUpdate() {
    float dt = hr::Time::deltaTime();
    uvOffset = uvOffset + Animationspeed * dt;
    auto* renderer = gameObject().getComponent<hr::MeshRenderer>();
    if (renderer && renderer->enabled() && renderer->material())
        renderer->material()->setTextureOffset("_MainTex", uvOffset);
}

void check::onStart() {
    if (!Terrainn || !Terrainn->terrainData) return;
    std::vector<hr::TerrainLayer> layers;
    layers.reserve(tex2.size());
    for (const auto& t : tex2) {
        hr::TerrainLayer layer;
        layer.diffuseTexture = t;
        layers.push_back(layer);
    }
    // Replaces the whole list at once, so layer i shows tex2[i].
    Terrainn->terrainData->setTerrainLayers(std::move(layers));
}
