// The kept UI layer: a UI that stays the same is drawn once and blended over later frames; any
// change (a moved or recoloured control, a repainted picture) shows at once, never a stale picture.

#include "desktop/ui_layer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>

#include "desktop/demo_scene.h"
#include "desktop/desktop_app.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/image/image_decode.h"
#include "platform/render/render_scale_setting.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_query.h"
#include "support/window_shot.h"

using desktop::PixelRect;
using desktop::UiLayer;
using Action = UiLayer::Action;
using test::distance255;

TEST(UiLayer, KeepsAPictureOnlyOfAUiThatStaysTheSameOrChangesInFewTiles) {
    desktop::GlDevice device(false);  // decide() makes no GL calls
    UiLayer layer(device);
    struct Step {
        uint64_t signature;
        bool layerReady;
        Action expected;
        bool fewTilesChanged = false;
    } steps[] = {
        {1, false, Action::Direct},  // first frame: nothing to compare with
        {1, false, Action::Redraw},  // the same twice: worth keeping
        {1, true, Action::Reuse},
        {1, true, Action::Reuse},
        {2, true, Action::Direct},  // changed over much of it: drawn as it is, the kept picture is stale
        {2, true, Action::Redraw},  // the device still holds the old picture: drawn again
        {2, true, Action::Reuse},
        {2, false, Action::Redraw},  // the context was lost (or the frame resized)
        {2, true, Action::Reuse},
        {3, true, Action::Direct},
        {2, true, Action::Reuse},  // back to the UI the layer still holds (3 was never kept)
        // A HUD: a little of it changes every frame, the rest comes from the layer.
        {4, true, Action::Patch, true},
        {5, true, Action::Patch, true},
        {5, true, Action::Reuse, true},
        {6, false, Action::Redraw, true},  // no picture to patch: one is made
        {7, true, Action::Patch, true},
    };
    int n = 0;
    for (const Step& s : steps)
        EXPECT_EQ(layer.decide(s.signature, s.layerReady, s.fewTilesChanged), s.expected) << "step " << n++;
}

namespace {

// A draw list of axis-aligned quads, in ImGui's top-down pixels.
struct Quads {
    // Built without ImGui's shared data, so the buffers are filled by hand and no context is
    // needed.
    ImDrawList list{nullptr};
    // Appends four corners and one command of two triangles. The default clip reaches far beyond
    // the frame and cuts nothing on its right or bottom.
    void add(float x0, float y0, float x1, float y1, ImVec4 clip = {0, 0, 1e6f, 1e6f}) {
        // Indices count from the start of the whole vertex buffer, so a second quad uses 4, 5, 6
        // and 4, 6, 7.
        const auto base = ImDrawIdx(list.VtxBuffer.Size);
        for (ImVec2 p : {ImVec2(x0, y0), ImVec2(x1, y0), ImVec2(x1, y1), ImVec2(x0, y1)}) {
            ImDrawVert v{};
            v.pos = p;
            v.col = 0xffffffff;
            list.VtxBuffer.push_back(v);
        }
        ImDrawCmd cmd;
        cmd.ClipRect = clip;
        cmd.IdxOffset = unsigned(list.IdxBuffer.Size);
        cmd.ElemCount = 6;
        for (int i : {0, 1, 2, 0, 2, 3}) list.IdxBuffer.push_back(ImDrawIdx(base + i));
        list.CmdBuffer.push_back(cmd);
    }
    // The result points into this object, which must outlive it and stay where it is.
    ImDrawData data(float w, float h) {
        ImDrawData d;
        d.Valid = true;
        d.CmdLists = &listPtr;
        d.CmdListsCount = 1;
        d.DisplaySize = ImVec2(w, h);
        d.FramebufferScale = ImVec2(1, 1);
        listPtr = &list;
        return d;
    }
    // A member and not a local, because CmdLists keeps its address after data() returns.
    ImDrawList* listPtr = nullptr;
};

// Overlaps count twice, so the sum is never below the area really covered and the upper limits in
// the tests stay strict.
long area(const std::vector<PixelRect>& rects) {
    long a = 0;
    for (const PixelRect& r : rects) a += long(r.w) * long(r.h);
    return a;
}

// The right and upper edges are exclusive: x = 0 with w = 10 holds 0 to 9.
bool covers(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

}  // namespace

TEST(UiLayer, CoverageHoldsEveryDrawnPixelAndLittleElse) {
    Quads q;
    q.add(10, 10, 50, 30);                    // top-left: rows 690..710 from the bottom
    q.add(1200, 600, 1270, 700);              // bottom-right
    q.add(600, 300, 700, 400, {0, 0, 0, 0});  // clipped away entirely
    q.add(-50, 350, 20, 360);                 // partly off the frame
    ImDrawData data = q.data(1280, 720);
    const auto rects = UiLayer::coverage(data, 1280, 720, 16);
    for (auto [x, y] : {std::pair{10, 709}, {49, 690}, {1200, 20}, {1269, 119}, {0, 365}, {19, 361}})
        EXPECT_TRUE(covers(rects, x, y)) << x << "," << y;
    EXPECT_FALSE(covers(rects, 650, 370)) << "clipped";
    EXPECT_FALSE(covers(rects, 640, 360)) << "empty middle";
    EXPECT_LT(area(rects), 40000) << "far less than the frame";
    for (const PixelRect& r : rects) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 1280);
        EXPECT_LE(r.y + r.h, 720);
    }
    // One command may hold shapes far apart: coverage follows the triangles, not their hull.
    Quads merged;
    merged.add(0, 0, 10, 10);
    merged.add(1270, 710, 1280, 720);
    merged.list.CmdBuffer[0].ElemCount = 12;
    merged.list.CmdBuffer.pop_back();
    ImDrawData one = merged.data(1280, 720);
    EXPECT_LE(area(UiLayer::coverage(one, 1280, 720, 16)), 2 * 32 * 32);
    EXPECT_NE(UiLayer::signature(one), UiLayer::signature(data));
}

