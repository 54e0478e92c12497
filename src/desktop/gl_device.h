#pragma once
// GlDevice: every OpenGL call of the front end's own drawing goes through here (ImGui's backend
// makes its own). It owns the shader programs, the GPU copies of meshes and textures, and an
// offscreen frame that the scene and the UI are drawn into; the frame is then copied to the window,
// and stays readable for screenshots until the next frame begins.
//
// Every GPU object can be rebuilt: after a lost context, forgetAll() drops the handles without
// deleting (the objects died with the context) and init() makes the programs again; callers
// re-upload their meshes and textures on the next frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace hr {
class Mesh;
class Texture;
}  // namespace hr

namespace desktop {

using GpuHandle = uint32_t;  ///< 0 = none

/// Per-frame values of the surface shader.
struct SurfaceFrame {
    hr::Mat4 viewProj;
    hr::Vec3 camPos;
    hr::Vec3 sunDir{0, -1, 0};       ///< the way sunlight travels (unit)
    hr::Color sunColor{0, 0, 0, 1};  ///< colour x intensity
    hr::Color ambientSky, ambientGround;
    hr::Color fogColor;
    float fogDensity = 0;       ///< 0 = no fog
    int pointCount = 0;         ///< up to 4
    float pointPos[16] = {};    ///< xyz, range
    float pointColor[12] = {};  ///< rgb x intensity
};

/// One instanced draw of a mesh with one material.
struct SurfaceDraw {
    enum class Mode { Lit = 0, Unlit = 1, Terrain = 2 };
    GpuHandle mesh = 0;
    GpuHandle texture = 0;   ///< 0 = white
    GpuHandle texture2 = 0;  ///< terrain's second layer (steep slopes)
    GpuHandle texture3 = 0;  ///< terrain's third layer (hollows)
    GpuHandle texture4 = 0;  ///< terrain's fourth layer (crests)
    Mode mode = Mode::Lit;
    hr::Color color;
    float texST[4] = {1, 1, 0, 0};                    ///< uv scale xy, offset zw
    float terrainTile[8] = {1, 1, 1, 1, 1, 1, 1, 1};  ///< metres to uv, x and z, of each of four layers
    float terrainHeight[2] = {0, 1};  ///< terrain: world y of its lowest point, 1 / its height range (m)
    int layers = 0;
    uint8_t layersShown = 0xF;  ///< terrain: which of the four layers can show in this draw (bit i: layer i)
    uint8_t lamps = 0xF;        ///< which of the frame's point lamps reach this draw (bit i: lamp i)
    bool blended = false;
    bool mirrored = false;  ///< the instances flip handedness (negative scale): wind the other way
    /// kInstanceFloats floats per instance: model matrix (16, column-major) then normal matrix (9).
    const float* instances = nullptr;
    int instanceCount = 0;
};
inline constexpr int kInstanceFloats = 25;

struct SpriteVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

/// A rectangle of frame pixels, from the bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

/// How a sprite fades towards its rim.
struct SpriteShape {
    float core = 0;           ///< 0 = round disc; 0.5 = rounded rectangle solid over its middle half
    float softStart = 0.45f;  ///< fraction of the way to the rim where the fade begins
};

class GlDevice {
public:
    explicit GlDevice(bool gles);
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    /// Compiles the programs and makes the shared buffers; false (logged) when the driver refuses.
    bool init();
    /// Drops every handle without deleting: the context that owned them is gone.
    void forgetAll();
    /// "renderer | version" as the driver reports it.
    std::string driverName() const;
    /// Lets the driver free its shader compiler's working memory (the next compile makes it again);
    /// the device does so after each program of its own.
    void releaseShaderCompiler();

