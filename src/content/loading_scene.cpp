#include "content/loading_scene.h"

#include "ads/ad_manager_factory.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/arena_loading_game.h"

namespace content {
namespace {

// Fills the loading bar over the two seconds the screen stays up.
class LoadingBar : public hr::Component {
public:
    hr::Ref<hr::Image> fill;
    float seconds = 2.0f;
    void onUpdate() override {
        elapsed_ += hr::Time::deltaTime();
        if (fill) fill->fillAmount = hr::mathf::clamp01(elapsed_ / seconds);
    }

private:
    float elapsed_ = 0;
};

}  // namespace

void buildLoadingScene(hr::World& world) {
    // The ad manager wakes first, before the loading screen starts (consent and networks begin now).
    createAdManager(world);

    hr::GameObject& cam = world.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<hr::Camera>();
    hr::RenderSettings::setSkybox(hr::RenderSettings::makeSkyMaterial(hr::Color::hex(0x1d4f8c), hr::Color::hex(0x6fa8dc)));

    namespace ui = hr::ui;
    hr::GameObject& canvas = ui::canvas(world, "Canvas");
    ui::panel(canvas, "Background", 0, hr::Color::hex(0x17324f));
    hr::GameObject& road = ui::image(canvas, "Road", ui::kBottom, {0, 0}, {4000, 200}, hr::Color::hex(0x33363c)).gameObject();
    ui::image(road, "Line", ui::kCenter, {0, 0}, {4000, 18}, ui::palette::kYellow);
    auto& title = ui::text(canvas, "Title", "HAUL RUSH", ui::kCenter, {0, 200}, {1600, 240}, 200, ui::palette::kOrange);
    title.shadowOffset = {0, -10};
    ui::text(canvas, "Subtitle", "CARGO TRUCK DRIVER", ui::kCenter, {0, 40}, {1400, 100}, 64);

    auto& bar = ui::image(canvas, "LoadingBar", ui::kCenter, {0, -170}, {900, 56}, hr::Color{0.05f, 0.06f, 0.1f, 0.9f});
    bar.cornerRadius = 28;
    auto& fill = ui::image(bar.gameObject(), "Fill", ui::kCenter, {0, 0}, {880, 40}, ui::palette::kGreen);
    fill.type = hr::Image::Type::Filled;
    fill.fillAmount = 0;
    fill.cornerRadius = 20;
    ui::text(canvas, "LoadingText", "LOADING...", ui::kCenter, {0, -250}, {800, 80}, 52);

    hr::GameObject& loader = world.create("ArenaLoadingGame");
    loader.addComponent<ArenaLoadingGame>();
    loader.addComponent<LoadingBar>().fill = &fill;
}

}  // namespace content