TEST(UiLayer, OnlyTheTilesAShapeLeftOrReachedCountAsChangedAndFewRectanglesRedrawThem) {
    auto changedTiles = [](const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
        std::vector<uint8_t> marked(a.size());
        for (size_t i = 0; i < a.size(); ++i) marked[i] = a[i] != b[i];
        return marked;
    };
    Quads before, after;
    before.add(100, 100, 300, 140);  // a panel that stays
    before.add(600, 500, 640, 540);  // a dial's needle, about to move
    after.add(100, 100, 300, 140);
    after.add(660, 500, 700, 540);
    ImDrawData a = before.data(1280, 720), b = after.data(1280, 720);
    const auto ta = UiLayer::tileDigests(a, 1280, 720, 0), tb = UiLayer::tileDigests(b, 1280, 720, 0);
    const auto redraw = UiLayer::tileRects(changedTiles(ta, tb), 1280, 720);
    // The needle's old and new squares (rows from the bottom: 180..220), nothing of the panel.
    for (auto [x, y] : {std::pair{600, 190}, {639, 219}, {660, 190}, {699, 219}})
        EXPECT_TRUE(covers(redraw, x, y)) << x << "," << y;
    EXPECT_FALSE(covers(redraw, 200, 600)) << "the panel did not change";
    EXPECT_LT(area(redraw), 3 * 48 * 64);
    // A picture the UI samples repainted: every drawn tile is stale, no empty one.
    const auto repainted = UiLayer::tileDigests(b, 1280, 720, 1);
    EXPECT_EQ(area(UiLayer::tileRects(changedTiles(tb, repainted), 1280, 720)), area(UiLayer::coverage(b, 1280, 720)));
    // Joined into at most so many passes, each holding what it joined and as little else as can be.
    const std::vector<PixelRect> parts = {{0, 0, 16, 16}, {32, 0, 16, 16}, {1200, 600, 16, 16}, {1232, 600, 16, 16}};
    const auto joined = UiLayer::joinRects(parts, 2);
    ASSERT_EQ(joined.size(), 2u);
    for (const PixelRect& r : parts) EXPECT_TRUE(covers(joined, r.x, r.y) && covers(joined, r.x + 15, r.y + 15));
    EXPECT_EQ(area(joined), 2 * 48 * 16);
    EXPECT_EQ(UiLayer::joinRects(parts, 8), parts);
}

namespace {

// Reads the file anew on each call; one that is missing or cannot be decoded gives a default
// colour instead of a crash.
hr::Color pixelAt(const std::string& path, int x, int yFromBottom) {
    auto bytes = hr::files::readFile(path);
    if (!bytes) return {};
    auto tex = hr::decodeImage(*bytes).texture;
    return tex ? tex->getPixel(x, yFromBottom) : hr::Color{};
}

}  // namespace

