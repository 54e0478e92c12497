#include "platform/vehicles/mobile_controls.h"

#include <cmath>

#include "platform/core/input.h"
#include "platform/core/process_statics.h"
#include "platform/core/world.h"
#include "platform/vehicles/player_vehicle.h"

namespace hr {

namespace {
constexpr float kTiltFullLock = 0.5f;  // g of sideways gravity for full steering (about 30°)

bool inside(Rect r, Vec2 p) { return r.contains(p); }

const Color kPad{0, 0, 0, 0.35f};
const Color kPressed{1, 1, 1, 0.45f};
}  // namespace

HR_PROCESS_STATIC_WITH(
    MobileControls_type, [] { MobileControls::setType(int(MobileControlType::SteeringWheel)); },
    [] { return MobileControls::type() == MobileControlType::SteeringWheel; });
HR_PROCESS_STATIC_WITH(
    MobileControls_shown, [] { MobileControls::setShown(true); }, [] { return MobileControls::shown(); });

void MobileControls::setType(int type) {
    if (type >= 0 && type <= 2) type_ = MobileControlType(type);
}

MobileControls::Layout MobileControls::layout(float w, float h) {
    const float u = h / 10;  // one tenth of the screen height
    Layout l;
    l.wheel = {u * 0.5f, h - u * 4.5f, u * 4, u * 4};
    l.left = {u * 0.5f, h - u * 2.5f, u * 2, u * 2};
    l.right = {u * 3.0f, h - u * 2.5f, u * 2, u * 2};
    l.gas = {w - u * 2.5f, h - u * 3.0f, u * 2, u * 2.5f};
    l.brake = {w - u * 5.0f, h - u * 2.5f, u * 2, u * 2};
    return l;
}

void MobileControls::feed(float steer, float throttle) {
    Input& in = world().input();
    if (steer != fedSteer_) in.setStickAxis("Horizontal", steer);
    if (throttle != fedThrottle_) in.setStickAxis("Vertical", throttle);
    fedSteer_ = steer;
    fedThrottle_ = throttle;
}

void MobileControls::onUpdate() {
    PlayerVehicle* me = gameObject().getComponent<PlayerVehicle>();
    if (!shown_ || (me && PlayerVehicle::active() != me)) {
        steering_ = throttle_ = 0;
        dragging_ = false;
        feed(0, 0);
        return;
    }
    const float w = float(world().screenWidth()), h = float(world().screenHeight());
    const Layout l = layout(w, h);
    const bool held = Input::getMouseButton(0);
    const Vec2 m = Input::mousePosition();
    const Vec2 p{m.x, h - m.y};  // top-left origin, as the layout
    float steer = 0, throttle = 0;
    if (held && inside(l.gas, p)) throttle = 1;
    if (held && inside(l.brake, p)) throttle = -1;
    switch (type_) {
        case MobileControlType::SteeringWheel: {
            if (!held)
                dragging_ = false;
            else if (Input::getMouseButtonDown(0) && inside(l.wheel, p))
                dragging_ = true;
            if (dragging_) {
                const Vec2 c = l.wheel.center();
                steer = mathf::clamp((p.x - c.x) / (l.wheel.width * 0.5f), -1, 1);
            }
            break;
        }
        case MobileControlType::Tilt:
            steer = mathf::clamp(Input::acceleration().x / kTiltFullLock, -1, 1);
            break;
        case MobileControlType::TouchButtons:
            if (held && inside(l.left, p)) steer = -1;
            if (held && inside(l.right, p)) steer = 1;
            break;
    }
    steering_ = steer;
    throttle_ = throttle;
    feed(steer, throttle);
}

void MobileControls::onDisable() {
    steering_ = throttle_ = 0;
    dragging_ = false;
    feed(0, 0);
}

void MobileControls::onGui(Gui& gui) {
    PlayerVehicle* me = gameObject().getComponent<PlayerVehicle>();
    if (!shown_ || (me && PlayerVehicle::active() != me)) return;
    const Layout l = layout(float(world().screenWidth()), float(world().screenHeight()));
    GuiStyle text;
    text.alignment = TextAnchor::MiddleCenter;
    text.bold = true;
    text.fontSize = int(l.gas.width * 0.22f);
    gui.box(l.gas, throttle_ > 0 ? kPressed : kPad);
    gui.label(l.gas, "GAS", text);
    gui.box(l.brake, throttle_ < 0 ? kPressed : kPad);
    gui.label(l.brake, "BRAKE", text);
    switch (type_) {
        case MobileControlType::SteeringWheel: {
            gui.box(l.wheel, dragging_ ? kPressed : kPad);
            // The rim's top marker shows how far the wheel is turned (up to half a turn each way).
            const Vec2 c = l.wheel.center();
            const float a = steering_ * kPi * 0.5f, r = l.wheel.width * 0.4f, s = l.wheel.width * 0.1f;
            gui.box({c.x + std::sin(a) * r - s * 0.5f, c.y - std::cos(a) * r - s * 0.5f, s, s}, Color::white());
            gui.label(l.wheel, "STEER", text);
            break;
        }
        case MobileControlType::Tilt:
            gui.label({l.wheel.x, l.wheel.y + l.wheel.height * 0.5f, l.wheel.width, l.wheel.height * 0.5f}, "TILT",
                      text);
            break;
        case MobileControlType::TouchButtons:
            gui.box(l.left, steering_ < 0 ? kPressed : kPad);
            gui.label(l.left, "<", text);
            gui.box(l.right, steering_ > 0 ? kPressed : kPad);
            gui.label(l.right, ">", text);
            break;
    }
}

}  // namespace hr
