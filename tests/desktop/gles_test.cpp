// The renderer draws the same picture on an OpenGL ES 3.0 context (the phones' API, here through
// SDL and Mesa) as on desktop OpenGL 3.3: one set of shader bodies, a version prefix per context.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "desktop/demo_scene.h"
#include "desktop/desktop_app.h"
#include "platform/core/files.h"
#include "platform/core/world.h"
#include "platform/image/image_decode.h"
#include "platform/render/texture.h"
#include "support/window_shot.h"

namespace {

struct Shot {
    std::shared_ptr<hr::Texture> picture;
    std::string driver;
};

Shot drawDemo(bool gles, const std::string& path) {
    hr::World world;
    world.build([&](hr::World& w) { desktop::demo::build(w); });
    desktop::Options options;
    options.gles = gles;
    test::WindowShot taken = test::shootWindow(world, path, options);
    return {taken.picture, taken.driver};
}

TEST(Gles, TheSameSceneDrawsTheSamePictureOnAnEsContextAsOnDesktopGl) {
    if (!desktop::displayAvailable()) GTEST_SKIP() << "no display: the pictures need a window";
    Shot desktopGl = drawDemo(false, hr::files::dataPath("demo-gl.png"));
    Shot es = drawDemo(true, hr::files::dataPath("demo-gles.png"));
    ASSERT_TRUE(desktopGl.picture) << "desktop GL did not draw";
    ASSERT_TRUE(es.picture) << "no OpenGL ES 3.0 context, or it did not draw";
    EXPECT_NE(es.driver.find("OpenGL ES"), std::string::npos) << es.driver;
    EXPECT_EQ(desktopGl.driver.find("OpenGL ES"), std::string::npos) << desktopGl.driver;
    ASSERT_EQ(es.picture->width(), desktopGl.picture->width());
    ASSERT_EQ(es.picture->height(), desktopGl.picture->height());

    // A real picture (sky, lit boxes, the UI), not two blank ones that agree.
    std::set<uint32_t> colours;
    for (int y = 0; y < es.picture->height(); y += 9)
        for (int x = 0; x < es.picture->width(); x += 9) {
            hr::Color c = es.picture->getPixel(x, y);
            colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255));
        }
    EXPECT_GT(colours.size(), 100u);

    // Same shaders, same inputs: the pictures may differ only by rounding in a few pixels.
    int differing = 0, pixels = 0;
    float worst = 0;
    for (int y = 0; y < es.picture->height(); y += 2)
        for (int x = 0; x < es.picture->width(); x += 2, ++pixels) {
            hr::Color a = es.picture->getPixel(x, y), b = desktopGl.picture->getPixel(x, y);
            float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) * 255.0f;
            worst = std::max(worst, d);
            differing += d > 2.5f;
        }
    EXPECT_LT(differing, pixels / 200) << "worst difference " << worst << " of 255";
}

}  // namespace
