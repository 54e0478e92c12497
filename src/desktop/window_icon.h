#pragma once
// The window's icon, drawn in code after the menu entry's picture (packaging/haulrush.svg): the
// blue pickup on a road under an orange sky, on a rounded square.

#include <cstdint>
#include <vector>

namespace desktop {

/// `size` x `size` pixels, rows from the top, each 0xAARRGGBB; transparent outside the rounded
/// square. `size` from 16 to 512.
std::vector<uint32_t> windowIconPixels(int size);

}  // namespace desktop
