#pragma once
// UiRenderer: draws the UI state (canvases, images, texts, the focused field's caret) and then the
// immediate-mode Gui commands of the frame, with Dear ImGui's draw lists, over the 3D view. ImGui
// here is only a renderer of rounded rectangles, pictures and text: input reaches the UI through the
// engine (EventSystem), never through ImGui.
//
// Fonts: the DejaVu faces of the system, baked at a few pixel sizes; each text uses the nearest
// size at or above what it needs and scales down. A face that is asked for and not yet baked is
// added before the next frame.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "desktop/gl_device.h"

struct ImFont;
struct ImDrawList;

namespace hr {
class World;
class Text;
}  // namespace hr

namespace desktop {

class GpuCache;

class UiRenderer {
public:
    explicit UiRenderer(GpuCache& cache) : cache_(cache) {}

    /// Bakes the standard faces into ImGui's font atlas (call after ImGui's context exists, before
    /// its renderer makes the font texture). False when no face could be read.
    bool loadFonts();
    /// Bakes faces asked for since the last frame; true when the atlas changed (the font texture
    /// must be made again). Call between frames.
    bool bakePendingFaces();
    /// Records the frame's UI into ImGui's background draw list; call between ImGui::NewFrame and
    /// ImGui::Render. `w` x `h` are the frame's pixels.
    void draw(hr::World& world, int w, int h, double timeSeconds);
    /// Stands for the pixels behind the last draw's pictures and fonts: it changes when one of them
    /// was repainted, which the draw lists alone would not show.
    uint64_t contentKey() const { return contentKey_; }
    /// Rectangles of the last draw that are filled with opaque colour, in frame pixels from the
    /// bottom-left (whole pixels inside each): nothing under them shows.
    const std::vector<PixelRect>& opaqueRects() const { return opaque_; }

private:
    /// The baked font of `face` nearest at or above `pixels`; `asciiOnly` allows the title size.
    ImFont* fontFor(const std::string& face, float pixels, bool asciiOnly);
    bool addFace(const std::string& face);
    /// `caretChars`: where a shown caret stands, in characters (-1: after the text).
    void drawText(ImDrawList& dl, const hr::Text& t, float x0, float y0, float x1, float y1, float scale, bool caret,
                  int caretChars = -1);

    GpuCache& cache_;
    std::map<std::string, std::vector<std::pair<float, ImFont*>>> fonts_;  // face -> (pixel size, font)
    // Each face's file, read once and shared by all its sizes (the atlas keeps it for later builds).
    std::map<std::string, std::vector<uint8_t>> faceFiles_;
    std::set<std::string> missing_, failed_;
    float pxToIm_ = 1;
    float screenH_ = 720;
    uint64_t contentKey_ = 0, fontBuilds_ = 0;
    std::vector<PixelRect> opaque_;
};

}  // namespace desktop
