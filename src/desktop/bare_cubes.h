#pragma once
// BareCubes: the least a forward renderer does for a field of 500 lit, fogged cubes — one window,
// one shader (a directional light per pixel, exponential fog), one draw call per cube, a depth
// buffer and a swap. Benchmarks draw it at the game's window size beside the game's own frames, so
// their ratio shows what the game's renderer costs on top of plain forward drawing on this machine.

#include <memory>
#include <string>

namespace desktop {

class BareCubes {
public:
    BareCubes(int width, int height);
    ~BareCubes();
    BareCubes(const BareCubes&) = delete;
    BareCubes& operator=(const BareCubes&) = delete;

    /// The window, the context and the shader are up.
    bool ok() const;
    /// Draws one frame (the field turns a little each frame) and swaps it to the window.
    void drawFrame();
    /// Writes the last frame drawn as PNG.
    bool saveScreenshot(const std::string& path);
    /// "renderer | version" of the GL driver.
    std::string driverName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
