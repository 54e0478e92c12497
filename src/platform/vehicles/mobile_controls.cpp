/*
 * Turns touches and device tilt into a steering and a throttle value, feeds them to the input axes
 * and draws the matching controls. On each update onUpdate tests the pointers against the
 * rectangles from layoutOn, stores the result and passes it to feed; onGui draws from the stored
 * steering_, throttle_ and wheelPointer_ and changes none of them. Both take their rectangles from
 * layoutOn, so the touch areas are the ones drawn. The type, shown and mirrored settings are
 * static and shared by all vehicles, while the held pointer and the last fed values belong to one
 * component.
 */
#include "platform/vehicles/mobile_controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/process_statics.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/safe_area.h"
#include "platform/vehicles/player_vehicle.h"

namespace hr {

namespace {
constexpr float kTiltFullLock = 0.5f;     // g of sideways gravity for full steering (about 30°)
constexpr float kWheelTurn = 0.5f * kPi;  // a full lock shows as a quarter turn of the drawn wheel

const Color kPad{0.08f, 0.09f, 0.12f, 0.55f};
const Color kRim{0.16f, 0.17f, 0.2f, 0.9f};
const Color kEdge{1, 1, 1, 0.55f};
const Color kLit{1, 1, 1, 0.9f};
const Color kGas{0.25f, 0.78f, 0.35f, 0.9f};
const Color kBrake{0.9f, 0.28f, 0.25f, 0.9f};

// With y growing down, a positive angle turns clockwise on screen: (1, 0) by a quarter turn gives
// (0, 1), which points down.
Vec2 rotated(Vec2 v, float a) { return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)}; }

// The width is subtracted as well because x has to stay the left edge: on a 1280 px screen the
// wheel at x 40, 280 wide, moves to x 960.
Rect mirror(Rect r, float w, bool on) { return on ? Rect{w - r.x - r.width, r.y, r.width, r.height} : r; }

// A pedal: a rounded plate with grip ribs, pressed down a little while held.
void pedal(Gui& gui, Rect r, bool held, Color tint, const char* name, float k) {
    const float sink = held ? 6 * k : 0;
    // Placed from r, not from the sunken plate, so the shadow stays put while the plate moves down
    // towards it.
    gui.roundedBox({r.x + 4 * k, r.y + 10 * k, r.width, r.height}, {0, 0, 0, 0.35f}, 22 * k);  // shadow
    Rect plate{r.x, r.y + sink, r.width, r.height};
    gui.roundedBox(plate, held ? tint : Color{tint.r * 0.55f, tint.g * 0.55f, tint.b * 0.55f, 0.85f}, 22 * k);
    for (int rib = 0; rib < 4; ++rib) {
        // The ribs start at 0.18, 0.31, 0.44 and 0.57 of the plate's height, which leaves the part
        // from 0.7 down free for the name.
        float y = plate.y + plate.height * (0.18f + 0.13f * float(rib));
        gui.roundedBox({plate.x + plate.width * 0.2f, y, plate.width * 0.6f, 8 * k}, {0, 0, 0, 0.3f}, 4 * k);
    }
    GuiStyle text;
    text.alignment = TextAnchor::MiddleCenter;
    text.bold = true;
    text.fontSize = int(34 * k);
    gui.label({plate.x, plate.y + plate.height * 0.7f, plate.width, plate.height * 0.26f}, name, text);
}

// A round pad with an arrow, for the touch-button steering.
void arrowButton(Gui& gui, Rect r, bool held, float dir, float k) {
    const Vec2 c = r.center();
    const float rad = r.width * 0.5f;
    gui.circle({c.x + 4 * k, c.y + 8 * k}, rad, {0, 0, 0, 0.35f});
    gui.circle(c, rad, held ? Color{1, 1, 1, 0.45f} : kPad);
    gui.circle(c, rad, kEdge, 5 * k);
    const float s = rad * 0.45f;
    // dir is -1 for left and 1 for right; it flips the tip and the base together, so one triangle
    // serves both buttons.
    gui.polygon({{c.x + dir * s, c.y}, {c.x - dir * s * 0.6f, c.y - s}, {c.x - dir * s * 0.6f, c.y + s}},
                held ? kLit : Color{1, 1, 1, 0.75f});
}
}  // namespace

