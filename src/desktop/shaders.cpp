/*
 * Supplies the GLSL for four programs: lit, unlit and terrain surfaces, the sky, soft sprites and
 * the UI layer. The sources carry no version line, so a program is built from prefix(), then any
 * defines, then a body. Both halves of a surface program need the same defines, because these
 * decide which varyings exist. Lighting and fog work on world positions. Fog leaves exp(-(density
 * * distance)^2) of a colour: density 0.01 at 100 m leaves about 37 %. Unlit surfaces take no fog,
 * which is why SceneRenderer::draw does not skip them for being far away.
 */
#include "desktop/shaders.h"

namespace desktop::shaders {

// Must come first in the assembled source: GLSL accepts nothing but comments and white space
// before the version line, so the defines go after it. ES fragment shaders have no default
// precision for float and fail to compile without one; highp also keeps world positions and fog
// distances accurate far from the origin. The result is a string literal, so callers never free
// it.
const char* prefix(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// Compiled once per variant of the defines MODE (0 lit, 1 unlit, 2 terrain), LAYERS (terrain
// layers drawn, a bit each: 1 field, 2 slopes, 4 hollows, 8 crests), POINTS (point lamps, 0..4) and FOG (0 or 1): a
// software rasteriser runs every branch of a shader under a mask, so what a draw does not use must not be in its
// shader.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
uniform mat4 uViewProj;
uniform vec4 uTexST;  // xy scale, zw offset
uniform vec3 uCamPos;
uniform vec4 uFog;    // rgb colour, a density
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
#if FOG && MODE == 2
out float vFog;       // share of the surface's own colour left by the fog
#endif
#if MODE != 1
uniform vec3 uSunDir;         // the way sunlight travels
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vLight;      // the sun's and the sky's light, without the lamps
#endif
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUV = aUV * uTexST.xy + uTexST.zw;
#if FOG && MODE == 2
    // Per vertex on the terrain, whose triangles are small where the fog changes (its far patches
    // are coarser, but there the fog is nearly whole); other meshes may have long triangles.
    float fd = uFog.a * length(vWorld - uCamPos);
    vFog = exp(-fd * fd);
#endif
#if MODE != 1
    // Per vertex: the diffuse wrap and the hemisphere change slowly over a surface (flat faces
    // have one normal, the terrain's turn slowly over its small triangles), and back faces are
    // never drawn. The lamps, which change fast near them, stay per pixel.
    vec3 gn = normalize(vNormal);
    float wrap = max((dot(gn, -uSunDir) + 0.25) / 1.25, 0.0);
    vLight = mix(uAmbientGround, uAmbientSky, gn.y * 0.5 + 0.5) + uSunColor * wrap;
#endif
    gl_Position = uViewProj * world;
}
)";

// Lighting: a wrapped diffuse from the sun (soft terminator, the look of a bright mobile game), a
// sky/ground hemisphere for ambient, up to four point lamps, then exponential-squared fog.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
#if FOG && MODE == 2
in float vFog;
#endif
#if MODE != 1
in vec3 vLight;
#endif
uniform vec4 uColor;
uniform sampler2D uTex;
uniform sampler2D uTex2;
uniform sampler2D uTex3;
uniform sampler2D uTex4;
uniform vec4 uTerrainTile[2];   // terrain: metres->uv, xy of layers 0 and 2, zw of layers 1 and 3
uniform vec2 uTerrainHeight;    // terrain: world y of its lowest point, 1 / height range
uniform vec4 uFog;            // rgb colour, a density
uniform vec3 uCamPos;
uniform vec4 uPointPos[4];    // xyz position, w 1 / range^2
uniform vec3 uPointColor[4];
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base;
#if MODE == 2
    // Layer 0 covers the field, layer 2 the hollows, layer 3 the crests, layer 1 steep slopes.
    // Every layer the patch can show is looked up and mixed in by its weight, with no branch: a
    // software rasteriser runs both sides of a branch anyway, and a lookup outside control flow
    // may take its mip level from the pixel quad's own derivatives, which costs it far less than
    // the gradients a lookup inside a branch must be handed.
    vec2 t0 = uTerrainTile[0].xy, t1 = uTerrainTile[0].zw, t2 = uTerrainTile[1].xy, t3 = uTerrainTile[1].zw;
#if (LAYERS & 1) != 0
    base = texture(uTex, vUV * t0);
#else
    base = vec4(1.0);
#endif
    float h = (vWorld.y - uTerrainHeight.x) * uTerrainHeight.y;
#if (LAYERS & 4) != 0
    base = mix(base, texture(uTex3, vUV * t2), 1.0 - smoothstep(0.24, 0.4, h));
#endif
#if (LAYERS & 8) != 0
    base = mix(base, texture(uTex4, vUV * t3), smoothstep(0.64, 0.8, h));
#endif
#if (LAYERS & 2) != 0
    base = mix(base, texture(uTex2, vUV * t1), 1.0 - smoothstep(0.55, 0.75, n.y));
#endif
    base *= uColor;
#elif TEXTURED
    base = texture(uTex, vUV) * uColor;
#else
    base = uColor;  // drawn with the white texture: its lookup would change nothing
