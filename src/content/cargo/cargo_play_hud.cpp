#include "content/cargo/cargo_play_hud.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cargo/arena_game_play.h"
#include "cargo/arena_pause_game.h"
#include "cargo/auto_pause_switch.h"
#include "cargo/coins_at_start.h"
#include "cargo/result_story.h"
#include "content/cargo/cargo_hud.h"
#include "content/cargo/cargo_world.h"
#include "content/kit/hud_parts.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sounds.h"
#include "platform/core/gui.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_query.h"
#include "platform/vehicles/mobile_controls.h"
#include "run/drive_side_controls.h"
#include "run/level_keys.h"
#include "run/truck_reset.h"
#include "shell/keys.h"

namespace content {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;

namespace {

// A chosen control type reads as chosen: the one in force (not interactable) in full colour, the
// others dimmed, as the menu's settings show a choice.
void choiceLook(hr::GameObject* button) {
    if (!button) return;
    if (auto* b = button->getComponent<hr::Button>()) {
        b->colors.normalColor = {0.42f, 0.46f, 0.55f, 1};
        b->colors.disabledColor = hr::Color::white();
    }
}

}  // namespace

void addCargoPlayHud(hr::World& world, hr::GameObject& canvas, CargoHud& hud, ArenaPauseGame& pause) {
    hr::GameObject& menu = pause.gameObject();

    // The HUD keeps to the safe area; the panels and overlays stay centred on the whole screen, on a
    // canvas of their own above it.
    // The HUD's own keys drive the truck; only the panels take the keyboard focus.
    canvas.getComponent<hr::Canvas>()->keyboardNavigation = false;
    panelsCanvas(world, {hud.InstructionPanel, pause.Paused.get(), pause.SettingPannel.get(), hud.LevelCompletePanel,
                         hud.LevelFailPanel, hud.AdLoad, pause.LoadingAd.get()});
    // The pause card as a 2 x 2 grid below the countdown.
    placePauseCard(pause.Paused.get(), {1160, 440},
                   {{"ResumeGame", {-280, 10}, {500, 130}},
                    {"RetryGame", {280, 10}, {500, 130}},
                    {"OpenSettingPannel", {-280, -145}, {500, 130}},
                    {"Home", {280, -145}, {500, 130}}});
    if (hr::GameObject* bar = child(canvas, "SliderGame"))  // the UNLOADING label clear of the countdown
        if (auto* rt = bar->getComponent<hr::RectTransform>()) rt->anchoredPosition = {0, -250};

    // --- speed, distance and the HUD arrow, at the bottom between the controls --------------------
    addDriveReadout(canvas);

    // --- RESET and its penalty ----------------------------------------------------------------------
    auto& reset = menu.addComponent<TruckReset>();
    reset.Lift = kCargoStartLift;
    if (hr::GameObject* top = child(canvas, "TopBar")) addResetControls(canvas, *top, reset);

    // --- keys: Escape, focus loss, R, C, the horn -----------------------------------------------------
    auto& keysOf = menu.addComponent<LevelKeys>();
    keysOf.Menu = &pause;
    keysOf.Reset = &reset;
    if (hr::GameObject* cam = child(canvas, "ChangeCamera")) keysOf.Camera = cam->getComponent<hr::Button>();
    for (hr::GameObject* c :
         {hud.InstructionPanel, hud.LevelCompletePanel, hud.LevelFailPanel, hud.AdLoad, pause.LoadingAd.get()})
        keysOf.Covers.push_back(c);
    auto& horn = menu.addComponent<hr::AudioSource>();
    keysOf.Source = &horn;
    keysOf.Horn = hr::sounds::horn();
    menu.addComponent<DriveSideControls>();
    // Background music, under the master volume like every sound (so silent while paused or ended).
    auto& music = menu.addComponent<hr::AudioSource>(hr::sounds::music());
    music.loop = true;
    music.volume = 0.3f;
    music.playOnAwake = true;

    // --- the pause card's SETTINGS leaves the pause first ------------------------------------------
    if (hr::GameObject* b = pause.Paused ? child(*pause.Paused, "Card/OpenSettingPannel") : nullptr) {
        auto& button = *b->getComponent<hr::Button>();
        button.onClick.removeAllListeners();
        hr::Ref<ArenaPauseGame> ref = &pause;
        button.onClick.addListener([ref] {
            if (ref) ref.get()->SettingsFromPause();
        });
    }
    for (const auto& b : {pause.ster, pause.tillt, pause.Both}) choiceLook(b.get());
    if (hr::GameObject* card = pause.SettingPannel ? child(*pause.SettingPannel, "Card") : nullptr) {
        auto& sw = ui::button(*card, "AutoPause", "AUTO PAUSE: ON", ui::kCenter, {0, -85}, {560, 84}, palette::kBlue);
        auto& flip = sw.gameObject().addComponent<AutoPauseSwitch>();
        flip.Label = child(sw.gameObject(), "Text")->getComponent<hr::Text>();
        hr::Ref<AutoPauseSwitch> ref = &flip;
        sw.onClick.addListener([ref] {
            if (ref) ref.get()->flip();
        });
    }

    // --- the result panels' story -------------------------------------------------------------------
    if (hr::GameObject* card = hud.LevelCompletePanel ? child(*hud.LevelCompletePanel, "Card") : nullptr) {
        auto& story = card->addComponent<ResultStory>();
        story.before = &menu.addComponent<CoinsAtStart>();
        if (hr::GameObject* reward = child(*card, "Reward")) {
            story.Line1 = reward->getComponent<hr::Text>();
            if (auto* rt = reward->getComponent<hr::RectTransform>()) rt->anchoredPosition = {0, 105};
        }
        story.Line2 = &ui::text(*card, "Coins", "", ui::kCenter, {0, 20}, {1000, 80}, 60, palette::kYellow);
        story.Line3 = &ui::text(*card, "TimeLeft", "", ui::kCenter, {0, -55}, {1000, 70}, 48);
    }
    if (hr::GameObject* card = hud.LevelFailPanel ? child(*hud.LevelFailPanel, "Card") : nullptr) {
        auto& story = card->addComponent<ResultStory>();
        story.complete = false;
        story.Line1 = &ui::text(*card, "Reason", "", ui::kCenter, {0, 90}, {1200, 80}, 52, palette::kYellow);
        if (hr::GameObject* hint = child(*card, "Hint"))
            if (auto* rt = hint->getComponent<hr::RectTransform>()) rt->anchoredPosition = {0, 0};
    }
}

}  // namespace content
