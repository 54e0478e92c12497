#include "desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_scene.h"
#include "platform/render/terrain.h"

namespace desktop {
namespace {

using hr::Color;
using hr::Mat4;
using hr::Vec3;

// A matrix that turns space inside out (an odd number of negative scales) flips the winding.
bool isMirrored(const Mat4& m) {
    Vec3 a{m.m[0], m.m[1], m.m[2]}, b{m.m[4], m.m[5], m.m[6]}, c{m.m[8], m.m[9], m.m[10]};
    return hr::dot(a, hr::cross(b, c)) < 0;
}

// Appends the model matrix and the normal matrix of one instance. The normal matrix is the
// cofactor matrix of the upper 3x3 (the inverse transpose times the determinant), made positive so
// normals keep pointing out of mirrored objects too; the shader normalises.
void appendInstance(std::vector<float>& out, const Mat4& m) {
    out.insert(out.end(), m.m, m.m + 16);
    Vec3 a{m.m[0], m.m[1], m.m[2]}, b{m.m[4], m.m[5], m.m[6]}, c{m.m[8], m.m[9], m.m[10]};
    Vec3 n0 = hr::cross(b, c), n1 = hr::cross(c, a), n2 = hr::cross(a, b);
    float s = hr::dot(a, n0) < 0 ? -1.0f : 1.0f;
    for (Vec3 v : {n0 * s, n1 * s, n2 * s}) out.insert(out.end(), {v.x, v.y, v.z});
}

float maxScale(const Mat4& m) {
    auto len = [&](int col) { return Vec3{m.m[col * 4], m.m[col * 4 + 1], m.m[col * 4 + 2]}.length(); };
    return std::max({len(0), len(1), len(2)});
}

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void fillTexST(const hr::Material& m, float out[4]) {
    hr::Vec2 s = m.getTextureScale("_MainTex"), o = m.getTextureOffset("_MainTex");
    out[0] = s.x, out[1] = s.y, out[2] = o.x, out[3] = o.y;
}

void pushQuad(std::vector<SpriteVertex>& out, Vec3 centre, Vec3 axisU, Vec3 axisV, Color c) {
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : corners) {
        Vec3 p = centre + axisU * k[0] + axisV * k[1];
        out.push_back({p.x, p.y, p.z, (k[0] + 1) * 0.5f, (k[1] + 1) * 0.5f, c.r, c.g, c.b, c.a});
    }
}

// The ground below `from`: the scene's probe when it has one, else the terrain under it, else the
// highest top of another object's bounds below it.
std::optional<float> groundBelow(const hr::RenderScene& scene, const hr::MeshRenderer& self, Vec3 from) {
    const float maxDrop = 50;
    if (scene.groundProbe) return scene.groundProbe(from, maxDrop);
    std::optional<float> best;
    for (hr::Terrain* t : scene.terrains) {
        if (!t->terrainData) continue;
        Vec3 base = t->transform().position(), size = t->terrainData->size();
        if (from.x < base.x || from.z < base.z || from.x > base.x + size.x || from.z > base.z + size.z) continue;
        float h = t->sampleHeight(from);
        if (h <= from.y + 0.1f && (!best || h > *best)) best = h;
    }
    const hr::Transform& root = self.transform().root();
    for (hr::MeshRenderer* r : scene.renderers) {
        if (r == &self || r->castShadowCue || &r->transform().root() == &root) continue;
        hr::Bounds b = r->worldBounds();
        if (from.x < b.min.x || from.x > b.max.x || from.z < b.min.z || from.z > b.max.z) continue;
        if (b.max.y <= from.y + 0.1f && b.max.y >= from.y - maxDrop && (!best || b.max.y > *best)) best = b.max.y;
    }
    return best;
}

struct BatchKey {
    const hr::Mesh* mesh;
    const hr::Material* material;
    bool mirrored;
    uint8_t lamps;  // the lamps that reach its instances: the near trees get them, the far ones not
    bool operator<(const BatchKey& o) const {
        if (mesh != o.mesh) return mesh < o.mesh;
        if (material != o.material) return material < o.material;
        if (mirrored != o.mirrored) return mirrored < o.mirrored;
        return lamps < o.lamps;
    }
};

struct Batch {
    const hr::MeshRenderer* first = nullptr;
    std::vector<float> instances;
    float largest = 0;  // radius of its biggest instance (m)
};

// Which of the frame's point lamps reach into the box (bit i: lamp i): a draw gets the shader with
// only those lamps (the same picture, a lamp adds nothing beyond its range).
uint8_t lampsReach(const SurfaceFrame& f, Vec3 lo, Vec3 hi) {
    uint8_t reach = 0;
    for (int i = 0; i < f.pointCount; ++i) {
        const float* p = &f.pointPos[i * 4];
        Vec3 c{p[0], p[1], p[2]};
        Vec3 nearest{std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y), std::clamp(c.z, lo.z, hi.z)};
        if (hr::distance(nearest, c) < p[3]) reach = uint8_t(reach | 1 << i);
    }
    return reach;
}

