#include "desktop/audio_output.h"

#include "platform/audio/audio_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/modules.h"
#include "platform/core/world.h"

namespace desktop {
namespace {

/// No sound module: the one-shots are still taken so nothing piles up.
class SilentOutput final : public AudioOutput {
public:
    bool silent() const override { return true; }
    void update(hr::World& world) override {
        // Taking the one-shots empties each source's queue; the returned list is dropped on
        // purpose.
        for (hr::AudioSource* s : hr::AudioScene::of(world).sources) s->takeOneShots();
    }
    void setPaused(bool) override {}
};

}  // namespace

std::unique_ptr<AudioOutput> openAudioOutput() {
    // The module hands over a raw pointer, and the unique_ptr takes ownership at once.
    if (const auto* audio = hr::modules::open<AudioModule>("audio"))
        return std::unique_ptr<AudioOutput>(audio->makePlayer());
    hr::Log::warning("no sound module: the game runs silent");
    return std::make_unique<SilentOutput>();
}

}  // namespace desktop