TEST(UiLayer, AChangedControlOrRepaintedPictureShowsInTheNextFramesNotTheKeptOne) {
    if (!desktop::displayAvailable()) GTEST_SKIP() << "no display";
    hr::World world;
    hr::Image* plain = nullptr;
    hr::Image* picture = nullptr;
    auto texture = std::make_shared<hr::Texture>(8, 8, hr::Color{0.1f, 0.2f, 0.9f, 1});
    world.build([&](hr::World& w) {
        hr::GameObject& canvas = hr::ui::canvas(w, "Canvas");
        plain = &hr::ui::image(canvas, "Plain", hr::ui::kBottomLeft, {100, 100}, {200, 200}, {0.9f, 0.1f, 0.1f, 1});
        picture = &hr::ui::image(canvas, "Picture", hr::ui::kBottomLeft, {500, 100}, {200, 200}, hr::Color::white());
        picture->sprite = hr::Sprite::create(texture);
    });
    const hr::Rect plainRect = hr::ui::screenRectOf(plain->gameObject());
    const hr::Rect pictureRect = hr::ui::screenRectOf(picture->gameObject());
    const std::string kept = hr::files::dataPath("layer-kept.png"),
                      recoloured = hr::files::dataPath("layer-recoloured.png"),
                      repainted = hr::files::dataPath("layer-repainted.png");
    // Each change comes after a few frames of the kept picture; each picture is taken a few frames
    // after its change, when a stale layer would be blended again.
    int frames = 0;
    int status = desktop::run(world, {}, [&](hr::World& w) {
        ++frames;
        if (frames == 6) {
            EXPECT_TRUE(w.presenter()->saveScreenshot(kept));
            plain->color = {0.1f, 0.8f, 0.2f, 1};
        }
        if (frames == 12) {
            EXPECT_TRUE(w.presenter()->saveScreenshot(recoloured));
            texture->fill({0.95f, 0.85f, 0.1f, 1});
            texture->apply();
        }
        if (frames < 18) return true;
        EXPECT_TRUE(w.presenter()->saveScreenshot(repainted));
        return false;
    });
    ASSERT_EQ(status, 0);
    auto centre = [](const hr::Rect& r) { return std::pair{int(r.center().x), int(r.center().y)}; };
    auto [px, py] = centre(plainRect);
    auto [qx, qy] = centre(pictureRect);
    const hr::Color red{0.9f, 0.1f, 0.1f, 1}, green{0.1f, 0.8f, 0.2f, 1}, blue{0.1f, 0.2f, 0.9f, 1},
        yellow{0.95f, 0.85f, 0.1f, 1};
    EXPECT_LT(distance255(pixelAt(kept, px, py), red), 3);
    EXPECT_LT(distance255(pixelAt(kept, qx, qy), blue), 3);
    EXPECT_LT(distance255(pixelAt(recoloured, px, py), green), 3);
    EXPECT_LT(distance255(pixelAt(recoloured, qx, qy), blue), 3);
    EXPECT_LT(distance255(pixelAt(repainted, px, py), green), 3);
    EXPECT_LT(distance255(pixelAt(repainted, qx, qy), yellow), 3);
}

// A HUD whose needle moves every frame over a panel that stands still is patched tile by tile: after
// many patches the frame is the one a single full drawing of the same UI gives.
TEST(UiLayer, APatchedLayerShowsWhatOneFullDrawingOfTheSameUiShows) {
    if (!desktop::displayAvailable()) GTEST_SKIP() << "no display";
    // The needle starts `from` its first place and takes `moves` steps, one a frame; the third frame
    // after the last step is taken.
    auto shot = [](hr::Vec2 from, int moves, const std::string& path) -> std::shared_ptr<hr::Texture> {
        hr::World world;
        hr::Image* needle = nullptr;
        world.build([&](hr::World& w) {
            hr::GameObject& canvas = hr::ui::canvas(w, "Hud");
            hr::ui::image(canvas, "Panel", hr::ui::kBottomLeft, {100, 100}, {900, 300}, {0.2f, 0.3f, 0.5f, 0.7f});
            hr::ui::image(canvas, "Badge", hr::ui::kBottomLeft, {1300, 700}, {200, 200}, {0.9f, 0.6f, 0.1f, 1});
            needle = &hr::ui::image(canvas, "Needle", hr::ui::kBottomLeft, {150, 150}, {40, 180}, {1, 1, 1, 0.8f});
        });
        hr::RectTransform* rt = needle->rectTransform();
        if (!rt) return nullptr;
        const hr::Vec2 start = rt->anchoredPosition + from;
        rt->anchoredPosition = start;
        int frames = 0;
        int status = desktop::run(world, {}, [&](hr::World& w) {
            if (frames < moves)
                rt->anchoredPosition = start + hr::Vec2{float(frames + 1) * 13.0f, float(frames % 3) * 5.0f};
            if (++frames < moves + 3) return true;
            EXPECT_TRUE(w.presenter()->saveScreenshot(path));
            return false;
        });
        EXPECT_EQ(status, 0);
        auto bytes = hr::files::readFile(path);
        return bytes ? hr::decodeImage(*bytes).texture : nullptr;
    };
    auto patched = shot({0, 0}, 60, hr::files::dataPath("hud-patched.png"));
    auto whole = shot({60 * 13.0f, 59 % 3 * 5.0f}, 0, hr::files::dataPath("hud-whole.png"));
    ASSERT_TRUE(patched && whole);
    ASSERT_EQ(patched->width(), whole->width());
    ASSERT_EQ(patched->height(), whole->height());
    float worst = 0;
    for (int y = 0; y < whole->height(); ++y)
        for (int x = 0; x < whole->width(); ++x)
            worst = std::max(worst, distance255(patched->getPixel(x, y), whole->getPixel(x, y)));
    EXPECT_LT(worst, 1.5f);
}

