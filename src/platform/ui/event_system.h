#pragma once
// EventSystem: the per-World UI service. It lays the canvases out, says which element lies on top
// at a screen point, and turns the Input state into presses, drags and clicks of UI controls once a
// frame (after onLateUpdate, before presentation), headless and in the window alike.
//
// The pointer rule, as a player sees it:
// - Mouse button 0 going down over the screen presses the control of the topmost raycast target
//   under the pointer: the nearest enabled Selectable on that graphic's object or its ancestors. A
//   target with no control above it (a panel) just swallows the press.
// - While held, a pressed slider follows the pointer.
// - Going up: a pressed button is clicked when the pointer is still over it (the topmost target
//   leads to the same button) and it is still interactable. Press and release in one frame (a quick
//   tap) also clicks.
// - A press anywhere but on the focused input field ends that field's edit.
// - Scroll areas (ScrollRect): a held button inside one that the pointer leaves by more than
//   ScrollRect::dragThreshold pixels lets go without a click, and the scroll area takes the drag.
//   The wheel scrolls the scroll area that holds the topmost raycast target under the pointer.
//   What a scroll area's viewport clips away takes no presses.
// Typed text reaches the focused input field through typeText (the front end feeds it from the
// window's text events); Backspace, Delete, Left, Right, Home, End and Return come from the keys.
//
// Without a pointer (keyboard, controller d-pad), while no input field is being edited:
// - The arrow keys show a focus on a control the player can reach (interactable, on screen, not
//   covered, on a canvas with keyboardNavigation) and move it to the nearest one that way; Tab
//   moves to the next in reading order. A focus that is no longer reachable moves to the control
//   pressed last on what is on screen now (back on a panel: the button that led on from it), else
//   to its first control in reading order (a panel that opened).
// - Return (a controller's A) presses the focused control as a tap would; with no focus shown it
//   first shows one.
// - Escape (B) presses the reachable back/close button (Button::isCancel), the topmost if several.
// - A pointer press hides the focus.

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace hr {

class Input;
class Canvas;
class Graphic;
class InputField;
class Selectable;

/// One graphic to draw, in draw order.
struct UiDrawItem {
    Graphic* graphic;
    Rect rect;    ///< screen pixels, origin bottom-left
    float scale;  ///< pixels per canvas unit at this element
    /// Screen pixels the graphic may show and be hit in (a scroll area's viewport); the whole
    /// plane when nothing clips it.
    Rect clip{-1e9f, -1e9f, 2e9f, 2e9f};
};

class EventSystem : public System {
public:
    explicit EventSystem(World& world) : world_(world) {}
    static EventSystem& of(World& world) { return world.system<EventSystem>(); }

    /// Every visible graphic of every enabled canvas in draw order (first drawn first).
    std::vector<UiDrawItem> drawList() const;
    /// The topmost raycast target at a screen point (pixels, bottom-left origin), or null.
    Graphic* raycast(Vec2 pixels) const;
    /// The control a press on `target` reaches (see the pointer rule), or null.
    static Selectable* handlerOf(Graphic& target);

    /// Text typed in the window since the last frame (UTF-8).
    void typeText(const std::string& utf8) { typed_ += utf8; }
    InputField* focusedField() const { return focused_.get(); }
    /// Focuses `field`, ending the edit of the one focused before.
    void focus(InputField* field);
    void unfocus(InputField* field);
    Selectable* pressed() const { return pressed_.get(); }

    /// The control with the keyboard focus, and whether it is shown (after a navigation key).
    Selectable* navigationFocus() const { return navFocus_.get(); }
    bool navigationShown() const { return navShown_ && navFocus_; }
    /// The controls the keyboard can reach now, in draw order.
    std::vector<Selectable*> navigable() const;

    // Canvases register while enabled.
    std::vector<Canvas*> canvases;

    void lateFrame(World&) override;
    void beforeSceneUnload(World&) override;

private:
    World& world_;
    Ref<Selectable> pressed_;
    Vec2 pressedAt_;
    Ref<InputField> focused_;
    std::string typed_;
    Ref<Selectable> navFocus_;
    std::vector<Ref<Selectable>> navHistory_;  // controls pressed by key, latest last
    bool navShown_ = false;
    void navigate(Input& in);
};

}  // namespace hr
