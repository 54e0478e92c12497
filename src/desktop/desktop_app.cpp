#include "desktop/desktop_app.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "desktop/app_lifecycle.h"
#include "desktop/audio_output.h"
#include "desktop/auto_render_scale.h"
#include "desktop/bench_window.h"
#include "desktop/gl_device.h"
#include "desktop/gpu_cache.h"
#include "desktop/input_mapper.h"
#include "desktop/letterbox.h"
#include "desktop/render_scale.h"
#include "desktop/scene_renderer.h"
#include "desktop/ui_layer.h"
#include "desktop/ui_renderer.h"
#include "desktop/window_icon.h"
#include "platform/audio/sounds.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/open_url.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace desktop {
namespace {

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

/// What a frame may take when the render scale is picked automatically: 60 frames a second.
constexpr double kFrameBudget = 1.0 / 60.0;
/// How long --bench-frames waits for the scene it times to start.
constexpr double kBenchPatience = 120.0;

double wallSeconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

struct Session::Impl : hr::Presenter {
    hr::World& world;
    bool presented = false;  // a frame has been shown
    Options options;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<GpuCache> cache;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<UiLayer> uiLayer;
    std::unique_ptr<AudioOutput> audio;
    InputMapper input;
    hr::OpenUrlHandler previousOpener;
    hr::Presenter* previousPresenter = nullptr;
    bool imgui = false, imguiSdl = false, imguiGl = false;
    bool uiObjectsMade = false;  // the UI backend's GL objects and the glyph texture
    bool fullscreen = false;
    AppLifecycle lifecycle{{
        [this] { input.focusLost(world.input()); },
        [this](bool paused) {
            if (audio) audio->setPaused(paused);
        },
        [this] { return gl && SDL_GL_GetCurrentContext() == gl; },
        [this] { rebuildGpu(); },
        [this] {
            // In the background nothing is on screen: every copy can go (made again when drawn).
            if (cache) lifecycle.background() ? cache->dropAll() : cache->dropUnused();
        },
    }};
    bool textInput = false;
    bool ok = false;
    double startWall = 0;
    std::string driver;  // the GPU's name, for the render scale's first choice
    // While the player lets the scale be picked: the picker, and what its frames are judged against.
    std::optional<AutoRenderScale> autoScale;
    double frameStart = -1;  // when this frame's work began (its events)
    int judgedLoads = -1, judgedW = 0, judgedH = 0;
    FrameStats stats;

    Impl(hr::World& w, const Options& o) : world(w), options(o) {}

