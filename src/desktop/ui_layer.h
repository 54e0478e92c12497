#pragma once
// UiLayer: a menu's UI stands still while the 3D turntable behind it moves, yet on a software
// rasteriser its panels, pictures and outlined texts cost as many pixels as the scene. So a UI that
// is the same as in the last frame is drawn once into the device's UI layer and, while it stays
// the same, only blended over each new frame, and only where it has pixels.
//
// A UI that changes a little every frame (a level's HUD: its wheel turns, its readouts count, its
// panels and buttons stand still) keeps the layer too: the layer's 16-pixel tiles are each known
// by a digest of the triangles that touch them, and only the tiles whose triangles changed are
// cleared and drawn again (every triangle clipped to them, so they come out as a full redraw
// would), before the layer is blended. A UI that changes over much of its area (a panel sliding
// in) is drawn straight onto the frame, and the layer keeps what it held.
//
// "The same" is decided from what ImGui would draw (every vertex, index, clip rectangle and texture
// of the frame) and a key for what those do not show: the pixels of the pictures sampled.

#include <cstdint>
#include <vector>

#include "desktop/gl_device.h"

struct ImDrawData;

namespace desktop {

class UiLayer {
public:
    enum class Action {
        Direct,  ///< drawn onto the frame (the UI changed since the last frame)
        Redraw,  ///< drawn into the layer, then blended over the frame
        Reuse,   ///< the kept layer blended over the frame
        Patch,   ///< the layer's changed tiles drawn again, then the layer blended over the frame
    };

    explicit UiLayer(GlDevice& device) : device_(device) {}

    /// Rows of a frame, from the bottom: [y0, y1).
    struct Rows {
        int y0 = 0, y1 = 0;
        bool operator==(const Rows&) const = default;
    };
    /// Draws this frame's UI `data` over the frame. `contentKey` changes whenever a picture the UI
    /// samples changes its pixels. Outside `sceneRows` the UI is opaque (see sceneRows()): there
    /// the kept layer is copied, not blended.
    void draw(ImDrawData& data, uint64_t contentKey, const Rows& sceneRows);
    Action lastAction() const { return last_; }

    /// What to do with a UI of `signature`, given whether the device still holds a layer (a
    /// Redraw takes it as the layer's picture) and whether the tiles that changed since the layer's
    /// picture are few enough to draw again on their own.
    Action decide(uint64_t signature, bool layerReady, bool fewTilesChanged = false);

    /// A digest of everything `data` draws.
    static uint64_t signature(const ImDrawData& data);
    /// The frame pixels (`w` x `h`, rows from the bottom) that `data` touches, as rectangles of whole
    /// `tile`-pixel squares.
    static std::vector<PixelRect> coverage(const ImDrawData& data, int w, int h, int tile = 16);

    /// A digest per `tile`-pixel square of a `w` x `h` frame (row-major, rows from the top) of the
    /// triangles of `data` that may touch it, seeded with `key`; 0 where none does.
    static std::vector<uint64_t> tileDigests(const ImDrawData& data, int w, int h, uint64_t key, int tile = 16);
    /// The marked tiles (row-major, rows from the top) as rectangles of frame pixels, rows from the
    /// bottom.
    static std::vector<PixelRect> tileRects(const std::vector<uint8_t>& marked, int w, int h, int tile = 16);
    /// At most `most` rectangles that hold all of `rects`: the pair whose joint bounds add the
    /// fewest pixels is joined until few enough are left.
    static std::vector<PixelRect> joinRects(std::vector<PixelRect> rects, size_t most);

    /// The rows of a `w` x `h` frame the 3D scene shows through: all but the full-width bands of
    /// `opaque` rectangles (a top banner, a full-screen backdrop) that close in from the top and the
    /// bottom edges. y0 == y1 when nothing of the scene shows.
    static Rows sceneRows(const std::vector<PixelRect>& opaque, int w, int h);

private:
    /// Blends the layer over the frame where it has pixels, copies it where it is opaque.
    void compose(const Rows& sceneRows, int h);

    GlDevice& device_;
    Action last_ = Action::Direct;
    bool haveLast_ = false, holding_ = false;
    uint64_t lastSignature_ = 0, heldSignature_ = 0;
    std::vector<PixelRect> heldRects_;
    std::vector<uint64_t> heldTiles_;  // what each tile of the layer's picture shows
    int heldW_ = 0, heldH_ = 0;
};

}  // namespace desktop
