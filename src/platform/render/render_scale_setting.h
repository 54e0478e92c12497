#pragma once
// The player's render scale: the share of the screen's width and height the 3D scene is drawn at
// (the UI keeps every pixel). Kept in the settings store as "hr.RenderScale" (float); the front end
// reads it every frame, so a new value shows at once. On the first start in a window the front end
// stores a choice for the GPU; until then nothing is stored.

namespace hr::render_scale {

inline constexpr const char* kKey = "hr.RenderScale";
/// "hr.RenderScaleAuto" (int, 1 on): the front end picks the scale from each frame's time instead
/// (between 0.5 and 1); a fixed choice turns it off.
inline constexpr const char* kAutoKey = "hr.RenderScaleAuto";
inline constexpr float kMin = 0.25f, kMax = 1.0f;
/// The steps a player picks from (5 % of the width each).
inline constexpr float kStep = 0.05f;

/// `scale` within kMin..kMax; nothing sensible (zero, negative, not a number) reads as kMax.
float clamp(float scale);
/// The stored scale, clamped, or `fallback` when none is stored.
float stored(float fallback = kMax);
/// Stores `scale` clamped and rounded to a step, a fixed choice (automatic off); returns what was
/// stored.
float store(float scale);
bool automatic();
void setAutomatic(bool on);

}  // namespace hr::render_scale
