/*
 * Decides for each frame whether the UI is drawn straight onto the frame, rendered into the
 * device's UI layer, or served from the layer already there. draw() digests ImGui's draw data
 * together with the caller's content key, decide() compares that digest with the last frame's and
 * with the layer's, and the switch carries out the result. coverage() boils the triangles down to
 * tile rectangles, so that blending touches just those areas. sceneRows() finds the rows where
 * blending is needed at all; draw() copies the remaining rows. The remembered signatures and
 * rectangles have to stay in step with the layer's contents, so decide() should run once per drawn
 * frame.
 */
#include "desktop/ui_layer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace desktop {
namespace {

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        // Folds each block into the running value. The shifts of h make the order count, so the
        // same draw commands in another order give another digest.
        h ^= std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(p), n)) + 0x9e3779b97f4a7c15ull +
             (h << 6) + (h >> 2);
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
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
            // Only the presence of a callback is digested, so swapping one callback for another
            // leaves the signature unchanged.
            d.value(c.UserCallback != nullptr);
        }
    }
    return d.h;
}

std::vector<PixelRect> UiLayer::coverage(const ImDrawData& data, int w, int h, int tile) {
    // Rounds up so that a partial tile at the right or bottom edge still counts: w = 100 with tile
    // = 16 gives 7 columns, the last one 4 pixels wide. A frame of zero size gives no tiles and an
    // empty result.
    const int cols = (w + tile - 1) / tile, rows = (h + tile - 1) / tile;
    std::vector<PixelRect> rects;
    if (cols <= 0 || rows <= 0) return rects;
    std::vector<uint8_t> marked(size_t(cols) * size_t(rows), 0);  // rows from the top
    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& c : list.CmdBuffer) {
            if (c.UserCallback || c.ElemCount == 0) continue;
            // Triangle by triangle: one command holds every shape of its texture, strewn over the frame.
            for (unsigned i = c.IdxOffset; i + 3 <= c.IdxOffset + c.ElemCount; i += 3) {
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (unsigned k = i; k < i + 3; ++k) {
                    // Indices are relative to the command's VtxOffset, so it must be added before
                    // the vertex is looked up.
                    const ImVec2 p = list.VtxBuffer[int(list.IdxBuffer[int(k)] + c.VtxOffset)].pos;
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
                // Only the part of the triangle's bounding box inside the clip rectangle can leave
                // pixels; when nothing remains, the triangle marks no tile.
                x0 = std::max(x0, c.ClipRect.x), y0 = std::max(y0, c.ClipRect.y);
                x1 = std::min(x1, c.ClipRect.z), y1 = std::min(y1, c.ClipRect.w);
                if (x1 <= x0 || y1 <= y0) continue;
                // In frame pixels, widened by one for the edge pixels a triangle may touch.
                const int px0 = std::max(0, int(std::floor((x0 - origin.x) * scale.x)) - 1);
                const int py0 = std::max(0, int(std::floor((y0 - origin.y) * scale.y)) - 1);
                const int px1 = std::min(w, int(std::ceil((x1 - origin.x) * scale.x)) + 1);
                const int py1 = std::min(h, int(std::ceil((y1 - origin.y) * scale.y)) + 1);
                // The clamps above keep ty and tx inside `marked`. With tile = 16, py0 = 10 and
                // py1 = 33 mark tile rows 0, 1 and 2.
                for (int ty = py0 / tile; ty * tile < py1; ++ty)
                    for (int tx = px0 / tile; tx * tile < px1; ++tx)
                        marked[size_t(ty) * size_t(cols) + size_t(tx)] = 1;
            }
        }
    }
    // Runs of marked tiles along each row; a run the row above had too grows that rectangle down.
    std::vector<size_t> open;  // rectangles that end at the previous row
    for (int ty = 0; ty < rows; ++ty) {
        std::vector<size_t> nowOpen;
        // Tile rows count from the top, the rectangles from the bottom. For h = 100 and tile = 16,
        // row 0 covers y 84 to 100 and the last row, 6, covers only 0 to 4.
        const int y1 = h - ty * tile, y0 = std::max(0, h - (ty + 1) * tile);  // bottom-up
        for (int tx = 0; tx < cols;) {
            if (!marked[size_t(ty) * size_t(cols) + size_t(tx)]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < cols && marked[size_t(ty) * size_t(cols) + size_t(end)]) ++end;
            const int x0 = tx * tile, x1 = std::min(w, end * tile);
            // Only a run with exactly the same left edge and width continues a rectangle; any
            // other starts a new one. Each marked tile therefore ends up in one rectangle, and the
            // rectangles never overlap.
            auto grown = std::find_if(open.begin(), open.end(), [&](size_t i) {
                return rects[i].x == x0 && rects[i].w == x1 - x0;
            });
            if (grown != open.end()) {
                PixelRect& r = rects[*grown];
                // The height grows by the distance the lower edge moves, so it has to be computed
                // before r.y is overwritten.
                r.h += r.y - y0;
                r.y = y0;
                nowOpen.push_back(*grown);
            } else {
                rects.push_back({x0, y0, x1 - x0, y1 - y0});
                nowOpen.push_back(rects.size() - 1);
            }
            tx = end;
        }
        open = std::move(nowOpen);
    }
    return rects;
}

