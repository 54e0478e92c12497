/*
 * Adds one command, one query and three lists to a script runner, each reading the engine's state
 * at the moment a script asks for it. The runner keeps the handlers by name; its count and entry
 * queries work on the strings a list returns. A list that cannot answer sets err and returns
 * nothing, which the runner turns into an error that ends the script.
 */
#include "platform/script/script_inspection.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/open_url.h"
#include "platform/core/world.h"
#include "platform/script/script_runner.h"

namespace hr {

// Only the difference between two readings means anything: a steady clock starts at an unspecified
// point and does not jump when the system time is set.
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {

std::optional<LogLevel> levelNamed(const std::string& name) {
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    return std::nullopt;
}

}  // namespace

void registerInspection(ScriptRunner& runner) {
    runner.addCommand("wait-wall", [](ScriptCommand& cmd) {
        // The game's clock runs far ahead of the wall's headless; a download or a server needs
        // wall-clock time, whatever the frames do meanwhile.
        char* end = nullptr;
        // strtod leaves end at the first character it could not use, so "5s" stops at the s and is
        // refused below. With a wrong number of arguments nothing is parsed.
        const double s = cmd.args.size() == 1 ? std::strtod(cmd.args[0].c_str(), &end) : -1;
        if (cmd.args.size() != 1 || !end || *end != '\0' || !std::isfinite(s) || s < 0 || s > 600)
            return cmd.error("wait-wall needs seconds (0 to 600)");
        const double until = wallSeconds() + s;
        auto done = [until] { return wallSeconds() >= until; };
        // The test runs between frames, so the wait ends before the first frame that starts past
        // the target. The limit must stay above s, or the wait would fail before it could finish.
        cmd.runUntil(done, s + 60, "wait-wall overran");
    });

    runner.addQuery("volume", [](World&, const std::string&, std::string&) -> std::optional<std::string> {
        return ScriptRunner::formatFloat(AudioListener::volume());
    });

    runner.addList("urls",
                   [](World&, const std::string& arg, std::string& err) -> std::optional<std::vector<std::string>> {
                       if (!arg.empty()) {
                           err = "urls takes no argument";
                           return std::nullopt;
                       }
                       return openedUrls();
                   });

    runner.addList("log",
                   [](World&, const std::string& arg, std::string& err) -> std::optional<std::vector<std::string>> {
                       // Stays empty without an argument, which lists every level but Debug.
                       // Asking for debug by name is refused, as levelNamed does not know it.
                       std::optional<LogLevel> only;
                       if (!arg.empty()) {
                           only = levelNamed(arg);
                           if (!only) {
                               err = "log lists are info, warning or error, not " + arg;
                               return std::nullopt;
                           }
                       }
                       std::vector<std::string> out;
                       for (const LogLine& l : Log::lines())
                           if (only ? l.level == *only : l.level != LogLevel::Debug) out.push_back(l.text);
                       return out;
                   });

    runner.addList("children",
                   [](World& w, const std::string& path, std::string& err) -> std::optional<std::vector<std::string>> {
                       GameObject* o = w.findPath(path);
                       if (!o) {
                           err = "no object at " + path;
                           return std::nullopt;
                       }
                       // An object without children gives an empty list, not an error, so count
                       // reads 0.
                       std::vector<std::string> out;
                       for (Transform* c : o->transform().children()) out.push_back(c->gameObject().name());
                       return out;
                   });
}

}  // namespace hr
