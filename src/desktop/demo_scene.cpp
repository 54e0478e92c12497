/*
 * Fills a world with a fixed outdoor scene and a HUD, and returns pointers to the few parts a
 * caller wants to inspect. Render settings come first, then light, camera, ground, truck, scenery
 * and the optional props, and last the canvas. Nearly all visible solids go through solid(), and
 * repeated ones share meshes and materials. Nothing is random in the placement, so the same props
 * count gives the same layout. The returned pointers do not own their objects, which belong to the
 * world.
 */
#include "desktop/demo_scene.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace desktop::demo {
namespace {

using hr::Color;
using hr::Material;
using hr::Mesh;
using hr::MeshRenderer;
using hr::Vec3;

// pos is relative to the parent when there is one, otherwise to the world. The new object is
// returned so that a caller can adjust it further, as the chassis and the bushes do.
hr::GameObject& solid(hr::World& w, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                      Vec3 pos, hr::GameObject* parent = nullptr) {
    hr::GameObject& o = parent ? w.create(name, *parent) : w.create(name);
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    o.transform().setLocalPosition(pos);
    return o;
}

}  // namespace

DemoScene build(hr::World& w, int props) {
    DemoScene s;
    // The counter lives on the heap because the button's listener must reach it after this
    // function has returned and s has been copied or moved.
    s.clicks = std::make_shared<int>(0);

    hr::RenderSettings::setSkybox(hr::RenderSettings::makeSkyMaterial(Color::hex(0x3b8de0), Color::hex(0xcfe6f5)));
    hr::RenderSettings::setFog(true);
    // The same colour as the second one of the sky, so distant objects fade into the backdrop
    // instead of standing out against it.
    hr::RenderSettings::setFogColor(Color::hex(0xcfe6f5));
    hr::RenderSettings::setFogDensity(0.012f);
    hr::RenderSettings::setAmbientLight({0.42f, 0.45f, 0.52f, 1});

    auto& sun = w.create("Sun").addComponent<hr::Light>(hr::LightType::Directional, Color{1.0f, 0.96f, 0.86f, 1}, 0.8f);
    sun.transform().setEulerAngles({50, -35, 0});

    auto& camObj = w.create("Main Camera");
    camObj.setTag("MainCamera");
    s.camera = &camObj.addComponent<hr::Camera>();
    s.camera->fieldOfView = 55;
    camObj.transform().setPosition({-6.5f, 4.2f, -9.5f});
    camObj.transform().lookAt({0, 1.0f, 2.5f});

    // Ground: grass with a road across it.
    auto grass = Material::create(Color::white(), hr::Texture::noise(Color::hex(0x62ad45), 0.12f, 64, 7));
    grass->setTextureScale("_MainTex", {40, 40});
    solid(w, "Ground", Mesh::plane({400, 400}), grass, {0, 0, 0});
    auto asphalt = Material::create(Color::white(), hr::Texture::noise(Color::hex(0x55585e), 0.08f, 64, 3));
    asphalt->setTextureScale("_MainTex", {1, 30});
    // The road's top lies at 0.04 and that of the dashes below at 0.055. These small steps keep
    // the surfaces from flickering through each other.
    solid(w, "Road", Mesh::box({7, 0.04f, 300}), asphalt, {0, 0.02f, 0});
    auto paint = Material::create(Color::hex(0xf4f1e6));
    auto dash = Mesh::box({0.25f, 0.05f, 2.2f});
    // Lays 25 dashes from z = -72 to 72, six units apart, all with one mesh and one material.
    for (int i = -12; i <= 12; ++i) solid(w, "Dash", dash, paint, {0, 0.03f, float(i) * 6.0f});

    // The truck: a cab, a flat bed with an orange crate, four wheels; it casts a shadow cue.
    auto& truck = w.create("Truck");
    truck.transform().setPosition({0.8f, 0, 2.0f});
    truck.transform().setEulerAngles({0, 18, 0});
    auto body = Material::create(Color::hex(0xd93a2b));
    auto dark = Material::create(Color::hex(0x26282c));
    auto glass = Material::create(Color::hex(0x9fd3f0));
    // getComponent finds the renderer that solid() has just added, so its result is used without a
    // null check.
    solid(w, "Chassis", Mesh::box({2.1f, 0.35f, 4.6f}), dark, {0, 0.75f, 0}, &truck)
        .getComponent<MeshRenderer>()
        ->castShadowCue = true;
    solid(w, "Cab", Mesh::box({2.0f, 1.35f, 1.6f}), body, {0, 1.55f, 1.35f}, &truck);
    solid(w, "Windscreen", Mesh::box({1.8f, 0.6f, 0.05f}), glass, {0, 1.85f, 2.16f}, &truck);
    solid(w, "Bed", Mesh::box({2.1f, 0.25f, 2.8f}), body, {0, 1.05f, -0.9f}, &truck);
    auto crate =
        Material::create(Color::white(), hr::Texture::checker(Color::hex(0xf08a24), Color::hex(0xd87418), 64, 4));
    solid(w, "Cargo", Mesh::box({1.5f, 1.2f, 1.6f}), crate, {0, 1.78f, -0.9f}, &truck);
    auto wheel = Mesh::cylinder(0.48f, 0.4f, hr::Axis::X, 20);
    // Odd numbers go to the +X side and the first two to the front: wheel 0 sits at (-1.05, 1.4)
    // and wheel 3 at (1.05, -1.5) in x and z. The height equals the radius of 0.48, so the wheels
    // touch the ground.
    for (int i = 0; i < 4; ++i)
        solid(w, "Wheel", wheel, dark, {i % 2 ? 1.05f : -1.05f, 0.48f, i < 2 ? 1.4f : -1.5f}, &truck);
    auto lamp = Material::create(Color::hex(0xff3322));
    lamp->unlit = true;
    for (float x : {-0.8f, 0.8f})
        solid(w, "RearLight", Mesh::box({0.3f, 0.15f, 0.05f}), lamp, {x, 0.85f, -2.32f}, &truck);

    // Trees along the roadside and, for benchmarks, a field of props.
    auto trunkMesh = Mesh::cylinder(0.18f, 1.6f, hr::Axis::Y, 8);
    auto crownMesh = Mesh::sphere(1.1f, 12, 8);
    auto trunk = Material::create(Color::hex(0x7a5030));
    auto leaves = Material::create(Color::hex(0x3f8f3a));
    // The root stands at ground level and carries the scale, so trunk and crown grow together and
    // the tree stays on the ground. At size 1.2 the 1.6 trunk becomes 1.92 tall, and its centre
    // rises from 0.8 to 0.96.
    auto tree = [&](Vec3 at, float size) {
        auto& t = w.create("Tree");
        t.transform().setPosition(at);
        t.transform().setLocalScale({size, size, size});
        solid(w, "Trunk", trunkMesh, trunk, {0, 0.8f, 0}, &t);
        solid(w, "Crown", crownMesh, leaves, {0, 2.2f, 0}, &t);
    };
    for (int i = 0; i < 8; ++i) tree({-7.5f - float(i % 3), 0, 6.0f + float(i) * 7.0f}, 1.0f + 0.15f * float(i % 3));
    for (int i = 0; i < 6; ++i) tree({8.0f + float(i % 2) * 2.5f, 0, 12.0f + float(i) * 8.0f}, 1.2f);
    auto coneMesh = Mesh::cylinder(0.25f, 0.7f, hr::Axis::Y, 10);
    auto cone = Material::create(Color::hex(0xff7a1a));
    for (int i = 0; i < 4; ++i) solid(w, "Cone", coneMesh, cone, {-3.9f, 0.35f, 4.0f + float(i) * 2.5f});

    // Made once outside the loop: however many props are asked for, they use three meshes and
    // three materials.
    auto crateMesh = Mesh::box({1.2f, 1.2f, 1.2f});
    for (int i = 0; i < props; ++i) {
        // A grid on both sides of the road, 40 deep, spaced so the view sees a good share of it.
        int side = i % 2 ? 1 : -1, row = (i / 2) % 40, col = (i / 80);
        Vec3 at{float(side) * (10.0f + float(col) * 4.5f), 0, -20.0f + float(row) * 5.0f};
        // The kind repeats every three props and the side every two, so each side gets a mix of
        // all three kinds.
        switch (i % 3) {
            case 0:
                solid(w, "Crate", crateMesh, crate, at + Vec3{0, 0.6f, 0});
                break;
            case 1:
                solid(w, "Cone", coneMesh, cone, at + Vec3{0, 0.35f, 0});
                break;
            default:
                // A bush is the tree crown flattened: the radius of 1.1 shrinks to 0.55 in height,
                // and at y = 0.5 its underside dips slightly into the ground.
                solid(w, "Bush", crownMesh, leaves, at + Vec3{0, 0.5f, 0})
                    .transform()
                    .setLocalScale({0.7f, 0.5f, 0.7f});
                break;
        }
    }

    // The HUD.
    hr::GameObject& canvas = hr::ui::canvas(w, "Canvas");
    s.title = &hr::ui::text(canvas, "Title", "HAUL RUSH", hr::ui::kTopLeft, {60, -40}, {700, 120}, 84,
                            hr::ui::palette::kYellow);
    s.title->alignment = hr::TextAnchor::MiddleLeft;
    s.title->shadowOffset = {0, -6};
    auto& coins = hr::ui::image(canvas, "Coins", hr::ui::kTopRight, {-50, -50}, {330, 100}, hr::ui::palette::kPanel);
    // Half the panel's height of 100, which rounds the ends fully; the icon's 38 is half of 76 and
    // makes it a circle.
    coins.cornerRadius = 50;
    auto& coinIcon =
        hr::ui::image(coins.gameObject(), "Icon", hr::ui::kLeft, {15, 0}, {76, 76}, hr::ui::palette::kYellow);
    coinIcon.cornerRadius = 38;
    coinIcon.outlineWidth = 6;
    coinIcon.outlineColor = Color::hex(0xc98a00);
    auto& coinText = hr::ui::text(coins.gameObject(), "Amount", "12,400", hr::ui::kRight, {-30, 0}, {210, 90}, 56);
    coinText.alignment = hr::TextAnchor::MiddleRight;
    // Stored before the button is made from it, so the caller can compare the drawn button with
    // exactly this colour.
    s.playColor = hr::ui::palette::kGreen;
    s.play = &hr::ui::button(canvas, "PlayButton", "PLAY", hr::ui::kBottomRight, {-70, 70}, {460, 170}, s.playColor);
    // The listener holds the counter weakly, so only the returned scene and its copies keep it
    // alive. If they are gone while the world still runs, lock() gives null and a press changes
    // nothing.
    std::weak_ptr<int> counter = s.clicks;
    s.play->onClick.addListener([counter] {
        if (auto c = counter.lock()) ++*c;
    });
    hr::ui::button(canvas, "Garage", "GARAGE", hr::ui::kBottomLeft, {70, 70}, {380, 140}, hr::ui::palette::kBlue);
    return s;
}

}  // namespace desktop::demo
