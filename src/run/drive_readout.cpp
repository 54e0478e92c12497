#include "run/drive_readout.h"

#include <cmath>
#include <string>

#include "platform/core/gui.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"
#include "platform/vehicles/mobile_controls.h"
#include "run/running_level.h"

void DriveReadout::onUpdate() {
    RunningLevel run;
    if (!RunningLevel::current(run)) return;
    auto* body = run.vehicle->getComponent<hr::Rigidbody>();
    if (body && Speed) Speed->text = std::to_string(int(std::lround(body->velocity().length() * 3.6f))) + " km/h";
    // While the level holds the vehicle still (the tow hook-up, an end) there is nothing to
    // drive: the wheel and pedals go away and come back where they were once it is let go.
    held_ = body && body->isKinematic();
    if (auto* controls = run.vehicle->getComponent<hr::MobileControls>(); controls && controls->enabled() == held_)
        controls->setEnabled(!held_);
    hr::GameObject* t = run.nextTarget(world());
    bearing_ = -1;
    if (t && Distance) {
        hr::Vec3 d = t->transform().position() - run.vehicle->transform().position();
        Distance->text = std::to_string(int(std::lround(std::sqrt(d.x * d.x + d.z * d.z)))) + " m";
        if (hr::Camera* cam = hr::Camera::main()) {
            hr::Vec3 f = cam->transform().forward();
            float view = std::atan2(f.x, f.z), to = std::atan2(d.x, d.z);
            bearing_ = std::remainder(to - view, 2 * hr::kPi);
            hasBearing_ = true;
        }
    } else if (Distance) {
        Distance->text = "";
        hasBearing_ = false;
    }
}

void DriveReadout::onGui(hr::Gui& gui) {
    RunningLevel run;
    if (!RunningLevel::current(run) || !run.arrowOn || held_ || !hasBearing_ || !Panel || !Panel->activeInHierarchy() ||
        !hr::MobileControls::shown())
        return;
    // Just above the speed pill, wherever the safe area put it.
    const float h = float(world().screenHeight());
    const hr::Rect pill = hr::ui::screenRectOf(*Panel);
    const float s = pill.height / 130.0f;  // pixels per canvas unit
    const hr::Vec2 c{pill.x + pill.width / 2, h - (pill.y + pill.height) - 85 * s};
    const float r = 70 * s, a = bearing_;
    auto at = [&](float x, float y) {  // (x right, y forward) turned by the bearing, screen y down
        return hr::Vec2{c.x + (x * std::cos(a) + y * std::sin(a)) * r, c.y - (-x * std::sin(a) + y * std::cos(a)) * r};
    };
    // An arrow with a head and a shaft: the tip stands twice as far from the centre as any other
    // corner, so it reads at a glance; a dark rim keeps it clear on bright ground and at dusk.
    gui.circle(c, r * 1.15f, {0.08f, 0.1f, 0.16f, 0.75f});
    gui.circle(c, r * 1.15f, {1, 1, 1, 0.35f}, 2 * s);
    auto arrow = [&](float grow, hr::Color head, hr::Color shaft) {
        const float g = grow;
        gui.polygon({at(0, 0.95f + g), at(0.62f + g, 0.12f - g * 0.5f), at(-0.62f - g, 0.12f - g * 0.5f)}, head);
        gui.polygon(
            {at(0.22f + g, 0.14f), at(0.22f + g, -0.62f - g), at(-0.22f - g, -0.62f - g), at(-0.22f - g, 0.14f)},
            shaft);
    };
    arrow(0.09f, {0.02f, 0.08f, 0.03f, 0.95f}, {0.02f, 0.08f, 0.03f, 0.95f});
    arrow(0, hr::Color::hex(0x3cff5a), hr::Color::hex(0x24c040));
}
