#pragma once
// Pictures the game paints in code come out the same on every start, so they are painted once and
// kept in the data directory's "pictures" folder under the hash of their recipe (what is painted,
// at what size, by which version of the painter): later starts only read the pixels back. A
// recipe that changes gets a new name; a missing, short or foreign file is painted again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace hr {
class Texture;
}

namespace content::picture_cache {

/// FNV-1a over `bytes`, continuing from `h`.
uint64_t hashBytes(uint64_t h, const void* bytes, size_t size);
inline constexpr uint64_t kHashStart = 1469598103934665603ull;

/// A `width` x `height` texture whose pixels are those `paint` makes for `recipe`: read from the
/// cache when it holds them, else painted (onto a clear texture) and stored. Either happens when
/// the pixels are first asked for, so `paint` must own what it uses (capture by value).
std::shared_ptr<hr::Texture> texture(uint64_t recipe, int width, int height,
                                     const std::function<void(hr::Texture&)>& paint);

/// `count` numbers the game works out the same way on every start (the ground's heights), kept the
/// same way in the data directory's "computed" folder: read back when the file holds `recipe`'s,
/// else made by `make` (on a vector of `count` zeros) and stored.
std::vector<float> floats(uint64_t recipe, size_t count, const std::function<void(std::vector<float>&)>& make);

/// The `i`-th point of an even scatter over the unit square, for recipes that sample what they hash.
std::pair<float, float> scatter(int i);

/// The recipe of a picture painted by a function of (u, v) in [0, 1]: its name and size and the
/// colours at a fixed scatter of points, so any change to the function changes the recipe.
uint64_t sampledRecipe(std::string_view name, int size, const std::function<uint32_t(float, float)>& colourAt);

}  // namespace content::picture_cache
