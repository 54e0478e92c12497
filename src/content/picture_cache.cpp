#include "content/picture_cache.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/files.h"
#include "platform/render/texture.h"

namespace content::picture_cache {
namespace {

constexpr char kMagic[8] = {'H', 'R', 'P', 'I', 'C', 'T', '0', '1'};
struct Header {
    char magic[8];
    uint64_t recipe;
    uint32_t width, height;
};

std::string pathFor(uint64_t recipe) {
    const std::string dir = hr::files::dataPath("pictures");
    if (dir.empty() || !hr::files::makeDirs(dir)) return {};
    char name[32];
    std::snprintf(name, sizeof name, "/%016llx.rgba", static_cast<unsigned long long>(recipe));
    return dir + name;
}

bool load(const std::string& path, uint64_t recipe, hr::Texture& into) {
    auto bytes = hr::files::readFile(path);
    const size_t pixels = into.pixels().size();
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

uint64_t hashBytes(uint64_t h, const void* bytes, size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::shared_ptr<hr::Texture> texture(uint64_t recipe, int width, int height,
                                     const std::function<void(hr::Texture&)>& paint) {
    auto t = std::make_shared<hr::Texture>(width, height, hr::Color::clear());
    const std::string path = pathFor(recipe);
    if (!path.empty() && load(path, recipe, *t)) return t;
    paint(*t);
    if (!path.empty()) store(path, recipe, *t);
    return t;
}

uint64_t sampledRecipe(std::string_view name, int size, const std::function<uint32_t(float, float)>& colourAt) {
    uint64_t h = hashBytes(kHashStart, name.data(), name.size());
    h = hashBytes(h, &size, sizeof size);
    // 64 points on a scatter that covers the picture evenly (a 2-D golden-ratio sequence).
    for (int i = 0; i < 64; ++i) {
        const float u = float(i) * 0.7548777f - float(int(float(i) * 0.7548777f));
        const float v = float(i) * 0.5698403f - float(int(float(i) * 0.5698403f));
        const uint32_t c = colourAt(u, v);
        h = hashBytes(h, &c, sizeof c);
    }
    return h;
}

}  // namespace content::picture_cache
