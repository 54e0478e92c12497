// The showroom's way out by keys: Escape (a phone's back key, a controller's B) leaves it for the
// garage as BACK does.

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "content/showroom/showroom_scene.h"
#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "shell/scene_ids.h"

namespace {

TEST(ShowroomKeys, EscapeLeavesTheShowroomForTheGarage) {
    hr::Settings::deleteAll();
    hr::World world;
    content::registerScenes(world);
    world.loadSceneNow(scenes::kShowroomName);
    world.runFor(1.5);
    world.input().pressKey(hr::Key::Escape);
    world.frame(1.0 / 60);
    world.input().releaseKey(hr::Key::Escape);
    world.runFor(0.5);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_NE(world.find("Canvas/Garage_Pannel"), nullptr) << "the garage is open again";
}

}  // namespace
