// The panels that open from the main panel and return to it: settings, shop, exit and profile,
// and the loading overlay that covers the menu while a level is on its way.

#include <string>

#include "content/kit/menu_pictures.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_widgets.h"
#include "content/menu/render_scale_card.h"
#include "menu/arena_main_menu.h"
#include "menu/render_scale_control.h"
#include "platform/core/open_url.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace content::menu {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;

namespace {

// The same string serves as object name and caption. Its box is 100 high like the buttons of the
// row, so MiddleLeft centres the caption on them, and it ends at 60 + 340 = 400, the x given to
// the first button.
hr::Text& rowLabel(hr::GameObject& card, const char* text, float y) {
    auto& t = ui::text(card, std::string(text), text, ui::kTopLeft, {60, y}, {340, 100}, 46, colors::kMuted);
    t.alignment = hr::TextAnchor::MiddleLeft;
    return t;
}

}  // namespace

// The card that modal() returns is a child of the panel, so the menu's field gets the card's
// parent. Hiding only the card would leave that parent active.
void buildSettingPanel(hr::GameObject& canvas, ArenaMainMenu& m) {
    hr::GameObject& card = modal(canvas, "Setting_Pannel", "SETTINGS", {1500, 600});
    m.Setting_Pannel = &card.transform().parent()->gameObject();
    bind(closeButton(card, "BackMain_4m_Setting"), m, &ArenaMainMenu::BackMain_4m_Setting);

    // Four rows of 100 under the title: sound, controls, drive side, render scale.
    const hr::Vec2 choice{250, 100};
    // The rows step down by 112 (-145, -257, -369, -481), which leaves 12 between rows of 100.
    rowLabel(card, "SOUND", -145);
    bind(choiceButton(card, "SoundOn", "ON", ui::kTopLeft, {400, -145}, {180, 100}), m, &ArenaMainMenu::SoundOnSet);
    bind(choiceButton(card, "SoundOff", "OFF", ui::kTopLeft, {600, -145}, {180, 100}), m, &ArenaMainMenu::SoundOffSet);
    // The lookups go by name and are dereferenced unchecked, so each string must match the one
    // given to choiceButton above.
    m.SoundOn = &card.transform().find("SoundOn")->gameObject();
    m.SoundOff = &card.transform().find("SoundOff")->gameObject();
    auto& volume = ui::slider(card, "SoundSlider", ui::kTopLeft, {850, -162}, {520, 66}, 0, 1, 1);
    // The listener outlives this function, so it carries its own Ref instead of the parameter m
    // and tests it before each call.
    hr::Ref<ArenaMainMenu> ref = &m;
    volume.onValueChanged.addListener([ref](float v) {
        if (ref) ref->SoundSet(v);
    });
    m.SoundSlider = &volume;

    rowLabel(card, "CONTROLS", -257);
    // With a width of 250, the columns at 400, 670 and 940 leave gaps of 20; the drive side row
    // reuses the first two so that the buttons line up.
    bind(choiceButton(card, "Ster", "WHEEL", ui::kTopLeft, {400, -257}, choice), m, &ArenaMainMenu::Steer);
    bind(choiceButton(card, "Tillt", "TILT", ui::kTopLeft, {670, -257}, choice), m, &ArenaMainMenu::Tilt);
    bind(choiceButton(card, "Both", "BUTTONS", ui::kTopLeft, {940, -257}, choice), m, &ArenaMainMenu::BothWay);
    m.Ster = &card.transform().find("Ster")->gameObject();
    m.Tillt = &card.transform().find("Tillt")->gameObject();
    m.Both = &card.transform().find("Both")->gameObject();

    rowLabel(card, "DRIVE SIDE", -369);
    bind(choiceButton(card, "LeftDrive", "LEFT", ui::kTopLeft, {400, -369}, choice), m, &ArenaMainMenu::Left_Drive);
    bind(choiceButton(card, "RightDrive", "RIGHT", ui::kTopLeft, {670, -369}, choice), m, &ArenaMainMenu::Right_Drive);
    m.LeftDrive = &card.transform().find("LeftDrive")->gameObject();
    m.RightDrive = &card.transform().find("RightDrive")->gameObject();

    // OpenUrl needs an argument, so this button goes through a lambda, and the address is worked
    // out at the press and not while the panel is built.
    bindCall(ui::button(card, "OpenUrl", "PRIVACY", ui::kTopRight, {-60, -369}, {300, 100}, palette::kBlue), m,
             [](ArenaMainMenu& menu) { menu.OpenUrl(hr::bundledPageUrl("privacy.html")); });
    buildRenderScaleCard(card, -481);
    m.Setting_Pannel->setActive(false);
}

void buildShopPanel(hr::GameObject& canvas, ArenaMainMenu& m) {
    hr::GameObject& card = modal(canvas, "ShopPannel", "SHOP", {1200, 600});
    m.ShopPannel = &card.transform().parent()->gameObject();
    bind(closeButton(card, "BackMain_4m_Shop"), m, &ArenaMainMenu::BackMain_4m_Shop);
    // TotalCoin is a list, so this counter is appended beside whatever is already in it. Running
    // the builder twice on one menu would add a second entry.
    m.TotalCoin.push_back(&coinCounter(card, "TotalCoin_3", ui::kTopLeft, {40, -40}));

    // The offer box is the parent of the icon, texts and button below, so their positions are
    // relative to it and moving it moves them all. The texts start at 320, clear of the icon,
    // which takes 50 to 270.
    auto& offer = ui::image(card, "FreeCoins", ui::kBottom, {0, 50}, {1080, 360}, {0.05f, 0.08f, 0.16f, 0.95f});
    offer.cornerRadius = 36;
    icon(offer.gameObject(), "Coin", coinIcon(), ui::kLeft, {50, 0}, {220, 220});
    auto& what =
        ui::text(offer.gameObject(), "Offer", "FREE COINS", ui::kTopLeft, {320, -40}, {700, 90}, 72, colors::kGold);
    what.alignment = hr::TextAnchor::MiddleLeft;
    // The 300 is only wording: nothing in this builder pays coins, so changing it here alters no
    // amount.
    auto& how = ui::text(offer.gameObject(), "How", "Watch a short video: +300 coins", ui::kTopLeft, {320, -125},
                         {720, 64}, 42);
    how.alignment = hr::TextAnchor::MiddleLeft;
    bind(ui::button(offer.gameObject(), "Watch_RewardedAD", "WATCH", ui::kBottomRight, {-40, 30}, {360, 130},
                    palette::kGreen),
         m, &ArenaMainMenu::Watch_RewardedAD);
    m.ShopPannel->setActive(false);
}

