// The front end in a real window (under Xvfb on build machines). Every test skips when no display
// answers.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "desktop/demo_scene.h"
#include "desktop/desktop_app.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/image/image_decode.h"
#include "platform/render/camera.h"
#include "platform/render/render_scale_setting.h"
#include "platform/render/render_settings.h"
#include "platform/script/script_runner.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/ui_script.h"

namespace {

using hr::Color;

class Window : public testing::Test {
protected:
    void SetUp() override {
        if (!desktop::displayAvailable()) GTEST_SKIP() << "no display";
    }
    // In the test's own data folder: another run of the suite on this machine never shares it.
    std::string tempPng(const char* name) { return hr::files::dataPath(name); }

    static std::shared_ptr<hr::Texture> readPng(const std::string& path) {
        auto bytes = hr::files::readFile(path);
        if (!bytes) return nullptr;
        return hr::decodeImage(*bytes).texture;
    }
    // Colours are compared in 8-bit steps: the picture was written in 8 bits.
    static float colourDistance(Color a, Color b) {
        return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) * 255.0f;
    }
};

TEST_F(Window, DemoSceneDrawsTheSkyTheButtonAndTheTitleIntoTheScreenshot) {
    hr::LogCapture log;
    hr::World world;
    desktop::demo::DemoScene demo;
    world.build([&](hr::World& w) { demo = desktop::demo::build(w); });
    std::string path = tempPng("demo.png");
    int frames = 0;
    std::string accelerometerHint;  // while the window is open (closing it clears SDL's hints)
    int status = desktop::run(world, {}, [&](hr::World& w) {
        if (const char* hint = SDL_GetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK)) accelerometerHint = hint;
        if (++frames < 6) return true;
        EXPECT_TRUE(w.presenter() && w.presenter()->saveScreenshot(path));
        return false;
    });
    ASSERT_EQ(status, 0);
    // The accelerometer is read as a sensor, never also as a joystick that would steer again.
    EXPECT_EQ(accelerometerHint, "0");
    auto shot = readPng(path);
    ASSERT_TRUE(shot) << path;
    ASSERT_EQ(shot->width(), 1280);
    ASSERT_EQ(shot->height(), 720);

    // Not blank: a real picture has many colours.
    std::set<uint32_t> colours;
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 1280; x += 7) {
            Color c = shot->getPixel(x, y);
            colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255));
        }
    EXPECT_GT(colours.size(), 200u);

    // The button's face where the button is (left of its label), in the picture's bottom-up rows.
    hr::Rect button = hr::ui::screenRectOf(demo.play->gameObject());
    Color face = shot->getPixel(int(button.x + button.width * 0.1f), int(button.center().y));
    EXPECT_LT(colourDistance(face, demo.playColor), 3) << face.r << " " << face.g << " " << face.b;

    // The sky at the top of the screen, as the sky gradient gives it for that direction.
    Color top = shot->getPixel(640, 719);
    hr::Ray ray = demo.camera->screenPointToRay({640.5f, 719.5f});
    Color expected = hr::RenderSettings::sky().at(ray.direction.y);
    EXPECT_LT(colourDistance(top, expected), 3) << top.r << " " << top.g << " " << top.b;

    // The title is written in its colour somewhere inside its box.
    hr::Rect title = hr::ui::screenRectOf(demo.title->gameObject());
    bool yellow = false;
    for (int y = int(title.y); y < int(title.y + title.height) && !yellow; ++y)
        for (int x = int(title.x); x < int(title.x + title.width) && !yellow; ++x)
            yellow = colourDistance(shot->getPixel(x, y), demo.title->color) < 6;
    EXPECT_TRUE(yellow);

    // These machines have no sound card: the game ran silent and said so once.
    if (log.contains("no audio device")) {
        EXPECT_EQ(log.count("no audio device: the game runs silent"), 1);
    }
}

TEST_F(Window, WithAFixedFrameEveryFrameAdvancesTheGameByItWhateverItTookToDraw) {
    hr::World world;
    desktop::demo::DemoScene demo;
    world.build([&](hr::World& w) { demo = desktop::demo::build(w); });
    desktop::Options options;
    options.fixedFrameSeconds = 0.25;
    int frames = 0;
    double seen = -1;
    ASSERT_EQ(desktop::run(world, options,
                           [&](hr::World&) {
                               if (++frames <= 9) return true;
                               seen = hr::Time::unscaledTime();
                               return false;
                           }),
              0);
    EXPECT_EQ(seen, 2.25);  // nine frames of 0.25 s, however long each took to draw
}

