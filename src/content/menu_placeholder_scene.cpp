/*
 * Builds a grid of level buttons and a small component that prepares the stored settings when the
 * scene starts. A click stores the chosen level and vehicle 0, then loads scene 2, which can read
 * them from the settings. The highest unlocked level is read once during the build, so the buttons
 * keep that state until the scene is built again.
 */
#include "content/menu_placeholder_scene.h"

#include <string>

#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/camera.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"
#include "shell/keys.h"

namespace content {
namespace {

// Writes the first-run values the level scene relies on and restores time and volume.
class PlaceholderMenu : public hr::Component {
public:
    void onStart() override {
        hr::Time::setTimeScale(1);
        // First1 marks the defaults as written, so later starts keep the values stored since.
        if (hr::Settings::getInt(keys::First1) == 0) {
            hr::Settings::setInt(keys::First1, 1);
            hr::Settings::setFloat(keys::Sound, 1.0f);
            hr::Settings::setInt(keys::DriveSide, 0);
            hr::Settings::setString(keys::PlayerName, "Test");
            hr::Settings::setInt(keys::Control, 0);
            hr::Settings::setInt(keys::FaceMask, 0);
        }
        // Must follow the block above: on a first run it reads the 1.0 just stored there.
        hr::AudioListener::setVolume(hr::Settings::getFloat(keys::Sound));
    }
};

}  // namespace

void buildMenuPlaceholderScene(hr::World& world) {
    hr::GameObject& cam = world.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<hr::Camera>();
    world.create("Menu").addComponent<PlaceholderMenu>();

    namespace ui = hr::ui;
    hr::GameObject& canvas = ui::canvas(world, "Canvas");
    ui::panel(canvas, "Background", 0, hr::Color::hex(0x17324f));
    ui::text(canvas, "Title", "CHOOSE A LEVEL", ui::kTop, {0, -60}, {1400, 140}, 96, ui::palette::kOrange);
    int unlocked = hr::Settings::getInt(keys::MissionCheck);
    for (int k = 0; k < keys::kCargoLevels; ++k) {
        // Seven columns, 260 apart: k = 9 is column 2 of row 1, at x = -260, y = -140.
        float x = -780.0f + 260.0f * float(k % 7), y = 120.0f - 260.0f * float(k / 7);
        auto& b = ui::button(canvas, "Levels_" + std::to_string(k), std::to_string(k + 1), ui::kCenter, {x, y}, {220, 220},
                             k <= unlocked ? ui::palette::kGreen : ui::palette::kBlue);
        b.interactable = k <= unlocked;
        // k is copied because the loop has ended by the time of a click; world is held by
        // reference and must outlive the button.
        b.onClick.addListener([&world, k] {
            hr::Settings::setInt(keys::Level, k);
            hr::Settings::setInt(keys::Vehicle, 0);
            world.loadScene(2);
        });
    }
}

}  // namespace content
