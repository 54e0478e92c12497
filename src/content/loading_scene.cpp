/*
 * Puts together a loading screen from a camera, a sky and one canvas, and starts the game's first
 * scene with it. The look and the bar's duration come in as arguments, so another start screen can
 * reuse the same layout. The first scene adds the ad manager before the screen and the loading
 * component after it.
 */
#include "content/loading_scene.h"

#include "ads/ad_manager_factory.h"
#include "behaviours/progress_fill.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/arena_loading_game.h"

namespace content {

void buildLoadingScreen(hr::World& world, const LoadingLook& look, float seconds) {
    hr::GameObject& cam = world.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<hr::Camera>();
    hr::RenderSettings::setSkybox(hr::RenderSettings::makeSkyMaterial(look.skyTop, look.skyHorizon));

    namespace ui = hr::ui;
    hr::GameObject& canvas = ui::canvas(world, "Canvas");
    ui::panel(canvas, "Background", 0, look.backdrop);
    // A road along the foot of the screen, from edge to edge, under whatever banner is there.
    auto& roadImage = ui::image(canvas, "Road", ui::kBottom, {0, 0}, {0, 200}, hr::Color::hex(0x33363c));
    // Anchors at x 0 and 1 stretch the road with the canvas, and its width of 0 is then what is
    // added to that span; both y anchors at 0 keep it on the bottom edge, 200 high.
    roadImage.rectTransform()->anchorMin = {0, 0};
    roadImage.rectTransform()->anchorMax = {1, 0};
    hr::GameObject& road = roadImage.gameObject();
    auto& line = ui::image(road, "Line", ui::kCenter, {0, 0}, {0, 18}, ui::palette::kYellow);
    // Stretched like the road, but inside it and at half its height.
    line.rectTransform()->anchorMin = {0, 0.5f};
    line.rectTransform()->anchorMax = {1, 0.5f};
    auto& title = ui::text(canvas, "Title", "HAUL RUSH", ui::kCenter, {0, 200}, {1600, 240}, 200, ui::palette::kOrange);
    title.shadowOffset = {0, -10};
    ui::text(canvas, "Subtitle", look.subtitle, ui::kCenter, {0, 40}, {1400, 100}, 64);

    auto& bar = ui::image(canvas, "LoadingBar", ui::kCenter, {0, -120}, {900, 56}, hr::Color{0.05f, 0.06f, 0.1f, 0.9f});
    bar.cornerRadius = 28;
    auto& fill = ui::image(bar.gameObject(), "Fill", ui::kCenter, {0, 0}, {880, 40}, ui::palette::kGreen);
    fill.type = hr::Image::Type::Filled;
    // Starts empty; ProgressFill raises the amount through the pointer it gets below.
    fill.fillAmount = 0;
    fill.cornerRadius = 20;
    ui::text(canvas, "LoadingText", "LOADING...", ui::kCenter, {0, -200}, {800, 80}, 52);
    auto& progress = bar.gameObject().addComponent<ProgressFill>();
    progress.fill = &fill;
    // The duration is handed to the bar alone; nothing in this function ends the screen.
    progress.seconds = seconds;
}

void buildLoadingScene(hr::World& world) {
    // The ad manager wakes first, before the loading screen starts (consent and networks begin now).
    createAdManager(world);
    buildLoadingScreen(
        world, {hr::Color::hex(0x1d4f8c), hr::Color::hex(0x6fa8dc), hr::Color::hex(0x17324f), "CARGO TRUCK DRIVER"},
        2.0f);  // the screen stays up two seconds
    world.create("ArenaLoadingGame").addComponent<ArenaLoadingGame>();
}

}  // namespace content