UiLayer::Rows UiLayer::sceneRows(const std::vector<PixelRect>& opaque, int w, int h) {
    Rows rows{0, std::max(h, 0)};
    // The rectangles come in no particular order, so passes repeat until neither edge moves. With
    // h = 100 and the bands [20, 50) and [0, 20) in that order, the first pass raises y0 to 20 and
    // the second to 50.
    for (bool grew = true; grew && rows.y0 < rows.y1;) {
        grew = false;
        for (const PixelRect& r : opaque) {
            if (r.x > 0 || r.x + r.w < w || r.h <= 0) continue;  // not the frame's whole width
            if (r.y <= rows.y0 && r.y + r.h > rows.y0) rows.y0 = r.y + r.h, grew = true;
            if (r.y + r.h >= rows.y1 && r.y < rows.y1) rows.y1 = r.y, grew = true;
        }
    }
    // One full-frame rectangle moves both edges past each other (y0 = h, y1 = 0). Turning that
    // into {0, 0} makes draw() blend nothing and copy rows 0 to h once.
    if (rows.y0 >= rows.y1) rows = {0, 0};
    return rows;
}

// For signatures A A A B B the answers are Direct, Redraw, Reuse, Direct, Redraw. Direct leaves
// the held signature alone, so after A A B A A the last frame can reuse A's layer, provided the
// device still has it. A lost layer turns Reuse into Redraw.
UiLayer::Action UiLayer::decide(uint64_t sig, bool layerReady) {
    const bool unchanged = haveLast_ && sig == lastSignature_;
    haveLast_ = true;
    lastSignature_ = sig;
    if (!unchanged) return Action::Direct;  // it may change again next frame: no layer to pay for
    if (layerReady && holding_ && heldSignature_ == sig) return Action::Reuse;
    holding_ = true;
    heldSignature_ = sig;
    return Action::Redraw;
}

void UiLayer::draw(ImDrawData& data, uint64_t contentKey, const Rows& sceneRows) {
    // Multiplying by an odd constant maps different content keys to different values, so a
    // repainted picture changes the signature even when the vertices do not.
    const uint64_t sig = signature(data) ^ (contentKey * 0x9e3779b97f4a7c15ull);
    last_ = decide(sig, device_.uiLayerReady());
    const int w = int(std::lround(data.DisplaySize.x * data.FramebufferScale.x));
    const int h = int(std::lround(data.DisplaySize.y * data.FramebufferScale.y));
    switch (last_) {
        case Action::Direct:
            ImGui_ImplOpenGL3_RenderDrawData(&data);
            break;
        case Action::Redraw:
            device_.beginUiLayer();
            ImGui_ImplOpenGL3_RenderDrawData(&data);
            device_.endUiLayer();
            // Computed only when the layer is redrawn and kept for the Reuse frames that follow,
            // since the rectangles describe the layer's picture.
            heldRects_ = coverage(data, w, h);
            [[fallthrough]];
        case Action::Reuse: {
            // Blended where the scene shows through; above and below it every pixel of the layer
            // is opaque (an opaque fill lies under whatever else is drawn there): copied.
            std::vector<PixelRect> blended;
            for (PixelRect r : heldRects_) {
                // Cuts each rectangle to the scene rows: one covering y 32 to 64 with scene rows
                // [40, 100) is blended from 40 to 64 only.
                const int y0 = std::max(r.y, sceneRows.y0), y1 = std::min(r.y + r.h, sceneRows.y1);
                if (y1 > y0) blended.push_back({r.x, y0, r.w, y1 - y0});
            }
            device_.compositeUiLayer(blended);
            device_.copyUiLayerRows(0, sceneRows.y0);
            device_.copyUiLayerRows(sceneRows.y1, h);
            break;
        }
    }
}

}  // namespace desktop