struct Opaque {
    const hr::MeshRenderer* renderer;
    Mat4 model;
    Vec3 centre;
    float radius;
    float distance;
    hr::Bounds box;  // in the world
};

struct Blended {
    const hr::MeshRenderer* renderer;
    Mat4 model;
    float distance;
};

}  // namespace

void SceneRenderer::draw(hr::World& world, int w, int h) {
    stats_ = {};
    hr::RenderScene& scene = hr::RenderScene::of(world);
    const hr::RenderSettingsState& rs = scene.settings;
    hr::Camera* cam = hr::Camera::drawing();
    if (!cam) {
        device_.beginFrame(w, h, Color::black());
        device_.endScene();
        return;
    }

    const Mat4 view = cam->viewMatrix();
    const Mat4 viewProj = cam->projectionMatrix() * view;
    const Vec3 camPos = cam->transform().position();
    const hr::Frustum frustum(viewProj);

    hr::SkyGradient sky = hr::RenderSettings::sky();
    bool drawSky = cam->clearFlags == hr::CameraClearFlags::Skybox;
    device_.beginFrame(w, h, drawSky ? sky.horizon : cam->backgroundColor);

    // Lights: the brightest directional light is the sun; the point lamps nearest the camera.
    SurfaceFrame f;
    f.viewProj = viewProj;
    f.camPos = camPos;
    const hr::Light* sun = nullptr;
    std::vector<std::pair<float, const hr::Light*>> lamps;
    for (const hr::Light* l : scene.lights) {
        if (l->type == hr::LightType::Directional) {
            if (!sun || l->intensity > sun->intensity) sun = l;
        } else if (l->intensity > 0) {
            float d = hr::distance(l->transform().position(), camPos) - l->range;
            lamps.push_back({d, l});
        }
    }
    if (sun) {
        f.sunDir = sun->transform().forward().normalized();
        f.sunColor = scaled(sun->color, sun->intensity);
    }
    std::sort(lamps.begin(), lamps.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (const auto& [d, l] : lamps) {
        if (f.pointCount == 4) break;
        Vec3 p = l->transform().position();
        int i = f.pointCount++;
        // Lamps are bright close up (a rear light of intensity 8 is a red glow, not a floodlight).
        float k = l->intensity * 0.15f;
        f.pointPos[i * 4] = p.x, f.pointPos[i * 4 + 1] = p.y, f.pointPos[i * 4 + 2] = p.z,
                       f.pointPos[i * 4 + 3] = l->range;
        f.pointColor[i * 3] = l->color.r * k, f.pointColor[i * 3 + 1] = l->color.g * k,
                         f.pointColor[i * 3 + 2] = l->color.b * k;
    }
    f.ambientSky = rs.ambientLight;
    f.ambientGround = scaled(rs.ambientLight, 0.55f);
    f.fogColor = rs.fogColor;
    f.fogDensity = rs.fog ? rs.fogDensity : 0.0f;
    device_.setSurfaceFrame(f);

    // Opaque renderers in batches of the same mesh and material; blended ones on their own.
    std::map<BatchKey, Batch> batches;
    std::vector<Blended> blended;
    std::vector<const hr::MeshRenderer*> cues;
    std::vector<Opaque> opaque;
    // Lit surfaces past this distance show only the fog's colour: the terrain behind them does too.
    const float fogCover = hr::fogCoverDistance(f.fogDensity);
    for (const hr::MeshRenderer* r : scene.renderers) {
        const hr::Material* mat = r->material();
        if (!r->mesh || !mat || r->mesh->indices.empty()) continue;
        ++stats_.renderers;
        if (r->castShadowCue) cues.push_back(r);
        Mat4 model = r->transform().localToWorldMatrix();
        hr::Bounds lb = r->mesh->bounds();
        Vec3 centre = model.transformPoint(lb.center());
        float radius = (lb.size() * 0.5f).length() * maxScale(model);
        if (!frustum.seesSphere(centre, radius)) continue;
        const float dist = hr::distance(centre, camPos);
        if (!mat->unlit && dist - radius > fogCover) continue;
        ++stats_.drawn;
        if (mat->blended()) {
            blended.push_back({r, model, dist});
            continue;
        }
        opaque.push_back({r, model, centre, radius, dist, lb.transformed(model)});
    }
    // Each batch's copies nearest first: a near tree hides the trees and ground behind it from
    // the surface shader.
    std::sort(opaque.begin(), opaque.end(), [](const Opaque& a, const Opaque& b) { return a.distance < b.distance; });
    for (const Opaque& o : opaque) {
        const uint8_t lamps = lampsReach(f, o.box.min, o.box.max);
        Batch& batch = batches[{o.renderer->mesh.get(), o.renderer->material(), isMirrored(o.model), lamps}];
        if (!batch.first) batch.first = o.renderer;
        batch.largest = std::max(batch.largest, o.radius);
        appendInstance(batch.instances, o.model);
    }

    auto surfaceOf = [&](const hr::MeshRenderer& r, const hr::Material& mat) {
        SurfaceDraw d;
        d.mesh = cache_.mesh(*r.mesh);
        auto tex = mat.mainTexture();
        d.texture = cache_.texture(tex.get());
        d.mode = mat.unlit ? SurfaceDraw::Mode::Unlit : SurfaceDraw::Mode::Lit;
        d.color = mat.color();
        fillTexST(mat, d.texST);
        return d;
    };

    // Small things first, the ground and other big surfaces last: what is already drawn hides
    // their covered pixels from the (costly, on a software rasteriser) surface shader.
    std::vector<std::pair<const BatchKey*, Batch*>> order;
    order.reserve(batches.size());
    for (auto& [key, batch] : batches) order.push_back({&key, &batch});
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.second->largest < b.second->largest; });
    for (auto& [keyPtr, batchPtr] : order) {
        const BatchKey& key = *keyPtr;
        Batch& batch = *batchPtr;
        SurfaceDraw d = surfaceOf(*batch.first, *key.material);
        d.mirrored = key.mirrored;
        d.lamps = key.lamps;
        d.instances = batch.instances.data();
        d.instanceCount = int(batch.instances.size() / kInstanceFloats);
        device_.drawSurface(d);
        ++stats_.batches;
    }

    // Terrains, patch by patch, nearest first: the first layer everywhere, the second on slopes,
    // the third in hollows, the fourth on crests.
    for (hr::Terrain* t : scene.terrains) {
        if (!t->terrainData) continue;
        SurfaceDraw d;
        d.mode = SurfaceDraw::Mode::Terrain;
        d.color = Color::white();
        const auto& layers = t->terrainData->terrainLayers();
        d.layers = int(std::min<size_t>(layers.size(), 4));
        if (layers.empty()) d.color = Color{0.45f, 0.62f, 0.32f, 1};  // untextured: plain grass
        GpuHandle* slots[4] = {&d.texture, &d.texture2, &d.texture3, &d.texture4};
        for (int i = 0; i < d.layers; ++i) {
            const hr::TerrainLayer& l = layers[size_t(i)];
            *slots[i] = cache_.texture(l.diffuseTexture.get());
            d.terrainTile[i * 2] = l.tileSize.x > 0 ? 1.0f / l.tileSize.x : 1.0f;
            d.terrainTile[i * 2 + 1] = l.tileSize.y > 0 ? 1.0f / l.tileSize.y : 1.0f;
        }
        const hr::Vec3 size = t->terrainData->size();
        const Vec3 origin = t->transform().position();
        d.terrainHeight[0] = origin.y;
        d.terrainHeight[1] = size.y > 0 ? 1.0f / size.y : 0.0f;
        Mat4 model = Mat4::trs(origin, hr::Quat::identity(), Vec3::one());
        instances_.clear();
        appendInstance(instances_, model);
        d.instances = instances_.data();
        d.instanceCount = 1;
        const std::vector<hr::TerrainChunk>& chunks = t->terrainData->chunks();
        hr::selectTerrainChunks(chunks, origin, frustum, camPos, chunkDraws_);
        for (const hr::ChunkDraw& c : chunkDraws_) {
            const hr::TerrainChunk& chunk = chunks[size_t(c.chunk)];
            d.mesh = cache_.mesh(t->terrainData->chunkMesh(size_t(c.chunk), c.level));
            d.layersShown = chunk.layersShown;
            d.lamps = lampsReach(f, chunk.bounds.min + origin, chunk.bounds.max + origin);
            device_.drawSurface(d);
            ++stats_.batches;
            ++stats_.terrainChunks;
        }
    }

    // The sky behind everything opaque: only the pixels nothing covered are shaded.
    if (drawSky) device_.drawSky(viewProj.inverse(), camPos, sky.top, sky.horizon);

    // Shadow cues: a soft dark oval on the ground under each flagged object, fading as it rises.
    sprites_.clear();
    for (const hr::MeshRenderer* r : cues) {
        hr::Bounds b = r->worldBounds();
        Vec3 below{b.center().x, b.min.y + 0.05f, b.center().z};
        std::optional<float> ground = groundBelow(scene, *r, below);
        float gy = ground.value_or(b.min.y);
        float height = std::max(0.0f, b.min.y - gy);
        float alpha = 0.7f * hr::mathf::clamp01(1.0f - height / 4.0f);
        if (alpha <= 0.01f) continue;
        const hr::Transform& tr = r->transform();
        Vec3 fwd = tr.forward(), right = tr.right();
        fwd.y = 0;
        right.y = 0;
        fwd = fwd.normalized();
        right = right.normalized();
        if (fwd.lengthSquared() < 0.5f || right.lengthSquared() < 0.5f) fwd = Vec3::forward(), right = Vec3::right();
        Vec3 ls = r->mesh->bounds().size(), sc = tr.lossyScale();
        // Dark under the body, fading out over about a metre around it.
        float halfW = std::fabs(ls.x * sc.x) * 0.5f + 1.1f, halfL = std::fabs(ls.z * sc.z) * 0.5f + 1.1f;
        pushQuad(sprites_, {below.x, gy + 0.02f, below.z}, right * halfW, fwd * halfL, {0, 0, 0, alpha});
    }
    if (!sprites_.empty()) device_.drawSprites(sprites_, viewProj, camPos, f.fogColor, 0.0f, {0.45f, 0.0f});

    // Blended surfaces, farthest first.
    std::sort(blended.begin(), blended.end(),
              [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
    for (const Blended& bl : blended) {
        SurfaceDraw d = surfaceOf(*bl.renderer, *bl.renderer->material());
        d.blended = true;
        const hr::Bounds box = bl.renderer->mesh->bounds().transformed(bl.model);
        d.lamps = lampsReach(f, box.min, box.max);
        instances_.clear();
        appendInstance(instances_, bl.model);
        d.mirrored = isMirrored(bl.model);
        d.instances = instances_.data();
        d.instanceCount = 1;
        device_.drawSurface(d);
        ++stats_.batches;
    }

    // Particles: camera-facing soft discs that fade in quickly and out over their life.
    sprites_.clear();
    Vec3 camRight = cam->transform().right(), camUp = cam->transform().up();
    for (const hr::ParticleEmitter* e : scene.emitters)
        for (const hr::Particle& p : e->particles()) {
            float life = p.life01();
            float fade = std::min(1.0f, life * 10.0f) * (1.0f - life);
            float half = e->sizeOf(p) * 0.5f;
            pushQuad(sprites_, p.position, camRight * half, camUp * half,
                     {p.color.r, p.color.g, p.color.b, p.color.a * fade});
            ++stats_.particles;
        }
    if (!sprites_.empty()) device_.drawSprites(sprites_, viewProj, camPos, f.fogColor, f.fogDensity);
    device_.endScene();
}

}  // namespace desktop
