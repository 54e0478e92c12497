#include "content/tow/tow_play_hud.h"

#include <algorithm>

#include "content/kit/hud_parts.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sounds.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/vehicles/mobile_controls.h"
#include "run/drive_side_controls.h"
#include "run/level_keys.h"
#include "run/truck_reset.h"
#include "shell/keys.h"
#include "tow/game_play.h"
#include "tow/tow_level_menu.h"
#include "tow/tow_result_story.h"

namespace content {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;

void addTowPlayHud(hr::World& world, GamePlay& game, TowLevelMenu& menu) {
    if (!game.TimerText) return;
    hr::GameObject& canvas = game.TimerText->transform().root().gameObject();

    // The HUD keeps to the safe area, clear of the banners. Its keys drive the vehicle, so the
    // panels move to a canvas of their own (above it, also in the safe area) that takes the focus.
    auto* hudCanvas = canvas.getComponent<hr::Canvas>();
    hudCanvas->keepInSafeArea = true;
    hudCanvas->keyboardNavigation = false;
    panelsCanvas(world, {game.InstructionPanel.get(), menu.Paused.get(), game.LevelCompletePanel.get(),
                         game.GameOverPanel.get()});
    // The pause card as one row of buttons below the HUD's top row.
    placePauseCard(menu.Paused.get(), {1200, 340},
                   {{"ResumeGame", {-385, -55}, {360, 130}},
                    {"RetryGame", {0, -55}, {360, 130}},
                    {"Home", {385, -55}, {360, 130}}});

    addDriveReadout(canvas);

    // --- RESET and its penalty where the cargo levels have them ------------------------------------
    hr::GameObject& holder = menu.gameObject();
    auto& reset = holder.addComponent<TruckReset>();
    if (hr::GameObject* top = child(canvas, "TopBar")) addResetControls(canvas, *top, reset);

    // --- keys: Escape, focus loss, R, C, the horn -----------------------------------------------------
    auto& keysOf = holder.addComponent<LevelKeys>();
    keysOf.Menu = &menu;
    keysOf.Reset = &reset;
    if (hr::GameObject* cam = child(canvas, "CameraChange")) keysOf.Camera = cam->getComponent<hr::Button>();
    for (hr::GameObject* c : {game.InstructionPanel.get(), game.LevelCompletePanel.get(), game.GameOverPanel.get()})
        keysOf.Covers.push_back(c);
    auto& horn = holder.addComponent<hr::AudioSource>();
    keysOf.Source = &horn;
    keysOf.Horn = hr::sounds::horn();
    holder.addComponent<DriveSideControls>();
    // The levels' background music, under the master volume like every sound.
    auto& music = holder.addComponent<hr::AudioSource>(hr::sounds::music());
    music.loop = true;
    music.volume = 0.3f;
    music.playOnAwake = true;

    // --- the result panels' story -------------------------------------------------------------------
    if (hr::GameObject* card = game.LevelCompletePanel ? child(*game.LevelCompletePanel, "Card") : nullptr) {
        auto& story = card->addComponent<TowResultStory>();
        if (hr::GameObject* hint = child(*card, "Hint")) {
            story.Line1 = hint->getComponent<hr::Text>();
            if (auto* rt = hint->getComponent<hr::RectTransform>()) rt->anchoredPosition = {0, 90};
        }
        story.Line2 = &ui::text(*card, "TimeLeft", "", ui::kCenter, {0, -10}, {1000, 70}, 48, palette::kYellow);
    }
    if (hr::GameObject* card = game.GameOverPanel ? child(*game.GameOverPanel, "Card") : nullptr) {
        auto& story = card->addComponent<TowResultStory>();
        story.complete = false;
        story.Line1 = &ui::text(*card, "Reason", "", ui::kCenter, {0, 90}, {1200, 80}, 50, palette::kYellow);
        if (hr::GameObject* hint = child(*card, "Hint"))
            if (auto* rt = hint->getComponent<hr::RectTransform>()) rt->anchoredPosition = {0, 0};
    }
}

}  // namespace content