// The first function puts the setting back to its starting value and the second tells whether it
// holds that value. Both must agree with the initialiser in the header, so a new default has to be
// changed in all three places.
HR_PROCESS_STATIC_WITH(
    MobileControls_type, [] { MobileControls::setType(int(MobileControlType::SteeringWheel)); },
    [] { return MobileControls::type() == MobileControlType::SteeringWheel; });
HR_PROCESS_STATIC_WITH(
    MobileControls_shown, [] { MobileControls::setShown(true); }, [] { return MobileControls::shown(); });
HR_PROCESS_STATIC_WITH(
    MobileControls_mirrored, [] { MobileControls::setMirrored(false); }, [] { return !MobileControls::mirrored(); });

void MobileControls::setType(int type) {
    // Checked before the cast, since a number outside the enum would match no case in the switches
    // below. A fourth control type needs this range widened.
    if (type >= 0 && type <= 2) type_ = MobileControlType(type);
}

// The tighter side decides: 2400x1080 gives min(1.875, 1.5) = 1.5. The floor of 0.1 keeps the
// result above zero on a screen with no size yet.
float MobileControls::uiScale(float w, float h) { return std::max(0.1f, std::min(w / 1280.0f, h / 720.0f)); }

MobileControls::Layout MobileControls::layout(float w, float h, bool mirrored, float bottomInset, float topInset) {
    // Between banners the controls shrink so they take at most 60 % of the height the banners
    // leave, which keeps the HUD's top row clear (at 1280x720 between a 108 px and a 200 px banner:
    // 86 px targets).
    const float k = std::min(uiScale(w, h), 0.6f * (h - bottomInset - topInset) / 316.0f), margin = 40 * k;
    // The shared floor line: each control's lower edge stands here. The 36 and the wheel's 280
    // make up the 316 that the scale above divides by, so these numbers have to change together.
    const float bottom = h - bottomInset - 36 * k;
    Layout l;
    l.wheel = {margin, bottom - 280 * k, 280 * k, 280 * k};
    l.left = {margin, bottom - 150 * k, 150 * k, 150 * k};
    l.right = {margin + 180 * k, bottom - 150 * k, 150 * k, 150 * k};
    // The pedals stand side by side on one floor line, tops level.
    l.gas = {w - margin - 140 * k, bottom - 210 * k, 140 * k, 210 * k};
    l.brake = {l.gas.x - 30 * k - 140 * k, bottom - 210 * k, 140 * k, 210 * k};
    for (Rect* r : {&l.wheel, &l.left, &l.right, &l.gas, &l.brake}) *r = mirror(*r, w, mirrored);
    // Mirroring reverses the order of the two buttons. At 1280 px wide, left goes from 40 to 1090
    // and right from 220 to 910; the swap puts left back at 910 and right at 1090.
    if (mirrored) std::swap(l.left, l.right);  // left stays left of right
    return l;
}

MobileControls::Layout MobileControls::layoutOn(World& world) {
    const SafeArea::Insets in = SafeArea::of(world).insets();
    return layout(float(world.screenWidth()), float(world.screenHeight()), mirrored_, in.bottom, in.top);
}

void MobileControls::feed(float steer, float throttle) {
    Input& in = world().input();
    // Compared with the last value fed, not with the axis itself, so controls at rest write
    // nothing and leave a stick value set by something else alone.
    if (steer != fedSteer_) in.setStickAxis("Horizontal", steer);
    if (throttle != fedThrottle_) in.setStickAxis("Vertical", throttle);
    fedSteer_ = steer;
    fedThrottle_ = throttle;
}

