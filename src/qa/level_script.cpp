/*
 * Gives playtest scripts commands that act on a level being played and queries that read it. The
 * truck and level entries look up the running level afresh on each call and fail with one shared
 * error when there is none, so no level pointer outlives a call. The focus, touch and axis entries
 * work from the world's input and screen without that lookup. Queries answer in text; an empty
 * optional with err filled in means failure.
 */
#include "qa/level_script.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/script/script_runner.h"
#include "platform/ui/safe_area.h"
#include "platform/vehicles/mobile_controls.h"
#include "run/running_level.h"
#include "run/truck_reset.h"
#include "tow/tow_hook_up.h"

namespace {

constexpr const char* kNoLevel = "no level is running";

// A question that merely has nothing to measure still gets an ordinary answer ("0", "false" or
// "-1"); only a missing level, a missing start or an unknown word is an error.
std::optional<std::string> truckQuery(hr::World& w, const std::string& what, std::string& err) {
    RunningLevel run;
    if (!RunningLevel::current(run)) {
        err = kNoLevel;
        return std::nullopt;
    }
    const hr::Transform& t = run.vehicle->transform();
    if (what == "yaw") return std::to_string(int(std::lround(t.eulerAngles().y)));
    // up().y is the cosine of the tilt, so the limit is about 26 degrees: a lean of 20 (0.94) is
    // upright, one of 30 (0.87) is not.
    if (what == "upright") return t.up().y > 0.9f ? "true" : "false";
    if (what == "kmh") {
        auto* body = run.vehicle->getComponent<hr::Rigidbody>();
        return std::to_string(body ? int(std::lround(body->velocity().length() * 3.6f)) : 0);
    }
    if (what == "from-start") {
        // levelCheck indexes the starts, and both the index and the entry itself are checked
        // before use.
        const int k = run.levelCheck;
        if (k < 0 || k >= int(run.starts->size()) || !(*run.starts)[size_t(k)]) {
            err = "the layout has no start";
            return std::nullopt;
        }
        hr::Vec3 d = t.position() - (*run.starts)[size_t(k)]->transform().position();
        return std::to_string(int(std::lround(std::sqrt(d.x * d.x + d.z * d.z))));
    }
    if (what == "facing-next") {
        hr::GameObject* next = run.nextTarget(w);
        if (!next) return "false";
        hr::Vec3 d = next->transform().position() - t.position(), f = t.forward();
        // Both headings are measured from +z towards +x, and remainder() folds their difference
        // into half a turn either way. A target at 175 degrees and a truck at -175 differ by 350,
        // which becomes -10 and counts as facing.
        float a = std::remainder(std::atan2(d.x, d.z) - std::atan2(f.x, f.z), 2 * hr::kPi);
        return std::fabs(a) < 15 * hr::kDeg2Rad ? "true" : "false";
    }
    if (what == "car-gap") {  // metres from the vehicle to the car in tow (-1: none in tow)
        auto* hook = w.findObjectOfType<TowHookUp>();
        if (!hook || !hook->car()) return "-1";
        // A straight line between the two objects' origins, height included, not the space between
        // bumpers.
        hr::Vec3 d = hook->car()->transform().position() - t.position();
        return std::to_string(int(std::lround(d.length())));
    }
    err = "truck needs upright|kmh|yaw|from-start|facing-next|car-gap";
    return std::nullopt;
}

}  // namespace

