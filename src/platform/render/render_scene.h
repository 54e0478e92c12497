#pragma once
// RenderScene: the per-World index of everything the front end draws. Render components join it
// when they are enabled and active and leave it when disabled or destroyed, so drawing a frame walks
// short lists instead of every component. It also keeps the scene's RenderSettings.

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/render_settings.h"

namespace hr {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
class Terrain;

class RenderScene : public System {
public:
    explicit RenderScene(World&) {}

    /// The render scene of `world`, created on first use.
    static RenderScene& of(World& world) { return world.system<RenderScene>(); }

    // Enabled, active components, in the order they became so.
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleEmitter*> emitters;
    std::vector<Terrain*> terrains;

    RenderSettingsState settings;

    /// Where the ground is below a world point: the height (m) of the first surface under `from`,
    /// within `maxDrop` metres, or nothing. The front end lays shadow cues there. Physics may set a
    /// ray cast here; when empty the front end uses terrains and the tops of other renderers.
    std::function<std::optional<float>(Vec3 from, float maxDrop)> groundProbe;

    void beforeSceneUnload(World&) override { settings = {}; }

    template <class T>
    static void add(std::vector<T*>& list, T* c) {
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    }
    template <class T>
    static void remove(std::vector<T*>& list, T* c) {
        std::erase(list, c);
    }
};

}  // namespace hr
