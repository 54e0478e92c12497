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

// Ground of the level settings (each repeats every ~15 m as a terrain layer).
/// Dark, wet meadow for hollows.
std::shared_ptr<hr::Texture> wetGrass();
/// Ripe wheat with rows, for farmland crests.
std::shared_ptr<hr::Texture> wheat();
/// Grey quarry gravel.
std::shared_ptr<hr::Texture> gravel();
/// Broken rock faces with dark cracks.
std::shared_ptr<hr::Texture> rock();
/// Pale dusty sand.
std::shared_ptr<hr::Texture> sand();
/// Forest floor: moss with dark patches.
std::shared_ptr<hr::Texture> moss();
/// Fallen pine needles, red-brown.
std::shared_ptr<hr::Texture> needles();
/// Dark mud.
std::shared_ptr<hr::Texture> mud();
/// Sun-dried autumn grass.
std::shared_ptr<hr::Texture> dryGrass();

}  // namespace content::textures
