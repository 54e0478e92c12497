#pragma once
// Pictures the scenes paint surfaces with, drawn in code once per process and shared.

#include <memory>

namespace hr {
class Texture;
}

namespace content::textures {

/// Meadow grass with soft light and dark patches (repeat every ~12 m).
std::shared_ptr<hr::Texture> grass();
/// Dry earth for steep slopes.
std::shared_ptr<hr::Texture> dirt();
/// Asphalt across u, with white edge lines and a dashed yellow centre line; v runs along the road.
std::shared_ptr<hr::Texture> road();
/// Diagonal warning stripes for zones and ramps.
std::shared_ptr<hr::Texture> stripes();
/// Rippled water.
std::shared_ptr<hr::Texture> water();
/// Wooden planks for crates.
std::shared_ptr<hr::Texture> planks();

}  // namespace content::textures
