#include "desktop/render_scale.h"

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace desktop::render_scale {

float automaticFor(const std::string& renderer) {
    // Software rasterisers fill every pixel on the CPU: the scene's pixels are most of a frame.
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (renderer.find(soft) != std::string::npos) return kSoftware;
    return kHardware;
}

float current(const std::string& renderer) {
    if (!hr::Settings::hasKey(kKey)) {
        const float chosen = automaticFor(renderer);
        hr::Settings::setFloat(kKey, chosen);
        hr::Log::info("render scale " + std::to_string(chosen).substr(0, 4) + " chosen for this GPU");
        return chosen;
    }
    return hr::render_scale::stored(kHardware);
}

}  // namespace desktop::render_scale
