/*
 * Builds the playable tow level in a world from level data and ground that are prepared once and
 * then reused. Settings choose the vehicle and the level; the vehicle is spawned at that level's
 * start, fitted with tow gear, cameras and hook-up animations, and given the GamePlay controller
 * that ties them together. The order of the build matters: the controller's references are filled
 * before the HUD is built, the briefing goes into a panel reached through the controller after
 * that, and the extra stages come last because they read panels and the timer text from the
 * controller.
 */
#include "content/tow/tow_scene.h"

#include <algorithm>

#include "behaviours/player_truck.h"
#include "content/kit/arrow.h"
#include "content/kit/briefing.h"
#include "content/tow/tow_briefing.h"
#include "content/tow/tow_car.h"
#include "content/tow/tow_hud.h"
#include "content/tow/tow_levels.h"
#include "content/tow/tow_stages.h"
#include "content/tow/tow_vehicles.h"
#include "content/tow/tow_world.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sounds.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/vehicles/chase_camera.h"
#include "shell/keys.h"
#include "tow/game_play.h"
#include "tow/tow_hook_up.h"
#include "tow/tow_level_menu.h"

namespace content {
namespace {

using hr::Vec3;

// The levels and their ground are the same on every load: read and shaped once.
struct TowData {
    TowLevels levels;
    LevelGround ground;
    // Stays false when the levels could not be loaded; levels and ground are then empty and must
    // not be indexed.
    bool ok = false;
};

// The static is initialised on the first call, so a failed load is remembered too and is not tried
// again while the program runs.
const TowData& towData() {
    static const TowData d = [] {
        TowData out;
        auto levels = loadTowLevels();
        if (!levels) return out;
        out.levels = std::move(*levels);
        // Reads the levels from `out`, so they must have been moved there first.
        out.ground = buildLevelGround(out.levels.terrain, out.levels.routes());
        out.ok = true;
        return out;
    }();
    return d;
}

// A camera on the vehicle at `local`, looking at `lookAt` (both in the vehicle's frame); inactive.
hr::GameObject& vehicleCamera(hr::GameObject& vehicle, const char* name, Vec3 local, Vec3 lookAt, float depth) {
    hr::GameObject& o = vehicle.world().create(name, vehicle);
    o.transform().setLocalPosition(local);
    // lookAt is given a world point, so the target is converted from the vehicle's frame. The
    // position is set first because the viewing direction depends on it.
    o.transform().lookAt(vehicle.transform().transformPoint(lookAt));
    auto& cam = o.addComponent<hr::Camera>();
    cam.farClipPlane = 900;
    cam.depth = depth;
    o.setActive(false);
    return o;
}

// Makes a clip with one track and two keys, at 0 and at `seconds`. The channel decides whether the
// vectors are read as angles or as positions.
std::shared_ptr<hr::AnimationClip> clip(const char* name, hr::AnimationTrack::Channel channel, Vec3 from, Vec3 to,
                                        float seconds) {
    auto c = std::make_shared<hr::AnimationClip>();
    c->name = name;
    hr::AnimationTrack t;
    t.channel = channel;
    t.keys = {{0, from}, {seconds, to}};
    c->tracks.push_back(std::move(t));
    return c;
}

}  // namespace

// Only 0 or 1 can come out, so the result can index the vehicle list directly. With "CarNo" 1, a
// "MissionCheck" of 6 gives 0 and 7 gives 1; a "CarNo" of 5 gives 0.
int towVehicleToDrive() {
    int car = hr::Settings::getInt(keys::CarNo);
    if (car != 1) return 0;
    return hr::Settings::getInt(keys::MissionCheck) < kSecondTowVehicleUnlock ? 0 : 1;
}

void buildTowScene(hr::World& world) {
    const TowData& d = towData();
    const auto& vehicles = towVehicles();
    // The vehicle list is empty when its file failed to load, so this check has to come before the
    // list is indexed. On failure nothing has been added to the world yet.
    if (!d.ok || vehicles.size() != size_t(kTowVehicleCount)) {
        hr::Log::error("the tow level cannot be built without its data");
        return;
    }
    const TowVehicle& sheet = vehicles[size_t(towVehicleToDrive())];

    hr::GameObject& chase = world.create("TorvoCamera");
    chase.setTag("MainCamera");
    chase.addComponent<hr::Camera>().farClipPlane = 900;
    // With a car in tow the near view would sit inside it: pull levels watch from further back.
    const int playing = hr::Settings::getInt(keys::Level);
    auto& follow = chase.addComponent<hr::ChaseCamera>();
    follow.mode = playing % 2 == 1 ? hr::ChaseMode::Far : hr::ChaseMode::Near;
    follow.reach = playing % 2 == 1 ? 1.45f : 1.15f;  // a tow truck is longer than a pickup

    TowWorld tw = buildTowWorld(world, d.levels, d.ground, sheet);
    auto& menu = world.create("TowLevelMenu").addComponent<TowLevelMenu>();

    // The vehicle stands where the level will start, so nothing happens to it before the set-up.
    const int level = std::clamp(hr::Settings::getInt(keys::Level), 0, kTowLevels - 1);
    // The clamped level picks the start point here and the level object and stage data below, so a
    // stored value past the end falls back to the last level instead of indexing outside the
    // lists.
    hr::Transform& spawn = tw.PlayerStartingPoint[size_t(level)]->transform();
    PlayerTruck truck = spawnPlayerTruck(world, towSettingsFor(sheet), spawn.position(), spawn.rotation(),
                                         "TowVehicle_" + std::to_string(sheet.truck.slot));
    hr::GameObject& root = *truck.rig.root;
    markPlayerBody(root);  // dark zones know it, and it casts a shadow

    // The tow body on the package truck's frame (see truck_builder.cpp for its proportions).
    const hr::TruckSettings s = towSettingsFor(sheet);
    // Heights and lengths follow from the chassis: a wheel radius of 0.4 puts floorTop at 0.33 and
    // the roof at 1.18, and a wheelbase of 3.3 puts the rear at -2.5 and the cab at 1.7.
    const float floorTop = s.wheelRadius * 0.95f - 0.05f;
    TowGearFrame frame;
    frame.bedFloor = truck.rig.bedFloorCenter;
    frame.bedLength = truck.rig.bedSize.z;
    frame.rear = -(s.wheelbase + 1.7f) * 0.5f;
    frame.roof = floorTop + 0.85f;
    frame.cabZ = s.wheelbase * 0.5f + 0.85f - 0.8f;
    frame.width = s.track + 0.15f;
    // Built switched off; the controller receives the bar as join2.
    hr::GameObject& beacons = buildTowGear(root, sheet, frame, false);
    hr::GameObject& join1 = buildLiftArm(root, "join1", sheet, frame);
    // The hook-up: the arm swings down, then its fork lifts the car's front wheels.
    auto& swing = join1.addComponent<hr::Animator>(clip("LiftDown", hr::AnimationTrack::Channel::Rotation,
                                                        {kLiftStowedPitch, 0, 0}, {kLiftDownPitch, 0, 0}, 1.5f));
    // Disabled so that showing the arm does not by itself start the swing.
    swing.setEnabled(false);
    // Relies on buildLiftArm creating the fork before the beam; with another order the lift clip
    // would move the wrong part.
    hr::GameObject& fork = join1.transform().child(0)->gameObject();
    auto& lift = fork.addComponent<hr::Animator>(clip("LiftUp", hr::AnimationTrack::Channel::Position,
                                                      {0, -0.05f, -kLiftArmLength}, {0, 0.2f, -kLiftArmLength}, 1.0f));
    lift.setEnabled(false);
    join1.setActive(false);  // out of sight until the hook-up lets it down

    hr::GameObject& arrow = world.create("Arrow", root);
    arrow.transform().setLocalPosition({0, frame.roof + 1.4f, 0.4f});
    buildArrow(arrow);

    auto& source = root.addComponent<hr::AudioSource>();
    source.volume = 0.8f;

    auto& game = root.addComponent<GamePlay>();
    game.Arrow = &arrow;
    game.CpSound = hr::sounds::checkpoint();
    game.Source = &source;
    // The order of these lists must be kept: Level and PlayerStartingPoint are indexed by the
    // level number.
    for (hr::GameObject* o : tw.JoinCars) game.JoinCars.push_back(o);
    for (hr::GameObject* o : tw.Level) game.Level.push_back(o);
    for (hr::GameObject* o : tw.PlayerStartingPoint) game.PlayerStartingPoint.push_back(o);
    for (hr::GameObject* o : tw.TruckSetPos) game.TruckSetPos.push_back(o);
    game.SetLevelTime = tw.SetLevelTime;
    game.TorvoCamera = &chase;
    game.Camera1 = &vehicleCamera(root, "Camera1", {0, 9, -16}, {0, 0, 6}, 1);
    game.Camera2 = &vehicleCamera(root, "Camera2", {-10, 3.2f, 3}, {0, 0.6f, 0}, 1);
    // Placed relative to the rear end so that it frames the hook-up on either vehicle: with the
    // rear at -2.5 it stands at z -7.5 and looks at z -4.3.
    game.CameraView = &vehicleCamera(root, "CameraView", {7.5f, 3.0f, frame.rear - 5}, {0, 0.2f, frame.rear - 1.8f}, 2);
    game.join1 = &join1;
    game.join2 = &beacons;

    // Sits on the fork, below join1, so it is inactive along with the arm until the arm is shown.
    auto& hookUp = fork.addComponent<TowHookUp>();
    hookUp.vehicle = &root;
    for (hr::GameObject* o : tw.JoinCars) hookUp.cars.push_back(o);
    hookUp.cameraView = game.CameraView;
    const TowCarShape car;
    // Both points are in the towed car's frame and come from the default car shape, not from the
    // individual cars in the list.
    hookUp.carHitch = {0, 0.1f, car.front()};
    hookUp.carRearAxle = {0, 0, car.rearAxle()};

    // Must run before the next call, which uses InstructionPanel and its "Card" child without
    // checking for null.
    buildTowHud(world, game, menu);
    buildBriefing(game.InstructionPanel->transform().find("Card")->gameObject(), *game.InstructionPanel,
                  towBriefings(d.levels), level);

    TowStageParts stages;
    stages.game = &game;
    stages.level = tw.Level[size_t(level)];
    // The canvas is found as the root above the timer text. Without a timer text it stays null,
    // and buildTowStages then builds nothing.
    stages.canvas = game.TimerText ? &game.TimerText->transform().root().gameObject() : nullptr;
    stages.bedFloor = truck.rig.bedFloorCenter;
    stages.bedSize = truck.rig.bedSize;
    stages.roadWidth = d.levels.terrain.roadWidth;
    // Comes last because the stages copy the result panels and the next button from the controller
    // and add their own components to the vehicle after it.
    buildTowStages(world, d.levels.levels[size_t(level)], stages);
}

}  // namespace content
