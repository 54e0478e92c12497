#pragma once
// The ground of the cargo levels: rolling hills, flattened under the roads and the zones, with ponds
// sunk where a layout has water. Pure geometry, so tests and the scene builder share it.

#include <vector>

#include "content/kit/cargo_layouts.h"

namespace content {

struct CargoGround {
    int resolution = 0;
    float size = 0;             ///< metres per side
    float baseHeight = 0;       ///< world y of the lowest sample
    float heightRange = 1;      ///< metres between the lowest and the highest sample
    std::vector<float> heights; ///< metres above baseHeight, row-major (z outer), x and z from -size/2
    /// World height at world (x, z), bilinear between samples.
    float heightAt(float x, float z) const;
};

/// Surface height of the pond `w` (world y).
float pondSurface(const CargoLevels& levels, const CargoWater& w);

/// The smooth hills before any road or pond shapes them (world y at x, z).
float hillHeight(const CargoTerrainSettings& ground, float x, float z);

CargoGround buildCargoGround(const CargoLevels& levels);

}  // namespace content
