/*
 * Reads and writes the scene-wide look through state(), which looks up the current world on each
 * call, so values follow a change of world at once. sky() turns the sky material into two tinted
 * colours, and SkyGradient::at blends them by elevation. makeSkyMaterial() writes the colour names
 * that sky() reads but does not install the result; that takes setSkybox().
 */
#include "platform/render/render_settings.h"

#include "platform/render/render_scene.h"

namespace hr {

RenderSettingsState& RenderSettings::state() {
    // Game code only runs inside a world; the fallback keeps stray calls (static initialisers,
    // tools) harmless.
    static RenderSettingsState fallback;
    return World::exists() ? RenderScene::of(World::current()).settings : fallback;
}

bool RenderSettings::fog() { return state().fog; }
void RenderSettings::setFog(bool on) { state().fog = on; }
Color RenderSettings::fogColor() { return state().fogColor; }
void RenderSettings::setFogColor(Color c) { state().fogColor = c; }
float RenderSettings::fogDensity() { return state().fogDensity; }
void RenderSettings::setFogDensity(float d) { state().fogDensity = std::max(0.0f, d); }
Color RenderSettings::ambientLight() { return state().ambientLight; }
void RenderSettings::setAmbientLight(Color c) { state().ambientLight = c; }
std::shared_ptr<Material> RenderSettings::skybox() { return state().skybox; }
void RenderSettings::setSkybox(std::shared_ptr<Material> m) { state().skybox = std::move(m); }

namespace {
constexpr Color kDefaultSkyTop{0.30f, 0.55f, 0.90f, 1};
constexpr Color kDefaultSkyHorizon{0.72f, 0.84f, 0.95f, 1};

Color tinted(Color c, Color tint) {
    // A tint of 0.5 leaves a channel as it is; with tint 1, 0.4 becomes 0.8 and 0.6 stops at 1.
    // Alpha is forced to 1.
    return {mathf::clamp01(c.r * tint.r * 2), mathf::clamp01(c.g * tint.g * 2), mathf::clamp01(c.b * tint.b * 2), 1};
}
}  // namespace

Color SkyGradient::at(float sinElevation) const {
    if (sinElevation < 0) {
        // The darkening is complete at sine -0.25, about 14.5 degrees down.
        float k = mathf::clamp01(-sinElevation * 4.0f);
        return lerp(horizon, Color{horizon.r * 0.8f, horizon.g * 0.8f, horizon.b * 0.8f, 1}, k);
    }
    float t = mathf::clamp01(sinElevation / 0.342f);
    // Smoothstep, level at both ends: sine 0.171 gives t = 0.5 and an even mix.
    return lerp(horizon, top, t * t * (3 - 2 * t));
}

SkyGradient RenderSettings::sky() {
    const auto& m = state().skybox;
    if (!m) return {kDefaultSkyTop, kDefaultSkyHorizon};
    Color tint = m->hasColor("_Tint") ? m->getColor("_Tint") : Color{0.5f, 0.5f, 0.5f, 1};
    // Without a horizon colour the sky is one flat colour.
    Color horizon = m->hasColor("_HorizonColor") ? m->getColor("_HorizonColor") : m->color();
    return {tinted(m->color(), tint), tinted(horizon, tint)};
}

std::shared_ptr<Material> RenderSettings::makeSkyMaterial(Color top, Color horizon) {
    auto m = Material::create(top);
    m->name = "Sky";
    m->setColor("_HorizonColor", horizon);
    m->setColor("_Tint", {0.5f, 0.5f, 0.5f, 1});
    return m;
}

}  // namespace hr
