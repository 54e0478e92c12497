/*
 * Fades sky tint, sunlight and fog between a bright and a dark set as the player enters and leaves
 * a trigger. The trigger handlers set fadeState and start a sequence, which calls step() once a
 * frame. Both sequences work on the same live render values and end themselves through fadeState
 * and curIntensity.
 */
#include "behaviours/atmo_xfade.h"

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace {

bool isPlayer(const hr::Collider& c) { return c.material() && c.material()->name == "Player"; }

// From `from` to `to` along the cubic ease 3t² - 2t³, t limited to [0, 1].
float smoothStep(float from, float to, float t) {
    t = hr::mathf::clamp01(t);
    return from + (to - from) * (t * t * (3.0f - 2.0f * t));
}

}  // namespace

void AtmoXfade::onStart() {
    if (skyMat) skyMat->setColor("_Tint", skyBright);
    if (dirLight) dirLight->color = lightBright;
    if (useRenderFog) {
        hr::RenderSettings::setFog(true);
        hr::RenderSettings::setFogColor(fogBright);
    } else {
        hr::RenderSettings::setFog(false);
    }
    // FadeDark only runs while curIntensity is above the minimum, so it has to start at the bright
    // value.
    curIntensity = maxLightIntensity;
}

void AtmoXfade::onTriggerEnter(hr::Collider& other) {
    if (!isPlayer(other)) return;
    // Set before the sequence starts, since its loop tests the state. The same change makes a
    // running FadeBright end at its next check.
    fadeState = FadeState::FadeDark;
    startSequence("FadeDark", FadeDark());
}

void AtmoXfade::onTriggerExit(hr::Collider& other) {
    if (!isPlayer(other)) return;
    fadeState = FadeState::FadeBright;
    startSequence("FadeBright", FadeBright());
}

void AtmoXfade::step(float t, hr::Color sky, hr::Color light, float intensity, hr::Color fog, float density) {
    float k = hr::mathf::clamp01(t);
    if (skyMat) skyMat->setColor("_Tint", hr::lerp(skyMat->getColor("_Tint"), sky, k));
    if (dirLight) {
        dirLight->color = hr::lerp(dirLight->color, light, k);
        // Read before the light is changed, so curIntensity trails the light by one step and the
        // loops end a frame after the target is met.
        curIntensity = dirLight->intensity;
        dirLight->intensity = smoothStep(curIntensity, intensity, t);
    } else {
        // Without a sun the fade still runs its course, so the fog comes back when the zone is left.
        curIntensity = smoothStep(curIntensity, intensity, t);
    }
    if (useRenderFog) {
        hr::RenderSettings::setFogColor(hr::lerp(hr::RenderSettings::fogColor(), fog, k));
        hr::RenderSettings::setFogDensity(smoothStep(hr::RenderSettings::fogDensity(), density, t));
    }
}

hr::Sequence<> AtmoXfade::FadeDark() {
    float t = 0.00001f;
    while (fadeState == FadeState::FadeDark && curIntensity > minLightIntensity) {
        step(t, skyDark, lightDark, minLightIntensity, fogDark, maxFog);
        co_await hr::nextFrame();
        // With fadeTime 80 and frames of 0.02 s, t grows by 0.00025 a frame.
        t += hr::Time::deltaTime() / fadeTime;
    }
}

hr::Sequence<> AtmoXfade::FadeBright() {
    float t = 0.00001f;
    while (fadeState == FadeState::FadeBright && curIntensity < maxLightIntensity) {
        step(t, skyBright, lightBright, maxLightIntensity, fogBright, minFog);
        co_await hr::nextFrame();
        t += hr::Time::deltaTime() / fadeTime;
    }
}