TEST_F(Window, AFrameComposedInTheWindowItselfIsThePictureAScreenshotDrawsAgain) {
    // A frame that fills the window is drawn straight into it and not kept; a screenshot then draws
    // the same world again into the kept frame. What the window shows must be that picture: the 3D
    // scene stretched from a lower render scale or drawn at full size, the UI over it. (Read back
    // from the window's buffer after the swap, which Mesa's software renderer leaves as it was; a
    // driver that does not is skipped.)
    for (float scale : {0.5f, 1.0f}) {
        SCOPED_TRACE("render scale " + std::to_string(scale));
        hr::Settings::setFloat(hr::render_scale::kKey, scale);
        hr::World world;
        world.build([&](hr::World& w) { desktop::demo::build(w); });
        const std::string path = tempPng("composed-in-window.png");
        std::vector<uint8_t> shown(size_t(1280) * 720 * 4);
        int frames = 0;
        int status = desktop::run(world, {}, [&](hr::World& w) {
            if (++frames < 6) return true;
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            glReadBuffer(GL_BACK);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
            EXPECT_TRUE(w.presenter() && w.presenter()->saveScreenshot(path));
            return false;
        });
        hr::Settings::deleteKey(hr::render_scale::kKey);
        ASSERT_EQ(status, 0);
        if (std::all_of(shown.begin(), shown.end(), [](uint8_t v) { return v == 0; }))
            GTEST_SKIP() << "this driver keeps nothing in the window's buffer after a swap";
        auto shot = readPng(path);
        ASSERT_TRUE(shot && shot->width() == 1280 && shot->height() == 720) << path;
        int differing = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const uint8_t* p = &shown[(size_t(y) * 1280 + size_t(x)) * 4];
                const Color window{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
                differing += colourDistance(window, shot->getPixel(x, y)) > 2;
            }
        EXPECT_LT(differing, 1280 * 720 / 200) << "pixels that differ between the window and " << path;
    }
}

TEST_F(Window, MouseClickThroughTheWindowEventsRunsTheButtonAction) {
    hr::World world;
    desktop::demo::DemoScene demo;
    world.build([&](hr::World& w) { demo = desktop::demo::build(w); });
    hr::Vec2 at = hr::ui::screenCenter(demo.play->gameObject());
    int frames = 0;
    // What a person's click makes: motion, press and, a frame later, release, in window coordinates.
    auto push = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(at.x);
            e.motion.y = int(720 - at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = int(at.x);
            e.button.y = int(720 - at.y);
        }
        SDL_PushEvent(&e);
    };
    desktop::run(world, {}, [&](hr::World&) {
        ++frames;
        if (frames == 3) {
            push(SDL_MOUSEMOTION);
            push(SDL_MOUSEBUTTONDOWN);
        }
        if (frames == 4) push(SDL_MOUSEBUTTONUP);
        return frames < 8;
    });
    EXPECT_EQ(*demo.clicks, 1);
}

TEST_F(Window, ScreenshotScriptCommandWritesThePictureOfTheWindow) {
    hr::World world;
    world.build([&](hr::World& w) { desktop::demo::build(w); });
    std::string path = tempPng("scripted.png");
    hr::files::removeFile(path);
    hr::ScriptRunner runner;
    hr::registerUiScript(runner);
    std::ostringstream out;
    runner.setOutput(out);
    runner.load("frames 2\nscreenshot " + path + "\nclick PlayButton\n");
    int status = desktop::run(world, {}, [&](hr::World& w) { return runner.beforeFrame(w); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(runner.exitStatus(), 0) << out.str();
    auto shot = readPng(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 1280);
}

TEST(DesktopDisplay, IsUnavailableWithoutADisplayServer) {
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(desktop::displayAvailable());
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

}  // namespace

namespace {

TEST_F(Window, ATallWindowShowsALandscapeFrameBetweenBlackBarsAndClicksLandInIt) {
    hr::World world;
    desktop::demo::DemoScene demo;
    world.build([&](hr::World& w) { demo = desktop::demo::build(w); });
    desktop::Options tall;
    tall.width = 720;
    tall.height = 1280;
    std::string path = tempPng("tall.png");
    hr::Vec2 at;
    int frames = 0, screenW = 0, screenH = 0;
    auto push = [&](Uint32 type) {  // a click in window coordinates: 370 px of bar above the frame
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(at.x);
        e.button.y = int(370 + 540 - at.y);
        SDL_PushEvent(&e);
    };
    desktop::run(world, tall, [&](hr::World& w) {
        ++frames;
        if (frames == 3) {
            screenW = w.screenWidth();
            screenH = w.screenHeight();
            at = hr::ui::screenCenter(demo.play->gameObject());
            push(SDL_MOUSEBUTTONDOWN);
        }
        if (frames == 4) push(SDL_MOUSEBUTTONUP);
        if (frames == 6) {
            EXPECT_TRUE(w.presenter() && w.presenter()->saveScreenshot(path));
        }
        return frames < 7;
    });
    EXPECT_EQ(screenW, 720);
    EXPECT_EQ(screenH, 540) << "4:3 inside the window, as wide as it";
    EXPECT_EQ(*demo.clicks, 1) << "the click was read inside the frame";
    auto shot = readPng(path);
    ASSERT_TRUE(shot) << path;
    ASSERT_EQ(shot->width(), 720);
    ASSERT_EQ(shot->height(), 1280);
    // Bottom-up rows: bars below 370 and above 910, the game between.
    for (int y : {10, 360, 920, 1270}) EXPECT_LT(colourDistance(shot->getPixel(360, y), Color::black()), 1) << y;
    EXPECT_GT(colourDistance(shot->getPixel(360, 900), Color::black()), 20) << "the sky at the frame's top";
}

}  // namespace
