// The app lifecycle driven by the events a phone's system sends, in a real window on a real cargo
// level: going to the background pauses the level as losing focus does and stops drawing, low
// memory drops the GPU copies, and coming back without the GL context makes it all again.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cargo/arena_game_play.h"
#include "cargo/arena_pause_game.h"
#include "content/scenes.h"
#include "desktop/desktop_app.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/image/image_decode.h"
#include "platform/render/texture.h"
#include "shell/keys.h"

namespace {

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

std::shared_ptr<hr::Texture> readPng(const std::string& png) {
    auto bytes = hr::files::readFile(png);
    return bytes ? hr::decodeImage(*bytes).texture : nullptr;
}

// Share of sampled pixels that differ by more than rounding.
double differing(const hr::Texture& a, const hr::Texture& b) {
    int differ = 0, all = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++all) {
            hr::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            differ += std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)}) * 255.0f > 3.0f;
        }
    return double(differ) / double(all);
}

TEST(AppLifecycle, BackgroundPausesTheLevelLowMemoryDropsCopiesAndALostContextIsMadeAgain) {
    if (!desktop::displayAvailable()) GTEST_SKIP() << "no display: the lifecycle needs a window and a GL context";
    hr::LogCapture log;
    hr::Settings::setInt(keys::Level, 0);
    hr::Settings::setInt(keys::First1, 1);
    hr::World world;
    content::registerScenes(world);
    world.loadSceneNow(2);
    desktop::Session session(world, {});
    ASSERT_TRUE(session.ok());
    auto frames = [&](int n) {
        for (int k = 0; k < n; ++k) {
            session.pollEvents();
            world.frame(1.0 / 64.0);
        }
    };
    frames(3);
    ASSERT_TRUE(ArenaGamePlay::ins);
    ArenaGamePlay::ins->InstExit();  // START: the countdown runs
    frames(3);
    auto* pause = world.findObjectOfType<ArenaPauseGame>();
    ASSERT_TRUE(pause);
    // Other tests' windows on the same display may have taken the focus (which pauses too): play on.
    if (pause->paused()) {
        pause->ResumeGame();
        frames(2);
    }
    ASSERT_EQ(hr::Time::timeScale(), 1.0f);
    ASSERT_FALSE(pause->paused());
    const size_t copies = session.gpuCopies();
    ASSERT_GT(copies, 10u);

    // Home button: the same pause as a lost focus, and nothing drawn meanwhile.
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    frames(2);
    EXPECT_TRUE(pause->paused());
    EXPECT_TRUE(pause->Paused && pause->Paused->activeInHierarchy());
    EXPECT_NEAR(hr::Time::timeScale(), 0.0001f, 1e-7f);

    // Back with the context intact: the paused level as the player left it, nothing made again.
    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    frames(3);
    EXPECT_EQ(session.gpuRebuilds(), 0);
    EXPECT_TRUE(pause->paused()) << "coming back must not resume the level by itself";
    const std::string before = hr::files::dataPath("lifecycle-before.png");
    ASSERT_TRUE(session.saveScreenshot(before));

    // Away again; the system runs short of memory: with nothing on screen every GPU copy can go.
    push(SDL_APP_WILLENTERBACKGROUND);
    frames(1);
    push(SDL_APP_LOWMEMORY);
    frames(1);
    EXPECT_EQ(session.gpuCopies(), 0u);
    EXPECT_TRUE(log.contains("low on memory"));

    // It comes back having lost the GL context: a new one, every object made again from its
    // source, and the same picture as before (scene and UI), still paused.
    SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    frames(3);
    EXPECT_EQ(session.gpuRebuilds(), 1);
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_GE(session.gpuCopies(), copies / 2);
    EXPECT_TRUE(pause->paused());
    const std::string after = hr::files::dataPath("lifecycle-after.png");
    ASSERT_TRUE(session.saveScreenshot(after));
    auto a = readPng(before), b = readPng(after);
    ASSERT_TRUE(a && b);
    EXPECT_LT(differing(*a, *b), 0.01) << before << " against " << after;
}

}  // namespace
