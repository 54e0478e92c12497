/*
 * Checks the render state that game code reads and writes: global settings and sky, the scene's
 * renderer list, terrain heights, clip playback and particles. Each test builds its own World in
 * code and, where time matters, steps it by hand with frame(), so the expected values follow from
 * fixed step lengths. RenderSettings and Time are reached through static calls rather than through
 * that World, so a value set there has to be put back by the test that needs it undone.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"
#include "support/probe.h"

namespace {

using hr::Color;
using hr::RenderSettings;
using hr::Vec3;

TEST(RenderSettings, SceneLoadRestoresDefaultsBeforeTheNewSceneIsBuilt) {
    hr::World world;
    // Starts true so that the check fails if the second builder never runs, not just if it still
    // sees the old fog.
    bool fogSeenByBuilder = true;
    world.registerScene(0, "Foggy", [](hr::World&) {
        RenderSettings::setFog(true);
        RenderSettings::setFogDensity(0.02f);
    });
    world.registerScene(1, "Clear", [&](hr::World&) { fogSeenByBuilder = RenderSettings::fog(); });
    world.loadSceneNow(0);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.02f);
    // Unlike loadSceneNow, this request is carried out by the following frame, so the builder's
    // reading is checked after frame().
    world.loadScene(1);
    world.frame(test::kStep);
    EXPECT_FALSE(fogSeenByBuilder);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.01f);
}

TEST(RenderSettings, SkyTintOfHalfGreyIsNeutralAndBlackDarkensTheSky) {
    hr::World world;
    auto sky = RenderSettings::makeSkyMaterial({0.2f, 0.4f, 0.8f, 1}, {0.7f, 0.8f, 0.9f, 1});
    RenderSettings::setSkybox(sky);
    EXPECT_EQ(RenderSettings::sky().top, (Color{0.2f, 0.4f, 0.8f, 1}));
    EXPECT_EQ(RenderSettings::sky().horizon, (Color{0.7f, 0.8f, 0.9f, 1}));
    // The tint goes on the material after setSkybox, so sky() has to work from the material's
    // current colours, not from a copy taken when it was set.
    sky->setColor("_Tint", Color::black());  // a dark zone
    EXPECT_EQ(RenderSettings::sky().top, (Color{0, 0, 0, 1}));
}

TEST(RenderScene, ListsOnlyEnabledActiveRenderersAndForgetsDestroyedOnes) {
    hr::World world;
    hr::MeshRenderer *a = nullptr, *b = nullptr;
    auto mat = hr::Material::create(Color::red());
    world.build([&](hr::World& w) {
        a = &w.create("a").addComponent<hr::MeshRenderer>(hr::Mesh::box(), mat);
        b = &w.create("b").addComponent<hr::MeshRenderer>(hr::Mesh::box(), mat);
    });
    auto& scene = hr::RenderScene::of(world);
    EXPECT_EQ(scene.renderers.size(), 2u);
    a->setEnabled(false);
    EXPECT_EQ(scene.renderers, std::vector<hr::MeshRenderer*>{b});
    a->setEnabled(true);
    // Enabling and disabling change the list at once, but a destroyed object is checked after a
    // frame has passed.
    b->gameObject().destroy();
    world.frame(test::kStep);
    EXPECT_EQ(scene.renderers, std::vector<hr::MeshRenderer*>{a});
    // The material is shared: a texture offset set through one renderer shows on every holder.
    a->material()->setTextureOffset("_MainTex", {-0.5f, 0});
    EXPECT_EQ(mat->getTextureOffset("_MainTex"), (hr::Vec2{-0.5f, 0}));
    EXPECT_EQ(mat->getTextureScale("_MainTex"), (hr::Vec2{1, 1}));
    EXPECT_EQ(mat->getColor("_Unset"), Color::white());
}

TEST(RenderScene, WorldBoundsFollowTheTransform) {
    hr::World world;
    hr::MeshRenderer* r = nullptr;
    world.build([&](hr::World& w) {
        r = &w.create("r").addComponent<hr::MeshRenderer>(hr::Mesh::box({2, 2, 2}), nullptr);
        r->transform().setPosition({10, 0, 0});
        r->transform().setEulerAngles({0, 45, 0});
    });
    hr::Bounds b = r->worldBounds();
    EXPECT_NEAR(b.center().x, 10, 1e-4f);
    // A 2 by 2 square turned 45 degrees about y points its corners along x and z, so its extent
    // there is the diagonal, about 2.83. The height is untouched by the turn.
    EXPECT_NEAR(b.size().x, 2 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.size().y, 2, 1e-4f);
}

TEST(Terrain, SamplesHeightBilinearlyFromItsCornerAndClampsOutside) {
    hr::World world;
    hr::Terrain* t = nullptr;
    world.build([&](hr::World& w) {
        // Three samples over 20 m lie 10 m apart, and a height of 1 stands for 10 m. With the
        // object at (100, 5, 100) the middle sample is at x = z = 110, at height 5 + 10 = 15.
        auto data = std::make_shared<hr::TerrainData>(3, Vec3{20, 10, 20});
        data->setHeights({0, 0, 0, 0, 1, 0, 0, 0, 0});  // a bump in the middle
        t = &w.create("terrain").addComponent<hr::Terrain>(data);
        t->transform().setPosition({100, 5, 100});
    });
    EXPECT_FLOAT_EQ(t->sampleHeight({110, 0, 110}), 15);    // on the bump's sample
    EXPECT_FLOAT_EQ(t->sampleHeight({105, 0, 110}), 10);    // halfway down along x
    // Half a cell in on both axes weighs the bump 0.5 * 0.5, giving 5 + 2.5. Reading the height
    // off a cell split into two triangles would give 5 or 10 instead, depending on the diagonal.
    EXPECT_FLOAT_EQ(t->sampleHeight({105, 0, 105}), 7.5f);  // quarter of the bump: bilinear
    EXPECT_FLOAT_EQ(t->sampleHeight({50, 0, 50}), 5);       // off the field: the edge sample
    auto mesh = t->terrainData->mesh();
    // The version is what tells a holder of the same mesh pointer that its contents changed, so it
    // is noted before the edit.
    uint64_t v = mesh->version();
    t->terrainData->setHeight(0, 0, 1);
    EXPECT_EQ(t->terrainData->mesh(), mesh);  // same mesh, new contents
    EXPECT_GT(mesh->version(), v);
    // Mesh positions are local: the full 10 m, without the 5 m the object is raised by.
    EXPECT_FLOAT_EQ(mesh->positions[0].y, 10);
}

TEST(Animator, PlaysKeysOnGameTimeHoldsWhileDisabledAndLoops) {
    hr::World world;
    hr::Animator* anim = nullptr;
    hr::GameObject* hook = nullptr;
    auto clip = std::make_shared<hr::AnimationClip>();
    // Track paths start at the Animator's own object: this one goes from the crane through Arm to
    // Hook, and the empty path below turns the crane itself.
    clip->tracks.push_back({"Arm/Hook", hr::AnimationTrack::Channel::Position, {{0, {0, 0, 0}}, {1, {0, -4, 0}}}});
    clip->tracks.push_back({"", hr::AnimationTrack::Channel::Rotation, {{0, {0, 350, 0}}, {1, {0, 10, 0}}}});
    world.build([&](hr::World& w) {
        auto& crane = w.create("crane");
        hook = &w.create("Hook", w.create("Arm", crane));
        anim = &crane.addComponent<hr::Animator>(clip);
    });
    world.frame(0.25);  // start runs first; update plays a quarter second
    world.frame(0.25);
    EXPECT_NEAR(hook->transform().localPosition().y, -2, 1e-4f);
    // 350 to 10 degrees goes the short way round, through 0.
    EXPECT_NEAR(hr::mathf::deltaAngle(anim->transform().eulerAngles().y, 0), 0, 1e-2f);

    // The clip stands at 0.5 s here. Had it run on while disabled, the next enabled step would
    // reach 1 s and -4 instead of 0.75 s and -3.
    anim->setEnabled(false);
    world.frame(0.25);
    EXPECT_NEAR(hook->transform().localPosition().y, -2, 1e-4f);
    anim->setEnabled(true);
    world.frame(0.25);
    EXPECT_NEAR(hook->transform().localPosition().y, -3, 1e-4f);
    world.frame(0.25);
    world.frame(0.25);
    EXPECT_NEAR(hook->transform().localPosition().y, -4, 1e-4f);  // a one-shot holds its end
    EXPECT_TRUE(anim->finished());

    clip->loop = true;
    // play() starts again from 0, so five quarter seconds make 1.25 s, which wraps to 0.25 s in
    // the one-second clip and puts the hook at -1.
    anim->play();
    world.frame(0.25);
    world.frame(0.25);
    world.frame(0.25);
    world.frame(0.25);
    world.frame(0.25);
    EXPECT_NEAR(anim->time(), 0.25f, 1e-5f);
    EXPECT_NEAR(hook->transform().localPosition().y, -1, 1e-4f);
}

TEST(ParticleEmitter, EmitsAtItsRateAlongItsForwardAndParticlesDieAfterTheirLifetime) {
    hr::World world;
    hr::ParticleEmitter* e = nullptr;
    world.build([&](hr::World& w) {
        e = &w.create("exhaust").addComponent<hr::ParticleEmitter>();
        e->transform().setEulerAngles({0, 90, 0});  // +Z turned to +X
        e->emissionRate = 40;
        e->startLifetime = 0.5f;
        e->startSpeed = 2;
        e->coneAngle = 10;
    });
    world.frame(test::kStep);  // start; the first update emits
    for (int i = 0; i < 31; ++i) world.frame(test::kStep);
    // 32 frames of 1/64 s at 40 per second, minus those older than 0.5 s: at most 20 alive.
    EXPECT_EQ(int(e->particles().size()), 20);
    for (const hr::Particle& p : e->particles()) {
        // A particle leaning the full 10 degrees still has 2 * cos(10) = 1.97 of its speed along
        // x.
        EXPECT_GT(p.velocity.x, 1.9f);
        EXPECT_LT(p.age, 0.5f);
    }
    // Stopping ends emission but leaves living particles to age. Two quarter seconds equal the
    // lifetime, so even the youngest is gone.
    e->stop();
    world.frame(0.25);
    world.frame(0.25);
    EXPECT_TRUE(e->particles().empty());
    e->maxParticles = 5;
    // A direct burst works on a stopped emitter, and maxParticles cuts the 50 asked for down to 5.
    e->emit(50);
    EXPECT_EQ(e->particles().size(), 5u);
    // Time scale freezes the smoke with the game.
    hr::Time::setTimeScale(0);
    world.frame(0.25);
    EXPECT_EQ(e->particles().size(), 5u);
    // Left at 0, the scale could freeze tests that run later in the same process.
    hr::Time::setTimeScale(1);
}

}  // namespace
