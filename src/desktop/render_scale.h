#pragma once
// The render scale: the share of the window's width and height the 3D scene is drawn at before it
// is stretched over the window (the UI is always drawn at full resolution). A weak GPU — a
// software rasteriser, an old phone — keeps its frame rate by drawing fewer scene pixels.
//
// Setting "hr.RenderScale" (float, 0.25 to 1). On the first start it is absent and a value is
// chosen for the GPU at hand and stored, so a player (or QA) can change it afterwards.

#include <string>

#include "platform/render/render_scale_setting.h"

namespace desktop::render_scale {

inline constexpr const char* kKey = hr::render_scale::kKey;
/// What the first start chooses on a software rasteriser, and elsewhere.
inline constexpr float kSoftware = 0.75f;  // looks nearly as at full scale, with 56 % of the pixels
inline constexpr float kHardware = 1.0f;

/// The first start's choice for a GPU that names itself `renderer` (GL_RENDERER).
float automaticFor(const std::string& renderer);

/// The stored scale, or (first start) the automatic choice for `renderer`, stored.
float current(const std::string& renderer);

}  // namespace desktop::render_scale
