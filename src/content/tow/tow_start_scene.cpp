#include "content/menu/progress_fill.h"
#include "content/tow/tow_menu_scenes.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "tow/loading.h"

namespace content {

void buildTowStartScene(hr::World& world) {
    hr::GameObject& cam = world.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<hr::Camera>();
    hr::RenderSettings::setSkybox(hr::RenderSettings::makeSkyMaterial(hr::Color::hex(0x2a1f3d), hr::Color::hex(0xe0884a)));

    namespace ui = hr::ui;
    hr::GameObject& canvas = ui::canvas(world, "Canvas");
    ui::panel(canvas, "Background", 0, hr::Color::hex(0x231a33));
    hr::GameObject& road = ui::image(canvas, "Road", ui::kBottom, {0, 0}, {4000, 200}, hr::Color::hex(0x33363c)).gameObject();
    ui::image(road, "Line", ui::kCenter, {0, 0}, {4000, 18}, ui::palette::kYellow);
    auto& title = ui::text(canvas, "Title", "HAUL RUSH", ui::kCenter, {0, 200}, {1600, 240}, 200, ui::palette::kOrange);
    title.shadowOffset = {0, -10};
    ui::text(canvas, "Subtitle", "TOW MISSIONS", ui::kCenter, {0, 40}, {1400, 100}, 64);

    auto& bar = ui::image(canvas, "LoadingBar", ui::kCenter, {0, -170}, {900, 56}, hr::Color{0.05f, 0.06f, 0.1f, 0.9f});
    bar.cornerRadius = 28;
    auto& fill = ui::image(bar.gameObject(), "Fill", ui::kCenter, {0, 0}, {880, 40}, ui::palette::kGreen);
    fill.type = hr::Image::Type::Filled;
    fill.fillAmount = 0;
    fill.cornerRadius = 20;
    ui::text(canvas, "LoadingText", "LOADING...", ui::kCenter, {0, -250}, {800, 80}, 52);
    auto& progress = bar.gameObject().addComponent<menu::ProgressFill>();
    progress.fill = &fill;
    progress.seconds = 2;  // the screen stays up two seconds

    world.create("Loading").addComponent<Loading>();
}

}  // namespace content
