#pragma once
// UiLayer: a menu's UI stands still while the 3D turntable behind it moves, yet on a software
// rasteriser its panels, pictures and outlined texts cost as many pixels as the scene. So a UI that
// is the same as in the last frame is drawn once into the device's UI layer and, while it stays
// the same, only blended over each new frame, and only where it has pixels. A UI that changes
// every frame (a level's HUD) is drawn straight onto the frame as before, at no extra cost.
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
    /// Redraw takes it as the layer's picture).
    Action decide(uint64_t signature, bool layerReady);

    /// A digest of everything `data` draws.
    static uint64_t signature(const ImDrawData& data);
    /// The frame pixels (`w` x `h`, rows from the bottom) that `data` touches, as rectangles of whole
    /// `tile`-pixel squares.
    static std::vector<PixelRect> coverage(const ImDrawData& data, int w, int h, int tile = 16);

    /// The rows of a `w` x `h` frame the 3D scene shows through: all but the full-width bands of
    /// `opaque` rectangles (a top banner, a full-screen backdrop) that close in from the top and the
    /// bottom edges. y0 == y1 when nothing of the scene shows.
    static Rows sceneRows(const std::vector<PixelRect>& opaque, int w, int h);

private:
    GlDevice& device_;
    Action last_ = Action::Direct;
    bool haveLast_ = false, holding_ = false;
    uint64_t lastSignature_ = 0, heldSignature_ = 0;
    std::vector<PixelRect> heldRects_;
};

}  // namespace desktop
