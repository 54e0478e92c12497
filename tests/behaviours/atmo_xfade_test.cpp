/*
 * Checks how AtmoXfade moves sky tint, sun and fog between a bright and a dark set as a body
 * enters and leaves its trigger zone. Each test builds a DarkZone, places the body by x position
 * and runs the scene so that physics can report the crossing. The tests then read the shared
 * render settings, the light and the material, and count running sequences to see that finished or
 * replaced fades have ended.
 */
#include "behaviours/atmo_xfade.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

using namespace hr;

namespace {

// A dark zone round the origin, a sun, a sky, and a body that drives in and out of the zone.
struct DarkZone {
    test::PhysicsScene s;
    AtmoXfade* fade = nullptr;
    Light* sun = nullptr;
    std::shared_ptr<Material> sky = Material::create();
    GameObject* body = nullptr;

    explicit DarkZone(std::shared_ptr<const PhysicMaterial> bodyMaterial) {
        s.world.build([&](World& w) {
            // This density and the sun's 0.85 below are also the values the drive-out test expects
            // back after the bright fade.
            RenderSettings::setFogDensity(0.004f);
            sun = &w.create("Sun").addComponent<Light>(LightType::Directional, Color::white(), 0.85f);
            GameObject& zone = w.create("Tunnel");
            zone.addComponent<BoxCollider>(Vec3{10, 6, 10}).setIsTrigger(true);
            fade = &zone.addComponent<AtmoXfade>();
            // Set after the component is added but still inside the build callback; the first test
            // finds the start colours on this very sky and sun, so start-up sees these fields.
            fade->skyMat = sky;
            fade->dirLight = sun;
            fade->fadeTime = 4;
            body = &w.create("Truck");
            body->transform().setPosition({30, 0, 0});
            // Kinematic, so gravity and contacts don't move it and only the tests change its
            // position.
            body->addComponent<Rigidbody>().setIsKinematic(true);
            auto& box = body->addComponent<BoxCollider>(Vec3{2, 2, 4});
            if (bodyMaterial) box.setMaterial(std::move(bodyMaterial));
        });
        // Lets start-up and the first physics steps pass with the body 30 units away, well outside
        // the zone.
        s.run(0.25);
    }
    // Jumps the body along x and runs a quarter second, so the trigger's enter or exit has been
    // handled before the caller looks.
    void moveTo(float x) {
        body->transform().setPosition({x, 0, 0});
        s.run(0.25);
    }
};

}  // namespace

TEST(AtmoXfade, StartPutsTheBrightSetOnSkyLightAndFogButLeavesIntensityAndDensity) {
    DarkZone z(nullptr);
    EXPECT_EQ(z.sky->getColor("_Tint"), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(z.sun->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(z.sun->intensity, 0.85f);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.004f);
}

TEST(AtmoXfade, OnlyABodyWhoseMaterialIsNamedPlayerDarkensTheScene) {
    // No material, another name, and the right name in lower case: the match is case-sensitive.
    for (auto material :
         {std::shared_ptr<const PhysicMaterial>{}, PhysicMaterial::make("Cargo"), PhysicMaterial::make("player")}) {
        DarkZone z(material);
        z.moveTo(0);
        z.s.run(2);
        EXPECT_EQ(z.fade->fadeState, FadeState::FadeBright);
        EXPECT_FLOAT_EQ(z.sun->intensity, 0.85f);
        EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.004f);
    }
}

TEST(AtmoXfade, DrivingInFadesToTheDarkSetAndOutAgainBringsTheBrightSetBack) {
    DarkZone z(PhysicMaterial::make("Player"));
    z.moveTo(0);
    EXPECT_EQ(z.fade->fadeState, FadeState::FadeDark);
    // Twice the fade time of 4 seconds, so the values have come to rest at the dark set.
    z.s.run(8);
    EXPECT_NEAR(z.sun->intensity, 0.2f, 1e-4f);
    EXPECT_NEAR(RenderSettings::fogDensity(), 0.02f, 1e-4f);
    EXPECT_NEAR(RenderSettings::fogColor().r, 0.0f, 1e-3f);
    EXPECT_NEAR(z.sky->getColor("_Tint").g, 0.0f, 1e-3f);
    EXPECT_EQ(z.fade->runningSequenceCount(), 0) << "the dark fade ended once the light was down";

    z.moveTo(30);
    z.s.run(8);
    EXPECT_NEAR(z.sun->intensity, 0.85f, 1e-4f);
    EXPECT_NEAR(RenderSettings::fogDensity(), 0.004f, 1e-4f);
    EXPECT_NEAR(RenderSettings::fogColor().r, 0.5f, 1e-3f);
    EXPECT_EQ(z.fade->runningSequenceCount(), 0);
}

TEST(AtmoXfade, LeavingMidFadeStopsTheDarkFadeAndTurnsBackFromWhereItGot) {
    DarkZone z(PhysicMaterial::make("Player"));
    z.moveTo(0);
    z.s.run(0.5);
    float reached = z.sun->intensity;
    ASSERT_LT(reached, 0.85f);
    // Still above the dark 0.2 with room to spare, so the exit really falls in the middle of the
    // fade.
    ASSERT_GT(reached, 0.25f);
    z.body->transform().setPosition({30, 0, 0});
    while (z.fade->fadeState == FadeState::FadeDark) z.s.world.frame(1.0 / 64);  // the exit's physics step
    // Read again because the dark fade may have gone on dimming until the exit was noticed.
    reached = z.sun->intensity;
    float previous = reached;
    bool rose = true;
    for (int i = 0; i < 64; ++i) {
        z.s.world.frame(1.0 / 64);
        // The small allowance is for float rounding only.
        rose = rose && z.sun->intensity >= previous - 1e-6f;  // never darker again
        previous = z.sun->intensity;
    }
    EXPECT_TRUE(rose);
    EXPECT_EQ(z.fade->fadeState, FadeState::FadeBright);
    EXPECT_GT(z.sun->intensity, reached);
    EXPECT_EQ(z.fade->runningSequenceCount(), 1) << "only the bright fade is left";
}