void buildExitPanel(hr::GameObject& canvas, ArenaMainMenu& m) {
    hr::GameObject& card = modal(canvas, "Exit_Pannel", "QUIT GAME?", {1000, 520});
    m.Exit_Pannel = &card.transform().parent()->gameObject();
    auto& note =
        ui::text(card, "Note", "Your coins and trucks are saved.", ui::kCenter, {0, 20}, {900, 80}, 46, colors::kMuted);
    note.bold = false;
    // Both buttons are 360 wide and centred 220 either side of the middle, so 80 stays free
    // between YES and NO.
    bind(ui::button(card, "Exit", "YES", ui::kBottom, {-220, 50}, {360, 150}, palette::kRed), m, &ArenaMainMenu::Exit);
    // bind() hands back the button, which lets isCancel be set on the same expression. It belongs
    // on NO, so that cancelling means staying in the game.
    bind(ui::button(card, "BackMain_4m_ExitPannel", "NO", ui::kBottom, {220, 50}, {360, 150}, palette::kGreen), m,
         &ArenaMainMenu::BackMain_4m_ExitPannel)
        .isCancel = true;
    m.Exit_Pannel->setActive(false);
}

void buildProfilePanel(hr::GameObject& canvas, ArenaMainMenu& m) {
    hr::GameObject& card = modal(canvas, "Profile_Pannel", "PROFILE", {1500, 600});
    m.Profile_Pannel = &card.transform().parent()->gameObject();
    bind(closeButton(card, "BackMain_4m_Profile"), m, &ArenaMainMenu::BackMain_4m_Profile);

    auto& face = ui::image(card, "Face_Mask_Images_1", ui::kTopLeft, {60, -140}, {250, 250}, hr::Color::white());
    face.preserveAspect = true;
    face.raycastTarget = false;
    // The picture is left without a sprite and the name text below without a caption; both join
    // the menu's lists, through which they can be filled in later.
    m.Face_Mask_Images.push_back(&face);
    auto& name = ui::text(card, "DriverName_1", "", ui::kTopLeft, {350, -140}, {760, 100}, 76);
    name.alignment = hr::TextAnchor::MiddleLeft;
    name.wrap = false;
    m.DriverName.push_back(&name);
    // The name is taken with its own button, so a tap into the field and out again never wipes
    // the name the player has.
    auto& field =
        ui::inputField(card, "PlayerName", ui::kTopLeft, {350, -260}, {720, 110}, "Type your name", kNameLimit);
    m.PlayerName = &field;
    bind(ui::button(card, "Change_Name", "SAVE", ui::kTopLeft, {1100, -260}, {300, 110}, palette::kGreen), m,
         &ArenaMainMenu::Change_Name);

    // The faces: child 0 of each button is the marker of the chosen one, drawn behind the face.
    m.Face_Mask_Sprite = faceSprites();
    // One button is made per sprite, so a new face needs no change here while it fits. Buttons
    // start at 60 + 180k and are 160 wide: the eighth (k = 7) ends at 1480 on a card of 1500, and
    // a ninth would run off it.
    for (size_t k = 0; k < m.Face_Mask_Sprite.size(); ++k) {
        auto& b = ui::button(card, "FaceMask_Button_" + std::to_string(k), "", ui::kBottomLeft,
                             {60 + 180.0f * float(k), 40}, {160, 160}, hr::Color{0.05f, 0.08f, 0.16f, 1});
        hr::GameObject& o = b.gameObject();
        auto& marker = ui::image(o, "Marker", ui::kCenter, {0, 0}, {160, 160}, colors::kGold);
        marker.cornerRadius = 44;
        marker.raycastTarget = false;
        marker.gameObject().setActive(false);
        // Index 0 puts the marker ahead of anything the button already holds, and the face is
        // added afterwards on top. The marker's 160 against the face's 136 leaves a gold rim of 12
        // on each side.
        marker.transform().setSiblingIndex(0);
        icon(o, "Face", m.Face_Mask_Sprite[k], ui::kCenter, {0, 0}, {136, 136});
        // Each lambda copies its own index, since the loop's k is gone by the time a button is
        // pressed.
        const int index = int(k);
        bindCall(b, m, [index](ArenaMainMenu& menu) { menu.Change_Face(index); });
        // Pushed in loop order, so on a list that starts empty entry k belongs to sprite k and to
        // Change_Face(k).
        m.FaceMask_Button.push_back(&o);
    }
    m.Profile_Pannel->setActive(false);
}

// This panel has no buttons to bind, and the overlay's own object goes straight into the field,
// without the step to a parent that the modal panels need.
void buildLoadingPanel(hr::GameObject& canvas, ArenaMainMenu& m) {
    m.Loading_Pannel =
        &loadingOverlay(canvas, "Loading_Pannel", "LOADING LEVEL...", "TIP: drive gently with cargo on the bed.");
}

}  // namespace content::menu