TEST(UiLayer, TheSceneShowsOnlyBetweenFullWidthOpaqueBandsAtTheTopAndBottom) {
    using Rows = UiLayer::Rows;
    struct Case {
        const char* what;
        std::vector<PixelRect> opaque;
        Rows rows;
    } cases[] = {
        {"nothing opaque", {}, {0, 720}},
        {"a top banner", {{0, 612, 1280, 108}}, {0, 612}},
        {"a bottom bar and a top banner", {{0, 0, 1280, 50}, {0, 612, 1280, 108}}, {50, 612}},
        {"bands stacked under the banner, listed upwards",
         {{0, 500, 1280, 60}, {0, 560, 1280, 60}, {0, 620, 1280, 100}},
         {0, 500}},
        {"narrower than the frame", {{1, 612, 1279, 108}, {0, 0, 1200, 50}}, {0, 720}},
        {"across the middle: both sides still show", {{0, 300, 1280, 100}}, {0, 720}},
        {"a full-screen backdrop", {{0, 0, 1280, 720}}, {0, 0}},
        {"wider and taller than the frame", {{-10, -10, 1300, 800}}, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(UiLayer::sceneRows(c.opaque, 1280, 720), c.rows) << c.what;
}

namespace {

std::shared_ptr<hr::Texture> demoShot(float scale, bool topBar, const std::string& path) {
    // Stored before the window is made, and left in the settings afterwards, so each call sets its
    // own.
    hr::Settings::setFloat(hr::render_scale::kKey, scale);
    hr::World world;
    world.build([&](hr::World& w) {
        desktop::demo::build(w);
        if (topBar) {
            hr::GameObject& canvas = hr::ui::canvas(w, "Bars", 10);
            // 4000 units are about 2667 pixels, wider than the frame, so the bar counts as full
            // width. Its height of 151 units is 100.67 pixels, which puts the lower edge inside a
            // row.
            hr::ui::image(canvas, "TopBar", hr::ui::kTop, {0, 0}, {4000, 151}, {0.9f, 0.85f, 0.7f, 1});
        }
    });
    return test::shootWindow(world, path).picture;
}

}  // namespace

TEST(UiLayer, UnderAnOpaqueTopBarTheSceneIsLeftOutAndTheRowsBelowItAreAsWithoutTheBar) {
    if (!desktop::displayAvailable()) GTEST_SKIP() << "no display";
    for (float scale : {1.0f, 0.6f}) {
        auto plain = demoShot(scale, false, hr::files::dataPath("demo-plain.png"));
        auto barred = demoShot(scale, true, hr::files::dataPath("demo-barred.png"));
        ASSERT_TRUE(plain && barred);
        ASSERT_EQ(plain->height(), 720);
        // The bar: 151 canvas units at 720 / 1080 pixels each, from the top.
        const int barRows = int(151.0f * 720.0f / 1080.0f);
        const hr::Color bar{0.9f, 0.85f, 0.7f, 1};
        for (int x = 0; x < 1280; x += 97) EXPECT_LT(distance255(barred->getPixel(x, 720 - 2), bar), 3) << x;
        // Every row from just below the bar down: the same picture, to the last bit.
        float worst = 0;
        for (int y = 0; y < 720 - barRows - 1; ++y)
            for (int x = 0; x < 1280; x += 5)
                worst = std::max(worst, distance255(plain->getPixel(x, y), barred->getPixel(x, y)));
        EXPECT_LT(worst, 1.5f) << "scale " << scale;
    }
}
