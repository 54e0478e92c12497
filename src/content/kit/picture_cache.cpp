/*
 * Keeps the results of repeatable work on disk, so that a later start can read them back instead
 * of making them again. A 64-bit recipe names the file and is checked again inside it; when
 * loading fails, the maker runs and its result is stored. Textures do this when their pixels are
 * first needed, number lists within the call itself. Without a usable cache folder both still work
 * and make their data each time.
 */
#include "content/kit/picture_cache.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace content::picture_cache {
namespace {

constexpr char kMagic[8] = {'H', 'R', 'P', 'I', 'C', 'T', '0', '1'};
constexpr char kFloatsMagic[8] = {'H', 'R', 'F', 'L', 'O', 'A', 'T', '1'};
// Written to disk as raw memory, so its layout is the file format: 8 + 8 + 4 + 4 = 24 bytes
// without padding. A list of 100 floats makes a file of 24 + 400 = 424 bytes.
struct Header {
    char magic[8];
    uint64_t recipe;
    uint32_t width, height;
};

// Returns an empty string when there is no cache folder or it can't be made; callers then skip
// both load and store. Recipe 255 gives "/00000000000000ff.rgba", 22 characters, and a longer
// `ext` must still fit the buffer.
std::string pathFor(uint64_t recipe, const char* folder = "pictures", const char* ext = "rgba") {
    const std::string dir = hr::files::cachePath(folder);
    if (dir.empty() || !hr::files::makeDirs(dir)) return {};
    char name[40];
    std::snprintf(name, sizeof name, "/%016llx.%s", static_cast<unsigned long long>(recipe), ext);
    return dir + name;
}

// Every kept file is a header (what it holds, for which recipe, at which size) and the bytes.
// `into` receives them only when all of that matches and the file is exactly that long.
bool load(const std::string& path, const char (&magic)[8], uint64_t recipe, uint32_t width, uint32_t height, void* into,
          size_t size) {
    std::string why;
    auto bytes = hr::files::readRegularFile(path, sizeof(Header) + size, &why);
    if (!bytes && why == "it is not a regular file")
        hr::Log::warning("picture cache: \"" + path + "\" is not a regular file; the picture is painted instead");
    if (!bytes || bytes->size() != sizeof(Header) + size) return false;
    Header h;
    std::memcpy(&h, bytes->data(), sizeof h);
    if (std::memcmp(h.magic, magic, sizeof h.magic) != 0 || h.recipe != recipe || h.width != width ||
        h.height != height)
        return false;
    // `into` is untouched until here, so after a false return the maker still starts from the
    // caller's clear buffer.
    std::memcpy(into, bytes->data() + sizeof h, size);
    return true;
}

void store(const std::string& path, const char (&magic)[8], uint64_t recipe, uint32_t width, uint32_t height,
           const void* from, size_t size) {
    Header h{};
    std::memcpy(h.magic, magic, sizeof h.magic);
    h.recipe = recipe;
    h.width = width;
    h.height = height;
    std::vector<uint8_t> bytes(sizeof h + size);
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, from, size);
    hr::files::writeFileAtomic(path, bytes.data(), bytes.size());  // a failed write only costs a remake
}

}  // namespace

uint64_t hashBytes(uint64_t h, const void* bytes, size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    // Hashing in pieces equals hashing the joined bytes, and size 0 returns `h` unchanged.
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::shared_ptr<hr::Texture> texture(uint64_t recipe, int width, int height,
                                     const std::function<void(hr::Texture&)>& paint) {
    // Read or painted when first drawn: a headless run never touches the pictures.
    return std::make_shared<hr::Texture>(width, height, [recipe, paint](hr::Texture& t) {
        const std::string path = pathFor(recipe);
        const auto w = uint32_t(t.width()), h = uint32_t(t.height());
        auto& pixels = t.pixels();
        if (!path.empty() && load(path, kMagic, recipe, w, h, pixels.data(), pixels.size())) return;
        paint(t);
        if (!path.empty()) store(path, kMagic, recipe, w, h, pixels.data(), pixels.size());
    });
}

std::vector<float> floats(uint64_t recipe, size_t count, const std::function<void(std::vector<float>&)>& make) {
    std::vector<float> out(count);
    const std::string path = pathFor(recipe, "computed", "f32");
    const size_t bytes = count * sizeof(float);
    if (!path.empty() && load(path, kFloatsMagic, recipe, uint32_t(count), 1, out.data(), bytes)) return out;
    make(out);
    // `make` may have changed the vector's length, and store reads exactly `bytes` bytes from it.
    out.resize(count);
    if (!path.empty()) store(path, kFloatsMagic, recipe, uint32_t(count), 1, out.data(), bytes);
    return out;
}

// Keeps the fraction by cutting off the whole number, so `i` must not be negative: i = 2 gives
// about (0.510, 0.140).
std::pair<float, float> scatter(int i) {
    // A 2-D golden-ratio sequence: any run of it covers the square evenly.
    return {float(i) * 0.7548777f - float(int(float(i) * 0.7548777f)),
            float(i) * 0.5698403f - float(int(float(i) * 0.5698403f))};
}

// `colourAt` must give the same colours on every start, or the recipe changes and the kept file is
// not found. The size is hashed separately, so one function at two sizes gets two recipes.
uint64_t sampledRecipe(std::string_view name, int size, const std::function<uint32_t(float, float)>& colourAt) {
    uint64_t h = hashBytes(kHashStart, name.data(), name.size());
    h = hashBytes(h, &size, sizeof size);
    for (int i = 0; i < 64; ++i) {
        const auto [u, v] = scatter(i);
        const uint32_t c = colourAt(u, v);
        h = hashBytes(h, &c, sizeof c);
    }
    return h;
}

}  // namespace content::picture_cache