    GpuHandle createMesh(const hr::Mesh& mesh);
    void updateMesh(GpuHandle h, const hr::Mesh& mesh);
    void destroyMesh(GpuHandle h);
    GpuHandle createTexture(const hr::Texture& tex);
    void updateTexture(GpuHandle h, const hr::Texture& tex);
    void destroyTexture(GpuHandle h);
    /// The GL texture name behind a handle (ImGui draws with it).
    uint32_t textureName(GpuHandle h) const;
    /// The UI's glyphs as a texture of one byte a texel (`alpha`, `w` x `h`, rows top first) that
    /// samples as white with that alpha, as a four-byte copy would: a quarter of the memory. Makes
    /// the texture on the first call and fills it again on later ones; returns its GL name.
    uint32_t uploadGlyphs(const uint8_t* alpha, int w, int h);
    /// Deletes the glyph texture (a lost context's is gone already: forgetAll leaves it be).
    void destroyGlyphs();

    /// Starts a frame of w x h pixels in the offscreen target, cleared to `clear`.
    void beginFrame(int w, int h, hr::Color clear);
    void drawSky(const hr::Mat4& invViewProj, hr::Vec3 camPos, hr::Color top, hr::Color horizon);
    void setSurfaceFrame(const SurfaceFrame& f);
    void drawSurface(const SurfaceDraw& d);
    /// Quads of four vertices each, blended over the scene without writing depth.
    void drawSprites(const std::vector<SpriteVertex>& quads, const hr::Mat4& viewProj, hr::Vec3 camPos,
                     hr::Color fogColor, float fogDensity, SpriteShape shape = {});
    /// Leaves the 3D state so the UI pass can draw on top (at full size: a scene drawn at a lower
    /// scale is stretched over the frame first).
    void endScene();
    /// Share of the frame's width and height the 3D scene is drawn at, from the next frame on
    /// (kMinSceneScale to 1; the UI always gets every pixel).
    void setSceneScale(float scale);
    float sceneScale() const { return sceneScale_; }
    /// The next scene fills only rows [y0, y1) of the frame (from the bottom): the UI covers the
    /// rest with opaque pixels this frame. endScene() lifts the limit.
    void limitSceneRows(int y0, int y1) {
        sceneRow0_ = y0;
        sceneRow1_ = y1;
    }
    static constexpr float kMinSceneScale = 0.25f;
    /// From the next beginFrame on, compose frames straight in the window's own framebuffer (the
    /// frame must then be the window's size) instead of the offscreen frame. That saves copying
    /// every pixel once more at present, but keeps no frame: readPixels has nothing to read.
    void composeInWindow(bool on) { inWindow_ = on; }
    /// Copies the frame to the window's framebuffer of `w` x `h` pixels, at (`x`, `y`) from its
    /// bottom-left corner (a letterboxed frame); the rest of the window is black. Nothing to do
    /// for a frame composed in the window.
    void presentToWindow(int w, int h, int x = 0, int y = 0);
    /// The last frame as RGBA rows from the top; false before the first frame, or when the last
    /// frame was composed in the window.
    bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) const;

    int drawCallsThisFrame() const { return drawCalls_; }

    // The UI layer: the UI drawn into a picture of its own (premultiplied alpha, the frame's size)
    // and kept, so that a UI that did not change is blended over the next frames, not drawn again.
    /// Draws go into the layer, cleared to transparent, until endUiLayer().
    void beginUiLayer();
    /// Draws go into the kept layer, cleared to transparent inside `rects` only (the rest keeps
    /// its picture), until endUiLayer(). Only while uiLayerReady().
    void beginUiLayerPatch(const std::vector<PixelRect>& rects);
    void endUiLayer();
    /// The layer holds a picture of the frame's current size (none after a lost context).
    bool uiLayerReady() const;
    /// Blends the layer over the frame inside `rects`.
    void compositeUiLayer(const std::vector<PixelRect>& rects);
    /// Copies rows [y0, y1) of the layer onto the frame as they are (rows where it is opaque).
    void copyUiLayerRows(int y0, int y1);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int drawCalls_ = 0;
    float sceneScale_ = 1.0f;
    bool inWindow_ = false;
    int sceneRow0_ = 0, sceneRow1_ = 1 << 30;
};

}  // namespace desktop
