#pragma once
// AtmoXfade: a dark zone (a tunnel, a dense wood). Its object carries a trigger volume; when the
// player's truck drives in, the sky's tint, the sun's colour and intensity and the fog fade towards
// the dark set, and when it drives out they fade back to the bright set. "The player's truck" is
// any collider whose physics material is named "Player"; other bodies are ignored.
//
// Each fade steps once a frame from the values of that frame, so they close in on their targets
// long before the blend factor reaches 1 after `fadeTime` seconds. A fade stops at the first frame
// its state no longer holds: leaving mid-fade turns back from wherever the dark fade had got to.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace hr {
class Light;
class Material;
}  // namespace hr

enum class FadeState { FadeDark = 0, FadeBright = 1 };

class AtmoXfade : public hr::Component {
public:
    std::shared_ptr<hr::Material> skyMat;  ///< the sky material, its "_Tint" faded; may be absent
    hr::Color skyBright{0.5f, 0.5f, 0.5f, 1};
    hr::Color skyDark{0, 0, 0, 1};
    hr::Ref<hr::Light> dirLight;  ///< the sun; may be absent
    hr::Color lightBright{0.5f, 0.5f, 0.5f, 1};
    hr::Color lightDark{0, 0, 0, 1};
    float minLightIntensity = 0.2f;
    float maxLightIntensity = 0.85f;
    bool useRenderFog = true;
    hr::Color fogBright{0.5f, 0.5f, 0.5f, 1};
    hr::Color fogDark{0, 0, 0, 1};
    float minFog = 0.004f;  ///< fog density of the bright state (1/m)
    float maxFog = 0.02f;   ///< fog density of the dark state (1/m)
    FadeState fadeState = FadeState::FadeBright;
    float fadeTime = 80;  ///< s: the blend factor reaches 1 after this long

    /// The light intensity seen at the latest fade frame.
    float intensity() const { return curIntensity; }

    void onStart() override;
    void onTriggerEnter(hr::Collider& other) override;
    void onTriggerExit(hr::Collider& other) override;

private:
    hr::Sequence<> FadeDark();
    hr::Sequence<> FadeBright();
    /// One frame of a fade towards the given set at blend factor t.
    void step(float t, hr::Color sky, hr::Color light, float intensity, hr::Color fog, float density);

    float curIntensity = 0;
};
