/*
 * Registers the script commands and queries that drive the UI. A command checks its arguments,
 * finds the control by path, reports the first obstacle as a script error, and otherwise hands
 * over to the query helpers or the world's input. Work that needs a rendered or simulated frame is
 * split: the command asks for a frame and leaves a continuation to finish the job. Queries return
 * text, or nothing together with an error message.
 */
#include "platform/ui/ui_script.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/script/script_runner.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_query.h"

namespace hr {
namespace {

// The whole string must be a finite number: "1.5x" fails because parsing stops at the x, and
// "1e99" because it overflows to infinity. On failure out may already have been overwritten, so
// use it only after true.
bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// The control of type T at `path` that a player could use now, or null after reporting why not.
template <class T>
T* usableControl(ScriptCommand& cmd, const std::string& path, const char* what) {
    // The checks go from the object to its activity, the component and its state, so the error
    // names the first thing in the way. An error is already reported when null comes back, and
    // callers add none.
    GameObject* o = cmd.world.findPath(path);
    if (!o) {
        cmd.error("no object at " + path);
        return nullptr;
    }
    if (!o->activeInHierarchy()) {
        cmd.error(path + " is not active");
        return nullptr;
    }
    T* c = o->getComponent<T>();
    if (!c) {
        cmd.error(path + " has no " + what);
        return nullptr;
    }
    if (!c->enabled() || !c->interactable) {
        cmd.error(path + " is not interactable");
        return nullptr;
    }
    return c;
}

void click(ScriptCommand& cmd) {
    if (cmd.args.size() != 1) return cmd.error("click needs PATH");
    const std::string& path = cmd.args[0];
    GameObject* o = cmd.world.findPath(path);
    if (!o) return cmd.error("no object at " + path);
    // Checked before any input is sent, so a covered button gives an error instead of a press on
    // whatever covers it.
    std::string why = ui::clickBlocker(cmd.world, *o);
    if (!why.empty()) return cmd.error(path + " " + why);
    // The player's path: the pointer goes down on the button in one frame and up in the next.
    Vec2 at = ui::screenCenter(*o);
    Input& in = cmd.world.input();
    // Releasing first makes the following press a new one even if the button was still held, and
    // it happens before the pointer moves.
    in.releaseMouse(0);
    in.setPointer(at);
    in.pressMouse(0);
    cmd.runFrames(1);
    // The continuation runs after this function has returned, so it captures the point by value
    // and takes the world from its own command. The pointer is put back on that point so that
    // press and release fall on the same place; a button that moves in between is not followed.
    cmd.then([at](ScriptCommand& next) {
        next.world.input().setPointer(at);
        next.world.input().releaseMouse(0);
        next.runFrames(1);
    });
}

void type(ScriptCommand& cmd) {
    if (cmd.args.empty()) return cmd.error("type needs PATH TEXT");
    const std::string& path = cmd.args[0];
    // TEXT is the rest of the line after PATH, spaces included.
    std::string text = cmd.rest.substr(std::min(cmd.rest.size(), path.size()));
    // Only the blanks before TEXT are dropped; those inside or after it stay. When nothing else is
    // left the text is empty, and typing it clears the field.
    size_t start = text.find_first_not_of(" \t");
    text = start == std::string::npos ? std::string() : text.substr(start);
    if (auto* f = usableControl<InputField>(cmd, path, "input field")) ui::typeInto(*f, text);
}

void slide(ScriptCommand& cmd) {
    float v = 0;
    // The count is tested first, so the second argument is read only when it exists.
    if (cmd.args.size() != 2 || !parseFloat(cmd.args[1], v)) return cmd.error("slide needs PATH V");
    if (auto* s = usableControl<Slider>(cmd, cmd.args[0], "slider")) ui::slideTo(*s, v);
}

void screenshot(ScriptCommand& cmd) {
    if (cmd.args.size() != 1) return cmd.error("screenshot needs FILE");
    std::string file = cmd.args[0];
    // A length of at least 5 asks for one character before the extension and keeps size() - 4 from
    // wrapping below zero. The comparison is case-sensitive, so ".PNG" is refused.
    if (file.size() < 5 || file.compare(file.size() - 4, 4, ".png") != 0)
        return cmd.error("screenshot FILE must end in .png");
    Presenter* p = cmd.world.presenter();
    if (!p) return cmd.error("screenshot needs the window (headless run)");
    if (p->saveScreenshot(file)) return;
    // Nothing presented yet: draw a frame, then write it.
    cmd.runFrames(1);
    // The file name is copied because the command's arguments may be gone by then, and the
    // presenter is looked up again after the frame.
    cmd.then([file](ScriptCommand& next) {
        Presenter* q = next.world.presenter();
        if (!q || !q->saveScreenshot(file)) next.error("could not write " + file);
    });
}

// Queries share the lookup: the object at the path, or an error.
GameObject* queried(World& w, const std::string& path, std::string& err) {
    GameObject* o = w.findPath(path);
    if (!o) err = "no object at " + path;
    return o;
}

}  // namespace

void registerUiScript(ScriptRunner& runner) {
    runner.addCommand("click", click);
    runner.addCommand("type", type);
    runner.addCommand("slide", slide);
    runner.addCommand("screenshot", screenshot);

    // A missing object or component sets err and returns nothing, while an existing but empty text
    // returns an empty string without an error.
    runner.addQuery("text", [](World& w, const std::string& path, std::string& err) -> std::optional<std::string> {
        GameObject* o = queried(w, path, err);
        if (!o) return std::nullopt;
        auto t = ui::textOf(*o);
        if (!t) err = path + " has no text";
        return t ? std::optional(ScriptRunner::escapeNewlines(*t)) : std::nullopt;
    });
    runner.addQuery("interactable",
                    [](World& w, const std::string& path, std::string& err) -> std::optional<std::string> {
                        GameObject* o = queried(w, path, err);
                        if (!o) return std::nullopt;
                        auto i = ui::interactableOf(*o);
                        if (!i) err = path + " has no control";
                        return i ? std::optional<std::string>(*i ? "true" : "false") : std::nullopt;
                    });
    // Takes no notice of the path and reports no error.
    runner.addQuery("focus", [](World& w, const std::string&, std::string&) -> std::optional<std::string> {
        // The control with the keyboard / controller focus, by name; "none" while none is shown.
        EventSystem& events = EventSystem::of(w);
        // Reading the name relies on navigationShown() being true only while there is a focused
        // control.
        return events.navigationShown() ? events.navigationFocus()->gameObject().name() : std::string("none");
    });
    runner.addQuery("slider", [](World& w, const std::string& path, std::string& err) -> std::optional<std::string> {
        GameObject* o = queried(w, path, err);
        if (!o) return std::nullopt;
        auto v = ui::sliderValueOf(*o);
        if (!v) err = path + " has no slider";
        return v ? std::optional(ScriptRunner::formatFloat(*v)) : std::nullopt;
    });
}

}  // namespace hr
