/*
 * Collects raw key, mouse, touch and stick events and turns them into a steady per-frame view.
 * Feeding calls change held state at once but park presses and releases in pending flags;
 * beginFrame() moves those into the edges that queries read, and endFrame() clears them. The first
 * finger down also drives the mouse position and button 0, so mouse code works with touch. Axis
 * queries combine overrides, sticks, ramped keys, pointer motion and pinches, and the static
 * functions forward to the current World's input.
 */
#include "platform/core/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/world.h"

namespace hr {
namespace {
struct KeyNameEntry {
    const char* name;
    Key key;
};
constexpr KeyNameEntry kKeyNames[] = {
    {"space", Key::Space},         {"return", Key::Return},    {"enter", Key::Return},
    {"escape", Key::Escape},       {"esc", Key::Escape},       {"tab", Key::Tab},
    {"backspace", Key::Backspace}, {"delete", Key::Delete},    {"left", Key::LeftArrow},
    {"right", Key::RightArrow},    {"up", Key::UpArrow},       {"down", Key::DownArrow},
    {"lshift", Key::LeftShift},    {"shift", Key::LeftShift},  {"rshift", Key::RightShift},
    {"lctrl", Key::LeftControl},   {"ctrl", Key::LeftControl}, {"rctrl", Key::RightControl},
    {"lalt", Key::LeftAlt},        {"alt", Key::LeftAlt},      {"ralt", Key::RightAlt},
    {"home", Key::Home},           {"end", Key::End},
};

}  // namespace

// Keyboard axes rise in a third of a second and return in an eighth: a tap steers, and the wheel
// is straight again almost as soon as the key is up, so the truck does not run on into a slide.
float Input::rampKeyAxis(float value, float target, float dt) {
    if (target != 0.0f) {
        // Reversing starts from the centre: at 0.6 with target -1 the value drops to 0 first, then
        // moves towards -1, so no time is spent unwinding the old direction.
        if (value != 0.0f && std::signbit(value) != std::signbit(target)) value = 0.0f;  // snap
        return mathf::moveTowards(value, target, kKeyAxisRise * dt);
    }
    return mathf::moveTowards(value, 0.0f, kKeyAxisReturn * dt);
}

Key keyFromName(std::string_view name) {
    std::string n;
    for (char ch : name) n += char(std::tolower(static_cast<unsigned char>(ch)));
    // Single characters are settled before the function keys, so "f" is the letter and "F5"
    // becomes Key::F1 + 4. This arithmetic needs the letters, digits and function keys to be
    // consecutive in Key.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return Key(int(Key::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return Key(int(Key::Alpha0) + (n[0] - '0'));
    if (n.size() >= 2 && n[0] == 'f') {
        int f = std::atoi(n.c_str() + 1);
        if (f >= 1 && f <= 12) return Key(int(Key::F1) + f - 1);
    }
    for (const auto& e : kKeyNames)
        if (n == e.name) return e.key;
    return Key::None;
}

// --- feeding ------------------------------------------------------------------------------------

void Input::pressKey(Key k) {
    size_t i = size_t(k);
    // A press of a key already held is dropped, so keyboard auto-repeat makes no second press
    // edge.
    if (i == 0 || i >= kKeys || held_[i]) return;
    held_[i] = true;
    // Kept apart from held_ so that a key pressed and released between two frames still reports
    // both edges in the next one.
    pressedSinceFrame_[i] = true;
}

void Input::releaseKey(Key k) {
    size_t i = size_t(k);
    if (i == 0 || i >= kKeys || !held_[i]) return;
    held_[i] = false;
    releasedSinceFrame_[i] = true;
}

void Input::releaseAll() {
    // touchUp() only flags entries and erases none, so the map can be walked while calling it.
    // Lifting the primary finger releases button 0 here, and the mouse loop below then finds it
    // already up.
    for (auto& [id, t] : touches_)
        if (t.held) touchUp(id);
    for (size_t i = 1; i < kKeys; ++i) releaseKey(Key(i));
    for (int b = 0; b < 3; ++b) releaseMouse(b);
    sticks_.clear();
    overrides_.clear();
}

void Input::setPointer(Vec2 pixels) { pointer_ = pixels; }

void Input::pressMouse(int b) {
    if (b < 0 || b >= 3 || mouseHeld_[size_t(b)]) return;
    // Any press of button 0 counts as the real mouse until touchDown() says otherwise, which is
    // why that method sets the flag after calling pressMouse().
    if (b == 0) mouseFromTouch_ = false;
    mouseHeld_[size_t(b)] = true;
    mousePressed_[size_t(b)] = true;
}

void Input::releaseMouse(int b) {
    if (b < 0 || b >= 3 || !mouseHeld_[size_t(b)]) return;
    mouseHeld_[size_t(b)] = false;
    mouseReleased_[size_t(b)] = true;
}

void Input::warpPointer(Vec2 pixels) {
    pointer_ = pixels;
    // Moving the last position as well keeps the jump out of the next frame's pointerDelta_.
    lastPointer_ = pixels;
}

void Input::touchDown(int id, Vec2 pixels) {
    // Finger ids start at 1; axis() uses 0 for the mouse when it checks claims.
    if (id < 1) return;
    Touch& t = touches_[id];
    if (t.held) return;
    t.position = pixels;
    t.held = t.pressed = true;
    // Only one finger at a time works the mouse, and none takes over while button 0 is held. When
    // the primary finger lifts, fingers already down are not promoted; the next one to land is.
    if (primaryTouch_ < 0 && !mouseHeld_[0]) {
        primaryTouch_ = id;
        warpPointer(pixels);  // a finger landing somewhere new is not a drag
        pressMouse(0);
        mouseFromTouch_ = true;
    }
}

void Input::touchMove(int id, Vec2 pixels) {
    auto it = touches_.find(id);
    if (it == touches_.end() || !it->second.held) return;
    it->second.position = pixels;
    if (id == primaryTouch_) setPointer(pixels);
}

void Input::touchUp(int id) {
    auto it = touches_.find(id);
    if (it == touches_.end() || !it->second.held) return;
    it->second.held = false;
    it->second.released = true;
    if (id == primaryTouch_) {
        primaryTouch_ = -1;
        setPointer(it->second.position);
        releaseMouse(0);
    }
}

int Input::freeTouchId() const {
    // Finds the lowest unused id: with entries 1 and 3 it returns 2.
    int id = 1;
    while (touches_.count(id)) ++id;  // a lifted finger's entry lasts one frame more
    return id;
}

std::vector<Pointer> Input::pointers() const {
    std::vector<Pointer> out;
    for (const auto& [id, t] : touches_)
        if (t.held || t.down || t.up) out.push_back({id, t.position, t.held, t.down, t.up});
    // A press that came from a finger is already listed under that finger's id, so the mouse entry
    // is left out to avoid reporting it twice.
    if (!mouseFromTouch_ && (mouseHeld_[0] || mouseDown_[0] || mouseUp_[0]))
        out.push_back({kMousePointer, pointer_, mouseHeld_[0], mouseDown_[0], mouseUp_[0]});
    return out;
}

void Input::addScroll(Vec2 steps) { scrollPending_ = scrollPending_ + steps; }

void Input::setStickAxis(std::string_view name, float value) {
    if (value == 0.0f)
        sticks_.erase(std::string(name));
    else
        sticks_[std::string(name)] = mathf::clamp(value, -1.0f, 1.0f);
}

void Input::setAxisOverride(std::string_view name, std::optional<float> value) {
    if (value)
        overrides_[std::string(name)] = mathf::clamp(*value, -1.0f, 1.0f);
    else
        overrides_.erase(std::string(name));
}

// --- frame --------------------------------------------------------------------------------------

void Input::beginFrame(float dt) {
    // Claims last one frame, so a control has to claim its finger again after each beginFrame().
    claimed_.clear();
    down_ = pressedSinceFrame_;
    up_ = releasedSinceFrame_;
    pressedSinceFrame_ = {};
    releasedSinceFrame_ = {};
    mouseDown_ = mousePressed_;
    mouseUp_ = mouseReleased_;
    mousePressed_ = {};
    mouseReleased_ = {};
    for (auto it = touches_.begin(); it != touches_.end();) {
        Touch& t = it->second;
        // A tap that lands and lifts between frames has both flags set: it survives this pass,
        // reports down and up together, and is erased at the next beginFrame().
        if (!t.held && !t.pressed && !t.released) {  // lifted a frame ago: gone
            it = touches_.erase(it);
            continue;
        }
        t.down = t.pressed;
        t.up = t.released;
        t.pressed = t.released = false;
        ++it;
    }
    focusLost_ = focusLostPending_;
    focusLostPending_ = false;
    scroll_ = scrollPending_;
    scrollPending_ = {};
    pointerDelta_ = pointer_ - lastPointer_;
    lastPointer_ = pointer_;
    // Where each finger is at this frame and was at the last one, for the pinch (read when asked,
    // once the on-screen controls have claimed their fingers).
    for (auto& [id, t] : touches_) {
        t.lastFrame = t.thisFrame;
        t.thisFrame = t.position;
        // tracked trails inFrame by one frame, so it is true only if the finger was held at the
        // previous beginFrame() and lastFrame holds a real position.
        t.tracked = t.inFrame;
        t.inFrame = t.held;
    }
    horizontal_ = rampKeyAxis(horizontal_, keyAxisTarget("Horizontal"), dt);
    vertical_ = rampKeyAxis(vertical_, keyAxisTarget("Vertical"), dt);
}

// Drops the one-frame edges but keeps held state and the pending flags, so events fed from here on
// still reach the next beginFrame().
void Input::endFrame() {
    down_ = {};
    up_ = {};
    mouseDown_ = {};
    mouseUp_ = {};
    for (auto& [id, t] : touches_) t.down = t.up = false;
    focusLost_ = false;
}

float Input::keyAxisTarget(std::string_view name) const {
    auto held = [&](Key k) { return held_[size_t(k)]; };
    // Opposite keys held together cancel to 0.
    float v = 0;
    if (name == "Horizontal") {
        if (held(Key::LeftArrow) || held(Key::A)) v -= 1;
        if (held(Key::RightArrow) || held(Key::D)) v += 1;
    } else if (name == "Vertical") {
        if (held(Key::DownArrow) || held(Key::S)) v -= 1;
        if (held(Key::UpArrow) || held(Key::W)) v += 1;
    }
    return v;
}

float Input::axis(std::string_view name) const {
    // An override wins outright, even over claims and pinches.
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    if (name == "Mouse X" || name == "Mouse Y") {
        // The motion follows the mouse, or the first finger where a touch screen works it.
        const int follows = primaryTouch_ >= 0 ? primaryTouch_ : 0;
        // pinch() is tested for having a value, not for being nonzero, so two still fingers also
        // suppress the drag.
        if (claimed(follows) || pinch()) return 0;
        return (name == "Mouse X" ? pointerDelta_.x : pointerDelta_.y) * 0.1f;
    }
    if (name == "Mouse ScrollWheel") return scroll_.y + pinch().value_or(0.0f);
    float keys = name == "Horizontal" ? horizontal_ : (name == "Vertical" ? vertical_ : 0.0f);
    // The larger deflection wins whatever its sign: a stick at -0.5 beats keys at 0.3. On a tie
    // the keys are used.
    if (auto it = sticks_.find(name); it != sticks_.end() && std::fabs(it->second) > std::fabs(keys)) return it->second;
    return keys;
}

float Input::axisRaw(std::string_view name) const {
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    if (name == "Horizontal" || name == "Vertical") {
        // Takes the key target directly, so a held key reads as a full -1 or 1 without the ramp.
        float keys = keyAxisTarget(name);
        if (auto it = sticks_.find(name); it != sticks_.end() && std::fabs(it->second) > std::fabs(keys))
            return it->second;
        return keys;
    }
    return axis(name);
}

bool Input::claimed(int id) const { return std::find(claimed_.begin(), claimed_.end(), id) != claimed_.end(); }

std::optional<float> Input::pinch() const {
    // Two fingers no on-screen control holds pinch: the change of their span since the last frame
    // is wheel motion, not a drag. A thumb on the wheel and one on a pedal are no pinch.
    const Touch* pair[2] = {};
    // Fills pair[0], then pair[1], in map order; further fingers are ignored.
    for (const auto& [id, t] : touches_)
        if (t.held && !claimed(id) && !pair[1]) (pair[0] ? pair[1] : pair[0]) = &t;
    if (!pair[1]) return std::nullopt;
    if (!pair[0]->tracked || !pair[1]->tracked) return 0.0f;  // a finger just landed: no span before
    const float span = (pair[0]->thisFrame - pair[1]->thisFrame).length();
    const float before = (pair[0]->lastFrame - pair[1]->lastFrame).length();
    // Spreading is positive: a span going from 100 to 140 pixels gives 40 / kPinchPixelsPerStep
    // wheel steps, and closing gives a negative value.
    return (span - before) / kPinchPixelsPerStep;
}

// --- static queries -----------------------------------------------------------------------------

namespace {
Input& in() { return World::current().input(); }
}  // namespace

bool Input::getKey(Key k) { return in().held_[size_t(k)]; }
bool Input::getKeyDown(Key k) { return in().down_[size_t(k)]; }
bool Input::getKeyUp(Key k) { return in().up_[size_t(k)]; }
float Input::getAxis(std::string_view name) { return in().axis(name); }
float Input::getAxisRaw(std::string_view name) { return in().axisRaw(name); }
bool Input::getMouseButton(int b) { return in().mouseHeld(b); }
bool Input::getMouseButtonDown(int b) { return in().mouseDownThisFrame(b); }
bool Input::getMouseButtonUp(int b) { return in().mouseUpThisFrame(b); }
Vec2 Input::mousePosition() { return in().pointer_; }
Vec3 Input::acceleration() { return in().acceleration_; }
std::vector<Pointer> Input::getPointers() { return in().pointers(); }
void Input::claimPointer(int id) { in().claimed_.push_back(id); }
bool Input::pointerClaimed(int id) { return in().claimed(id); }
// While a finger works the mouse its own id is returned, so a claim made through this id matches
// the one axis() checks.
int Input::mousePointerId() { return in().primaryTouch_ >= 0 ? in().primaryTouch_ : kMousePointer; }
bool Input::getFocusLost() { return in().focusLost_; }

}  // namespace hr
