// The garage: a stat card on the left, the turning truck on the stage behind, paging arrows at its
// sides, and buying and playing in the bottom-right corner.

#include <string>

#include "content/kit/hud_parts.h"
#include "content/kit/menu_pictures.h"
#include "content/kit/trucks.h"
#include "content/menu/garage_stage.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_widgets.h"
#include "menu/arena_main_menu.h"
#include "menu/garage_affordability.h"
#include "menu/garage_showcase.h"
#include "menu/showroom_door.h"
#include "menu/turntable_truck.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace content::menu {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;

namespace {

/// A labelled stat: name on the left, number on the right, a bar (0-100) under both.
void statRow(hr::GameObject& card, const char* label, const char* textName, const char* barName, float y,
             hr::Color color, hr::Ref<hr::Text>& text, hr::Ref<hr::Slider>& bar) {
    auto& l = ui::text(card, std::string(label), label, ui::kTopLeft, {40, y}, {400, 56}, 42, colors::kMuted);
    l.alignment = hr::TextAnchor::MiddleLeft;
    auto& t = ui::text(card, textName, "0", ui::kTopRight, {-40, y}, {160, 56}, 46);
    t.alignment = hr::TextAnchor::MiddleRight;
    text = &t;
    auto& s = ui::slider(card, barName, ui::kTopLeft, {40, y - 62}, {540, 44}, 0, 100, 0, true);
    s.interactable = false;  // a bar to read, not a control
    s.gameObject().transform().find("Handle Slide Area")->gameObject().setActive(false);
    s.gameObject().transform().find("Fill Area/Fill")->gameObject().getComponent<hr::Image>()->color = color;
    bar = &s;
}

// Over the buy button: whether the coins cover the truck on show, or how many are missing, with the
// rewarded video beside it.
void buildAffordRow(hr::GameObject& panel, ArenaMainMenu& m) {
    auto& row = ui::image(panel, "AffordRow", ui::kBottomRight, {-40, 230}, {1120, 110}, {0.03f, 0.05f, 0.10f, 0.85f});
    row.cornerRadius = 55;
    auto& says = ui::text(row.gameObject(), "AffordText", "", ui::kLeft, {50, 0}, {640, 90}, 50);
    says.alignment = hr::TextAnchor::MiddleLeft;
    auto& watch = ui::button(row.gameObject(), "Watch_RewardedAD", "WATCH AD +300", ui::kRight, {-10, 0}, {390, 94},
                             palette::kGreen);
    bind(watch, m, &ArenaMainMenu::Watch_RewardedAD);
    auto& afford = panel.addComponent<GarageAffordability>();
    afford.buyButtons = {m.Buy2, m.Buy3, m.Buy4, m.Buy5};
    afford.prices = {m.Vehicle2_Price, m.Vehicle3_Price, m.Vehicle4_Price, m.Vehicle5_Price};
    afford.row = &row.gameObject();
    afford.text = &says;
    afford.watchButton = &watch.gameObject();
    row.gameObject().setActive(false);
}

}  // namespace