void MobileControls::onUpdate() {
    PlayerVehicle* me = gameObject().getComponent<PlayerVehicle>();
    // A component without a PlayerVehicle beside it skips the active check and keeps working.
    // Otherwise a vehicle that stops being the active one releases its axes here, so they don't
    // stay at the last touch.
    if (!shown_ || (me && PlayerVehicle::active() != me)) {
        steering_ = throttle_ = buttonSteer_ = 0;
        wheelPointer_ = -1;
        feed(0, 0);
        return;
    }
    const float h = float(world().screenHeight());
    const Layout l = layoutOn(world());
    struct Touch {
        int id;
        Vec2 p;  // top-left origin, as the layout
        bool held, down;
    };
    std::vector<Touch> touches;
    // Pointer positions count y from the bottom edge and the layout from the top, hence h - y; the
    // hit tests below would be upside down without it.
    for (const Pointer& p : Input::getPointers())
        touches.push_back({p.id, {p.position.x, h - p.position.y}, p.held, p.down});

    float steer = 0, throttle = 0;
    bool gas = false, brake = false;
    for (const Touch& t : touches) {
        if (!t.held) continue;
        // Being held over a pedal is enough, wherever the touch began, so a thumb can slide from
        // one pedal to the other without lifting.
        gas = gas || l.gas.contains(t.p);
        brake = brake || l.brake.contains(t.p);
    }
    if (gas) throttle = 1;
    if (brake) throttle = -1;  // both pedals: the brake wins
    switch (type_) {
        case MobileControlType::SteeringWheel: {
            const Touch* holder = nullptr;
            for (const Touch& t : touches)
                if (t.id == wheelPointer_ && t.held) holder = &t;
            // The old holder has lifted or there was none. A new one must go down on the wheel in
            // this very update, so a finger that slides onto it from elsewhere doesn't take it.
            if (!holder) {
                wheelPointer_ = -1;
                for (const Touch& t : touches)
                    if (t.down && t.held && l.wheel.contains(t.p)) {
                        wheelPointer_ = t.id;
                        holder = &t;
                        break;
                    }
            }
            if (holder) {
                const Vec2 c = l.wheel.center();
                // Sideways distance from the hub over the wheel's radius: with the centre at x 180
                // and a radius of 140, a touch at x 250 steers 0.5. The holder may leave the
                // rectangle; the clamp then holds full lock.
                steer = mathf::clamp((holder->p.x - c.x) / (l.wheel.width * 0.5f), -1, 1);
            }
            break;
        }
        case MobileControlType::Tilt:
            steer = mathf::clamp(Input::acceleration().x / kTiltFullLock, -1, 1);
            break;
        case MobileControlType::TouchButtons: {
            // The target for the ramp: -1, 0 or 1. With both buttons held, the pointer later in
            // the list decides.
            float pressed = 0;
            for (const Touch& t : touches) {
                if (!t.held) continue;
                if (l.left.contains(t.p)) pressed = -1;
                if (l.right.contains(t.p)) pressed = 1;
            }
            // The buttons are keys under a thumb: they steer in and straighten as the keys do.
            buttonSteer_ = Input::rampKeyAxis(buttonSteer_, pressed, Time::unscaledDeltaTime());
            steer = buttonSteer_;
            break;
        }
    }
    // Every pointer on a control is the control's: its drag moves nothing else.
    for (const Touch& t : touches) {
        if (!t.held) continue;
        // The steering buttons count just in their own mode, because their rectangles exist in the
        // layout for the other types too. The wheel's holder is claimed by id below, so it stays
        // claimed when it drags off the wheel.
        const bool onPad = type_ == MobileControlType::TouchButtons && (l.left.contains(t.p) || l.right.contains(t.p));
        if (t.id == wheelPointer_ || l.gas.contains(t.p) || l.brake.contains(t.p) || onPad) Input::claimPointer(t.id);
    }
    steering_ = steer;
    throttle_ = throttle;
    feed(steer, throttle);
}

