/*
 * Lists a light in its world's RenderScene on enabling and removes it on disabling.
 */
#include "platform/render/light.h"

#include "platform/render/render_scene.h"

namespace hr {

void Light::onEnable() { RenderScene::add(RenderScene::of(world()).lights, this); }
void Light::onDisable() { RenderScene::remove(RenderScene::of(world()).lights, this); }

}  // namespace hr
