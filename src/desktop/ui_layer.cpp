/*
 * Decides for each frame whether the UI's draw data goes straight onto the frame or through a
 * picture kept in the device's UI layer, and carries that out. draw() hashes the data into one
 * signature, compares tile digests with those of the kept picture when a patch is possible, and
 * lets decide() choose. The held rectangles, digests and size must describe the picture the layer
 * holds, so they change only along with it. The static helpers depend on nothing but their
 * arguments. Tile grids count rows from the top and pixel rectangles from the bottom; tileRects()
 * converts between them.
 */
#include "desktop/ui_layer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace desktop {
namespace {

// Chains each piece into the running hash, so order matters as well as content. std::hash promises
// equal results only within one run of the program, so these values must not be stored.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        h ^= std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(p), n)) + 0x9e3779b97f4a7c15ull +
             (h << 6) + (h >> 2);
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
};

// A quick digest of a few words (a triangle's corners): the tiles' digests run over every
// triangle of every frame, so they take whole words, not bytes.
struct Words {
    uint64_t h;
    void add(uint64_t w) {
        h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    }
    void add(const ImDrawVert& v) {
        // Position and uv are two floats each and go in as one 64-bit word apiece. The comparison
        // is by bits, so 0.0 and -0.0 count as different, which costs at most a needless redraw.
        uint64_t a, b;
        uint32_t c;
        std::memcpy(&a, &v.pos, sizeof a);
        std::memcpy(&b, &v.uv, sizeof b);
        std::memcpy(&c, &v.col, sizeof c);
        add(a), add(b), add(c);
    }
    void add(const ImVec4& r) {
        uint64_t a, b;
        std::memcpy(&a, &r.x, sizeof a);
        std::memcpy(&b, &r.z, sizeof b);
        add(a), add(b);
    }
};

}  // namespace