void buildGaragePanel(hr::GameObject& canvas, ArenaMainMenu& m, const GarageStage& stage) {
    // See-through so the stage shows, but it takes every click that misses its controls.
    hr::GameObject& panel = ui::panel(canvas, "Garage_Pannel", 0, hr::Color::clear()).gameObject();
    m.Garage_Pannel = &panel;
    bind(backButton(panel, "BackLevel_4m_Garage", ui::kTopLeft, {40, -kBannerSpace - 10}), m,
         &ArenaMainMenu::BackLevel_4m_Garage);
    auto& title = heading(panel, "GARAGE", ui::kTopLeft, {220, -kBannerSpace - 30}, 600);
    title.alignment = hr::TextAnchor::MiddleLeft;
    m.TotalCoin.push_back(&coinCounter(panel, "TotalCoin_2", ui::kTopRight, {-40, -kBannerSpace - 20}));
    auto& free = ui::button(panel, "Watch_RewardedAD", "FREE +300", ui::kTopRight, {-440, -kBannerSpace - 20},
                            {340, 100}, palette::kGreen);
    bind(free, m, &ArenaMainMenu::Watch_RewardedAD);
    // Out to the yard, to walk round the trucks and take one for a spin.
    auto& door = canvas.addComponent<ShowroomDoor>();  // on the canvas: it must start while the garage is shut
    content::bind(ui::button(panel, "Open_Showroom", "SHOWROOM", ui::kTopRight, {-800, -kBannerSpace - 20}, {340, 100},
                             palette::kBlue),
                  door, &ShowroomDoor::Open_Showroom);

    // The stat card.
    hr::GameObject& card = content::menu::card(panel, "StatCard", ui::kBottomLeft, {40, 50}, {620, 690}).gameObject();
    auto& name = ui::text(card, "TruckName", "", ui::kTop, {0, -24}, {580, 90}, 70, colors::kGold);
    name.shadowOffset = {0, -5};
    statRow(card, "SPEED", "SpeedText", "SpeedSlider", -130, palette::kGreen, m.SpeedText, m.SpeedSlider);
    statRow(card, "ACCELERATION", "AccelerationText", "AccelerationSlider", -250, palette::kBlue, m.AccelerationText,
            m.AccelerationSlider);
    statRow(card, "POWER", "PowerText", "PowerSlider", -370, palette::kOrange, m.PowerText, m.PowerSlider);
    auto& priceRow = ui::image(card, "PriceRow", ui::kBottom, {0, 36}, {540, 110}, {0.03f, 0.05f, 0.10f, 0.9f});
    priceRow.cornerRadius = 55;
    icon(priceRow.gameObject(), "Coin", coinIcon(), ui::kLeft, {14, 0}, {80, 80});
    auto& priceLabel =
        ui::text(priceRow.gameObject(), "Label", "PRICE", ui::kLeft, {108, 0}, {200, 80}, 40, colors::kMuted);
    priceLabel.alignment = hr::TextAnchor::MiddleLeft;
    auto& price = ui::text(priceRow.gameObject(), "PriceText", "0", ui::kRight, {-34, 0}, {260, 90}, 64, colors::kGold);
    price.alignment = hr::TextAnchor::MiddleRight;
    m.PriceText = &price;
    // Drawn over the price while the truck on show is owned.
    auto& owned =
        ui::image(priceRow.gameObject(), "OwnedBadge", ui::kCenter, {0, 0}, {540, 110}, hr::Color::hex(0x1f6b2a));
    owned.cornerRadius = 55;
    owned.raycastTarget = false;
    ui::text(owned.gameObject(), "Text", "OWNED", ui::kCenter, {30, 0}, {400, 90}, 58);
    icon(owned.gameObject(), "Tick", tickIcon(), ui::kLeft, {14, 0}, {80, 80});

    // Paging arrows either side of the truck.
    bind(ui::button(panel, "BackVehicle", "<", ui::kLeft, {700, -20}, {140, 200}, palette::kBlue), m,
         &ArenaMainMenu::BackVehicle);
    bind(ui::button(panel, "NextVehicle", ">", ui::kRight, {-50, -20}, {140, 200}, palette::kBlue), m,
         &ArenaMainMenu::NextVehicle);

    // Buying and playing. The four buy buttons share one place; at most one is up at a time.
    hr::Ref<hr::GameObject>* buys[] = {&m.Buy2, &m.Buy3, &m.Buy4, &m.Buy5};
    for (int k = 1; k <= 4; ++k) {
        auto& b = ui::button(panel, "Buy" + std::to_string(k + 1), "BUY", ui::kBottomRight, {-600, 40}, {420, 170},
                             palette::kOrange);
        bindCall(b, m, [k](ArenaMainMenu& menu) { menu.Buy_Vehicle(k); });
        b.gameObject().setActive(false);
        *buys[k - 1] = &b.gameObject();
    }
    buildAffordRow(panel, m);
    auto& play = ui::button(panel, "PlayButton", "PLAY", ui::kBottomRight, {-40, 40}, {520, 170}, palette::kGreen);
    bind(play, m, &ArenaMainMenu::PlayGame);
    m.PlayButton = &play.gameObject();

    // The trucks on the stage are the garage's display objects.
    hr::Ref<hr::GameObject>* displays[] = {&m.Vehicle1, &m.Vehicle2, &m.Vehicle3, &m.Vehicle4, &m.Vehicle5};
    auto& showcase = panel.addComponent<GarageShowcase>();
    for (size_t k = 0; k < 5; ++k) {
        *displays[k] = stage.vehicles[k];
        showcase.vehicles[k] = stage.vehicles[k];
        for (const content::TruckEntry& t : garageTrucks())
            if (t.slot == int(k)) showcase.names[k] = t.name;
    }
    for (size_t k = 0; k < 4; ++k) showcase.buyButtons[k] = *buys[k];
    showcase.nameText = &name;
    showcase.ownedBadge = &owned.gameObject();

    // Outside the garage the turntable shows the truck the player owns and will drive.
    if (stage.vehicles[0] && stage.vehicles[0]->transform().parent()) {
        auto& turntable = stage.vehicles[0]->transform().parent()->gameObject().addComponent<TurntableTruck>();
        turntable.garage = &panel;
        for (size_t k = 0; k < 5; ++k) turntable.vehicles[k] = stage.vehicles[k];
    }

    if (!garageTrucks().empty()) name.text = garageTrucks().front().name;
    panel.setActive(false);
}

}  // namespace content::menu
