// The render scale: chosen for the GPU on the first start and kept; a scene drawn at half scale
// is stretched over the whole frame, so the picture keeps its size and content.

#include "desktop/render_scale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "desktop/auto_render_scale.h"
#include "desktop/demo_scene.h"
#include "desktop/desktop_app.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/image/image_decode.h"
#include "platform/render/texture.h"
#include "support/window_shot.h"

namespace rs = desktop::render_scale;

TEST(RenderScale, TheFirstStartChoosesForTheGpuAndLaterStartsKeepTheStoredValue) {
    EXPECT_EQ(rs::automaticFor("llvmpipe (LLVM 15.0.6, 256 bits)"), rs::kSoftware);
    EXPECT_EQ(rs::automaticFor("SwiftShader Device"), rs::kSoftware);
    EXPECT_EQ(rs::automaticFor("Mali-G52"), rs::kHardware);

    ASSERT_FALSE(hr::Settings::hasKey(rs::kKey));
    EXPECT_EQ(rs::current("llvmpipe"), rs::kSoftware);
    EXPECT_EQ(hr::Settings::getFloat(rs::kKey), rs::kSoftware);
    EXPECT_EQ(rs::current("Mali-G52"), rs::kSoftware);  // chosen once, not per GPU name

    struct Case {
        float stored, used;
    } cases[] = {{0.75f, 0.75f}, {5.0f, 1.0f}, {0.1f, 0.25f}, {0.0f, 1.0f}, {-2.0f, 1.0f}};
    for (const Case& c : cases) {
        hr::Settings::setFloat(rs::kKey, c.stored);
        EXPECT_EQ(rs::current("llvmpipe"), c.used) << "stored " << c.stored;
    }
}

namespace {

std::shared_ptr<hr::Texture> drawDemoAt(float scale, const std::string& path) {
    hr::Settings::setFloat(rs::kKey, scale);
    hr::World world;
    world.build([&](hr::World& w) { desktop::demo::build(w); });
    return test::shootWindow(world, path).picture;
}

}  // namespace

TEST(RenderScale, AHalfScaleSceneFillsTheWholeFrame) {
    if (!desktop::displayAvailable()) GTEST_SKIP() << "no display: the pictures need a window";
    auto full = drawDemoAt(1.0f, hr::files::dataPath("scale-1.png"));
    auto half = drawDemoAt(0.5f, hr::files::dataPath("scale-half.png"));
    ASSERT_TRUE(full && half);
    ASSERT_EQ(half->width(), full->width());
    ASSERT_EQ(half->height(), full->height());
    // Only edges soften: on average the pictures agree closely, in every quarter of the frame
    // (a scene left in one corner, or not stretched at all, would not).
    for (int q = 0; q < 4; ++q) {
        const int x0 = (q % 2) * full->width() / 2, y0 = (q / 2) * full->height() / 2;
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y0 + full->height() / 2; y += 3)
            for (int x = x0; x < x0 + full->width() / 2; x += 3, ++n) {
                hr::Color a = full->getPixel(x, y), b = half->getPixel(x, y);
                sum += (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3;
            }
        EXPECT_LT(sum / n * 255, 6.0) << "quarter " << q;
    }
}

// The automatic scale, fed frame times: each decision (20 frames, their median) moves it one step
// of 2.5 % at most, down while frames run over the budget, up only when the larger scene would fit
// in 90 % of it, and never past 0.5 or 1.
TEST(AutoRenderScale, StepsByTheMedianOfEachTwentyFramesWithinHalfToFull) {
    constexpr double kBudget = 1.0 / 60.0;
    struct Case {
        const char* name;
        float start;
        double frameMs;
        int decisions;
        float expected;
    } cases[] = {
        {"over_budget_steps_down", 0.75f, 20.0, 4, 0.65f},    {"far_over_budget_stops_at_half", 0.75f, 60.0, 40, 0.5f},
        {"well_under_budget_steps_up", 0.75f, 8.0, 4, 0.85f}, {"far_under_budget_stops_at_full", 0.9f, 2.0, 40, 1.0f},
        {"just_under_budget_stays", 0.75f, 15.5, 10, 0.75f},  {"a_start_out_of_range_is_clamped", 0.25f, 15.5, 1, 0.5f},
    };
    for (const Case& c : cases) {
        desktop::AutoRenderScale a(kBudget, c.start);
        for (int i = 0; i < c.decisions * desktop::AutoRenderScale::kFramesPerDecision; ++i) a.add(c.frameMs / 1000.0);
        EXPECT_NEAR(a.scale(), c.expected, 1e-4f) << c.name;
    }

    // One slow frame among the twenty (a hitch, a garbage collection elsewhere) moves nothing, and
    // nothing moves before the twentieth frame.
    desktop::AutoRenderScale a(kBudget, 0.75f);
    for (int i = 0; i < 19; ++i) a.add(i == 7 ? 0.2 : 0.0155);
    EXPECT_FLOAT_EQ(a.add(0.0155), 0.75f);
    for (int i = 0; i < 19; ++i) EXPECT_FLOAT_EQ(a.add(0.05), 0.75f) << i;
    a.restart();  // what came before a restart is not judged
    for (int i = 0; i < 19; ++i) a.add(0.0155);
    EXPECT_FLOAT_EQ(a.add(0.0155), 0.75f);
}
