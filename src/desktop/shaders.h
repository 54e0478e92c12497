#pragma once
// The renderer's shader bodies, written in the subset of GLSL that GLSL ES 3.00 and GLSL 3.30 core
// share. The version line (and the precision statements of ES) is prefixed when they are compiled,
// so the same text serves the desktop and phones.

namespace desktop::shaders {

/// "#version 330 core" or "#version 300 es" plus precision statements.
const char* prefix(bool gles);

/// Lit/unlit/terrain surfaces, instanced: per-vertex position, normal, uv; per-instance model
/// matrix (4 columns) and normal matrix (3 columns).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
/// The sky gradient on a full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Soft sprites with a vertex colour: round particles and rounded-rectangle shadow cues.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
/// The kept UI layer (premultiplied alpha) copied texel for texel onto the frame, inside rectangles.
extern const char* const kUiLayerVertex;
extern const char* const kUiLayerFragment;

}  // namespace desktop::shaders
