/*
 * Builds the tow level's canvas and connects it in both directions: buttons call methods of
 * GamePlay or TowLevelMenu, and those two objects receive pointers to the texts and panels. The
 * pause, results and failure panels are filled first and then switched off, while the instruction
 * panel is not switched off here. The list of covering panels is read back from the game's fields,
 * so it has to come after the sections that set them. addTowPlayHud runs last, when both objects
 * already hold their references.
 */
#include "content/tow/tow_hud.h"

#include "content/kit/hud_parts.h"
#include "content/kit/record_widgets.h"
#include "content/tow/tow_play_hud.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "run/controls_visibility.h"
#include "tow/game_play.h"
#include "tow/tow_level_menu.h"

namespace content {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;

void buildTowHud(hr::World& world, GamePlay& game, TowLevelMenu& menu) {
    hr::GameObject& canvas = ui::canvas(world, "Canvas");

    // --- always on screen ------------------------------------------------------------------------
    hr::GameObject& top = ui::image(canvas, "TopBar", ui::kTop, {0, -20}, {560, 150}, palette::kPanel).gameObject();
    // The object is kept rather than the image because it parents the label and the number; the
    // image is fetched back just for its corners.
    top.getComponent<hr::Image>()->cornerRadius = 36;
    ui::text(top, "TimeLabel", "TIME", ui::kTop, {0, -8}, {300, 44}, 34, palette::kYellow);
    // The dashes are a placeholder. The game keeps a pointer to this text, as it does for the
    // checkpoint count below, so the object has to stay alive as long as the game uses it.
    game.TimerText = &ui::text(top, "TimerText", "--", ui::kBottom, {0, 8}, {400, 96}, 84);

    hr::GameObject& cps =
        ui::image(canvas, "CheckBar", ui::kTopLeft, {30, -20}, {400, 150}, palette::kPanel).gameObject();
    cps.getComponent<hr::Image>()->cornerRadius = 36;
    ui::text(cps, "CheckLabel", "CHECKPOINTS", ui::kTop, {0, -8}, {380, 44}, 34, palette::kYellow);
    game.CheckText = &ui::text(cps, "CheckText", "0 / 0", ui::kBottom, {0, 8}, {380, 96}, 72);

    bind(ui::button(canvas, "PauseGame", "II", ui::kTopRight, {-30, -20}, {150, 150}, palette::kBlue), menu,
         &TowLevelMenu::PauseGame);
    // Offsets from the right edge: the pause button covers 30 to 180, so starting at 200 leaves a
    // gap of 20.
    bind(ui::button(canvas, "CameraChange", "CAM", ui::kTopRight, {-200, -20}, {150, 150}, palette::kBlue), game,
         &GamePlay::CameraChange);
    // The steer and tilt buttons take turns: each shows the other. They stand beside the counter,
    // clear of RESET, CAM and II, which sit where the cargo levels have them.
    game.ster = &bind(ui::button(canvas, "ster", "STEER", ui::kTopLeft, {450, -20}, {200, 150}, palette::kOrange), game,
                      &GamePlay::Steer)
                     .gameObject();
    // Same anchor, offset and size as the steer button, so only one of the pair may be active at a
    // time. Hiding this one leaves STEER showing first.
    game.tillt = &bind(ui::button(canvas, "tillt", "TILT", ui::kTopLeft, {450, -20}, {200, 150}, palette::kOrange),
                       game, &GamePlay::Tilt)
                      .gameObject();
    game.tillt->setActive(false);

    // --- instruction panel: the countdown starts when it closes -------------------------------------
    // Taller than the text needs: the mission briefing types out below it (cargo_briefing).
    hr::GameObject& ins = modal(canvas, "InstructionPanel", {1100, 760});
    // Contents hang on the modal's "Card" child, while the modal itself is what gets shown or
    // hidden. The result of find is dereferenced unchecked, so modal() must keep creating a child
    // of that name.
    hr::GameObject& insCard = ins.transform().find("Card")->gameObject();
    ui::text(insCard, "Title", "TOW MISSION", ui::kTop, {0, -40}, {900, 110}, 84, palette::kYellow);
    game.InsText = &ui::text(insCard, "InsText", "", ui::kCenter, {0, 70}, {1000, 250}, 54);
    // The button calls the menu, although the panel it belongs to is stored in the game below.
    bind(ui::button(insCard, "InstructionExit", "START", ui::kBottom, {0, 50}, {420, 150}, palette::kGreen), menu,
         &TowLevelMenu::InstructionExit);
    game.InstructionPanel = &ins;

    // --- pause ---------------------------------------------------------------------------------------
    hr::GameObject& paused = modal(canvas, "Paused", {900, 760});
    hr::GameObject& pCard = paused.transform().find("Card")->gameObject();
    ui::text(pCard, "Title", "PAUSED", ui::kTop, {0, -40}, {800, 110}, 90, palette::kYellow);
    bind(ui::button(pCard, "ResumeGame", "RESUME", ui::kCenter, {0, 120}, {560, 140}, palette::kGreen), menu,
         &TowLevelMenu::ResumeGame);
    bind(ui::button(pCard, "RetryGame", "RETRY", ui::kCenter, {0, -40}, {560, 140}, palette::kOrange), menu,
         &TowLevelMenu::RetryGame);
    bind(ui::button(pCard, "Home", "HOME", ui::kCenter, {0, -200}, {560, 140}, palette::kRed), menu,
         &TowLevelMenu::Home);
    // Switched off once its children are in place. Unlike the other panels, this one is referenced
    // from the menu and not from the game.
    paused.setActive(false);
    menu.Paused = &paused;

    // --- results -------------------------------------------------------------------------------------
    hr::GameObject& done = modal(canvas, "LevelCompletePanel", {1200, 880});
    hr::GameObject& dCard = done.transform().find("Card")->gameObject();
    ui::text(dCard, "Title", "MISSION COMPLETE", ui::kTop, {0, -180}, {1100, 110}, 90, palette::kGreen);
    ui::text(dCard, "Hint", "WELL TOWED", ui::kCenter, {0, 70}, {1000, 90}, 56);
    bind(ui::button(dCard, "Home", "HOME", ui::kBottom, {-380, 60}, {320, 150}, palette::kRed), menu,
         &TowLevelMenu::Home);
    bind(ui::button(dCard, "RetryGame", "RETRY", ui::kBottom, {0, 60}, {320, 150}, palette::kOrange), menu,
         &TowLevelMenu::RetryGame);
    // This button's object is stored as well as bound, so the game can reach it apart from HOME
    // and RETRY. The three are 320 wide with centres 380 apart, which leaves gaps of 60.
    game.NextBtn = &bind(ui::button(dCard, "Next", "NEXT", ui::kBottom, {380, 60}, {320, 150}, palette::kGreen), menu,
                         &TowLevelMenu::Next)
                        .gameObject();
    addResultRecords(dCard, level_records::Mode::Tow);
    done.setActive(false);
    game.LevelCompletePanel = &done;

    hr::GameObject& failed = modal(canvas, "GameOverPanel", {1300, 640});
    hr::GameObject& fCard = failed.transform().find("Card")->gameObject();
    ui::text(fCard, "Title", "MISSION FAILED", ui::kTop, {0, -50}, {1000, 120}, 90, palette::kRed);
    ui::text(fCard, "Hint", "TRY AGAIN", ui::kCenter, {0, 60}, {1000, 90}, 56);
    // With two buttons of 380 centred at -220 and 220, the gap between them is again 60.
    bind(ui::button(fCard, "Home", "HOME", ui::kBottom, {-220, 60}, {380, 150}, palette::kRed), menu,
         &TowLevelMenu::Home);
    bind(ui::button(fCard, "RetryGame", "RETRY", ui::kBottom, {220, 60}, {380, 150}, palette::kGreen), menu,
         &TowLevelMenu::RetryGame);
    failed.setActive(false);
    game.GameOverPanel = &failed;

    auto& controls = canvas.addComponent<ControlsVisibility>();
    // The pause panel comes from the local variable because the game has no reference to it. A
    // further modal needs its own entry here to be counted among the covers.
    for (hr::GameObject* c :
         {game.InstructionPanel.get(), &paused, game.LevelCompletePanel.get(), game.GameOverPanel.get()})
        controls.covers.push_back(c);

    addTowPlayHud(world, game, menu);
}

}  // namespace content
