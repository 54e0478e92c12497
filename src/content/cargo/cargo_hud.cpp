/*
 * Builds the cargo level's canvas in code and hands out pointers to its parts. Buttons are bound
 * straight to an ArenaPauseGame, which must therefore exist first. The pause, settings and loading
 * panels go into that object's own fields, while what the level controller needs goes into the
 * returned CargoHud. wireToHud then copies that struct into a controller, once for each truck.
 * Object names matter: addCargoPlayHud, run at the end, looks several of them up to move, rebind
 * or extend them.
 */
#include "content/cargo/cargo_hud.h"

#include "cargo/arena_game_play.h"
#include "cargo/arena_pause_game.h"
#include "cargo/unload_bar_visibility.h"
#include "content/cargo/cargo_play_hud.h"
#include "content/kit/hud_parts.h"
#include "content/kit/record_widgets.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/vehicles/mobile_controls.h"
#include "run/controls_visibility.h"
#include "shell/keys.h"

namespace content {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;

CargoHud buildCargoHud(hr::World& world, ArenaPauseGame& pause) {
    CargoHud hud;
    hr::GameObject& canvas = ui::canvas(world, "Canvas");
    canvas.getComponent<hr::Canvas>()->keepInSafeArea = true;  // clear of the banners

    // --- always on screen ------------------------------------------------------------------------
    hr::GameObject& top = ui::image(canvas, "TopBar", ui::kTop, {0, -20}, {560, 150}, palette::kPanel).gameObject();
    top.getComponent<hr::Image>()->cornerRadius = 36;
    ui::text(top, "TimeLabel", "TIME", ui::kTop, {0, -8}, {300, 44}, 34, palette::kYellow);
    hud.TimerText = &ui::text(top, "TimerText", "--", ui::kBottom, {0, 8}, {400, 96}, 84);

    // The names "TopBar" and "ChangeCamera" are looked up later by addCargoPlayHud, for the reset
    // controls and the camera key; this bar is reached only through CheckText.
    hr::GameObject& cps =
        ui::image(canvas, "CheckBar", ui::kTopLeft, {30, -20}, {400, 150}, palette::kPanel).gameObject();
    cps.getComponent<hr::Image>()->cornerRadius = 36;
    ui::text(cps, "CheckLabel", "CHECKPOINTS", ui::kTop, {0, -8}, {380, 44}, 34, palette::kYellow);
    hud.CheckText = &ui::text(cps, "CheckText", "0 / 0", ui::kBottom, {0, 8}, {380, 96}, 72);

    // The bar runs from 0 to 10. Its height on screen is provisional: addCargoPlayHud lowers it
    // from -190 to -250 so that its label clears the countdown.
    auto& unload = ui::slider(canvas, "SliderGame", ui::kTop, {0, -190}, {560, 56}, 0, 10, 0);
    unload.interactable = false;  // a progress bar, not a control
    unload.gameObject().setActive(false);
    // The component sits on the canvas and not on the bar, because it has to keep running while
    // the bar is hidden in order to show it again.
    canvas.addComponent<UnloadBarVisibility>().Bar = &unload;
    hud.SliderGame = &unload;
    ui::text(unload.gameObject(), "Label", "UNLOADING", ui::kTop, {0, 40}, {400, 44}, 34, palette::kYellow);

    bind(ui::button(canvas, "PauesGame", "II", ui::kTopRight, {-30, -20}, {150, 150}, palette::kBlue), pause,
         &ArenaPauseGame::PauesGame);
    // The x of -200 is the pause button's -30 less its width of 150 and a gap of 20.
    bind(ui::button(canvas, "ChangeCamera", "CAM", ui::kTopRight, {-200, -20}, {150, 150}, palette::kBlue), pause,
         &ArenaPauseGame::ChangeCamera);

    // --- instruction panel: the countdown starts when it closes -------------------------------------
    // Taller than the text needs: the mission briefing types out below it (cargo_briefing).
    hr::GameObject& ins = modal(canvas, "InstructionPanel", {1100, 760});
    // A modal's contents go on its child "Card"; addCargoPlayHud finds them again by paths such as
    // "Card/OpenSettingPannel".
    hr::GameObject& insCard = ins.transform().find("Card")->gameObject();
    ui::text(insCard, "Title", "MISSION", ui::kTop, {0, -40}, {900, 110}, 84, palette::kYellow);
    hud.InsText = &ui::text(insCard, "InsText", "", ui::kCenter, {0, 70}, {1000, 250}, 54);
    bind(ui::button(insCard, "InstructionExit", "START", ui::kBottom, {0, 50}, {420, 150}, palette::kGreen), pause,
         &ArenaPauseGame::InstructionExit);
    // Unlike the pause, settings and result panels, this one is not switched off here, because the
    // level opens on it.
    hud.InstructionPanel = &ins;

    // --- pause and settings ------------------------------------------------------------------------
    hr::GameObject& paused = modal(canvas, "Paused", {900, 900});
    hr::GameObject& pCard = paused.transform().find("Card")->gameObject();
    ui::text(pCard, "Title", "PAUSED", ui::kTop, {0, -40}, {800, 110}, 90, palette::kYellow);
    // The four positions on this card are a first layout in one column. addCargoPlayHud rearranges
    // the buttons by name into two columns, so a renamed button must be renamed there too.
    bind(ui::button(pCard, "ResumeGame", "RESUME", ui::kCenter, {0, 190}, {560, 140}, palette::kGreen), pause,
         &ArenaPauseGame::ResumeGame);
    bind(ui::button(pCard, "RetryGame", "RETRY", ui::kCenter, {0, 30}, {560, 140}, palette::kOrange), pause,
         &ArenaPauseGame::RetryGame);
    // This binding is replaced before the HUD is returned: addCargoPlayHud removes the button's
    // listeners and calls SettingsFromPause instead, which leaves the pause first.
    bind(ui::button(pCard, "OpenSettingPannel", "SETTINGS", ui::kCenter, {0, -130}, {560, 140}, palette::kBlue), pause,
         &ArenaPauseGame::OpenSettingPannel);
    bind(ui::button(pCard, "Home", "HOME", ui::kCenter, {0, -290}, {560, 140}, palette::kRed), pause,
         &ArenaPauseGame::Home);
    paused.setActive(false);
    pause.Paused = &paused;

    hr::GameObject& settings = modal(canvas, "SettingPannel", {1300, 640});
    hr::GameObject& sCard = settings.transform().find("Card")->gameObject();
    ui::text(sCard, "Title", "CONTROLS", ui::kTop, {0, -40}, {900, 110}, 84, palette::kYellow);
    // The three control buttons are kept in pause because addCargoPlayHud restyles them: the type
    // in force is the disabled button, shown in full colour. Centres 400 apart with widths of 360
    // leave gaps of 40. Their lower edge is at 40 - 75 = -35, just above the auto-pause switch
    // added later, whose top is at -85 + 42 = -43.
    pause.ster = &bind(ui::button(sCard, "ster", "STEERING", ui::kCenter, {-400, 40}, {360, 150}, palette::kOrange),
                       pause, &ArenaPauseGame::Steer)
                      .gameObject();
    pause.tillt = &bind(ui::button(sCard, "tillt", "TILT", ui::kCenter, {0, 40}, {360, 150}, palette::kOrange), pause,
                        &ArenaPauseGame::Tilt)
                       .gameObject();
    pause.Both = &bind(ui::button(sCard, "Both", "BUTTONS", ui::kCenter, {400, 40}, {360, 150}, palette::kOrange),
                       pause, &ArenaPauseGame::BothWay)
                      .gameObject();
    bind(ui::button(sCard, "CloseSettingPannel", "CLOSE", ui::kBottom, {0, 50}, {420, 140}, palette::kGreen), pause,
         &ArenaPauseGame::CloseSettingPannel);
    settings.setActive(false);
    pause.SettingPannel = &settings;

    // --- results -------------------------------------------------------------------------------------
    hr::GameObject& done = modal(canvas, "LevelCompletePanel", {1200, 880});
    hr::GameObject& dCard = done.transform().find("Card")->gameObject();
    ui::text(dCard, "Title", "LEVEL COMPLETE", ui::kTop, {0, -180}, {1100, 110}, 96, palette::kGreen);
    // This text is a default: addCargoPlayHud finds "Reward" by name, raises it from 70 to 105 and
    // gives it to ResultStory as its first line.
    ui::text(dCard, "Reward", "CARGO DELIVERED", ui::kCenter, {0, 70}, {1000, 90}, 56);
    bind(ui::button(dCard, "Home", "HOME", ui::kBottom, {-380, 60}, {320, 150}, palette::kRed), pause,
         &ArenaPauseGame::Home);
    bind(ui::button(dCard, "RetryGame", "RETRY", ui::kBottom, {0, 60}, {320, 150}, palette::kOrange), pause,
         &ArenaPauseGame::RetryGame);
    // Only this result button is kept in the HUD struct, so that the level controller can reach it
    // through wireToHud.
    hud.NextBtn = &bind(ui::button(dCard, "Next", "NEXT", ui::kBottom, {380, 60}, {320, 150}, palette::kGreen), pause,
                        &ArenaPauseGame::Next)
                       .gameObject();
    addResultRecords(dCard);
    done.setActive(false);
    hud.LevelCompletePanel = &done;

    hr::GameObject& failed = modal(canvas, "LevelFailPanel", {1300, 640});
    hr::GameObject& fCard = failed.transform().find("Card")->gameObject();
    ui::text(fCard, "Title", "LEVEL FAILED", ui::kTop, {0, -50}, {1000, 120}, 96, palette::kRed);
    // Drawn at 60 here, then moved to 0 by addCargoPlayHud to make room for the reason line at 90.
    ui::text(fCard, "Hint", "TRY AGAIN", ui::kCenter, {0, 60}, {1000, 90}, 56);
    bind(ui::button(fCard, "Home", "HOME", ui::kBottom, {-220, 60}, {380, 150}, palette::kRed), pause,
         &ArenaPauseGame::Home);
    bind(ui::button(fCard, "RetryGame", "RETRY", ui::kBottom, {220, 60}, {380, 150}, palette::kGreen), pause,
         &ArenaPauseGame::RetryGame);
    failed.setActive(false);
    hud.LevelFailPanel = &failed;

    // The two overlays have different owners: AdLoad goes to the level controller through the HUD
    // struct, LoadingAd to the pause menu.
    hud.AdLoad = &overlay(canvas, "AdLoad", "LOADING AD");
    pause.LoadingAd = &overlay(canvas, "LoadingAd", "LOADING");

    // The pointers are copied into the list here, so this must follow the building of every panel;
    // a field not yet filled would go in as null. A new full-screen panel belongs in this list and
    // in the one for panelsCanvas.
    auto& controls = canvas.addComponent<ControlsVisibility>();
    for (hr::GameObject* c : {hud.InstructionPanel, &paused, &settings, hud.LevelCompletePanel, hud.LevelFailPanel,
                              hud.AdLoad, pause.LoadingAd.get()})
        controls.covers.push_back(c);
    // Last, because it reads the panel fields of both hud and pause and searches the canvas for
    // finished objects.
    addCargoPlayHud(world, canvas, hud, pause);
    return hud;
}

// Each truck has its own controller, and they all point at the same widgets. A field added to
// CargoHud must be copied here as well, or the controllers never see it.
void wireToHud(ArenaGamePlay& game, const CargoHud& hud) {
    game.LevelCompletePanel = hud.LevelCompletePanel;
    game.LevelFailPanel = hud.LevelFailPanel;
    game.NextBtn = hud.NextBtn;
    game.InstructionPanel = hud.InstructionPanel;
    game.AdLoad = hud.AdLoad;
    game.TimerText = hud.TimerText;
    game.CheckText = hud.CheckText;
    game.InsText = hud.InsText;
    game.SliderGame = hud.SliderGame;
}

}  // namespace content
