/*
 * Overwrites scene-wide render settings on every enable and restores nothing on disable, so the
 * look enabled last stays.
 */
#include "behaviours/land_look.h"

#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

void LandLook::onEnable() {
    // With no sky set, the scene's current skybox stays.
    if (sky) hr::RenderSettings::setSkybox(sky);
    hr::RenderSettings::setFog(true);
    hr::RenderSettings::setFogColor(fog);
    hr::RenderSettings::setFogDensity(fogDensity);
    hr::RenderSettings::setAmbientLight(ambient);
    if (sun) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
        sun->transform().setEulerAngles(sunEuler);
    }
}