    void frameSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window, &w, &h); }
    /// Where the game's frame sits in the window's (letterboxed in a window taller than 4:3).
    Letterbox gameFrame() const {
        int w = 0, h = 0;
        frameSize(w, h);
        return letterbox(w, h);
    }

    void setIcon() {
        std::vector<uint32_t> pixels = windowIconPixels(64);
        if (SDL_Surface* icon =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }

    bool open() {
        const bool kGles = options.gles;
        // Tilt is read from the accelerometer as a sensor (below), not as the joystick SDL would
        // otherwise make of it on a phone: that joystick would steer a second time.
        SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            hr::Log::error(std::string("cannot start the window system: ") + SDL_GetError());
            return false;
        }
        SDL_InitSubSystem(SDL_INIT_SENSOR);  // phones: the accelerometer; absent on desktops
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) SDL_SensorOpen(i);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            kGles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        fullscreen = options.fullscreen;
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow("Haul Rush", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
        if (!window) {
            hr::Log::error(std::string("cannot open the window: ") + SDL_GetError());
            return false;
        }
        setIcon();
        gl = SDL_GL_CreateContext(window);
        if (!gl) {
            hr::Log::error(std::string(kGles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") +
                           SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window, gl);
        if (SDL_GL_SetSwapInterval(1) != 0) hr::Log::info("vsync unavailable: the frame loop paces itself");

        device = std::make_unique<GlDevice>(kGles);
        if (!device->init()) return false;
        driver = device->driverName();
        device->setSceneScale(render_scale::current(driver));
        cache = std::make_unique<GpuCache>(*device);
        scene = std::make_unique<SceneRenderer>(*device, *cache);
        ui = std::make_unique<UiRenderer>(*cache);
        uiLayer = std::make_unique<UiLayer>(*device);

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        imgui = true;
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // nothing of ImGui's is written to disk
        io.LogFilename = nullptr;
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
        ui->loadFonts();
        imguiSdl = ImGui_ImplSDL2_InitForOpenGL(window, gl);
        imguiGl = ImGui_ImplOpenGL3_Init(kGles ? "#version 300 es" : "#version 330 core");
        if (!imguiSdl || !imguiGl) {
            hr::Log::error("the UI renderer did not start");
            return false;
        }

        audio = openAudioOutput();
        if (!audio->silent()) hr::sounds::generateAll();  // a silent window never reads a sample
        SDL_StopTextInput();  // on only while an input field has the focus (a phone shows its keyboard)

        previousOpener = hr::setOpenUrlHandler([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
        previousPresenter = world.presenter();
        world.setPresenter(this);
        int w = 0, h = 0;
        frameSize(w, h);
        const Letterbox view = letterbox(w, h);
        world.setScreenSize(view.width, view.height);
        hr::Log::info(
            "window " + std::to_string(w) + "x" + std::to_string(h) + ", " + device->driverName() +
            (view.whole(w, h) ? "" : ", game frame " + std::to_string(view.width) + "x" + std::to_string(view.height)));
        startWall = wallSeconds();
        return true;
    }

    ~Impl() override {
        if (world.presenter() == this) world.setPresenter(previousPresenter);
        if (ok) hr::setOpenUrlHandler(previousOpener);
        audio.reset();
        if (imguiGl) ImGui_ImplOpenGL3_Shutdown();
        if (imguiSdl) ImGui_ImplSDL2_Shutdown();
        if (imgui) ImGui::DestroyContext();
        ui.reset();
        scene.reset();
        cache.reset();
        device.reset();  // deletes the GL objects while the context is still current
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    /// After the GL context was lost (a phone resuming): a new context, and every GPU object made
    /// again from the engine's data (meshes, textures, fonts, shaders).
    void rebuildGpu() {
        ImGui_ImplOpenGL3_Shutdown();
        device->forgetAll();
        cache->forgetAll();
        if (gl) SDL_GL_DeleteContext(gl);
        setIcon();
        gl = SDL_GL_CreateContext(window);
        if (!gl || SDL_GL_MakeCurrent(window, gl) != 0) {
            hr::Log::error(std::string("no GL context after the app came back: ") + SDL_GetError());
            return;
        }
        device->init();
        // The UI backend starts afresh on the new context (its own objects and GL state).
        imguiGl = ImGui_ImplOpenGL3_Init(options.gles ? "#version 300 es" : "#version 330 core");
        uiObjectsMade = false;
    }

    /// The UI backend's GL objects. The backend would make its glyph texture from the whole atlas at
    /// four bytes a texel (with a four-byte copy of the atlas kept in memory besides the one-byte
    /// one: 72 MiB for the game's faces and sizes); it makes it from the small stand-in atlas here,
    /// which is dropped at once, and the game's glyphs go up at one byte a texel.
    void makeUiObjects() {
        ImGuiIO& io = ImGui::GetIO();
        ImFontAtlas* glyphs = io.Fonts;
        {
            ImFontAtlas standIn;
            io.Fonts = &standIn;
            ImGui_ImplOpenGL3_CreateDeviceObjects();
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            device->releaseShaderCompiler();  // after the backend's program, as after the game's own
            io.Fonts = glyphs;
        }
        uploadGlyphs();
        uiObjectsMade = true;
    }

    /// The atlas's glyphs onto the GPU; the atlas's own pixels are freed (a later build of new faces,
    /// or a new context, rasterises them again).
    void uploadGlyphs() {
        ImGuiIO& io = ImGui::GetIO();
        unsigned char* alpha = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsAlpha8(&alpha, &w, &h);
        if (!alpha) return;
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(device->uploadGlyphs(alpha, w, h))));
        io.Fonts->ClearTexData();
    }

    void toggleFullscreen() {
        fullscreen = !fullscreen;
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    /// The scale this frame's 3D scene is drawn at: the stored one, or the automatic pick.
    float sceneScale() {
        const float fixed = render_scale::current(driver);
        if (!hr::render_scale::automatic()) {
            autoScale.reset();
            return fixed;
        }
        if (!autoScale) autoScale.emplace(kFrameBudget, fixed);
        return autoScale->scale();
    }

    /// Hands the automatic scale the frame just presented; the first frame of a scene (its loading)
    /// and of a new window size are not judged.
    void judgeFrame(const hr::World& w, int width, int height) {
        if (!autoScale || frameStart < 0) return;
        const double seconds = wallSeconds() - frameStart;
        if (w.sceneLoads() != judgedLoads || width != judgedW || height != judgedH) {
            judgedLoads = w.sceneLoads(), judgedW = width, judgedH = height;
            autoScale->restart();
            return;
        }
        autoScale->add(seconds);
    }

    bool pollEvents() {
        frameStart = wallSeconds();
        int fw = 0, fh = 0, ww = 0, wh = 0;
        frameSize(fw, fh);
        SDL_GetWindowSize(window, &ww, &wh);
        float scale = ww > 0 ? float(fw) / float(ww) : 1.0f;
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            if (lifecycle.handle(e)) continue;
            switch (e.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) toggleFullscreen();
                    break;
                default:
                    break;
            }
            const Letterbox view = letterbox(fw, fh);
            input.handle(e, world, scale, fw, fh, {float(view.x), float(view.y)});
        }
        const Letterbox view = gameFrame();
        world.setScreenSize(view.width, view.height);
        // The system keyboard (and text events) only while an input field is being edited.
        bool wantText = hr::EventSystem::of(world).focusedField() != nullptr;
        if (wantText != textInput) {
            textInput = wantText;
            if (wantText)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
        return open;
    }

    void present(hr::World& w) override {
        if (lifecycle.background()) return;
        double cpu0 = threadCpuSeconds();
        int ww = 0, wh = 0;
        frameSize(ww, wh);
        const Letterbox view = letterbox(ww, wh);
        // A frame that fills the window is composed in the window itself: no copy at present.
        drawFrame(w, view, view.whole(ww, wh));
        audio->update(w);
        device->presentToWindow(view.width, view.height, view.x, view.y);
        SDL_GL_SwapWindow(window);
        cache->endFrame();
        presented = true;
        judgeFrame(w, view.width, view.height);

        const SceneRenderer::Stats& s = scene->stats();
        stats = {
            s.renderers,         s.drawn, s.batches, device->drawCallsThisFrame(), (threadCpuSeconds() - cpu0) * 1000.0,
            device->sceneScale()};
    }

    /// Draws the world's scene and UI into a frame of `view`'s size: in the window's framebuffer,
    /// or in the offscreen frame that is kept (and read by screenshots).
    void drawFrame(hr::World& w, const Letterbox& view, bool inWindow) {
        const int fw = view.width, fh = view.height;
        device->setSceneScale(sceneScale());  // a new setting shows in this very frame
        device->composeInWindow(inWindow);

        // The UI is laid out first: the scene is drawn only where no opaque panel or banner hides it.
        if (!uiObjectsMade) makeUiObjects();
        if (ui->bakePendingFaces()) uploadGlyphs();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        {  // the UI pass covers the game's frame, not the whole window
            ImGuiIO& io = ImGui::GetIO();
            if (io.DisplayFramebufferScale.x > 0 && io.DisplayFramebufferScale.y > 0)
                io.DisplaySize =
                    ImVec2(float(fw) / io.DisplayFramebufferScale.x, float(fh) / io.DisplayFramebufferScale.y);
        }
        ImGui::NewFrame();
        ui->draw(w, fw, fh, wallSeconds() - startWall);
        ImGui::Render();
        const UiLayer::Rows shown = UiLayer::sceneRows(ui->opaqueRects(), fw, fh);
        device->limitSceneRows(shown.y0, shown.y1);
        scene->draw(w, fw, fh);
        uiLayer->draw(*ImGui::GetDrawData(), ui->contentKey(), shown);
    }

    bool saveScreenshot(const std::string& path) override {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!device) return false;
        if (!device->readPixels(rgba, w, h)) {
            // The last frame went straight to the window and was not kept: the same world is drawn
            // again into the kept frame (nothing moves between the two), and not shown.
            if (!presented || lifecycle.background()) return false;
            drawFrame(world, gameFrame(), false);
            if (!device->readPixels(rgba, w, h)) return false;
        }
        // The picture is the window's: a letterboxed frame between its bars.
        int ww = 0, wh = 0;
        frameSize(ww, wh);
        if (const Letterbox view = letterbox(ww, wh); !view.whole(ww, wh) && w == view.width && h == view.height) {
            std::vector<uint8_t> full(size_t(ww) * size_t(wh) * 4, 0);
            for (size_t i = 3; i < full.size(); i += 4) full[i] = 255;
            const int top = wh - view.y - view.height;  // rows above the frame, in the picture's top-down order
            for (int row = 0; row < h; ++row)
                std::memcpy(&full[(size_t(top + row) * size_t(ww) + size_t(view.x)) * 4],
                            &rgba[size_t(row) * size_t(w) * 4], size_t(w) * 4);
            rgba = std::move(full);
            w = ww;
            h = wh;
        }
        std::vector<uint8_t> png;
        auto append = [](void* ctx, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        };
        if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4)) return false;
        bool written = hr::files::writeFileAtomic(path, png.data(), png.size());
        if (!written) hr::Log::error("could not write the screenshot " + path);
        return written;
    }
};

