#pragma once
// The ground the levels of a levels file stand on: rolling hills, flattened under each level's road,
// start and final zone, with ponds sunk where a level has water. Pure geometry, so tests and the
// scene builders of both modes share it.

#include <vector>

#include "content/kit/route_layouts.h"

namespace content {

struct LevelGround {
    int resolution = 0;
    float size = 0;              ///< metres per side
    float baseHeight = 0;        ///< world y of the lowest sample
    float heightRange = 1;       ///< metres between the lowest and the highest sample
    std::vector<float> heights;  ///< metres above baseHeight, row-major (z outer), x and z from -size/2
    /// World height at world (x, z), bilinear between samples.
    float heightAt(float x, float z) const;
};

/// Surface height of the pond `w` on the hills of `terrain` (world y).
float pondSurface(const TerrainSettings& terrain, const RouteWater& w);

/// The smooth hills before any road or pond shapes them (world y at x, z).
float hillHeight(const TerrainSettings& ground, float x, float z);

/// The ground of `terrain` shaped under every route of `routes` (each in its level's square).
LevelGround buildLevelGround(const TerrainSettings& terrain, const std::vector<const RouteLayout*>& routes);

}  // namespace content
