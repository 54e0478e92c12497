#include "content/tow/tow_stages.h"

#include <string>

#include "behaviours/switches.h"
#include "content/kit/arrow.h"
#include "content/kit/hud_parts.h"
#include "content/kit/scene_parts.h"
#include "content/tow/tow_levels.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "run/controls_visibility.h"
#include "run/level_rules.h"
#include "tow/drop.h"
#include "tow/game_play.h"
#include "tow/last_point_tally.h"
#include "tow/level_complete.h"
#include "tow/lift_arrow_show.h"
#include "tow/third_script.h"
#include "tow/tractor_up_down.h"

namespace content {
namespace {

namespace ui = hr::ui;
namespace palette = hr::ui::palette;
using hr::Color;
using hr::Vec3;

constexpr float kCrateSize = 0.9f, kCrateMass = 120;  // a crate of tools on the bed (m, kg)
constexpr float kPlatformDown = 0.3f;                 // top of the lift's platform when down (m)

void tallyLastPoint(GamePlay& game, hr::GameObject& point) {
    auto& tally = game.gameObject().addComponent<LastPointTally>();
    tally.game = &game;
    tally.point = &point;
}

/// Puts `o` among the level screen's own pieces, under its panels (instructions, pause, results),
/// which are built after them.
void underPanels(hr::GameObject& o, const GamePlay& game) {
    if (!game.InstructionPanel) return;
    hr::Transform& panel = game.InstructionPanel->transform();
    hr::Transform* parent = panel.parent();
    if (!parent || o.transform().parent() != parent) return;
    for (int k = 0; k < parent->childCount(); ++k)
        if (parent->child(k) == &panel) {
            o.transform().setSiblingIndex(k);
            return;
        }
}

hr::GameObject* childNamed(hr::GameObject& parent, const char* name) {
    hr::Transform* t = parent.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

/// The last gate and the end point of a level's checkpoint holder.
struct Ends {
    hr::GameObject* lastGate = nullptr;
    hr::GameObject* endPoint = nullptr;
};

Ends endsOf(hr::GameObject& level) {
    Ends e;
    hr::GameObject* cps = childNamed(level, "CheckPoints");
    if (!cps) return e;
    for (int k = 0; k < cps->transform().childCount(); ++k) {
        hr::GameObject& c = cps->transform().child(k)->gameObject();
        if (c.compareTag("EndPoint"))
            e.endPoint = &c;
        else if (c.compareTag("CheckPoints"))
            e.lastGate = &c;
    }
    return e;
}

// --- the load on the bed -------------------------------------------------------------------------

void buildLoad(hr::World& world, const TowStageParts& p, hr::GameObject& warning, hr::GameObject& joyStick) {
    hr::GameObject& vehicle = p.game->gameObject();
    // The zone the crate must stay in: the bed's volume, a little proud of its walls.
    hr::GameObject& zone = world.create("LoadZone", vehicle);
    zone.transform().setLocalPosition(p.bedFloor + Vec3{0, 0.8f, 0});
    zone.addComponent<hr::BoxCollider>(Vec3{p.bedSize.x + 0.3f, 1.6f, p.bedSize.z + 0.3f}).setIsTrigger(true);
    auto& d = zone.addComponent<drop>();
    d.failpanel = p.game->GameOverPanel;
    d.nextcarefull = &warning;
    d.alllevels = &joyStick;  // the driving controls go with the load

    hr::GameObject& crate = world.create("Crate");
    crate.setTag(drop::kLoadTag);
    crate.transform().setPosition(
        vehicle.transform().transformPoint(p.bedFloor + Vec3{0, kCrateSize * 0.5f + 0.05f, -0.2f}));
    crate.transform().setRotation(vehicle.transform().rotation());
    auto wood = hr::Material::create(Color::hex(0x9a6b3a));
    crate.addComponent<hr::MeshRenderer>(hr::Mesh::box(Vec3{kCrateSize, kCrateSize, kCrateSize}), wood);
    part(crate, "Band", hr::Mesh::box({kCrateSize + 0.02f, 0.12f, kCrateSize + 0.02f}),
         hr::Material::create(Color::hex(0x3a3d44)), {0, 0, 0});
    auto& body = crate.addComponent<hr::Rigidbody>();
    body.setMass(kCrateMass);
    body.setAngularDrag(0.5f);
    crate.addComponent<hr::BoxCollider>(Vec3{kCrateSize, kCrateSize, kCrateSize})
        .setMaterial(hr::PhysicMaterial::make("Crate", 0.9f));
}

// --- the lift stage ------------------------------------------------------------------------------

struct LiftScreen {
    hr::GameObject *buton1, *buton2, *hand, *nextHand, *controls;
    hr::Slider* slider;
};

LiftScreen buildLiftScreen(hr::GameObject& canvas) {
    LiftScreen s{};
    // Bottom left, above the speed pill's row and clear of LIFT, STOP and their hints on the right.
    hr::GameObject& controls =
        ui::image(canvas, "LiftControls", ui::kBottomLeft, {60, 200}, {900, 190}, palette::kPanel).gameObject();
    controls.getComponent<hr::Image>()->cornerRadius = 30;
    ui::text(controls, "Label", "LIFT HEIGHT", ui::kTop, {0, -10}, {600, 56}, 40, palette::kYellow);
    s.slider = &ui::slider(controls, "SliderGame", ui::kBottom, {0, 40}, {800, 70}, kLiftSliderMin, kLiftSliderMax,
                           kLiftSliderMin);
    controls.setActive(false);
    s.controls = &controls;

    auto liftButton = [&](const char* name, const char* label, float y, Color c) -> hr::GameObject& {
        hr::GameObject& b = ui::button(canvas, name, label, ui::kBottomRight, {-60, y}, {300, 170}, c).gameObject();
        b.setActive(false);
        return b;
    };
    s.buton1 = &liftButton("Buton1", "LIFT", 460, palette::kGreen);
    s.buton2 = &liftButton("Buton2", "STOP", 260, palette::kRed);
    auto hint = [&](const char* name, const char* label, float y) -> hr::GameObject& {
        auto& pill = ui::image(canvas, name, ui::kBottomRight, {-390, y + 35}, {300, 100}, palette::kYellow);
        pill.cornerRadius = 50;
        pill.raycastTarget = false;
        ui::text(pill.gameObject(), "Text", label, ui::kCenter, {0, 0}, {280, 80}, 44, Color::hex(0x202024));
        pill.gameObject().setActive(false);
        return pill.gameObject();
    };
    s.hand = &hint("ButonHand", "TAP  >", 460);
    s.nextHand = &hint("Button1Hand", "TAP  >", 260);
    return s;
}

void buildLift(hr::World& world, const TowStageParts& p, const Ends& ends, hr::GameObject& joyStick) {
    GamePlay& game = *p.game;
    hr::GameObject& vehicle = game.gameObject();
    // The last gate hands over to the lift arrow; the end point becomes the lift's parking spot.
    if (ends.lastGate) ends.lastGate->setTag("CheckPoint2");
    hr::GameObject& spot = *ends.endPoint;
    spot.setName("ThirdCheck");
    spot.setTag(ThirdScript::kSpotTag);

    // The lift beside the road at the spot: posts, the ram ("Cylinder", where the lift arrow
    // points), the platform with its pallet, and the dock whose edge holds the finish marker.
    hr::GameObject& rig = world.create("LiftRig", *p.level);
    rig.transform().setPosition(spot.transform().transformPoint({p.roadWidth * 0.5f + 5.5f, 0, 0}));
    rig.transform().setRotation(spot.transform().rotation());
    auto steel = hr::Material::create(Color::hex(0x5a606c));
    auto yellow = hr::Material::create(Color::hex(0xf2c12e));
    part(rig, "Base", hr::Mesh::box({4.4f, 0.2f, 4.4f}), steel, {0, 0.1f, 0});
    for (float x : {-2.3f, 2.3f})
        part(rig, "Post", hr::Mesh::box({0.3f, kLiftTravel + 2.7f, 0.3f}), yellow, {x, (kLiftTravel + 2.7f) * 0.5f, 0});
    part(rig, "Cylinder", hr::Mesh::cylinder(0.2f, kLiftTravel + 0.6f, hr::Axis::Y, 20),
         hr::Material::create(Color::hex(0xc8ccd4)), {0, (kLiftTravel + 0.6f) * 0.5f, 2.15f});
    part(rig, "Beam", hr::Mesh::box({4.9f, 0.3f, 0.3f}), yellow, {0, kLiftTravel + 2.55f, 0});
    hr::GameObject& dock = part(rig, "Dock", hr::Mesh::box({4.0f, kLiftTravel + 0.3f, 4.4f}),
                                hr::Material::create(Color::hex(0x6b4a2f)), {0, (kLiftTravel + 0.3f) * 0.5f, 4.6f});
    dock.addComponent<hr::BoxCollider>(Vec3{4.0f, kLiftTravel + 0.3f, 4.4f});

    hr::GameObject& platform = world.create("LiftPlatform", rig);
    platform.transform().setLocalPosition({0, kPlatformDown, 0});
    platform.addComponent<hr::MeshRenderer>(hr::Mesh::box({3.8f, 0.25f, 3.8f}), yellow);
    platform.addComponent<hr::Rigidbody>().setIsKinematic(true);
    platform.addComponent<hr::BoxCollider>(Vec3{3.8f, 0.25f, 3.8f});
    hr::GameObject& pallet = part(platform, "Pallet", hr::Mesh::box({1.8f, 1.4f, 1.8f}),
                                  hr::Material::create(Color::hex(0x3b7fd4)), {0, 0.82f, 0});
    pallet.addComponent<hr::BoxCollider>(Vec3{1.8f, 1.4f, 1.8f});
    auto& finish = platform.addComponent<LevelComplete>();
    finish.CompletePanel = game.LevelCompletePanel;
    finish.NextBtn = game.NextBtn;

    // The finish marker: a green frame at the dock's height that the pallet rises into.
    hr::GameObject& marker = world.create("CubeFinish", rig);
    marker.setTag(LevelComplete::kFinishTag);
    // The pallet's top meets it in the last few centimetres of the platform's travel.
    marker.transform().setLocalPosition({0, kLiftTravel + 1.95f, 0});
    marker.addComponent<hr::BoxCollider>(Vec3{2.4f, 0.6f, 2.4f}).setIsTrigger(true);
    auto green = glow(Color::hex(0x4cff6a));
    for (float z : {-1.3f, 1.3f}) part(marker, "Edge", hr::Mesh::box({2.7f, 0.12f, 0.12f}), green, {0, 0, z});
    for (float x : {-1.3f, 1.3f}) part(marker, "Edge", hr::Mesh::box({0.12f, 0.12f, 2.7f}), green, {x, 0, 0});

    // The lift camera, off to the side of the road, looking at the lift and the vehicle.
    hr::GameObject& cam = world.create("CameraOn", rig);
    cam.transform().setLocalPosition({-4, 7.5f, -17});
    cam.transform().lookAt(rig.transform().transformPoint({-4.5f, 1.6f, 0}));
    auto& camera = cam.addComponent<hr::Camera>();
    camera.farClipPlane = 900;
    camera.depth = 3;
    cam.setActive(false);

    // The screen: LIFT walks the slider up and moves the hint on, STOP holds it; the slider shows
    // with the LIFT button, and its value sets the platform's height.
    LiftScreen screen = buildLiftScreen(*p.canvas);
    for (hr::GameObject* o : {screen.controls, screen.buton1, screen.buton2, screen.hand, screen.nextHand})
        underPanels(*o, game);
    auto& lift = world.create("TractorUpDown").addComponent<TractorUpDown>();
    lift.SliderGame = screen.slider;
    auto& hand = screen.buton1->addComponent<HandOnOf>();
    hand.ButtonHand = screen.hand;
    hand.Button1Hand = screen.nextHand;
    screen.buton1->addComponent<OnOff>().tractor = screen.controls;
    hr::Ref<HandOnOf> handRef = &hand;
    hr::Ref<TractorUpDown> liftRef = &lift;
    screen.buton1->getComponent<hr::Button>()->onClick.addListener([handRef, liftRef] {
        if (handRef) handRef->ButtonDown();
        if (liftRef) liftRef->DecIncSlider();
    });
    bind(*screen.buton2->getComponent<hr::Button>(), lift, &TractorUpDown::Down);
    hr::Ref<hr::GameObject> platformRef = &platform;
    screen.slider->onValueChanged.addListener([platformRef](float v) {
        if (!platformRef) return;
        const float t = (v - kLiftSliderMin) / (kLiftSliderMax - kLiftSliderMin);
        platformRef->transform().setLocalPosition({0, kPlatformDown + t * kLiftTravel, 0});
    });

    // The vehicle's part: its own arrow to the lift and the arrival.
    hr::GameObject& arrow = world.create("LiftArrow", vehicle);
    arrow.transform().setLocalPosition(game.Arrow ? game.Arrow->transform().localPosition() : Vec3{0, 3.5f, 0.4f});
    buildArrow(arrow);
    arrow.setActive(false);
    auto& third =
        vehicle.addComponent<ThirdScript>();  // after the controller: it finds "Cylinder" once the level shows
    third.Buton1 = screen.buton1;
    third.Buton2 = screen.buton2;
    third.arrow = &arrow;
    third.CameraOn = &cam;
    third.JoyStick = &joyStick;
    third.ButonHand = screen.hand;
    auto& show = vehicle.addComponent<LiftArrowShow>();
    show.liftArrow = &arrow;
    show.mainArrow = game.Arrow;
    show.spot = &spot;
    tallyLastPoint(*p.game, spot);
}

}  // namespace

void buildTowStages(hr::World& world, const TowLevel& level, const TowStageParts& p) {
    const TowStages& st = level.stages;
    if (!p.game || !p.level || !p.canvas || !(st.cubeFinish || st.load || st.lift)) return;
    const Ends ends = endsOf(*p.level);
    if (!ends.endPoint) return;

    // The driving controls show while "JoyStick" does (the lift stage and a lost load hide it).
    hr::GameObject& joyStick = world.create("JoyStick", *p.canvas);
    underPanels(joyStick, *p.game);
    if (auto* controls = p.canvas->getComponent<ControlsVisibility>()) controls->needs.push_back(&joyStick);

    if (st.cubeFinish) {
        ends.endPoint->setName("CubeFinish");
        ends.endPoint->setTag(LevelComplete::kFinishTag);
        auto& finish = p.game->gameObject().addComponent<LevelComplete>();
        finish.CompletePanel = p.game->LevelCompletePanel;
        finish.NextBtn = p.game->NextBtn;
        tallyLastPoint(*p.game, *ends.endPoint);
    }
    if (st.load) {
        auto& warn = ui::image(*p.canvas, "nextcarefull", ui::kTop, {0, -200}, {1100, 130}, palette::kRed);
        warn.cornerRadius = 30;
        warn.raycastTarget = false;
        ui::text(warn.gameObject(), "Text", "CAREFUL! THE LOAD FELL OFF", ui::kCenter, {0, 0}, {1060, 100}, 60);
        warn.gameObject().setActive(false);
        underPanels(warn.gameObject(), *p.game);
        buildLoad(world, p, warn.gameObject(), joyStick);
    }
    if (st.lift) buildLift(world, p, ends, joyStick);
}

}  // namespace content