Session::Session(hr::World& world, const Options& options) : impl_(std::make_unique<Impl>(world, options)) {
    impl_->ok = impl_->open();
}

Session::~Session() = default;
bool Session::ok() const { return impl_->ok; }
bool Session::pollEvents() { return impl_->ok && impl_->pollEvents(); }
bool Session::saveScreenshot(const std::string& path) { return impl_->ok && impl_->saveScreenshot(path); }
std::string Session::driverName() const { return impl_->device ? impl_->device->driverName() : std::string(); }
Session::FrameStats Session::lastFrame() const { return impl_->stats; }
int Session::gpuRebuilds() const { return impl_->lifecycle.gpuRebuilds(); }
size_t Session::gpuCopies() const {
    return impl_->cache ? impl_->cache->meshCount() + impl_->cache->textureCount() : 0;
}

bool displayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wl || !*wl)) return false;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

int run(hr::World& world, const Options& options, std::function<bool(hr::World&)> beforeFrame) {
    Session session(world, options);
    if (!session.ok()) return 1;

    SDL_DisplayMode mode{};
    int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const double framePeriod = 1.0 / double(refresh);
    const bool bench = options.benchFrames > 0;

    int frames = 0, status = 0;
    double last = wallSeconds();
    const double runStart = last;
    BenchWindow benchWindow(options.benchFrames);
    while (!world.quitRequested()) {
        const double frameStart = wallSeconds();
        if (!session.pollEvents()) break;
        if (beforeFrame && !beforeFrame(world)) break;
        double now = wallSeconds();
        double dt = options.fixedFrameSeconds > 0 ? options.fixedFrameSeconds : frames == 0 ? framePeriod : now - last;
        last = now;
        world.frame(dt);
        ++frames;

        if (!options.screenshotPath.empty() && frames == 10) {
            if (!session.saveScreenshot(options.screenshotPath)) status = 1;
            break;
        }
        if (bench && benchWindow.counted() == 0 && wallSeconds() - runStart > kBenchPatience) {
            // A run that never leaves its loading screen (or keeps loading scenes) has no steady state.
            std::printf("bench: no steady frames in %.0f s (the scene is \"%s\")\n", kBenchPatience,
                        world.activeSceneName().c_str());
            std::fflush(stdout);
            status = 1;
            break;
        }
        if (bench && benchWindow.add(world, wallSeconds() - frameStart, session.lastFrame().presentCpuMs)) {
            Session::FrameStats s = session.lastFrame();
            std::printf(
                "bench: %d frames, %.3f ms CPU drawing per frame, %.1f frames per second, %d renderers, "
                "%d in view, %d draw calls (%s); median %.2f ms, p99 %.2f ms, in scene \"%s\" from its frame %d\n",
                benchWindow.counted(), benchWindow.cpuMsPerFrame(), benchWindow.framesPerSecond(), s.renderers, s.drawn,
                s.drawCalls, session.driverName().c_str(), benchWindow.percentileMs(0.5),
                benchWindow.percentileMs(0.99), world.activeSceneName().c_str(), BenchWindow::kSettleFrames + 1);
            std::fflush(stdout);
            break;
        }
        // Where the display does not hold the swap (no vsync, a virtual display), wait out the rest
        // of the display's frame so the game neither races nor burns a core.
        if (!bench) {
            double spent = wallSeconds() - now;
            if (spent < framePeriod - 0.001) SDL_Delay(Uint32((framePeriod - spent) * 1000.0));
        }
    }
    return status;
}

}  // namespace desktop