#endif
    vec3 col = base.rgb;
#if MODE != 1
    vec3 light = vLight;
#if POINTS > 0
    for (int i = 0; i < POINTS; ++i) {
        // Full at the lamp, nothing at its range; the side facing it lit more. The scalars are
        // multiplied first: one vector multiply per lamp.
        vec3 d = uPointPos[i].xyz - vWorld;
        float dd = max(dot(d, d), 1e-8);
        float k = clamp(1.0 - dd * uPointPos[i].w, 0.0, 1.0);
        light += uPointColor[i] * (k * k * max(dot(n, d) * inversesqrt(dd) * 0.5 + 0.5, 0.0));
    }
#endif
    col *= light;
#if FOG && MODE == 2
    col = mix(uFog.rgb, col, vFog);
#elif FOG
    float fd = uFog.a * length(vWorld - uCamPos);
    col = mix(uFog.rgb, col, exp(-fd * fd));
#endif
#endif
    fragColor = vec4(col, base.a);
}
)";

// Needs no vertex buffer: a draw of three vertices builds the triangle from gl_VertexID, and the
// parts outside the screen are clipped. The divide by w waits for the fragment shader, because
// only the undivided vector is linear across the screen. Depth 0.9999 lies just inside the far
// plane, so under a depth test the sky loses to nearer surfaces already drawn and still passes
// where the depth was cleared to 1. uInvViewProj must invert the matrix the surfaces were drawn
// with, or the horizon drifts against the scene.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
    // One triangle that covers the screen: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // The far-plane point behind each corner, in homogeneous world coordinates: it varies
    // linearly across the screen, so interpolating it is exact and spares each pixel the matrix.
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// The same gradient as hr::SkyGradient::at: the horizon colour at the horizon, the top colour from
// 20 degrees up (sin 0.342), smooth between; below the horizon a darker horizon colour.
const char* const kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCamPos);
    float t = clamp(dir.y / 0.342, 0.0, 1.0);
    t = t * t * (3.0 - 2.0 * t);
    vec3 col = mix(uHorizon, uTop, t);
    if (dir.y < 0.0) col = mix(uHorizon, uHorizon * 0.8, clamp(-dir.y * 4.0, 0.0, 1.0));
    fragColor = vec4(col, 1.0);
}
)";

// Corners arrive already in world space, since pushQuad in the scene renderer has applied the
// camera or ground axes. No model matrix is needed, and one draw can hold many unrelated quads.
// The attributes follow the order in which pushQuad fills a SpriteVertex: position, uv, colour.
// vWorld is passed on only to measure the fog distance.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUV = aUV;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The uv is remapped from 0..1 to -1..1, and q is how far a pixel lies past the core on each axis:
// 0 inside it, 1 at the quad's edge. With uCore 0.45 and uSoftStart 0, a pixel 0.725 of the way
// out along one axis has q = 0.275 / 0.55 = 0.5 and keeps half its alpha. In the corners r exceeds
// 1, so they vanish and round the shape. uCore and uSoftStart must both stay below 1: the first
// would divide by zero, the second leaves smoothstep undefined. Fog changes the colour but not the
// alpha.
const char* const kSpriteFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCamPos;
uniform vec4 uFog;
uniform float uCore;       // 0: a round disc; towards 1: a rounded rectangle with a solid core
uniform float uSoftStart;  // where the fade begins, as a fraction of the way to the rim
out vec4 fragColor;
void main() {
    // Full inside, fading to nothing at the rim: a disc for particles, a rounded rectangle for
    // the shadow cues under vehicles (whose boxy bodies would hide an inscribed ellipse).
    vec2 q = max(abs(vUV * 2.0 - 1.0) - vec2(uCore), 0.0) / (1.0 - uCore);
    float r = length(q);
    float a = 1.0 - smoothstep(uSoftStart, 1.0, r);
    vec3 col = vColor.rgb;
    if (uFog.a > 0.0) {
        float fd = uFog.a * length(vWorld - uCamPos);
        col = mix(uFog.rgb, col, exp(-fd * fd));
    }
    fragColor = vec4(col, vColor.a * a);
}
)";

// The UI layer has the frame's size: each pixel samples the middle of its own texel. (Plain
// sampling through an interpolated uv is what a software rasteriser copies fastest.)
const char* const kUiLayerVertex = R"(
layout(location = 0) in vec2 aPos;  // frame pixels from the bottom-left
uniform vec2 uInvSize;
out vec2 vUV;
void main() {
    vUV = aPos * uInvSize;
    gl_Position = vec4(vUV * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pixel 10 of a 1280 wide frame has its centre at 10.5, so its uv of 10.5 / 1280 is the centre of
// texel 10. This holds only while the layer and uInvSize match the frame's size; otherwise texels
// are blended or skipped. Alpha passes through unchanged, so how the UI covers the scene is up to
// the blend state of the draw.
const char* const kUiLayerFragment = R"(
in vec2 vUV;
uniform sampler2D uLayer;
out vec4 fragColor;
void main() {
    fragColor = texture(uLayer, vUV);
}
)";

}  // namespace desktop::shaders