// Without this release the axes would keep the last steering and throttle after the component is
// disabled in mid-touch.
void MobileControls::onDisable() {
    steering_ = throttle_ = buttonSteer_ = 0;
    wheelPointer_ = -1;
    feed(0, 0);
}

void MobileControls::onGui(Gui& gui) {
    PlayerVehicle* me = gameObject().getComponent<PlayerVehicle>();
    if (!shown_ || (me && PlayerVehicle::active() != me)) return;
    const Layout l = layoutOn(world());
    // Taken from the pedal's 140 design pixels instead of uiScale, because layout may have shrunk
    // the controls further to fit between banners.
    const float k = l.gas.width / 140.0f;  // the layout's own scale
    pedal(gui, l.gas, throttle_ > 0, kGas, "GAS", k);
    pedal(gui, l.brake, throttle_ < 0, kBrake, "BRAKE", k);
    GuiStyle text;
    text.alignment = TextAnchor::MiddleCenter;
    text.bold = true;
    text.fontSize = int(30 * k);
    switch (type_) {
        case MobileControlType::SteeringWheel: {
            // A wheel with three spokes and a marker at the top of the rim, turned with the steering.
            const Vec2 c = l.wheel.center();
            // Full right steering gives a quarter turn clockwise: the marker's offset (0, -0.9r)
            // becomes (0.9r, 0), the right side of the rim.
            const float r = l.wheel.width * 0.5f, a = steering_ * kWheelTurn;
            const bool held = wheelPointer_ >= 0;
            gui.circle({c.x + 4 * k, c.y + 10 * k}, r, {0, 0, 0, 0.3f}, r * 0.2f);
            gui.circle(c, r, held ? Color{0.3f, 0.32f, 0.36f, 0.95f} : kRim, r * 0.2f);
            gui.circle(c, r - r * 0.02f, kEdge, 3 * k);
            for (float spoke : {0.5f * kPi, kPi, 0.0f}) {  // down, left, right (screen y grows down)
                Vec2 d = rotated({std::cos(spoke), std::sin(spoke)}, a);
                gui.line({c.x + d.x * r * 0.25f, c.y + d.y * r * 0.25f}, {c.x + d.x * r * 0.85f, c.y + d.y * r * 0.85f},
                         kRim, r * 0.16f);
            }
            gui.circle(c, r * 0.3f, kRim);
            gui.circle(c, r * 0.3f, kEdge, 3 * k);
            const Vec2 top = rotated({0, -r * 0.9f}, a);
            gui.circle({c.x + top.x, c.y + top.y}, r * 0.09f, Color::hex(0xffd23c));
            break;
        }
        case MobileControlType::Tilt: {
            // A phone outline leaning as far as the tilt steers.
            const Vec2 c = l.wheel.center();
            // Full lock leans the outline by 0.35 radians, about 20°.
            const float a = steering_ * 0.35f, pw = l.wheel.width * 0.62f, ph = l.wheel.width * 0.3f;
            std::vector<Vec2> phone;
            for (Vec2 v :
                 {Vec2{-pw / 2, -ph / 2}, Vec2{pw / 2, -ph / 2}, Vec2{pw / 2, ph / 2}, Vec2{-pw / 2, ph / 2}}) {
                Vec2 q = rotated(v, a);
                phone.push_back({c.x + q.x, c.y + q.y});
            }
            gui.circle(c, l.wheel.width * 0.45f, kPad);
            gui.polygon(phone, kRim);
            gui.circle(c, l.wheel.width * 0.45f, kEdge, 3 * k);
            gui.label({c.x - pw / 2, c.y - ph / 2, pw, ph}, "TILT", text);
            break;
        }
        case MobileControlType::TouchButtons:
            arrowButton(gui, l.left, steering_ < 0, -1, k);
            arrowButton(gui, l.right, steering_ > 0, 1, k);
            break;
    }
}

}  // namespace hr
