// The tow menu's panels in the look of the cargo menu: dark navy cards, bold rounded buttons, the
// top band kept clear for the corner banners.

#include "content/tow/tow_menu_panels.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ads/ads_script.h"
#include "content/kit/menu_pictures.h"
#include "content/kit/record_widgets.h"
#include "content/kit/widgets.h"
#include "content/tow/tow_vehicles.h"
#include "platform/core/open_url.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "run/level_tile_records.h"
#include "shell/keys.h"
#include "shell/scene_ids.h"
#include "tow/level_selection.h"
#include "tow/shown_with.h"

namespace content::tow {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;
using namespace content::menu;  // the cargo menu's widgets and colours

namespace {

// Places one text field and aligns it to the left edge, centred vertically in its box. The
// returned reference lets callers go on styling in the same statement, as the sound caption does
// with bold; a caller may also replace the alignment, as the vehicle summary does with UpperLeft.
hr::Text& line(hr::GameObject& parent, std::string name, std::string s, hr::Vec2 anchor, hr::Vec2 at, hr::Vec2 size,
               int fontSize, hr::Color color = hr::Color::white()) {
    auto& t = ui::text(parent, std::move(name), std::move(s), anchor, at, size, fontSize, color);
    t.alignment = hr::TextAnchor::MiddleLeft;
    return t;
}

// Builds a round button: the corner radius of 75 is half the 150 side, so a change of size needs
// the radius changed with it. The Image is used without a null check, which relies on ui::button
// putting one on the button's own object.
hr::Button& arrowButton(hr::GameObject& parent, std::string name, const char* glyph, hr::Vec2 anchor, hr::Vec2 at) {
    auto& b = ui::button(parent, std::move(name), glyph, anchor, at, {150, 150}, palette::kOrange);
    b.gameObject().getComponent<hr::Image>()->cornerRadius = 75;
    return b;
}

// Looks the ads object up anew at each call instead of keeping a pointer. The result can be null,
// so the caller tests it before use.
AdsScript* ads() { return AdsScript::instance.get(); }

/// What the vehicle card shows of a tow vehicle's data: a line of figures and three bars (0-1).
struct VehicleFigures {
    std::string summary;
    float speed, power, grip;
};

// Turns a vehicle's data into card text and bar lengths. Each bar is a value divided by the figure
// that fills it (100 m/s, 1000 N·m, grip 1.3), then clamped, so a stronger vehicle shows a full
// bar and never overruns it. A grip of 1.04 gives 0.8.
VehicleFigures figures(const TowVehicle& sheet) {
    const TruckEntry& t = sheet.truck;
    // Top speed in the highest gear at the engine's limit (m/s): rpm / 60 turns of the wheel per
    // second through the gearbox and the final drive.
    const float topGear = t.gears.empty() ? 1.0f : t.gears.back();
    // With 3000 rpm, a 0.5 m wheel, a top gear of 1 and a final drive of 5: 50 turns a second
    // times 3.14 m around the wheel is 157 m/s, divided by 5 gives about 31.4 m/s and a speed bar
    // of 0.31. An empty gear list counts as a ratio of 1, which also keeps back() from being
    // called on an empty vector.
    const float top = t.maxRpm / 60.0f * 2.0f * 3.14159265f * t.wheelRadius / (topGear * t.finalDrive);
    char tonnes[16];
    // The mass is in kilograms, so 7500 becomes "7.5". snprintf cuts the text to the buffer if a
    // figure is ever too long.
    std::snprintf(tonnes, sizeof tonnes, "%.1f", t.mass / 1000.0f);
    VehicleFigures f;
    // The torque is cut to a whole number, not rounded: 850.9 shows as 850.
    f.summary = std::string(t.allWheelDrive ? "All-wheel drive" : "Rear-wheel drive") + ", " +
                std::to_string(int(t.maxTorque)) + " N·m, " + tonnes + " t";
    f.speed = hr::mathf::clamp01(top / 100.0f);
    f.power = hr::mathf::clamp01(t.maxTorque / 1000.0f);
    f.grip = hr::mathf::clamp01(sheet.grip / 1.3f);
    return f;
}

}  // namespace

// Stores a Ref and a member pointer in the listener, not a reference to the menu, so the press can
// test whether the menu still exists. The click comes before the operation because an operation
// may leave the scene. Returns the same button, so a call can wrap its creation and still hand it
// on.
hr::Button& bind(hr::Button& b, levelSelection& menu, void (levelSelection::*op)()) {
    hr::Ref<levelSelection> ref = &menu;
    b.onClick.addListener([ref, op] {
        if (!ref) return;
        ref->PlayAudio();
        (ref.get()->*op)();
    });
    return b;
}

// The callable is moved into the listener and lives as long as it does, so it must not capture
// locals of a builder by reference; the ones here capture nothing or a copied index. It must not
// be empty either, since calling an empty std::function throws.
hr::Button& bindCall(hr::Button& b, levelSelection& menu, std::function<void(levelSelection&)> call) {
    hr::Ref<levelSelection> ref = &menu;
    b.onClick.addListener([ref, call = std::move(call)] {
        if (!ref) return;
        ref->PlayAudio();
        // The menu is passed in at press time, so the callables need no pointer of their own to
        // it.
        call(*ref.get());
    });
    return b;
}

void buildTowMainPanel(hr::GameObject& canvas, levelSelection& m) {
    // A plain group without a backdrop, so the yard stays in view behind the title and the
    // buttons.
    hr::GameObject& main = group(canvas, "main");
    m.main = &main;

    auto& logo =
        ui::text(main, "Logo", "HAUL RUSH", ui::kTopLeft, {70, -kBannerSpace - 20}, {860, 170}, 130, palette::kOrange);
    logo.alignment = hr::TextAnchor::MiddleLeft;
    logo.shadowOffset = {0, -10};
    auto& sub =
        line(main, "Subtitle", "TOW MISSIONS", ui::kTopLeft, {76, -kBannerSpace - 180}, {860, 70}, 52, colors::kMuted);
    sub.bold = true;

    bind(ui::button(main, "ActiveLevelFromMain", "PLAY", ui::kLeft, {70, -10}, {600, 190}, palette::kGreen), m,
         &levelSelection::ActiveLevelFromMain);
    bind(ui::button(main, "ActiveMissionFromMain", "MISSIONS", ui::kLeft, {70, -200}, {290, 130}, palette::kBlue), m,
         &levelSelection::ActiveMissionFromMain);
    // Back to the cargo mode's menu; the corner banners give way to its top banner there.
    bindCall(ui::button(main, "CargoMode", "CARGO MODE", ui::kLeft, {380, -200}, {290, 130}, palette::kOrange), m,
             [](levelSelection& menu) {
                 // Runs without an ads object too: the banners are then skipped and the scene
                 // change below still happens.
                 if (AdsScript* a = ads()) {
                     a->HideTopLeftBanner();
                     a->HideTopRightBanner();
                 }
                 menu.world().loadScene(scenes::kMenu);
             });
    bindCall(ui::button(main, "OpenUrl_MoreGames", "MORE GAMES", ui::kLeft, {70, -350}, {290, 130}, palette::kBlue), m,
             [](levelSelection& menu) { menu.OpenUrl(hr::bundledPageUrl(kMoreGamesPage)); });
    bind(ui::button(main, "Quit", "EXIT", ui::kLeft, {380, -350}, {290, 130}, palette::kRed), m, &levelSelection::Quit);
    auto& privacy = ui::button(main, "OpenUrl_Privacy", "PRIVACY", ui::kBottomRight, {-40, 40 + kLargeBannerSpace},
                               {260, 90}, hr::Color{0.10f, 0.14f, 0.24f, 0.92f});
    bindCall(privacy, m, [](levelSelection& menu) { menu.OpenUrl(hr::bundledPageUrl(kPrivacyPage)); });

    // Sound, top right under the banner: the toggle shows the state it is in, the slider sets
    // any volume between.
    auto& sound = card(main, "SoundCard", ui::kTopRight, {-40, -kBannerSpace - 20}, {760, 150});
    hr::GameObject& sc = sound.gameObject();
    line(sc, "Caption", "SOUND", ui::kLeft, {30, 0}, {180, 80}, 44, colors::kGold).bold = true;
    // It starts at the stored volume; before the first visit (which sets full volume) at full.
    const float stored = hr::Settings::getInt(keys::S1) == 1 ? hr::Settings::getFloat(keys::Sound) : 1.0f;
    auto& volume = ui::slider(sc, "Sound", ui::kLeft, {230, 0}, {260, 60}, 0, 1, stored);
    hr::Ref<levelSelection> ref = &m;
    // The listener is added after the slider has received its starting value, so building the
    // panel does not call Sound. Unlike the buttons it plays no click, which would otherwise
    // repeat with every step of a drag.
    volume.onValueChanged.addListener([ref](float v) {
        if (ref) ref->Sound(v);
    });
    // ON and OFF share one spot, one size and one operation, so just one of them may be active at
    // a time. The menu gets both objects through SoundOn and SoundOff.
    auto& on = bind(ui::button(sc, "SoundOn", "ON", ui::kRight, {-24, 0}, {200, 110}, palette::kGreen), m,
                    &levelSelection::SetSound);
    auto& off = bind(ui::button(sc, "SoundOff", "OFF", ui::kRight, {-24, 0}, {200, 110}, hr::Color::hex(0x5a6172)), m,
                     &levelSelection::SetSound);
    m.SoundOn = &on.gameObject();
    m.SoundOff = &off.gameObject();
    off.gameObject().setActive(false);
}

void buildTowMissionPanel(hr::GameObject& canvas, levelSelection& m) {
    hr::GameObject& panel = backdrop(canvas, "mission", colors::kScreen).gameObject();
    m.mission = &panel;
    heading(panel, "TOW MISSIONS", ui::kTop, {0, -kBannerSpace - 10});

    struct Brief {
        const char* name;
        const char* title;
        const char* text;
        hr::Color color;
    };
    // The name of each entry becomes the name of its card object, and the truck picture further
    // down finds its card by "PullTheCar". Renaming that entry without the lookup would leave find
    // with nothing to return. The loop below counts to three, so it has to follow the length of
    // this list.
    const Brief briefs[] = {
        {"PullTheCar", "PULL THE CAR",
         "Drive to the broken-down car, wait in the hook-up bay, then tow it to the final point.", palette::kOrange},
        {"GoToLocation", "GO TO LOCATION", "Follow the checkpoints one by one; the arrow shows the way to the next.",
         palette::kBlue},
        {"BeatTheClock", "BEAT THE CLOCK", "Every mission runs against the countdown. Stay out of the water!",
         palette::kRed},
    };
    // The cards stand at x = -560, 0 and 560. Being 520 wide, they leave gaps of 40 between them.
    for (int k = 0; k < 3; ++k) {
        hr::GameObject& c =
            card(panel, briefs[k].name, ui::kCenter, {-560.0f + 560.0f * float(k), 20}, {520, 480}).gameObject();
        auto& band = ui::image(c, "Band", ui::kTop, {0, 0}, {520, 24}, briefs[k].color);
        band.cornerRadius = 12;
        ui::text(c, "Title", briefs[k].title, ui::kTop, {0, -60}, {480, 90}, 48, colors::kGold);
        auto& t = ui::text(c, "Text", briefs[k].text, ui::kTop, {0, -150}, {440, 200}, 34, colors::kMuted);
        t.alignment = hr::TextAnchor::UpperCenter;
    }
    icon(panel.transform().find("PullTheCar")->gameObject(), "Truck", truckIcon(), ui::kBottom, {0, 20}, {200, 100});

    // To the level list: this panel gives way to the main panel, which gives way to the list.
    // Beside BACK, left of where the large banner stands on any screen shape.
    bindCall(ui::button(panel, "ActiveLevelFromMain", "SELECT LEVEL", ui::kBottomLeft, {220, 40}, {400, 150},
                        palette::kGreen),
             m, [](levelSelection& menu) {
                 menu.BackMainFromMission();
                 menu.ActiveLevelFromMain();
             });
    bind(backButton(panel, "BackMainFromMission", ui::kBottomLeft, {40, 40}), m, &levelSelection::BackMainFromMission);
    // Hidden as the last step, once the cards and buttons are in place.
    panel.setActive(false);
}

void buildTowLevelPanel(hr::GameObject& canvas, levelSelection& m) {
    hr::GameObject& panel = backdrop(canvas, "levelsel", colors::kScreen).gameObject();
    m.levelsel = &panel;
    heading(panel, "SELECT LEVEL", ui::kTop, {0, -kBannerSpace - 10});

    // Pointers to the menu's own fields, so the loop can fill one, two and three by index. The
    // order must match pageNames.
    hr::Ref<hr::GameObject>* pages[] = {&m.one, &m.two, &m.three};
    const char* pageNames[] = {"one", "two", "three"};
    const hr::Vec2 size{280, 300};
    // One records component serves the whole list. It sits on the panel, and each tile is
    // registered with it as the tile is built.
    auto& records = panel.addComponent<LevelTileRecords>();
    records.mode = level_records::Mode::Tow;
    for (int p = 0; p < 3; ++p) {
        hr::GameObject& page = group(panel, pageNames[p]);
        *pages[p] = &page;
        auto& count = ui::text(page, "PageNo", "PAGE " + std::to_string(p + 1) + " / 3", ui::kCenter, {0, 220},
                               {500, 60}, 40, colors::kMuted);
        count.bold = true;
        // Page p holds levels p * 5 up to (p + 1) * 5, cut off at the level count. The last page
        // runs from 10 to min(14, 15) = 14, so it has four tiles and its fifth place stays empty.
        for (int k = p * kLevelsPerPage; k < std::min(kTowLevels, (p + 1) * kLevelsPerPage); ++k) {
            // The column is the remainder by the page size: level index 7 is on the second page
            // with 7 % 5 = 2, so x = -640 + 640 = 0, the middle. Tiles are 280 wide on a step of
            // 320, which leaves 40 between them.
            const hr::Vec2 at{-640.0f + 320.0f * float(k % kLevelsPerPage), 20};
            // The colour goes by the same odd or even test as the "TOW A CAR" or "DRIVE" label
            // below, so orange tiles are towing levels and blue ones driving levels. Indexes start
            // at 0, so the tile marked 1 is a driving level.
            const hr::Color face = k % 2 ? palette::kOrange : palette::kBlue;
            auto& b = ui::button(page, "b_" + std::to_string(k), std::to_string(k + 1), ui::kCenter, at, size, face);
            hr::GameObject& o = b.gameObject();
            // Child 0 is the locked look, drawn under the number; the first level never has it.
            auto& locked = ui::image(o, "Locked", ui::kCenter, {0, 0}, size, hr::Color::hex(0x3a4150));
            locked.cornerRadius = 44;
            // The overlay is as large as the tile, so it must let presses through to the button it
            // covers.
            locked.raycastTarget = false;
            icon(locked.gameObject(), "Padlock", padlockIcon(), ui::kBottom, {0, 58}, {70, 70});
            // The button already has its number as a child when the overlay is added, so the
            // overlay would be drawn on top of it. Moving it to the front of the child list puts
            // it beneath the number and gives it the index 0 that the header promises.
            locked.transform().setSiblingIndex(0);
            locked.gameObject().setActive(k != 0);
            auto& caption = ui::text(o, "Caption", "LEVEL", ui::kTop, {0, -14}, {260, 46}, 36);
            caption.color = {1, 1, 1, 0.85f};
            auto& kind = ui::text(o, "Kind", k % 2 ? "TOW A CAR" : "DRIVE", ui::kBottom, {0, 14}, {260, 40}, 30);
            kind.color = {1, 1, 1, 0.9f};
            // From the top: caption, number, then the stars and the best time (or the padlock), the kind.
            o.transform().find("Text")->gameObject().getComponent<hr::RectTransform>()->anchoredPosition = {0, 36};
            o.transform().find("Text")->gameObject().getComponent<hr::Text>()->fontSize = 76;
            // The index is captured by value, because k changes with the loop while the listener
            // lives on. setlevel receives the index from 0, not the number on the tile: tile 8
            // passes 7.
            bindCall(b, m, [k](levelSelection& menu) { menu.setlevel(k); });
            addTileRecords(records, o, 98, 58);
            m.b.push_back(&o);
        }
        // Page one alone starts active, which matches the arrows below, where only Lnext1 starts
        // shown.
        page.setActive(p == 0);
    }

    // The page arrows sit beside the row; each page shows only its own.
    auto arrow = [&](const char* name, const char* glyph, float x, hr::Ref<hr::GameObject>& field,
                     void (levelSelection::*op)(), bool shown) {
        // At x = 870 an arrow 150 wide begins at 795, just outside the last tile, which ends at
        // 640 + 140 = 780. The height of 20 is that of the tiles.
        auto& b = bind(arrowButton(panel, name, glyph, ui::kCenter, {x, 20}), m, op);
        field = &b.gameObject();
        b.gameObject().setActive(shown);
    };
    // Both ">" arrows share one place and so do both "<" arrows, so two of a kind must not be
    // active together. Lnext1 and Lback2 are bound to the same operation, Back2, as both lead to
    // the middle page, one from each side.
    arrow("Lnext1", ">", 870, m.Lnext1, &levelSelection::Back2, true);
    arrow("Lback1", "<", -870, m.Lback1, &levelSelection::Back1, false);
    arrow("Lnext2", ">", 870, m.Lnext2, &levelSelection::next2, false);
    arrow("Lback2", "<", -870, m.Lback2, &levelSelection::Back2, false);

    bind(backButton(panel, "BackToMissionFromLevel", ui::kBottomLeft, {40, 40}), m,
         &levelSelection::BackToMissionFromLevel);
    // Home, with a short ad break on the way.
    bindCall(ui::button(panel, "BackMainFromLevel", "HOME", ui::kBottomLeft, {220, 40}, {260, 150}, palette::kBlue), m,
             [](levelSelection& menu) {
                 // The panels change before the ad is asked for, so the main panel is already in
                 // place behind it.
                 menu.BackMainFromLevel();
                 menu.AdShow();
             });
    panel.setActive(false);
}

void buildTowVehiclePanel(hr::GameObject& canvas, levelSelection& m) {
    // This panel also has no backdrop, as the vehicles on the platform must be seen behind it.
    hr::GameObject& panel = group(canvas, "VechilePannel");
    m.VechilePannel = &panel;

    // The info card, left of the platform: one caption per vehicle, shown with its display.
    hr::GameObject& info = card(panel, "InfoCard", ui::kTopLeft, {50, -kBannerSpace - 20}, {700, 580}).gameObject();
    ui::text(info, "Title", "SELECT VEHICLE", ui::kTop, {0, -30}, {640, 90}, 60, colors::kGold);
    const std::vector<TowVehicle>& vehicles = towVehicles();
    auto& follow = panel.addComponent<ShownWith>();
    for (int k = 0; k < 2; ++k) {
        // If the data holds fewer than two vehicles, a default TowVehicle fills the card in place
        // of a read past the end. Since one branch is a temporary, sheet is a copy and not a
        // reference.
        const TowVehicle sheet = size_t(k) < vehicles.size() ? vehicles[size_t(k)] : TowVehicle{};
        const VehicleFigures f = figures(sheet);
        hr::GameObject& c = group(info, "Caption" + std::to_string(k + 1));
        line(c, "Name", sheet.truck.name, ui::kTopLeft, {40, -140}, {620, 90}, 72).bold = true;
        auto& t = line(c, "Text", f.summary, ui::kTopLeft, {40, -230}, {620, 110}, 38, colors::kMuted);
        t.alignment = hr::TextAnchor::UpperLeft;
        const char* stats[] = {"SPEED", "POWER", "GRIP"};
        const float values[] = {f.speed, f.power, f.grip};
        for (int s = 0; s < 3; ++s) {
            // The rows step down by 80: y = -330, -410 and -490.
            const float y = -330.0f - 80.0f * float(s);
            line(c, stats[s], stats[s], ui::kTopLeft, {40, y}, {200, 60}, 38, colors::kMuted);
            auto& bar = ui::image(c, "Bar", ui::kTopLeft, {240, y - 10}, {400, 40}, {0.03f, 0.05f, 0.10f, 1});
            bar.cornerRadius = 20;
            auto& fill = ui::image(bar.gameObject(), "Fill", ui::kLeft, {0, 0}, {400, 40}, palette::kGreen);
            // A filled image draws only the share given by fillAmount: 0.5 covers 200 of the 400
            // units. The dark bar behind it keeps its full width and shows what is missing.
            fill.type = hr::Image::Type::Filled;
            fill.fillAmount = values[s];
            fill.cornerRadius = 20;
        }
        // Both captions start hidden, like the two vehicle displays they are paired with below.
        c.setActive(false);
    }
    // Tractor1 and Tractor2 are read here, while the panel is being built, so the scene has to set
    // them on the menu before it calls this builder. The captions are looked up by the names given
    // in the loop above.
    follow.pairs = {{m.Tractor1, &info.transform().find("Caption1")->gameObject()},
                    {m.Tractor2, &info.transform().find("Caption2")->gameObject()}};

    auto& next = bind(arrowButton(panel, "Next", ">", ui::kRight, {-60, 60}), m, &levelSelection::NextCar);
    auto& back = bind(arrowButton(panel, "Back", "<", ui::kCenter, {-60, 60}), m, &levelSelection::BackCar);
    m.Next = &next.gameObject();
    m.Back = &back.gameObject();
    // The first vehicle has none before it, so the way back starts hidden.
    back.gameObject().setActive(false);

    // Above the large banner in the bottom-right corner.
    bind(ui::button(panel, "PlayGame", "PLAY", ui::kBottomRight, {-60, 20 + kLargeBannerSpace}, {520, 170},
                    palette::kGreen),
         m, &levelSelection::PlayGame);
    // The lock marker lies over the play control and takes its presses: a locked vehicle cannot
    // be started.
    auto& lock = bind(ui::button(panel, "LockedButton", "", ui::kBottomRight, {-60, 20 + kLargeBannerSpace}, {520, 170},
                                 hr::Color::hex(0x3a4150)),
                      m, &levelSelection::PlayAudio);
    hr::GameObject& lo = lock.gameObject();
    icon(lo, "Padlock", padlockIcon(), ui::kLeft, {30, 0}, {110, 110});
    line(lo, "Caption", "LOCKED", ui::kLeft, {160, 28}, {340, 70}, 54).bold = true;
    // The constant is a level index from 0 while tiles show numbers from 1, hence the + 1: an
    // index of 4 would read "REACH LEVEL 5".
    line(lo, "Hint", "REACH LEVEL " + std::to_string(levelSelection::kSecondVehicleLevel + 1), ui::kLeft, {160, -34},
         {340, 50}, 34, colors::kGold);
    m.LockedButton = &lo;
    lo.setActive(false);

    bind(backButton(panel, "BackVechile", ui::kBottomLeft, {40, 40}), m, &levelSelection::BackVechile);
    panel.setActive(false);
}

void buildTowLoadingPanel(hr::GameObject& canvas, levelSelection& m) {
    // The field keeps the address of the overlay that the kit creates on the canvas, so the canvas
    // must outlive its use.
    m.loding = &loadingOverlay(canvas, "loding", "LOADING...", "TIP: take bends slowly with a car in tow.");
}

}  // namespace content::tow
