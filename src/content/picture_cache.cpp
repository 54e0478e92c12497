/*
 * Caches painted pictures and computed float tables on disk, keyed by a 64-bit recipe hash. Both
 * kinds try the file first, and on any mismatch make the data again and write it back. The recipe
 * must change whenever the result would, because a file with a matching header is taken as it is.
 */
#include "content/picture_cache.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/render/texture.h"

namespace content::picture_cache {
namespace {

constexpr char kMagic[8] = {'H', 'R', 'P', 'I', 'C', 'T', '0', '1'};
constexpr char kFloatsMagic[8] = {'H', 'R', 'F', 'L', 'O', 'A', 'T', '1'};
// Copied to and from the file as raw memory, 8 + 8 + 4 + 4 = 24 bytes, so a changed layout needs
// new magic values to turn old files away.
struct Header {
    char magic[8];
    uint64_t recipe;
    uint32_t width, height;
};

// Returns an empty path when there is no data folder or it cannot be created; callers then skip
// both reading and writing. The recipe becomes 16 hex digits, zero-padded.
std::string pathFor(uint64_t recipe, const char* folder = "pictures", const char* ext = "rgba") {
    const std::string dir = hr::files::dataPath(folder);
    if (dir.empty() || !hr::files::makeDirs(dir)) return {};
    char name[40];
    std::snprintf(name, sizeof name, "/%016llx.%s", static_cast<unsigned long long>(recipe), ext);
    return dir + name;
}

bool load(const std::string& path, uint64_t recipe, hr::Texture& into) {
    auto bytes = hr::files::readFile(path);
    const size_t pixels = into.pixels().size();
    // The exact size is checked before anything is copied, so a short file can neither underfill
    // the header nor the pixels. `into` is left untouched on every failure.
    if (!bytes || bytes->size() != sizeof(Header) + pixels) return false;
    Header h;
    std::memcpy(&h, bytes->data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.recipe != recipe || int(h.width) != into.width() ||
        int(h.height) != into.height())
        return false;
    std::memcpy(into.pixels().data(), bytes->data() + sizeof h, pixels);
    return true;
}

void store(const std::string& path, uint64_t recipe, const hr::Texture& from) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.recipe = recipe;
    h.width = uint32_t(from.width());
    h.height = uint32_t(from.height());
    std::vector<uint8_t> bytes(sizeof h + from.pixels().size());
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, from.pixels().data(), from.pixels().size());
    hr::files::writeFileAtomic(path, bytes.data(), bytes.size());  // a failed write only costs a repaint
}

}  // namespace

// FNV-1a, one byte at a time. Pass the previous result as `h` to chain several values; their order
// changes the hash.
uint64_t hashBytes(uint64_t h, const void* bytes, size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::shared_ptr<hr::Texture> texture(uint64_t recipe, int width, int height,
                                     const std::function<void(hr::Texture&)>& paint) {
    // Read or painted when first drawn: a headless run never touches the pictures.
    return std::make_shared<hr::Texture>(width, height, [recipe, paint](hr::Texture& t) {
        // Runs after texture() has returned, so `paint` is captured by copy and must not refer to
        // locals of the caller.
        const std::string path = pathFor(recipe);
        if (!path.empty() && load(path, recipe, t)) return;
        paint(t);
        if (!path.empty()) store(path, recipe, t);
    });
}

std::vector<float> floats(uint64_t recipe, size_t count, const std::function<void(std::vector<float>&)>& make) {
    // Unlike texture(), this reads or computes at once.
    std::vector<float> out(count);
    const std::string path = pathFor(recipe, "computed", "f32");
    const size_t bytes = count * sizeof(float);
    if (!path.empty())
        if (auto file = hr::files::readFile(path); file && file->size() == sizeof(Header) + bytes) {
            Header h;
            std::memcpy(&h, file->data(), sizeof h);
            if (std::memcmp(h.magic, kFloatsMagic, sizeof kFloatsMagic) == 0 && h.recipe == recipe &&
                h.width == uint32_t(count) && h.height == 1) {
                std::memcpy(out.data(), file->data() + sizeof h, bytes);
                return out;
            }
        }
    make(out);
    // `make` may have changed the length; restoring it keeps the promised count and the copy of
    // `bytes` below within the vector.
    out.resize(count);
    if (!path.empty()) {
        Header h{};
        std::memcpy(h.magic, kFloatsMagic, sizeof kFloatsMagic);
        h.recipe = recipe;
        h.width = uint32_t(count);
        h.height = 1;
        std::vector<uint8_t> file(sizeof h + bytes);
        std::memcpy(file.data(), &h, sizeof h);
        std::memcpy(file.data() + sizeof h, out.data(), bytes);
        hr::files::writeFileAtomic(path, file.data(), file.size());  // a failed write only costs a recount
    }
    return out;
}

// Derives the recipe from the picture's look, so changed colours at the sampled points lead to a
// new file. Changing `name` forces a repaint.
uint64_t sampledRecipe(std::string_view name, int size, const std::function<uint32_t(float, float)>& colourAt) {
    uint64_t h = hashBytes(kHashStart, name.data(), name.size());
    h = hashBytes(h, &size, sizeof size);
    // 64 points on a scatter that covers the picture evenly (a 2-D golden-ratio sequence).
    for (int i = 0; i < 64; ++i) {
        // Keeps the fractional part, so u and v stay in 0 to 1: for i = 2, u is 1.5098 - 1 =
        // 0.5098 and v is 1.1397 - 1 = 0.1397.
        const float u = float(i) * 0.7548777f - float(int(float(i) * 0.7548777f));
        const float v = float(i) * 0.5698403f - float(int(float(i) * 0.5698403f));
        const uint32_t c = colourAt(u, v);
        h = hashBytes(h, &c, sizeof c);
    }
    return h;
}

}  // namespace content::picture_cache
