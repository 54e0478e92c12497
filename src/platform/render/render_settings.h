#pragma once
// RenderSettings: the scene-wide look. Fog, ambient light and the sky material belong to the loaded
// scene: a scene load puts them back to these defaults before the new scene's builder runs, and a
// new World starts from them.
//
// Sky: the camera (clear flags Skybox) paints a vertical gradient from the sky material's horizon
// colour "_HorizonColor" up to its main colour "_Color", both multiplied by 2 x "_Tint" (0.5 grey is
// neutral, black is a dark sky); see SkyGradient::at. Without a sky material the default gradient is
// used. The sky is not fogged.

#include <memory>

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace hr {

class Camera;

/// The values behind RenderSettings (one set per World).
struct RenderSettingsState {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;  ///< 1/m, exponential-squared fog
    Color ambientLight{0.36f, 0.38f, 0.42f, 1};
    std::shared_ptr<Material> skybox;
};

/// Top and horizon colours of the sky a camera paints.
struct SkyGradient {
    Color top, horizon;
    /// The sky's colour in a direction whose elevation has sine `sinElevation`: the horizon colour at
    /// the horizon, blending smoothly to the top colour at 20 degrees up (sine 0.342) and above;
    /// below the horizon the horizon colour darkens towards 80 % of itself.
    Color at(float sinElevation) const;
};

class RenderSettings {
public:
    static bool fog();
    static void setFog(bool on);
    static Color fogColor();
    static void setFogColor(Color c);
    /// Exponential-squared density (1/m): visibility exp(-(density * distance)^2). Usual 0.004-0.02.
    static float fogDensity();
    static void setFogDensity(float d);
    /// Light every surface receives from all around.
    static Color ambientLight();
    static void setAmbientLight(Color c);
    /// The sky material (may be null: the default sky).
    static std::shared_ptr<Material> skybox();
    static void setSkybox(std::shared_ptr<Material> m);

    /// The whole state of the running world (the front end reads it once a frame).
    static RenderSettingsState& state();
    /// The sky colours of the current settings.
    static SkyGradient sky();
    /// A sky material with the given zenith and horizon colours and a neutral "_Tint".
    static std::shared_ptr<Material> makeSkyMaterial(Color top, Color horizon);
};

}  // namespace hr
