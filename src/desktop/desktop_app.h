#pragma once
// The desktop front end: a window that presents the world (3D view, UI, the immediate-mode pass),
// plays its sounds and feeds it the keyboard, mouse, touch and controller input. SDL2 + OpenGL 3.3
// core + Dear ImGui + OpenAL Soft, all kept behind this header.
//
// The main loop, once per frame: window events into Input; `beforeFrame` (the playtest script);
// World::frame with the real time since the last frame (the world draws through its Presenter in
// step 7); the picture goes to the window with vsync, and when the display does not pace the loop
// it sleeps to the display's refresh rate. Losing focus pauses nothing and mutes nothing (held keys
// are let go); F11 toggles full screen; closing the window ends the loop cleanly.

#include <functional>
#include <memory>
#include <string>

namespace hr {
class World;
}

namespace desktop {

struct Options {
    int width = 1280, height = 720;  ///< window size in screen coordinates
    bool fullscreen = false;
    /// When set: after the first 10 frames the picture is written here (PNG) and the loop ends.
    std::string screenshotPath;
    /// When above 0: draw this many frames as fast as possible, print the CPU time per frame and
    /// the frames per second, and end.
    int benchFrames = 0;
    /// When above 0, every frame advances the game by this many seconds whatever time it took to
    /// draw: a playtest script in the window then reaches the same moment after the same waits on
    /// any machine (a slow one plays in slow motion). 0: frames follow the wall clock.
    double fixedFrameSeconds = 0;
    /// Draw on an OpenGL ES 3.0 context (as phones do) instead of desktop OpenGL 3.3 core: the same
    /// shader bodies under their "#version 300 es" prefix. Always on in the Android build.
#if defined(__ANDROID__)
    bool gles = true;
#else
    bool gles = false;
#endif
};

/// Opens the window and runs the main loop until quit; `beforeFrame` runs before each engine frame
/// (the playtest script hooks in there) and returns false to end the loop. Returns the process exit
/// code (0, or 1 when the window could not be opened or the screenshot not written).
int run(hr::World& world, const Options& options, std::function<bool(hr::World&)> beforeFrame);

/// True when a window can be opened here (a display server answers).
bool displayAvailable();

/// The window and everything it owns, for callers that drive frames themselves (benchmarks, tests):
/// while it lives, the world presents into it. run() is built on it.
class Session {
public:
    Session(hr::World& world, const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The window, GL context and renderer are up.
    bool ok() const;
    /// Feeds pending window events into the world's input; false once the window was closed.
    bool pollEvents();
    /// Writes the last presented frame as PNG (what the world's Presenter::saveScreenshot does).
    bool saveScreenshot(const std::string& path);
    /// "renderer | version" of the GL driver.
    std::string driverName() const;

    /// Figures of the last presented frame.
    struct FrameStats {
        int renderers = 0, drawn = 0, batches = 0, drawCalls = 0;
        double presentCpuMs = 0;  ///< main-thread CPU time of drawing and presenting
        float sceneScale = 1;     ///< the render scale the 3D scene was drawn at
    };
    FrameStats lastFrame() const;
    /// How often every GL object was made again after a lost context (the app lifecycle).
    int gpuRebuilds() const;
    /// Meshes and textures held on the GPU now.
    size_t gpuCopies() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
