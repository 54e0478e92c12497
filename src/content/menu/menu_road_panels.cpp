// The panels on the road to play: the main panel over the showroom, the mode choice and the level
// list.

#include <string>

#include "ads/ads_script.h"
#include "content/kit/menu_pictures.h"
#include "content/kit/record_widgets.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_widgets.h"
#include "menu/arena_main_menu.h"
#include "menu/covered_panel.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "run/level_tile_records.h"
#include "shell/keys.h"
#include "shell/scene_ids.h"

namespace content::menu {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;

void buildMainPanel(hr::GameObject& canvas, ArenaMainMenu& m) {
    hr::GameObject& main = group(canvas, "Main_Pannel");
    m.Main_Pannel = &main;

    // The logo, top left under the banner; the truck turns on the right.
    auto& logo =
        ui::text(main, "Logo", "HAUL RUSH", ui::kTopLeft, {70, -kBannerSpace - 20}, {860, 170}, 130, palette::kOrange);
    logo.alignment = hr::TextAnchor::MiddleLeft;
    logo.shadowOffset = {0, -10};
    auto& sub =
        ui::text(main, "Subtitle", "CARGO TRUCK DRIVER", ui::kTopLeft, {76, -kBannerSpace - 180}, {860, 70}, 52);
    sub.alignment = hr::TextAnchor::MiddleLeft;
    sub.color = colors::kMuted;

    auto& play = ui::button(main, "OpenMode_4m_Main", "PLAY", ui::kLeft, {70, -10}, {600, 190}, palette::kGreen);
    bind(play, m, &ArenaMainMenu::OpenMode_4m_Main);
    bind(ui::button(main, "OpenSetting_4m_Main", "SETTINGS", ui::kLeft, {70, -200}, {290, 130}, palette::kBlue), m,
         &ArenaMainMenu::OpenSetting_4m_Main);
    bind(ui::button(main, "OpenShopPannel_4m_Main", "SHOP", ui::kLeft, {380, -200}, {290, 130}, palette::kOrange), m,
         &ArenaMainMenu::OpenShopPannel_4m_Main);
    // Opens the more-apps page (see buildMoreAppsPage); shown once that page has a game to list.
    ui::button(main, "OpenMoreApps_4m_Main", "MORE GAMES", ui::kLeft, {70, -350}, {290, 130}, palette::kBlue);
    bind(ui::button(main, "OpenExitPannel_4m_Main", "EXIT", ui::kLeft, {380, -350}, {290, 130}, palette::kRed), m,
         &ArenaMainMenu::OpenExitPannel_4m_Main);

    // The driver card opens the profile over this panel.
    auto& profile = ui::button(main, "OpenProfile_4m_Main", "", ui::kTopRight, {-40, -kBannerSpace - 20}, {560, 160},
                               hr::Color{0.10f, 0.14f, 0.24f, 0.92f});
    bind(profile, m, &ArenaMainMenu::OpenProfile_4m_Main);
    hr::GameObject& card = profile.gameObject();
    card.getComponent<hr::Image>()->outlineColor = colors::kCardEdge;
    auto& face = ui::image(card, "Face_Mask_Images_0", ui::kLeft, {14, 0}, {132, 132}, hr::Color::white());
    face.raycastTarget = false;
    face.preserveAspect = true;
    m.Face_Mask_Images.push_back(&face);
    auto& caption = ui::text(card, "Caption", "DRIVER", ui::kTopLeft, {166, -14}, {360, 50}, 36, colors::kGold);
    caption.alignment = hr::TextAnchor::MiddleLeft;
    auto& name = ui::text(card, "DriverName_0", "", ui::kBottomLeft, {166, 18}, {380, 80}, 58);
    name.alignment = hr::TextAnchor::MiddleLeft;
    name.wrap = false;
    m.DriverName.push_back(&name);

    m.TotalCoin.push_back(&coinCounter(main, "TotalCoin_0", ui::kTopRight, {-630, -kBannerSpace - 50}));

    buildPromoSlot(main, m);
}

void buildModePanel(hr::GameObject& canvas, ArenaMainMenu& m) {
    hr::GameObject& panel = group(canvas, "ModeSelection_Pannel");
    m.ModeSelection_Pannel = &panel;
    hr::GameObject& content = backdrop(panel, "Content", colors::kBackdrop).gameObject();
    panel.addComponent<CoveredPanel>().content = &content;  // its covers are set once the garage exists
    heading(content, "SELECT MODE", ui::kTop, {0, -kBannerSpace - 10});

    auto mode = [&](const char* name, const char* title, const char* line, hr::Vec2 at,
                    hr::Color color) -> hr::Button& {
        auto& b = ui::button(content, name, "", ui::kCenter, at, {660, 520}, color);
        hr::GameObject& o = b.gameObject();
        ui::text(o, "Name", title, ui::kTop, {0, -50}, {600, 110}, 84);
        auto& l = ui::text(o, "Line", line, ui::kBottom, {0, 50}, {600, 80}, 46);
        l.color = {1, 1, 1, 0.92f};
        return b;
    };
    auto& cargo = mode("OpenLevel_4m_Main", "CARGO", "14 LEVELS", {-370, -60}, palette::kOrange);
    icon(cargo.gameObject(), "Truck", truckIcon(), ui::kCenter, {0, -10}, {380, 220});
    bind(cargo, m, &ArenaMainMenu::OpenLevel_4m_Main);
    // The tow mode has screens of its own: its start screen gets the corner banners, so the top
    // banner goes.
    auto& tow = mode("TowMode", "TOW", "14 MISSIONS", {370, -60}, palette::kBlue);
    icon(tow.gameObject(), "Truck", truckIcon(), ui::kCenter, {0, -10}, {380, 220});
    bindCall(tow, m, [](ArenaMainMenu& menu) {
        menu.Play_Sound();
        if (AdsScript* a = AdsScript::instance.get()) a->HideTopAdaptiveBanner();
        menu.world().loadScene(scenes::kTowStartName);
    });

    bind(backButton(content, "BackMain_4m_Mode", ui::kBottomLeft, {40, 40}), m, &ArenaMainMenu::BackMain_4m_Mode);
    panel.setActive(false);
}

void buildLevelPanel(hr::GameObject& canvas, ArenaMainMenu& m) {
    hr::GameObject& panel = backdrop(canvas, "LevelSelection_Pannel_Driving", colors::kScreen).gameObject();
    m.LevelSelection_Pannel_Driving = &panel;
    heading(panel, "SELECT LEVEL", ui::kTop, {0, -kBannerSpace - 10});
    m.TotalCoin.push_back(&coinCounter(panel, "TotalCoin_1", ui::kTopRight, {-40, -kBannerSpace - 20}));

    auto& records = panel.addComponent<LevelTileRecords>();
    // Two rows of seven between the heading and the large banner in the bottom-right corner.
    const hr::Vec2 size{210, 210};
    for (int k = 0; k < keys::kCargoLevels; ++k) {
        const hr::Vec2 at{-750.0f + 250.0f * float(k % 7), 135.0f - 230.0f * float(k / 7)};
        auto& b = ui::button(panel, "Levels_" + std::to_string(k), std::to_string(k + 1), ui::kCenter, at, size,
                             palette::kOrange);
        hr::GameObject& o = b.gameObject();
        // Child 0 is the look of a level that may be played, child 1 the locked look; without
        // either (the newest level) the button shows its own bright face.
        auto& playable = ui::image(o, "Playable", ui::kCenter, {0, 0}, size, palette::kGreen);
        playable.cornerRadius = 44;
        playable.raycastTarget = false;
        playable.transform().setSiblingIndex(0);
        auto& locked = ui::image(o, "Locked", ui::kCenter, {0, 0}, size, hr::Color::hex(0x3a4150));
        locked.cornerRadius = 44;
        locked.raycastTarget = false;
        icon(locked.gameObject(), "Padlock", padlockIcon(), ui::kBottom, {0, 10}, {58, 58});
        locked.transform().setSiblingIndex(1);
        auto& caption = ui::text(o, "Caption", "LEVEL", ui::kTop, {0, -12}, {200, 44}, 34);
        caption.color = {1, 1, 1, 0.85f};
        // The number sits high: the padlock, or the stars and the best time, take the tile's foot.
        o.transform().find("Text")->gameObject().getComponent<hr::RectTransform>()->anchoredPosition = {0, 16};
        o.transform().find("Text")->gameObject().getComponent<hr::Text>()->fontSize = 64;
        // The first level is open on every install, whatever the store says: only later levels
        // start locked for the menu to open.
        const bool open = k == 0;
        b.interactable = open;
        playable.gameObject().setActive(open);
        locked.gameObject().setActive(!open);
        bindCall(b, m, [k](ArenaMainMenu& menu) { menu.Select_Level(k); });
        addTileRecords(records, o, 44, 8);
        m.Levels.push_back(&o);
    }

    bind(backButton(panel, "BackMode_4m_Level", ui::kBottomLeft, {40, 40}), m, &ArenaMainMenu::BackMode_4m_Level);
    panel.setActive(false);
}

}  // namespace content::menu