uint64_t UiLayer::signature(const ImDrawData& data) {
    Digest d;
    d.value(data.DisplayPos.x), d.value(data.DisplayPos.y), d.value(data.DisplaySize.x), d.value(data.DisplaySize.y);
    d.value(data.FramebufferScale.x), d.value(data.FramebufferScale.y), d.value(data.CmdListsCount);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        d.bytes(list.VtxBuffer.Data, size_t(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        d.bytes(list.IdxBuffer.Data, size_t(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& c : list.CmdBuffer) {  // field by field: the struct has padding
            d.value(c.ClipRect.x), d.value(c.ClipRect.y), d.value(c.ClipRect.z), d.value(c.ClipRect.w);
            d.value(c.TextureId), d.value(c.VtxOffset), d.value(c.IdxOffset), d.value(c.ElemCount);
            d.value(c.UserCallback != nullptr);
        }
    }
    return d.h;
}

// Hashes each triangle together with its command's texture and clip rectangle, then folds that
// into every tile its clipped bounding box reaches. The box may cover tiles the triangle itself
// misses; that only makes a tile look changed more often, never less.
std::vector<uint64_t> UiLayer::tileDigests(const ImDrawData& data, int w, int h, uint64_t key, int tile) {
    // Rounds up, so a partial tile at the right or bottom edge counts: w = 100 with 16-pixel tiles
    // gives 115 / 16 = 7 columns, the last one 4 pixels wide.
    const int cols = (w + tile - 1) / tile, rows = (h + tile - 1) / tile;
    std::vector<uint64_t> tiles;
    if (cols <= 0 || rows <= 0) return tiles;
    tiles.assign(size_t(cols) * size_t(rows), 0);
    // The | 1 applies after the multiplication and keeps the seed from being 0, the value that
    // marks an untouched tile.
    const uint64_t seed = (key ^ 0x51ed270b27a4f3c1ull) * 0x9e3779b97f4a7c15ull | 1;
    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& c : list.CmdBuffer) {
            if (c.UserCallback || c.ElemCount == 0) continue;
            Words cmd{seed};
            cmd.add(uint64_t(uintptr_t(c.TextureId)));
            cmd.add(c.ClipRect);
            const uint64_t command = cmd.h;
            // Triangle by triangle: one command holds every shape of its texture, strewn over the frame.
            for (unsigned i = c.IdxOffset; i + 3 <= c.IdxOffset + c.ElemCount; i += 3) {
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                Words tri{command};
                for (unsigned k = i; k < i + 3; ++k) {
                    const ImDrawVert& v = list.VtxBuffer[int(list.IdxBuffer[int(k)] + c.VtxOffset)];
                    const ImVec2 p = v.pos;
                    tri.add(v);
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
                x0 = std::max(x0, c.ClipRect.x), y0 = std::max(y0, c.ClipRect.y);
                x1 = std::min(x1, c.ClipRect.z), y1 = std::min(y1, c.ClipRect.w);
                if (x1 <= x0 || y1 <= y0) continue;
                // In frame pixels, widened by one for the edge pixels a triangle may touch.
                const int px0 = std::max(0, int(std::floor((x0 - origin.x) * scale.x)) - 1);
                const int py0 = std::max(0, int(std::floor((y0 - origin.y) * scale.y)) - 1);
                const int px1 = std::min(w, int(std::ceil((x1 - origin.x) * scale.x)) + 1);
                const int py1 = std::min(h, int(std::ceil((y1 - origin.y) * scale.y)) + 1);
                for (int ty = py0 / tile; ty * tile < py1; ++ty)
                    for (int tx = px0 / tile; tx * tile < px1; ++tx) {
                        uint64_t& t = tiles[size_t(ty) * size_t(cols) + size_t(tx)];
                        t = ((t ? t : seed) ^ tri.h) * 0x100000001b3ull;  // in drawing order
                        // 0 is reserved for tiles nothing touches, so a hash that lands on it is
                        // moved to 1.
                        if (!t) t = 1;
                    }
            }
        }
    }
    return tiles;
}

std::vector<PixelRect> UiLayer::tileRects(const std::vector<uint8_t>& marked, int w, int h, int tile) {
    const int cols = (w + tile - 1) / tile, rows = (h + tile - 1) / tile;
    std::vector<PixelRect> rects;
    if (cols <= 0 || rows <= 0 || marked.size() != size_t(cols) * size_t(rows)) return rects;
    // Runs of marked tiles along each row; a run the row above had too grows that rectangle down.
    std::vector<size_t> open;  // rectangles that end at the previous row
    for (int ty = 0; ty < rows; ++ty) {
        std::vector<size_t> nowOpen;
        // For h = 100 and 16-pixel tiles, row 0 spans 84 to 100 and row 6 spans 0 to 4: the
        // partial row lies at the bottom of the frame.
        const int y1 = h - ty * tile, y0 = std::max(0, h - (ty + 1) * tile);  // bottom-up
        for (int tx = 0; tx < cols;) {
            if (!marked[size_t(ty) * size_t(cols) + size_t(tx)]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < cols && marked[size_t(ty) * size_t(cols) + size_t(end)]) ++end;
            const int x0 = tx * tile, x1 = std::min(w, end * tile);
            auto grown = std::find_if(open.begin(), open.end(),
                                      [&](size_t i) { return rects[i].x == x0 && rects[i].w == x1 - x0; });
            if (grown != open.end()) {
                PixelRect& r = rects[*grown];
                // The height must grow before y moves, since it needs the old bottom: y = 84, h =
                // 16 with y0 = 68 becomes h = 32, y = 68.
                r.h += r.y - y0;
                r.y = y0;
                nowOpen.push_back(*grown);
            } else {
                rects.push_back({x0, y0, x1 - x0, y1 - y0});
                nowOpen.push_back(rects.size() - 1);
            }
            tx = end;
        }
        // Rectangles not extended in this row drop out here, so a later run with the same columns
        // starts a new one. Indices are kept because push_back may move the rectangles.
        open = std::move(nowOpen);
    }
    return rects;
}

namespace {
std::vector<PixelRect> drawnRects(const std::vector<uint64_t>& tiles, int w, int h, int tile) {
    std::vector<uint8_t> marked(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) marked[i] = tiles[i] != 0;
    return UiLayer::tileRects(marked, w, h, tile);
}
}  // namespace

std::vector<PixelRect> UiLayer::coverage(const ImDrawData& data, int w, int h, int tile) {
    return drawnRects(tileDigests(data, w, h, 0, tile), w, h, tile);
}

std::vector<PixelRect> UiLayer::joinRects(std::vector<PixelRect> rects, size_t most) {
    auto area = [](const PixelRect& r) { return int64_t(r.w) * int64_t(r.h); };
    auto bounds = [](const PixelRect& a, const PixelRect& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    };
    most = std::max<size_t>(most, 1);
    while (rects.size() > most) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // Two 16x16 squares side by side add 512 - 256 - 256 = 0 pixels and are joined
                // before distant ones; overlapping rectangles can give a negative cost.
                const int64_t added = area(bounds(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (added < best) best = added, bi = i, bj = j;
            }
        rects[bi] = bounds(rects[bi], rects[bj]);
        rects.erase(rects.begin() + std::ptrdiff_t(bj));
    }
    return rects;
}

UiLayer::Rows UiLayer::sceneRows(const std::vector<PixelRect>& opaque, int w, int h) {
    Rows rows{0, std::max(h, 0)};
    // Repeats until nothing moves, as the rectangles come in any order: with h = 100, a band at 60
    // to 80 counts only once another at 80 to 100 has lowered y1 to 80.
    for (bool grew = true; grew && rows.y0 < rows.y1;) {
        grew = false;
        for (const PixelRect& r : opaque) {
            if (r.x > 0 || r.x + r.w < w || r.h <= 0) continue;  // not the frame's whole width
            if (r.y <= rows.y0 && r.y + r.h > rows.y0) rows.y0 = r.y + r.h, grew = true;
            if (r.y + r.h >= rows.y1 && r.y < rows.y1) rows.y1 = r.y, grew = true;
        }
    }
    // Bands that meet or cross leave no scene; with {0, 0} compose() blends nothing and copies
    // rows 0 to h.
    if (rows.y0 >= rows.y1) rows = {0, 0};
    return rows;
}

// Records the choice as if already done: on Patch or Redraw the held signature becomes the new one
// at once, so the caller must then really draw that picture. With the layer ready and
// fewTilesChanged false, the signatures A, A, B, A give Direct, Redraw, Direct, Reuse: the single
// B leaves the picture of A usable.
UiLayer::Action UiLayer::decide(uint64_t sig, bool layerReady, bool fewTilesChanged) {
    const bool first = !haveLast_, unchanged = haveLast_ && sig == lastSignature_;
    haveLast_ = true;
    lastSignature_ = sig;
    const bool held = layerReady && holding_;
    if (held && heldSignature_ == sig) return Action::Reuse;
    if (held && fewTilesChanged) {
        heldSignature_ = sig;
        return Action::Patch;
    }
    // A UI that changed over much of the layer's picture may change again next frame: drawn
    // as it is, the layer keeps what it holds. Without a picture to patch one is made.
    if (first || (held && !unchanged)) return Action::Direct;
    // Reached by a UI that has now stood still for two frames, or at once when no usable picture
    // is held.
    holding_ = true;
    heldSignature_ = sig;
    return Action::Redraw;
}

void UiLayer::draw(ImDrawData& data, uint64_t contentKey, const Rows& sceneRows) {
    const uint64_t sig = signature(data) ^ (contentKey * 0x9e3779b97f4a7c15ull);
    const int w = int(std::lround(data.DisplaySize.x * data.FramebufferScale.x));
    const int h = int(std::lround(data.DisplaySize.y * data.FramebufferScale.y));
    const bool ready = device_.uiLayerReady();
    std::vector<uint64_t> tiles;
    std::vector<uint8_t> changed;
    bool few = false;
    // Tile digests walk every triangle, so they are computed only when a patch could result. A
    // changed frame size rules that out, as the held tiles would then lie on another grid.
    if (ready && holding_ && heldSignature_ != sig && w == heldW_ && h == heldH_) {
        tiles = tileDigests(data, w, h, contentKey);
        if (tiles.size() == heldTiles_.size()) {
            changed.resize(tiles.size());
            size_t covered = 0, redrawn = 0;
            for (size_t i = 0; i < tiles.size(); ++i) {
                changed[i] = tiles[i] != heldTiles_[i];
                covered += tiles[i] != 0;
                redrawn += changed[i] && tiles[i] != 0;
            }
            // Drawing a tile into the layer and blending it costs more than drawing it onto the
            // frame: worth it while most of the UI's tiles come from the layer as they are.
            few = redrawn * 2 <= covered;
        }
    }
    last_ = decide(sig, ready, few);
    switch (last_) {
        case Action::Direct:
            ImGui_ImplOpenGL3_RenderDrawData(&data);
            break;
        case Action::Patch: {
            // Each pass culls every triangle outside its scissor before shading: a few passes.
            const std::vector<PixelRect> redraw = joinRects(tileRects(changed, w, h), 4);
            device_.beginUiLayerPatch(redraw);
            // The passes overwrite the clip rectangles inside data, so the originals are saved
            // here, each pass intersects from them, and they are put back before the layer is
            // closed.
            std::vector<ImVec4> clips;
            for (int n = 0; n < data.CmdListsCount; ++n)
                for (const ImDrawCmd& c : data.CmdLists[n]->CmdBuffer) clips.push_back(c.ClipRect);
            const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
            for (const PixelRect& r : redraw) {
                // The rectangle in ImGui's coordinates (rows from the top).
                const float rx0 = origin.x + float(r.x) / scale.x, rx1 = origin.x + float(r.x + r.w) / scale.x;
                const float ry0 = origin.y + float(h - r.y - r.h) / scale.y, ry1 = origin.y + float(h - r.y) / scale.y;
                size_t k = 0;
                for (int n = 0; n < data.CmdListsCount; ++n)
                    for (ImDrawCmd& c : data.CmdLists[n]->CmdBuffer) {
                        const ImVec4 o = clips[k++];
                        // A command wholly outside the rectangle ends up with an inverted clip
                        // rectangle, which the OpenGL3 backend skips.
                        c.ClipRect =
                            ImVec4(std::max(o.x, rx0), std::max(o.y, ry0), std::min(o.z, rx1), std::min(o.w, ry1));
                    }
                ImGui_ImplOpenGL3_RenderDrawData(&data);
            }
            size_t k = 0;
            for (int n = 0; n < data.CmdListsCount; ++n)
                for (ImDrawCmd& c : data.CmdLists[n]->CmdBuffer) c.ClipRect = clips[k++];
            device_.endUiLayer();
            // Must come before the move below, which empties tiles. The 16 has to match the
            // default tile size that tileDigests() used.
            heldRects_ = drawnRects(tiles, w, h, 16);
            heldTiles_ = std::move(tiles);
            compose(sceneRows, h);
            break;
        }
        case Action::Redraw:
            device_.beginUiLayer();
            ImGui_ImplOpenGL3_RenderDrawData(&data);
            device_.endUiLayer();
            heldTiles_ = tileDigests(data, w, h, contentKey);
            heldRects_ = drawnRects(heldTiles_, w, h, 16);
            heldW_ = w, heldH_ = h;
            compose(sceneRows, h);
            break;
        case Action::Reuse:
            compose(sceneRows, h);
            break;
    }
}

void UiLayer::compose(const Rows& sceneRows, int h) {
    // Blended where the scene shows through; above and below it every pixel of the layer is opaque
    // (an opaque fill lies under whatever else is drawn there): copied.
    std::vector<PixelRect> blended;
    for (PixelRect r : heldRects_) {
        // A rectangle over rows 0 to 720 with scene rows 100 to 600 is blended from 100 to 600
        // only; the two copies below take the rest.
        const int y0 = std::max(r.y, sceneRows.y0), y1 = std::min(r.y + r.h, sceneRows.y1);
        if (y1 > y0) blended.push_back({r.x, y0, r.w, y1 - y0});
    }
    device_.compositeUiLayer(blended);
    device_.copyUiLayerRows(0, sceneRows.y0);
    device_.copyUiLayerRows(sceneRows.y1, h);
}

}  // namespace desktop