void registerLevelScript(hr::ScriptRunner& runner) {
    runner.addCommand("focus", [](hr::ScriptCommand& cmd) {
        if (cmd.args.size() != 1 || cmd.args[0] != "lost") return cmd.error("focus needs lost");
        cmd.world.input().releaseAll();
        cmd.world.input().loseFocus();
        cmd.runFrames(1);
    });
    runner.addCommand("touch", [](hr::ScriptCommand& cmd) {
        // A finger on one of the on-screen driving controls, wherever the screen and the banners put
        // them: down on its centre, or (already down) moved to DX DY pixels from that centre.
        const auto& a = cmd.args;
        double id = 0, dx = 0, dy = 0;
        char* end = nullptr;
        if (a.size() >= 1) id = std::strtod(a[0].c_str(), &end);
        // end stays null when no argument was parsed, and *end must be the terminator, so "3x" is
        // refused as a number.
        bool ok = (a.size() == 2 || a.size() == 4) && end && !*end && id >= 1 && id <= 10;
        if (ok && a.size() == 4) {
            dx = std::strtod(a[2].c_str(), &end);
            ok = end && !*end;
            dy = std::strtod(a[3].c_str(), &end);
            ok = ok && end && !*end;
        }
        const auto l = hr::MobileControls::layoutOn(cmd.world);
        const float h = float(cmd.world.screenHeight());
        // Bad arguments and an unknown control name both leave r null, so the one error below
        // serves for both.
        const hr::Rect* r = !ok               ? nullptr
                            : a[1] == "wheel" ? &l.wheel
                            : a[1] == "gas"   ? &l.gas
                            : a[1] == "brake" ? &l.brake
                            : a[1] == "left"  ? &l.left
                            : a[1] == "right" ? &l.right
                                              : nullptr;
        if (!r) return cmd.error("touch needs ID (1-10) wheel|gas|brake|left|right [DX DY]");
        const hr::Vec2 c = r->center();
        // Flips y against the screen height: on a screen 1080 high, a centre at 900 with DY 20
        // puts the pointer at 160. The offset counts from the control's centre, not the finger's
        // last place, so repeating a move does not drift.
        const hr::Vec2 p{c.x + float(dx), h - (c.y + float(dy))};
        hr::Input& in = cmd.world.input();
        bool held = false;
        // A finger already held must be moved rather than put down again. No frame is run here, so
        // a script can place several fingers before the game sees them.
        for (const hr::Pointer& q : in.pointers()) held = held || (q.id == int(id) && q.held);
        if (held)
            in.touchMove(int(id), p);
        else
            in.touchDown(int(id), p);
    });
    runner.addCommand("truck", [](hr::ScriptCommand& cmd) {
        RunningLevel run;
        if (!RunningLevel::current(run)) return cmd.error(kNoLevel);
        if (cmd.args.size() != 1 || (cmd.args[0] != "tip" && cmd.args[0] != "water"))
            return cmd.error("truck needs tip|water");
        hr::Transform& t = run.vehicle->transform();
        if (cmd.args[0] == "tip") {
            hr::Vec3 e = t.rotation().eulerAngles();
            // The lift gives the body room to lie on its side. Heading is kept while pitch is
            // dropped, and the roll of 90 degrees makes the upright query answer false.
            t.setPosition(t.position() + hr::Vec3{0, 1.2f, 0});
            t.setRotation(hr::Quat::euler(0, e.y, 90));
        } else {
            hr::GameObject* nearest = nullptr;
            float best = 1e30f;
            for (hr::GameObject* wtr : cmd.world.findAllWithTag("Water")) {
                float d = (wtr->transform().position() - t.position()).lengthSquared();
                if (d < best) best = d, nearest = wtr;
            }
            if (!nearest) return cmd.error("this level has no water");
            t.setPosition(nearest->transform().position() + hr::Vec3{0, 0.3f, 0});  // inside the pond's trigger
        }
        // Moving the transform does not stop the body; without this the truck would carry its old
        // speed and spin into the new place.
        if (auto* body = run.vehicle->getComponent<hr::Rigidbody>()) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
        // Lets the game react to the new position before the script's next line.
        cmd.runFrames(1);
    });
    runner.addQuery("axis", [](hr::World& w, const std::string& name, std::string&) -> std::optional<std::string> {
        return hr::ScriptRunner::formatFloat(w.input().axis(name));
    });
    runner.addQuery("truck",
                    [](hr::World& w, const std::string& arg, std::string& err) { return truckQuery(w, arg, err); });
    runner.addQuery("level", [](hr::World& w, const std::string& arg, std::string& err) -> std::optional<std::string> {
        RunningLevel run;
        if (!RunningLevel::current(run)) {
            err = kNoLevel;
            return std::nullopt;
        }
        if (arg == "reason") return run.endReason;
        if (arg == "time") return std::to_string(*run.levelTime);
        if (arg == "resets") {
            TruckReset* r = w.findObjectOfType<TruckReset>();
            // A level without a TruckReset answers 0 instead of failing.
            return std::to_string(r ? r->resets() : 0);
        }
        err = "level needs reason|time|resets";
        return std::nullopt;
    });
}
