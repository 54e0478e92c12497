/*
 * Draws the 3D scene and composes the UI layer through OpenGL. After init() has built the fixed
 * programs and buffers, a frame runs from beginFrame() through setSurfaceFrame() and the sky,
 * surface and sprite draws to endScene(); UI layer work and presentToWindow() follow. GL names and
 * per-frame state live in Impl, and meshes and textures are reached through handles that are a
 * slot's index plus one, so 0 means none. Draw methods rely on GL state left by earlier steps, so
 * the order matters, and a current context is needed throughout.
 */
#include "desktop/gl_device.h"

#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "desktop/shaders.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace desktop {
namespace {

// The prefix and the body go to GL as two strings that it reads as one source, so a single body
// serves several prefixes. Returns 0 after logging when compilation fails, with the driver's
// message cut to what fits in the buffer.
GLuint compile(GLenum type, const char* prefix, const char* body) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {prefix, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        hr::Log::error(std::string("shader did not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Both shaders are compiled before either result is looked at, so errors in both reach the log in
// one go. On failure whatever was made is deleted and 0 is returned.
GLuint link(const char* prefix, const char* vs, const char* fs) {
    GLuint v = compile(GL_VERTEX_SHADER, prefix, vs), f = compile(GL_FRAGMENT_SHADER, prefix, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion here; GL frees it together with
    // the program, so no shader names need to be kept.
    glDeleteShader(v);
    glDeleteShader(f);
    // The compiler's library of built-in functions is big (9 MiB on Mesa's software rasteriser)
    // and is kept from one compile to the next: let it go now, the next compile makes it again
    // (2 ms). Programs are compiled when first drawn, a few in a scene.
    glReleaseShaderCompiler();
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        hr::Log::error(std::string("shader program did not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// A slot is marked unused when its mesh is destroyed, and the next createMesh() takes the first
// unused one. A handle must therefore be dropped once destroyed, because the same number can come
// to mean another mesh.
struct MeshSlot {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool used = false;
};

struct TextureSlot {
    GLuint name = 0;
    bool used = false;
};

// One compiled variant of the surface shader and its uniform locations, looked up once.
struct SurfaceProgram {
    // 0 marks a variant that failed to build; surfaceProgram() keeps the entry so that it is not
    // compiled again.
    GLuint id = 0;
    GLint viewProj, texST, color, tex, tex2, tex3, tex4, terrainTile, terrainHeight, sunDir, sunColor, ambientSky,
        ambientGround, camPos, fog, pointPos, pointColor;
    // Starts at 0 while setSurfaceFrame() raises the serial before it can be compared with real
    // values, so a freshly compiled variant takes the frame's uniforms at its first draw.
    uint64_t frame = 0;  // the frame whose SurfaceFrame its uniforms hold
    // A bit mask of lamps, or -1, which equals no mask and so forces an upload.
    int lamps = -1;      // which of that frame's lamps its lamp uniforms hold
};

// What picks a surface variant: the mode, the terrain layers drawn (a bit each), the point lamps,
// the fog, and (lit and unlit surfaces) whether there is a texture to look up at all.
int surfaceVariant(SurfaceDraw::Mode mode, int layerBits, int points, bool fog, bool textured) {
    // The key holds fog in bit 0, the lamp count in bits 1 to 3, the layers in bits 4 to 7, the
    // mode from bit 8 and "no texture" in bit 10. Layer bits 5, three lamps and fog give 80 + 6 +
    // 1 = 87 below the mode. Terrain never sets bit 10, and unlit surfaces drop layers, lamps and
    // fog so that they share two variants. surfaceProgram() unpacks the same layout, so change
    // both together.
    const int plain = textured || mode == SurfaceDraw::Mode::Terrain ? 0 : 1 << 10;
    if (mode == SurfaceDraw::Mode::Unlit) return 1 << 8 | plain;
    if (mode != SurfaceDraw::Mode::Terrain) layerBits = 0;
    return plain | int(mode) << 8 | (layerBits & 15) << 4 | std::clamp(points, 0, 4) << 1 | int(fog);
}

}  // namespace

// Plain data whose destruction makes no GL calls: ~GlDevice() deletes the objects, and forgetAll()
// depends on being able to throw this away without touching GL.
struct GlDevice::Impl {
    bool gles;
    std::vector<std::pair<int, SurfaceProgram>> surfaces;  // by variant, compiled when first drawn
    SurfaceFrame frame;
    uint64_t frameSerial = 0;
    GLuint current = 0;  // the program in use, so consecutive draws of one variant bind it once
    GLuint sky = 0, sprite = 0;
    GLint skyInvViewProj = -1, skyCamPos = -1, skyTop = -1, skyHorizon = -1;
    GLint spriteViewProj = -1, spriteCamPos = -1, spriteFog = -1, spriteCore = -1, spriteSoftStart = -1;
    GLuint emptyVao = 0;        // the sky's triangle needs no vertex data
    GLuint instanceBuffer = 0;  // shared by every mesh's VAO, refilled per draw
    GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
    // How many quads the index buffer covers; drawSprites() only ever raises it.
    size_t spriteIndexQuads = 0;
    GLuint fbo = 0, colorTex = 0, depthRb = 0;  // the offscreen frame, when the frame is kept
    int fbW = 0, fbH = 0;
    // This frame: its size, and whether it is composed in the offscreen frame (kept, readable) or
    // in the window's own framebuffer.
    int frameW = 0, frameH = 0;
    // Fixed by beginFrame() for the whole frame, so target() gives the same answer until the next
    // one.
    bool kept = false;
    GLuint target() const { return kept ? fbo : 0; }
    // Below full render scale the 3D scene is drawn here, then stretched into the frame above.
    GLuint sceneFbo = 0, sceneTex = 0, sceneDepth = 0;
    int sceneW = 0, sceneH = 0;
    bool sceneScaled = false;  // this frame's scene is in sceneFbo
    // The kept UI layer and what copies it onto the frame (made on first use).
    GLuint layerFbo = 0, layerTex = 0, layerDepth = 0;
    int layerW = 0, layerH = 0;
    // Set by endUiLayer() and cleared when the layer's texture is made anew, since new storage has
    // no defined contents.
    bool layerFilled = false;
    GLuint layerProgram = 0, layerVao = 0, layerVbo = 0;
    GLint layerInvSize = -1;
    // A small white texture bound wherever a draw names no texture, so the samplers have something
    // valid to read.
    GpuHandle white = 0;
    GLuint glyphs = 0;  // the UI's glyphs, one byte a texel
    std::vector<MeshSlot> meshes;
    std::vector<TextureSlot> textures;

    // An offscreen frame: a colour texture and a depth buffer, made again only when its size changes.
    static void deleteFrame(GLuint& fb, GLuint& color, GLuint& depth) {
        // Zeroing the names makes a second call harmless. A colour-only frame has depth 0, which
        // glDeleteRenderbuffers ignores.
        if (!fb) return;
        glDeleteFramebuffers(1, &fb);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
        fb = color = depth = 0;
    }
    // `withDepth` false: colour only, for a frame nothing depth-tested is drawn into.
    static bool makeFrame(GLuint& fb, GLuint& color, GLuint& depth, int& fw, int& fh, int w, int h, GLint filter,
                          const char* what, bool withDepth = true) {
        // Returns true when the frame was made anew, which tells the caller that the old picture
        // is gone. In that case the new framebuffer is also left bound, so callers bind the one
        // they want afterwards.
        if (fb && w == fw && h == fh) return false;
        deleteFrame(fb, color, depth);
        fw = w;
        fh = h;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        }
        glGenFramebuffers(1, &fb);
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (withDepth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            hr::Log::error(std::string(what) + " is incomplete");
        return true;
    }

    void makeTarget(int w, int h) { makeFrame(fbo, colorTex, depthRb, fbW, fbH, w, h, GL_NEAREST, "offscreen frame"); }
    void makeSceneTarget(int w, int h) {
        makeFrame(sceneFbo, sceneTex, sceneDepth, sceneW, sceneH, w, h, GL_LINEAR, "scaled scene frame");
    }

    SurfaceProgram* surfaceProgram(int variant);

    // Gives null for handle 0, for one past the end and for a destroyed slot, which is how update,
    // destroy and draw come to ignore such handles. The pointer goes into the vector, so it must
    // not be held across a createMesh() that may grow it.
    MeshSlot* mesh(GpuHandle h) { return h && h <= meshes.size() && meshes[h - 1].used ? &meshes[h - 1] : nullptr; }
    TextureSlot* texture(GpuHandle h) {
        return h && h <= textures.size() && textures[h - 1].used ? &textures[h - 1] : nullptr;
    }
};

// Makes no GL calls; the objects come with init(), once a context is current.
GlDevice::GlDevice(bool gles) : impl_(std::make_unique<Impl>()) { impl_->gles = gles; }

// Needs the context still current. After forgetAll() the lists are empty and the names are 0, so
// nothing is deleted. The white texture sits in an ordinary slot and goes with the others.
GlDevice::~GlDevice() {
    Impl& d = *impl_;
    for (auto& m : d.meshes)
        if (m.used) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
    for (auto& t : d.textures)
        if (t.used) glDeleteTextures(1, &t.name);
    for (auto& [key, p] : d.surfaces)
        if (p.id) glDeleteProgram(p.id);
    if (d.sky) glDeleteProgram(d.sky);
    if (d.sprite) glDeleteProgram(d.sprite);
    if (d.emptyVao) glDeleteVertexArrays(1, &d.emptyVao);
    if (d.instanceBuffer) glDeleteBuffers(1, &d.instanceBuffer);
    if (d.spriteVao) {
        glDeleteVertexArrays(1, &d.spriteVao);
        glDeleteBuffers(1, &d.spriteVbo);
        glDeleteBuffers(1, &d.spriteIbo);
    }
    Impl::deleteFrame(d.fbo, d.colorTex, d.depthRb);
    Impl::deleteFrame(d.sceneFbo, d.sceneTex, d.sceneDepth);
    Impl::deleteFrame(d.layerFbo, d.layerTex, d.layerDepth);
    if (d.glyphs) glDeleteTextures(1, &d.glyphs);
    if (d.layerProgram) glDeleteProgram(d.layerProgram);
    if (d.layerVao) {
        glDeleteVertexArrays(1, &d.layerVao);
        glDeleteBuffers(1, &d.layerVbo);
    }
}

// For a lost context. Handles and texture names given out before are void afterwards, and init()
// has to run again before anything is drawn. The scene scale and the other members outside Impl
// survive.
void GlDevice::forgetAll() {
    bool gles = impl_->gles;
    // The context took the objects with it: forget the names rather than delete them (Impl's own
    // destructor makes no GL calls).
    impl_ = std::make_unique<Impl>();
    impl_->gles = gles;
}

std::string GlDevice::driverName() const {
    auto str = [](GLenum e) {
        // glGetString returns null when it fails, for instance without a current context; building
        // a string from that would be undefined, so "?" stands in.
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_RENDERER) + " | " + str(GL_VERSION);
}

void GlDevice::releaseShaderCompiler() { glReleaseShaderCompiler(); }

// Must succeed before meshes are created or anything is drawn. When it returns false, the programs
// that did link stay in Impl, and the destructor deletes them.
bool GlDevice::init() {
    Impl& d = *impl_;
    const char* prefix = shaders::prefix(d.gles);
    // The plain lit surface is compiled now, so a driver that refuses the surface shader fails here.
    const bool surfaceOk = d.surfaceProgram(surfaceVariant(SurfaceDraw::Mode::Lit, 0, 0, true, true)) != nullptr;
    d.sky = link(prefix, shaders::kSkyVertex, shaders::kSkyFragment);
    d.sprite = link(prefix, shaders::kSpriteVertex, shaders::kSpriteFragment);
    if (!surfaceOk || !d.sky || !d.sprite) return false;

    d.skyInvViewProj = glGetUniformLocation(d.sky, "uInvViewProj");
    d.skyCamPos = glGetUniformLocation(d.sky, "uCamPos");
    d.skyTop = glGetUniformLocation(d.sky, "uTop");
    d.skyHorizon = glGetUniformLocation(d.sky, "uHorizon");
    d.spriteViewProj = glGetUniformLocation(d.sprite, "uViewProj");
    d.spriteCamPos = glGetUniformLocation(d.sprite, "uCamPos");
    d.spriteFog = glGetUniformLocation(d.sprite, "uFog");
    d.spriteCore = glGetUniformLocation(d.sprite, "uCore");
    d.spriteSoftStart = glGetUniformLocation(d.sprite, "uSoftStart");

    // The core profile draws nothing without a vertex array bound, even when the shader reads no
    // attributes, so the sky has an empty one.
    glGenVertexArrays(1, &d.emptyVao);
    // createMesh() records this buffer's name in every mesh's vertex array, so it has to exist
    // before the first mesh and keep its name while meshes live.
    glGenBuffers(1, &d.instanceBuffer);
    glGenVertexArrays(1, &d.spriteVao);
    glGenBuffers(1, &d.spriteVbo);
    glGenBuffers(1, &d.spriteIbo);
    glBindVertexArray(d.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.spriteVbo);
    // The index buffer binding is stored in the bound vertex array, whereas each attribute
    // remembers the array buffer bound when its pointer was set. Both buffers are therefore bound
    // before the attributes are described.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.spriteIbo);
    auto stride = GLsizei(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    // Each attribute reads a run of floats from its first field: three from x, two from u and four
    // from r. The fields of SpriteVertex must lie in memory accordingly.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
    glBindVertexArray(0);

    hr::Texture white(2, 2, hr::Color::white());
    d.white = createTexture(white);
    return true;
}

// --- meshes -----------------------------------------------------------------------------------

GpuHandle GlDevice::createMesh(const hr::Mesh& mesh) {
    Impl& d = *impl_;
    auto it = std::find_if(d.meshes.begin(), d.meshes.end(), [](const MeshSlot& s) { return !s.used; });
    // Growing the vector can move the slots, so the reference below is taken only after the
    // insert.
    if (it == d.meshes.end()) it = d.meshes.insert(d.meshes.end(), MeshSlot{});
    MeshSlot& m = *it;
    m.used = true;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    // Eight floats a vertex, as updateMesh() packs them: position at 0, normal at 3, texture
    // coordinates at 6. Change the two places together.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Per-instance matrices come from the shared instance buffer, one step per instance.
    glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer);
    const GLsizei istride = kInstanceFloats * sizeof(float);
    // Locations 3 to 6 take four columns of four floats at offsets 0, 4, 8 and 12; locations 7 to
    // 9 take three columns of three at 16, 19 and 22. An instance therefore uses 25 floats, and
    // the order must match both the caller's instance data and the vertex shader.
    for (int i = 0; i < 7; ++i) {
        GLuint loc = GLuint(3 + i);
        int comps = i < 4 ? 4 : 3;
        size_t offset = i < 4 ? size_t(i) * 4 : 16 + size_t(i - 4) * 3;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, comps, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offset * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    GpuHandle h = GpuHandle(it - d.meshes.begin()) + 1;
    updateMesh(h, mesh);
    return h;
}

void GlDevice::updateMesh(GpuHandle h, const hr::Mesh& mesh) {
    MeshSlot* m = impl_->mesh(h);
    if (!m) return;
    // Replaces the whole mesh. Normals and texture coordinates may be fewer than the positions:
    // missing normals point straight up and missing coordinates are zero, so the shader always
    // gets full vertices.
    size_t n = mesh.positions.size();
    std::vector<float> v(n * 8);
    for (size_t i = 0; i < n; ++i) {
        hr::Vec3 p = mesh.positions[i];
        hr::Vec3 nr = i < mesh.normals.size() ? mesh.normals[i] : hr::Vec3{0, 1, 0};
        hr::Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : hr::Vec2{};
        float* o = &v[i * 8];
        o[0] = p.x, o[1] = p.y, o[2] = p.z, o[3] = nr.x, o[4] = nr.y, o[5] = nr.z, o[6] = uv.x, o[7] = uv.y;
    }
    // Indices that point past the vertices would read outside the buffer: drop those triangles.
    std::vector<uint32_t> idx;
    idx.reserve(mesh.indices.size());
    // One or two indices left over at the end are ignored: 7 indices give the triangles starting
    // at 0 and 3, and t = 6 fails the test.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        if (mesh.indices[t] < n && mesh.indices[t + 1] < n && mesh.indices[t + 2] < n)
            idx.insert(idx.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
    // Binding the vertex array also brings back this mesh's index buffer, which is where the
    // GL_ELEMENT_ARRAY_BUFFER upload below goes. Without it the indices would miss the mesh's own
    // buffer.
    glBindVertexArray(m->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // May be 0, for an empty mesh or one whose triangles were all dropped; drawSurface() then
    // skips it.
    m->indexCount = GLsizei(idx.size());
}

void GlDevice::destroyMesh(GpuHandle h) {
    MeshSlot* m = impl_->mesh(h);
    if (!m) return;
    glDeleteVertexArrays(1, &m->vao);
    glDeleteBuffers(1, &m->vbo);
    glDeleteBuffers(1, &m->ibo);
    *m = MeshSlot{};
}

// --- textures ---------------------------------------------------------------------------------

GpuHandle GlDevice::createTexture(const hr::Texture& tex) {
    Impl& d = *impl_;
    auto it = std::find_if(d.textures.begin(), d.textures.end(), [](const TextureSlot& s) { return !s.used; });
    if (it == d.textures.end()) it = d.textures.insert(d.textures.end(), TextureSlot{});
    // Has to be set before updateTexture(), which finds the slot by handle and turns away unused
    // ones.
    it->used = true;
    glGenTextures(1, &it->name);
    GpuHandle h = GpuHandle(it - d.textures.begin()) + 1;
    updateTexture(h, tex);
    return h;
}

uint32_t GlDevice::uploadGlyphs(const uint8_t* alpha, int w, int h) {
    // There is one glyph texture: a second call replaces its contents under the same name. The
    // result is a raw GL name, not a GpuHandle, so destroyTexture() does not apply to it.
    Impl& d = *impl_;
    if (!d.glyphs) glGenTextures(1, &d.glyphs);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.glyphs);
    // GL's default minifying filter expects mipmaps, and this texture has none; without a plain
    // filter it would count as incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The single stored byte is read back as alpha with white colour: a texel of 255 samples as
    // (1, 1, 1, 1) and one of 0 as (1, 1, 1, 0). Shaders that expect RGBA can thus use a texture a
    // quarter of the size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    // Rows are packed without padding. Under the default alignment of 4, a row 5 texels wide would
    // be read as 8 bytes and each following row would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return d.glyphs;
}

void GlDevice::destroyGlyphs() {
    if (impl_->glyphs) glDeleteTextures(1, &impl_->glyphs);
    // Zero makes the next uploadGlyphs() create a new texture; the name it returned earlier is
    // dead from here on.
    impl_->glyphs = 0;
}

void GlDevice::updateTexture(GpuHandle h, const hr::Texture& tex) {
    TextureSlot* t = impl_->texture(h);
    if (!t) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex.pixels().data());
    bool linear = tex.filter == hr::TextureFilter::Linear;
    // Mipmaps are built from the level just uploaded, so this has to follow glTexImage2D on every
    // update. The nearest filter below picks from mipmaps too, so both filters depend on it.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = tex.wrap == hr::TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlDevice::destroyTexture(GpuHandle h) {
    TextureSlot* t = impl_->texture(h);
    if (!t) return;
    glDeleteTextures(1, &t->name);
    *t = TextureSlot{};
}

uint32_t GlDevice::textureName(GpuHandle h) const {
    TextureSlot* t = impl_->texture(h);
    // Name 0 for an unknown handle means that binding the result simply unbinds the texture.
    return t ? t->name : 0;
}

// --- frame ------------------------------------------------------------------------------------

void GlDevice::beginFrame(int w, int h, hr::Color clear) {
    Impl& d = *impl_;
    drawCalls_ = 0;
    d.current = 0;  // the UI pass used programs of its own
    // A window of zero size still gets a 1 by 1 frame, which keeps the textures valid and the
    // divisions by the height below defined.
    d.frameW = std::max(w, 1), d.frameH = std::max(h, 1);
    d.kept = !inWindow_;
    if (d.kept) d.makeTarget(d.frameW, d.frameH);
    // At scale 0.75 a 1280 by 720 frame draws its scene at 960 by 540. A scale so close to 1 that
    // both sides round back to the full size skips the extra target and the stretch.
    const int sw = std::max(1, int(std::lround(float(d.frameW) * sceneScale_)));
    const int sh = std::max(1, int(std::lround(float(d.frameH) * sceneScale_)));
    d.sceneScaled = sw < d.frameW || sh < d.frameH;
    if (d.sceneScaled) {
        d.makeSceneTarget(sw, sh);
        glBindFramebuffer(GL_FRAMEBUFFER, d.sceneFbo);
        glViewport(0, 0, sw, sh);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, d.target());
        glViewport(0, 0, d.frameW, d.frameH);
    }
    glDisable(GL_SCISSOR_TEST);
    // Rows count from the bottom, as glScissor does. With a 720-row frame at half scale and rows
    // 100 to 720 wanted, k is 0.5, y0 is 50 - 1 = 49 and y1 is 361 cut to 360. The scissor set
    // here stays on for the whole scene until endScene() removes it.
    if (sceneRow0_ > 0 || sceneRow1_ < d.frameH) {  // rows under opaque UI are neither cleared nor drawn
        const int tw = d.sceneScaled ? d.sceneW : d.frameW, th = d.sceneScaled ? d.sceneH : d.frameH;
        const float k = float(th) / float(d.frameH);
        // One row more each side: the stretch to the frame filters across neighbouring rows.
        const int y0 = std::clamp(int(std::floor(float(sceneRow0_) * k)) - 1, 0, th);
        const int y1 = std::clamp(int(std::ceil(float(std::min(sceneRow1_, d.frameH)) * k)) + 1, y0, th);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, y0, tw, y1 - y0);
    }
    // glClear obeys the depth and colour masks as well as the scissor, so a mask left off by an
    // earlier pass would keep old depth or colour in the frame.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
}

void GlDevice::drawSky(const hr::Mat4& invViewProj, hr::Vec3 camPos, hr::Color top, hr::Color horizon) {
    Impl& d = *impl_;
    glUseProgram(d.sky);
    // Records the switch so that the next drawSurface() sees that its own program is no longer
    // bound.
    d.current = d.sky;
    glUniformMatrix4fv(d.skyInvViewProj, 1, GL_FALSE, invViewProj.m);
    glUniform3f(d.skyCamPos, camPos.x, camPos.y, camPos.z);
    glUniform3f(d.skyTop, top.r, top.g, top.b);
    glUniform3f(d.skyHorizon, horizon.r, horizon.g, horizon.b);
    // The sky leaves no depth behind, so surfaces drawn after it are not hidden by it. Culling is
    // off because the front face is whatever the last surface draw set.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(d.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    ++drawCalls_;
}

SurfaceProgram* GlDevice::Impl::surfaceProgram(int variant) {
    Impl& d = *this;
    // A linear search through the variants made so far. One that failed is found here as well and
    // gives null, so its error is logged once rather than at every draw.
    for (auto& [key, p] : d.surfaces)
        if (key == variant) return p.id ? &p : nullptr;
    // The reverse of surfaceVariant(): 87 yields fog 1, (87 >> 1) & 7 = 3 lamps and (87 >> 4) & 15
    // = layer bits 5. Bit 10 means "no texture", hence the inversion below.
    const int mode = (variant >> 8) & 3, layers = (variant >> 4) & 15, points = (variant >> 1) & 7, fog = variant & 1;
    const int textured = (variant >> 10) & 1 ? 0 : 1;
    // The prefix comes first because it carries the #version line, which GLSL wants ahead of
    // everything else; the defines follow it and precede the shader body.
    const std::string defines = std::string(shaders::prefix(d.gles)) + "#define TEXTURED " + std::to_string(textured) +
                                "\n#define MODE " + std::to_string(mode) + "\n#define LAYERS " +
                                std::to_string(layers) + "\n#define POINTS " + std::to_string(points) +
                                "\n#define FOG " + std::to_string(fog) + "\n";
    SurfaceProgram s;
    s.id = link(defines.c_str(), shaders::kSurfaceVertex, shaders::kSurfaceFragment);
    d.surfaces.push_back({variant, s});
    if (!s.id) return nullptr;
    // Points into the vector, so what is returned holds only until another variant is added;
    // drawSurface() looks it up afresh for each draw.
    SurfaceProgram& p = d.surfaces.back().second;
    // A uniform that this variant does not use has location -1, and GL ignores values set there.
    // That lets drawSurface() set uniforms without asking which variant has them.
    auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.viewProj = u("uViewProj");
    p.texST = u("uTexST");
    p.color = u("uColor");
    p.tex = u("uTex");
    p.tex2 = u("uTex2");
    p.tex3 = u("uTex3");
    p.tex4 = u("uTex4");
    p.terrainTile = u("uTerrainTile");
    p.terrainHeight = u("uTerrainHeight");
    p.sunDir = u("uSunDir");
    p.sunColor = u("uSunColor");
    p.ambientSky = u("uAmbientSky");
    p.ambientGround = u("uAmbientGround");
    p.camPos = u("uCamPos");
    p.fog = u("uFog");
    p.pointPos = u("uPointPos");
    p.pointColor = u("uPointColor");
    // glUniform1i acts on the program in use, so it must be bound first. The texture units are set
    // once because they stay with the program; drawSurface() binds textures to the same units 0 to
    // 3.
    glUseProgram(p.id);
    d.current = p.id;
    glUniform1i(p.tex, 0);
    glUniform1i(p.tex2, 1);
    glUniform1i(p.tex3, 2);
    glUniform1i(p.tex4, 3);
    return &p;
}

void GlDevice::setSurfaceFrame(const SurfaceFrame& f) {
    impl_->frame = f;
    ++impl_->frameSerial;  // each variant takes the new values when it next draws
}

void GlDevice::drawSurface(const SurfaceDraw& dr) {
    Impl& d = *impl_;
    MeshSlot* m = d.mesh(dr.mesh);
    if (!m || m->indexCount == 0 || dr.instanceCount <= 0 || !dr.instances) return;
    const SurfaceFrame& f = d.frame;
    // Three layers give the mask 7, and layersShown then removes the hidden ones: 7 & 5 leaves
    // layers 0 and 2. The lamps below are limited to the frame's count in the same way.
    const int layerBits = ((1 << std::clamp(dr.layers, 0, 4)) - 1) & dr.layersShown;
    const int lampBits = dr.lamps & ((1 << std::clamp(f.pointCount, 0, 4)) - 1);
    const int points = std::popcount(unsigned(lampBits));
    const int variant = surfaceVariant(dr.mode, layerBits, points, f.fogDensity > 0, dr.texture != 0);
    SurfaceProgram* found = d.surfaceProgram(variant);
    if (!found) return;
    SurfaceProgram& s = *found;
    if (d.current != s.id) {
        glUseProgram(s.id);
        d.current = s.id;
    }
    // Uniform values belong to a program, not to the context, so each variant receives the frame's
    // values itself, at its first draw after setSurfaceFrame().
    if (s.frame != d.frameSerial) {
        s.frame = d.frameSerial;
        glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, f.viewProj.m);
        glUniform3f(s.sunDir, f.sunDir.x, f.sunDir.y, f.sunDir.z);
        glUniform3f(s.sunColor, f.sunColor.r, f.sunColor.g, f.sunColor.b);
        glUniform3f(s.ambientSky, f.ambientSky.r, f.ambientSky.g, f.ambientSky.b);
        glUniform3f(s.ambientGround, f.ambientGround.r, f.ambientGround.g, f.ambientGround.b);
        glUniform3f(s.camPos, f.camPos.x, f.camPos.y, f.camPos.z);
        glUniform4f(s.fog, f.fogColor.r, f.fogColor.g, f.fogColor.b, f.fogDensity);
        // The same mask may stand for moved or recoloured lamps in a new frame, so it must not
        // count as already uploaded.
        s.lamps = -1;
    }
    if (points > 0 && s.lamps != lampBits) {  // the lamps that reach this draw, packed first
        s.lamps = lampBits;
        float pos[16] = {}, color[12] = {};
        // Lamps are closed up to the front because the variant knows only their number: mask 10
        // puts lamp 1 in place 0 and lamp 3 in place 1.
        for (int i = 0, k = 0; i < 4; ++i)
            if (lampBits & 1 << i) {
                std::copy(f.pointPos + i * 4, f.pointPos + i * 4 + 3, pos + k * 4);
                // The lower limit keeps a zero range from dividing by zero. A range of 10 is
                // passed on as 1 / 100 = 0.01.
                const float range = std::max(f.pointPos[i * 4 + 3], 0.001f);
                pos[k * 4 + 3] = 1.0f / (range * range);  // what the shader takes
                std::copy(f.pointColor + i * 3, f.pointColor + i * 3 + 3, color + k * 3);
                ++k;
            }
        glUniform4fv(s.pointPos, 4, pos);
        glUniform3fv(s.pointColor, 4, color);
    }
    glUniform4f(s.color, dr.color.r, dr.color.g, dr.color.b, dr.color.a);
    glUniform4fv(s.texST, 1, dr.texST);
    if (dr.mode == SurfaceDraw::Mode::Terrain) {
        glUniform4fv(s.terrainTile, 2, dr.terrainTile);
        glUniform2f(s.terrainHeight, dr.terrainHeight[0], dr.terrainHeight[1]);
        const GpuHandle layers[3] = {dr.texture2, dr.texture3, dr.texture4};
        // Units 1 to 3 match the samplers set in surfaceProgram(); a layer without a texture gets
        // the white one.
        for (int i = 0; i < 3; ++i) {
            glActiveTexture(GLenum(GL_TEXTURE1 + i));
            glBindTexture(GL_TEXTURE_2D, textureName(layers[i] ? layers[i] : d.white));
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureName(dr.texture ? dr.texture : d.white));
    // A mirrored transform reverses the winding, so the front face is chosen per draw; otherwise
    // culling would remove the outside of mirrored meshes.
    glFrontFace(dr.mirrored ? GL_CCW : GL_CW);  // our meshes wind clockwise as seen from outside
    if (dr.blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // the frame stays opaque
        // Blended surfaces test depth but do not write it, so they do not hide each other; how
        // they layer is left to the order of the calls.
        glDepthMask(GL_FALSE);
    }
    // The mesh's vertex array already points at this buffer, so refilling it is enough. Fresh
    // storage for each draw also leaves the data of earlier draws intact for the GPU.
    glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(dr.instanceCount) * kInstanceFloats * sizeof(float)), dr.instances,
                 GL_STREAM_DRAW);
    glBindVertexArray(m->vao);
    glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr, dr.instanceCount);
    glBindVertexArray(0);
    if (dr.blended) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    ++drawCalls_;
}

void GlDevice::drawSprites(const std::vector<SpriteVertex>& quads, const hr::Mat4& viewProj, hr::Vec3 camPos,
                           hr::Color fogColor, float fogDensity, SpriteShape shape) {
    Impl& d = *impl_;
    // Four vertices make a quad and an incomplete last one is ignored: 10 vertices draw 2 quads.
    size_t n = quads.size() / 4;
    if (n == 0) return;
    // Bound before the index upload, since the index buffer is reached through the vertex array.
    glBindVertexArray(d.spriteVao);
    if (n > d.spriteIndexQuads) {
        // Two triangles per quad, the same pattern for every quad: built once for the largest count.
        std::vector<uint32_t> idx;
        idx.reserve(n * 6);
        // Quad 1 gets the indices 4, 5, 6 and 4, 6, 7, so the corners must be given in order
        // around the quad.
        for (uint32_t q = 0; q < n; ++q)
            idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
        d.spriteIndexQuads = n;
    }
    glBindBuffer(GL_ARRAY_BUFFER, d.spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * 4 * sizeof(SpriteVertex)), quads.data(), GL_STREAM_DRAW);
    glUseProgram(d.sprite);
    d.current = d.sprite;
    glUniformMatrix4fv(d.spriteViewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(d.spriteCamPos, camPos.x, camPos.y, camPos.z);
    glUniform4f(d.spriteFog, fogColor.r, fogColor.g, fogColor.b, fogDensity);
    glUniform1f(d.spriteCore, std::clamp(shape.core, 0.0f, 0.95f));
    glUniform1f(d.spriteSoftStart, std::clamp(shape.softStart, 0.0f, 0.99f));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // the frame stays opaque
    glDepthMask(GL_FALSE);
    // Quads show from either side, whatever winding their corners have or front face the last
    // surface draw left.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);  // blob shadows lie on the ground without fighting it
    glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    ++drawCalls_;
}

// Takes effect at the next beginFrame(), which chooses the scene's size. The limit of 1 means the
// scene is never drawn larger than the frame.
void GlDevice::setSceneScale(float scale) { sceneScale_ = std::clamp(scale, kMinSceneScale, 1.0f); }

void GlDevice::endScene() {
    Impl& d = *impl_;
    if (d.sceneScaled) {  // the scene, stretched smoothly over the full-size frame the UI draws on
        d.sceneScaled = false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.target());
        // A blit obeys the scissor of its destination, and the one in force is measured in the
        // smaller scene's rows. It is set again in full-frame rows, without the extra row at each
        // side that served only the filter.
        if (glIsEnabled(GL_SCISSOR_TEST)) {  // the limited rows of the frame only
            const int y0 = std::clamp(sceneRow0_, 0, d.frameH);
            glScissor(0, y0, d.frameW, std::clamp(sceneRow1_, y0, d.frameH) - y0);
        }
        glBlitFramebuffer(0, 0, d.sceneW, d.sceneH, 0, 0, d.frameW, d.frameH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, d.target());
        glViewport(0, 0, d.frameW, d.frameH);
    }
    glDisable(GL_SCISSOR_TEST);
    // The row limits last for one frame and have to be given again before the next beginFrame().
    // The upper value is beyond any real frame height, so it means no limit.
    sceneRow0_ = 0, sceneRow1_ = 1 << 30;
    // Leaves a neutral state for the UI pass: no depth test, no culling, GL's default front face
    // and no program. current follows, so the cache agrees with GL.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    d.current = 0;
    glActiveTexture(GL_TEXTURE0);
}

void GlDevice::presentToWindow(int w, int h, int x, int y) {
    Impl& d = *impl_;
    if (!d.kept) return;  // composed in the window already
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // An offset means the frame does not fill the window: 1280 by 720 in a 1280 by 800 window sits
    // at y = 40. The bars are cleared each time, as a swapped window buffer keeps no reliable
    // contents.
    if (x != 0 || y != 0) {  // the bars around a letterboxed frame
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, d.frameW, d.frameH, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
}

bool GlDevice::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
    const Impl& d = *impl_;
    // Only a kept frame can be read back. On false the caller's buffer and size are left
    // untouched.
    if (!d.kept || !d.fbo) return false;
    w = d.frameW;
    h = d.frameH;
    std::vector<uint8_t> up(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
    // GL reads bottom-up; pictures are written top-down.
    rgba.resize(up.size());
    size_t row = size_t(w) * 4;
    // For a height of 720, picture row 0 comes from GL row 719.
    for (int y = 0; y < h; ++y) std::memcpy(&rgba[size_t(y) * row], &up[size_t(h - 1 - y) * row], row);
    // The window shows no alpha; neither does its picture (the UI pass blends into it).
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

// --- the UI layer ---------------------------------------------------------------------------

void GlDevice::beginUiLayer() {
    // Starts a complete redraw of the layer. The caller draws the UI next and finishes with
    // endUiLayer(), which marks the layer as filled and returns to the frame.
    Impl& d = *impl_;
    if (Impl::makeFrame(d.layerFbo, d.layerTex, d.layerDepth, d.layerW, d.layerH, std::max(d.frameW, 1),
                        std::max(d.frameH, 1), GL_NEAREST, "UI layer", false))  // the UI tests no depth
        d.layerFilled = false;
    glBindFramebuffer(GL_FRAMEBUFFER, d.layerFbo);
    glViewport(0, 0, d.layerW, d.layerH);
    glDisable(GL_SCISSOR_TEST);
    // Transparent black is the neutral value for the blend in compositeUiLayer(): it adds nothing
    // and keeps all of the frame, so pixels without UI let the scene through.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::beginUiLayerPatch(const std::vector<PixelRect>& rects) {
    // Clears just the given rectangles and keeps the rest of the layer, so it makes sense only
    // while uiLayerReady() is true. Rectangles count from the bottom left. The scissor is off
    // again on return, so confining the drawing to the rectangles is up to the caller.
    Impl& d = *impl_;
    glBindFramebuffer(GL_FRAMEBUFFER, d.layerFbo);
    glViewport(0, 0, d.layerW, d.layerH);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    for (const PixelRect& r : rects) {
        glScissor(r.x, r.y, r.w, r.h);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlDevice::endUiLayer() {
    Impl& d = *impl_;
    d.layerFilled = true;
    glBindFramebuffer(GL_FRAMEBUFFER, d.target());
    glViewport(0, 0, d.frameW, d.frameH);
}

bool GlDevice::uiLayerReady() const {
    const Impl& d = *impl_;
    // The size test catches a resized frame: the old layer counts as not ready until
    // beginUiLayer() has remade it and endUiLayer() has marked it filled.
    return d.layerFilled && d.layerFbo && d.layerW == d.frameW && d.layerH == d.frameH;
}

void GlDevice::compositeUiLayer(const std::vector<PixelRect>& rects) {
    Impl& d = *impl_;
    // Blends the layer over the frame inside the rectangles only. They should not overlap, as a
    // translucent pixel covered twice would be blended twice.
    if (rects.empty() || !uiLayerReady()) return;
    if (!d.layerProgram) {
        d.layerProgram = link(shaders::prefix(d.gles), shaders::kUiLayerVertex, shaders::kUiLayerFragment);
        if (!d.layerProgram) return;
        d.layerInvSize = glGetUniformLocation(d.layerProgram, "uInvSize");
        glUseProgram(d.layerProgram);
        glUniform1i(glGetUniformLocation(d.layerProgram, "uLayer"), 0);
        glGenVertexArrays(1, &d.layerVao);
        glGenBuffers(1, &d.layerVbo);
        glBindVertexArray(d.layerVao);
        glBindBuffer(GL_ARRAY_BUFFER, d.layerVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    }
    std::vector<float> tris;
    tris.reserve(rects.size() * 12);
    for (const PixelRect& r : rects) {
        const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
        // Two triangles, six points of two floats, for each rectangle: x 10, y 20, w 30, h 40
        // spans the corners (10, 20) and (40, 60). The points are in pixels, and uInvSize carries
        // the factor that scales them to the frame.
        tris.insert(tris.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, d.target());
    glViewport(0, 0, d.frameW, d.frameH);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the layer's colours are already multiplied by their alpha
    glUseProgram(d.layerProgram);
    glUniform2f(d.layerInvSize, 1.0f / float(d.frameW), 1.0f / float(d.frameH));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.layerTex);
    glBindVertexArray(d.layerVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.layerVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(tris.size() * sizeof(float)), tris.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(tris.size() / 2));
    glBindVertexArray(0);
    // current is not touched here: endScene() has set it to 0, and program 0 is what stays in use.
    glUseProgram(0);
    glDisable(GL_BLEND);
    ++drawCalls_;
}

void GlDevice::copyUiLayerRows(int y0, int y1) {
    Impl& d = *impl_;
    // Clamping y1 from y0 upwards turns a reversed range into an empty one. For a 720-row frame,
    // -5 to 900 becomes 0 to 720.
    y0 = std::clamp(y0, 0, d.frameH), y1 = std::clamp(y1, y0, d.frameH);
    if (y1 == y0 || !uiLayerReady()) return;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.layerFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.target());
    // A blit replaces pixels instead of blending them, so it suits rows where the UI is opaque;
    // translucent ones would lose the scene behind them. The scissor is turned off beforehand
    // because it would cut the copy.
    glBlitFramebuffer(0, y0, d.frameW, y1, 0, y0, d.frameW, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, d.target());
}

}  // namespace desktop
