/*
 * Interprets a playtest script between the frames of a running world. The caller loads the text,
 * then calls beforeFrame ahead of each frame: it runs lines until one has to wait and returns
 * true, or returns false once the script is over. A command does not block; it notes its wait or
 * its error in a ScriptCommand, and beforeFrame moves that into Impl, where it lasts across
 * frames. Queries and lists answer at once, with text or an error. A failed expectation sets
 * status 1 and lets the script go on, while an error ends it with status 2.
 */
#include "platform/script/script_runner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "platform/core/files.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/script/script_inspection.h"

namespace hr {
namespace {

// Carriage returns count as blanks because getline leaves them on the lines of a file with Windows
// line ends. Text made of blanks alone gives an empty string.
std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

/// Splits "word rest of line" into its first word and the trimmed rest.
std::pair<std::string, std::string> firstWord(const std::string& s) {
    // "set int coins 5" gives "set" and "int coins 5". A blank in front would give an empty first
    // word, so callers pass text that is already trimmed.
    size_t sp = s.find_first_of(" \t");
    if (sp == std::string::npos) return {s, {}};
    return {s.substr(0, sp), trim(s.substr(sp + 1))};
}

// The number must fill the whole text, so "5s" is refused, as are infinity and nan. out may be
// overwritten even when the answer is false.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

/// A whole number from `min` to `max` in decimal digits ("3", "-2"): "1.9", "3e9" and a value past
/// the range are refused rather than cut to fit.
bool parseWhole(const std::string& s, long long min, long long max, long long& out) {
    long long v = 0;
    // from_chars takes neither a leading blank nor a plus sign, so "+3" is refused too. out keeps
    // its old value unless the text passes every test.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

/// A number a float can hold.
bool parseFloatValue(const std::string& s, float& out) {
    double v = 0;
    // The range is tested while the value is still a double, because converting one beyond a
    // float's range is undefined behaviour.
    if (!parseNumber(s, v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
    out = float(v);
    return true;
}

// Longest waits a script may ask for: past these it is a typing slip, not a playtest.
constexpr long long kMaxFrames = 10000000;  // 46 hours at 60 frames a second
// The error texts of wait and frames spell these limits out, so change both together. kMaxFrames
// must also fit an int, since frames casts its count to one.
constexpr double kMaxWaitSeconds = 86400;

}  // namespace

// Keeps a reply on a single output line. An expect therefore has to write a line break as a
// backslash and an n; a backslash already in the text is not escaped, so the two look the same.
std::string ScriptRunner::escapeNewlines(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Goes to the runner's stream, or to standard output when none was set. endl flushes each line, so
// what was printed is not lost if the game dies later.
void ScriptCommand::print(const std::string& text) {
    std::ostream& o = out ? *out : std::cout;
    o << text << std::endl;
}

// The tables of handlers, the script and the state of the current wait. Commands, queries and
// lists have separate tables, so the query log and the list log can share a name.
struct ScriptRunner::Impl {
    std::map<std::string, ScriptCommandFn> commands;
    std::map<std::string, ScriptQueryFn> queries;
    std::map<std::string, ScriptListFn> lists;
    std::vector<std::string> lines;
    size_t next = 0;  // index of the next line to run
    // 0 while all is well, 1 after a failed expect, 2 after an error.
    int status = 0;

    // What the current command is waiting for.
    bool waiting = false;
    // The line that began the wait, so that a timeout or a continuation's error many frames later
    // still names it.
    int currentLine = 0;
    int framesLeft = 0;
    // The Time::unscaledTime() at which the wait ends, or -1 for none.
    double realTarget = -1;
    std::function<bool()> until;
    // A reading of wallSeconds(), not of the game's clock.
    double untilDeadline = 0;
    std::string untilError;
    // The second half of a command, run after its frames, seconds and condition are all over.
    std::function<void(ScriptCommand&)> continuation;
};

// Fills the tables with the built-in names. A handler checks its arguments before it touches the
// world, and reports a bad one through cmd.error, which beforeFrame turns into the end of the
// script.
ScriptRunner::ScriptRunner() : impl_(std::make_unique<Impl>()) {
    auto& c = impl_->commands;
    c["wait"] = [](ScriptCommand& cmd) {
        double s = 0;
        if (cmd.args.size() != 1 || !parseNumber(cmd.args[0], s) || s < 0 || s > kMaxWaitSeconds)
            return cmd.error("wait needs seconds from 0 to 86400");
        cmd.runRealSeconds(s);
    };
    c["frames"] = [](ScriptCommand& cmd) {
        long long n = 0;
        if (cmd.args.size() != 1 || !parseWhole(cmd.args[0], 0, kMaxFrames, n))
            return cmd.error("frames needs a count from 0 to 10000000");
        cmd.runFrames(int(n));
    };
    // Asks for no frames, so the next line runs before the same frame. A script that wants the
    // game to see the key held needs a wait or frames between down and up.
    c["key"] = [](ScriptCommand& cmd) {
        if (cmd.args.size() != 2 || (cmd.args[1] != "down" && cmd.args[1] != "up"))
            return cmd.error("key needs NAME down|up");
        Key k = keyFromName(cmd.args[0]);
        if (k == Key::None) return cmd.error("unknown key " + cmd.args[0]);
        if (cmd.args[1] == "down")
            cmd.world.input().pressKey(k);
        else
            cmd.world.input().releaseKey(k);
    };
    c["press"] = [](ScriptCommand& cmd) {
        // A key tapped: down for one frame, then up for one.
        if (cmd.args.size() != 1) return cmd.error("press needs a key NAME");
        Key k = keyFromName(cmd.args[0]);
        if (k == Key::None) return cmd.error("unknown key " + cmd.args[0]);
        cmd.world.input().pressKey(k);
        cmd.runFrames(1);
        // The key is captured because the continuation gets a fresh ScriptCommand with no
        // arguments. The frame after the release keeps a second press of the same key from
        // following it without a frame in between.
        cmd.then([k](ScriptCommand& next) {
            next.world.input().releaseKey(k);
            next.runFrames(1);
        });
    };
    c["axis"] = [](ScriptCommand& cmd) {
        // NAME is one word or a quoted name with spaces: axis "Mouse ScrollWheel" 0.1
        std::string name, value;
        // The quoted form is cut from rest, since args is split at every blank and would break the
        // name in two.
        if (!cmd.rest.empty() && cmd.rest.front() == '"') {
            size_t close = cmd.rest.find('"', 1);
            if (close == std::string::npos) return cmd.error("axis name needs its closing quote");
            name = cmd.rest.substr(1, close - 1);
            value = trim(cmd.rest.substr(close + 1));
        } else if (cmd.args.size() == 2) {
            name = cmd.args[0];
            value = cmd.args[1];
        }
        // Also catches a wrong word count, which leaves both strings empty, and extra words after
        // a quoted name, which leave a blank inside value.
        if (name.empty() || value.empty() || value.find_first_of(" \t") != std::string::npos)
            return cmd.error("axis needs NAME V|off");
        if (value == "off") return cmd.world.input().setAxisOverride(name, std::nullopt);
        float v = 0;
        if (!parseFloatValue(value, v)) return cmd.error("axis value must be a number or off");
        cmd.world.input().setAxisOverride(name, v);
    };
    c["pointer"] = [](ScriptCommand& cmd) {
        // A finger on the touch screen: several can be held at once. X Y are screen pixels from the
        // top left, as on a screenshot.
        long long id = 0;
        float x = 0, y = 0;
        const auto& a = cmd.args;
        bool ok = a.size() >= 2 && parseWhole(a[0], 1, 10, id);
        // The tests build on each other: a[1] is read only once ok has shown there are two words.
        // down and move need exactly four words, up exactly two.
        bool at = ok && (a[1] == "down" || a[1] == "move");
        if (at)
            ok = a.size() == 4 && parseFloatValue(a[2], x) && parseFloatValue(a[3], y);
        else
            ok = ok && a[1] == "up" && a.size() == 2;
        if (!ok) return cmd.error("pointer needs ID (1-10) down|move X Y, or ID up");
        Input& in = cmd.world.input();
        // Turns the script's y, counted from the top, into one counted from the bottom: on a
        // screen 720 high, 20 becomes 700.
        const Vec2 p{x, float(cmd.world.screenHeight()) - y};
        if (a[1] == "down")
            in.touchDown(int(id), p);
        else if (a[1] == "move")
            in.touchMove(int(id), p);
        else
            in.touchUp(int(id));
    };
    c["load"] = [](ScriptCommand& cmd) {
        // Straight to a scene, as QA does to skip the screens before it; it loads at the end of
        // the next frame.
        long long index = 0;
        // A whole number from 0 up is taken as a scene index and anything else as a name, so a
        // scene named "3" cannot be reached by that name.
        bool ok = parseWhole(cmd.rest, 0, std::numeric_limits<int>::max(), index) ? cmd.world.loadScene(int(index))
                                                                                  : cmd.world.loadScene(cmd.rest);
        if (!ok) return cmd.error("no scene " + cmd.rest);
        cmd.runFrames(1);
    };
    c["set"] = [](ScriptCommand& cmd) {
        // The value is all that follows the key, so "set string title Hello world" stores "Hello
        // world". A string may be empty; an int or a float may not.
        auto [type, afterType] = firstWord(cmd.rest);
        auto [key, value] = firstWord(afterType);
        if (key.empty()) return cmd.error("set needs int|float|string KEY VALUE");
        if (type == "int") {
            long long v = 0;
            if (!parseWhole(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
                return cmd.error("set int needs a whole number from -2147483648 to 2147483647");
            Settings::setInt(key, int(v));
        } else if (type == "float") {
            float v = 0;
            if (!parseFloatValue(value, v)) return cmd.error("set float needs a number a float can hold");
            Settings::setFloat(key, v);
        } else if (type == "string") {
            Settings::setString(key, value);
        } else {
            cmd.error("set needs int|float|string");
        }
    };

    auto& q = impl_->queries;
    q["scene"] = [](World& w, const std::string&, std::string&) -> std::optional<std::string> {
        return std::to_string(w.activeSceneIndex()) + " " + w.activeSceneName();
    };
    q["active"] = [](World& w, const std::string& path, std::string& err) -> std::optional<std::string> {
        GameObject* o = w.findPath(path);
        if (!o) {
            err = "no object at " + path;
            return std::nullopt;
        }
        return o->activeInHierarchy() ? "true" : "false";
    };
    // A missing object is an answer here, "false", while active treats it as an error that ends
    // the script.
    q["exists"] = [](World& w, const std::string& path, std::string&) -> std::optional<std::string> {
        return w.findPath(path) ? "true" : "false";
    };
    q["int"] = [](World&, const std::string& key, std::string&) -> std::optional<std::string> {
        return std::to_string(Settings::getInt(key));
    };
    q["float"] = [](World&, const std::string& key, std::string&) -> std::optional<std::string> {
        return formatFloat(Settings::getFloat(key));
    };
    q["string"] = [](World&, const std::string& key, std::string&) -> std::optional<std::string> {
        return escapeNewlines(Settings::getString(key));
    };
    // "saving" while every write reaches the disk, else "not saving: " and why.
    q["store"] = [](World&, const std::string&, std::string&) -> std::optional<std::string> {
        return Settings::problem().empty() ? "saving" : "not saving: " + Settings::problem();
    };
    q["timescale"] = [](World&, const std::string&, std::string&) -> std::optional<std::string> {
        return formatFloat(Time::timeScale());
    };
    q["log"] = [](World&, const std::string& arg, std::string& err) -> std::optional<std::string> {
        std::string s = arg;
        // The size test refuses a lone quote mark, which would otherwise count as both the opening
        // and the closing one.
        if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
            err = "log needs a \"quoted substring\"";
            return std::nullopt;
        }
        return Log::contains(s.substr(1, s.size() - 2)) ? "true" : "false";
    };
    // Both calls need impl_, which the initialiser list has already made. Their order is free, as
    // lists are looked up only when a query runs.
    addListQueries();
    registerInspection(*this);
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header does
// not have.
ScriptRunner::~ScriptRunner() = default;

// A name added twice keeps the later function, built-in names included. quit, print and expect are
// handled by beforeFrame before it looks in the table, so a command added under one of those never
// runs.
void ScriptRunner::addCommand(const std::string& name, ScriptCommandFn fn) { impl_->commands[name] = std::move(fn); }
void ScriptRunner::addQuery(const std::string& name, ScriptQueryFn fn) { impl_->queries[name] = std::move(fn); }
void ScriptRunner::addList(const std::string& name, ScriptListFn fn) { impl_->lists[name] = std::move(fn); }

// Makes count and entry, which share one lookup. It captures a plain pointer to the lists; that
// stays valid because the queries holding it live in the same Impl.
void ScriptRunner::addListQueries() {
    // "NAME [ARG]" to the list's entries, or nothing with `err` set.
    auto entries = [lists = &impl_->lists](World& w, const std::string& text,
                                           std::string& err) -> std::optional<std::vector<std::string>> {
        auto [name, arg] = firstWord(text);
        auto it = lists->find(name);
        if (it == lists->end()) {
            err = name.empty() ? "which list?" : "unknown list " + name;
            return std::nullopt;
        }
        return it->second(w, arg, err);
    };
    impl_->queries["count"] = [entries](World& w, const std::string& arg,
                                        std::string& err) -> std::optional<std::string> {
        auto list = entries(w, arg, err);
        if (!list) return std::nullopt;
        return std::to_string(list->size());
    };
    impl_->queries["entry"] = [entries](World& w, const std::string& arg,
                                        std::string& err) -> std::optional<std::string> {
        // N is the last word and the rest names the list with its argument: "log error 2" asks the
        // list "log error" for entry 2.
        size_t sp = arg.find_last_of(" \t");
        double n = 0;
        if (sp == std::string::npos || !parseNumber(arg.substr(sp + 1), n) || n != std::floor(n)) {
            err = "entry needs LIST N";
            return std::nullopt;
        }
        auto list = entries(w, trim(arg.substr(0, sp)), err);
        if (!list) return std::nullopt;
        const double size = double(list->size());
        // N counts from 0, and a negative one from the end: with 3 entries, -1 gives 2, the last,
        // while -4 gives -1 and is refused. The range is tested as a double, so a huge N is never
        // cast to an index.
        const double at = n < 0 ? size + n : n;
        if (at < 0 || at >= size) {
            err = "entry " + arg.substr(sp + 1) + " of " + trim(arg.substr(0, sp)) + ": the list has " +
                  std::to_string(list->size()) + " entries";
            return std::nullopt;
        }
        return escapeNewlines((*list)[size_t(at)]);
    };
}

void ScriptRunner::load(std::string text) {
    // A byte-order mark, as some editors write at the start of a UTF-8 file, is not part of line 1.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    impl_->lines.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) impl_->lines.push_back(line);
    impl_->next = 0;
    finished_ = false;
}

// When the file cannot be read or exceeds kMaxScriptBytes, the script loaded before stays as it
// was.
bool ScriptRunner::loadFile(const std::string& path, std::string* error) {
    std::optional<files::Bytes> bytes = files::readRegularFile(path, kMaxScriptBytes, error);
    if (!bytes) return false;
    load(std::string(bytes->begin(), bytes->end()));
    return true;
}

int ScriptRunner::exitStatus() const { return impl_->status; }

// Minus zero equals zero and so prints as "0" too. to_chars writes no terminating null, which is
// why the string is built from two pointers.
std::string ScriptRunner::formatFloat(float v) {
    if (v == 0.0f) return "0";
    char buf[64];
    // Shortest fixed-point text that reads back as the same float: 1, 0.35, 0.0001.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc()) r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Two numbers compare by value, so "1" equals "1.0"; anything else must match character for
// character. There is no tolerance: a float has to be expected as formatFloat prints it, or in
// digits that parse to the same double.
bool ScriptRunner::valuesEqual(const std::string& got, const std::string& expected) {
    double a = 0, b = 0;
    if (parseNumber(got, a) && parseNumber(expected, b)) return a == b;
    return got == expected;
}

std::optional<std::string> ScriptRunner::query(World& world, const std::string& q, std::string& error) const {
    auto [name, arg] = firstWord(trim(q));
    auto it = impl_->queries.find(name);
    if (it == impl_->queries.end()) {
        error = "unknown query " + name;
        return std::nullopt;
    }
    return it->second(world, arg, error);
}

// Call it once ahead of each frame: true means run the frame and call again, false means the
// script has ended. Lines that ask for no wait all run within one call, before the same frame.
bool ScriptRunner::beforeFrame(World& world) {
    Impl& s = *impl_;
    std::ostream& out = out_ ? *out_ : std::cout;
    // Returns false so that callers can leave with "return fail(...)". Status 2 replaces a 1 left
    // by an earlier expect, and finished_ makes later calls return false at once.
    auto fail = [&](int line, const std::string& message) {
        out << "ERROR line " << line << ": " << message << std::endl;
        s.status = 2;
        finished_ = true;
        s.waiting = false;
        return false;
    };
    // Applies what a command asked for; returns false when it stopped the script.
    auto adopt = [&](ScriptCommand& cmd) {
        if (cmd.errorMessage) return fail(cmd.line, *cmd.errorMessage);
        s.framesLeft = cmd.framesToRun;
        // Turns a length into a moment on the clock, counted from now. A length of 0 sets no
        // target, so "wait 0" goes straight on to the next line.
        s.realTarget = cmd.realSecondsToRun > 0 ? Time::unscaledTime() + cmd.realSecondsToRun : -1;
        s.until = std::move(cmd.until);
        s.untilDeadline = wallSeconds() + cmd.untilTimeout;
        s.untilError = cmd.untilError;
        s.continuation = std::move(cmd.continuation);
        s.currentLine = cmd.line;
        // A continuation alone also counts as waiting, because it is the waiting branch that runs
        // it.
        s.waiting = s.framesLeft > 0 || s.realTarget >= 0 || s.until || s.continuation;
        return true;
    };

    while (!finished_) {
        if (s.waiting) {
            if (s.framesLeft > 0) {
                // Each true lets one frame run: with "frames 2" two calls return true, and the
                // third goes on to the next line.
                --s.framesLeft;
                return true;
            }
            if (s.realTarget >= 0) {
                // The tiny allowance keeps rounding in the summed frame times from costing an
                // extra frame.
                if (Time::unscaledTime() + 1e-9 < s.realTarget) return true;
                s.realTarget = -1;
            }
            if (s.until) {
                if (!s.until()) {
                    // The condition is tested first, so one that comes true after the deadline
                    // still passes if it does so by the next test.
                    if (wallSeconds() > s.untilDeadline) return fail(s.currentLine, s.untilError);
                    return true;
                }
                s.until = nullptr;
            }
            s.waiting = false;
            if (s.continuation) {
                // Taken out and cleared first, since a moved-from function has no defined content.
                // adopt may then store a new continuation, so a command can run in any number of
                // steps.
                auto next = std::move(s.continuation);
                s.continuation = nullptr;
                ScriptCommand cmd(world, {}, {}, s.currentLine);
                cmd.out = &out;
                next(cmd);
                if (!adopt(cmd)) return false;
            }
            continue;
        }
        if (s.next >= s.lines.size()) {
            finished_ = true;
            break;
        }
        // Counts from 1, with blank and comment lines included, to match what an editor shows.
        int lineNo = int(s.next) + 1;
        std::string line = trim(s.lines[s.next++]);
        if (line.empty() || line[0] == '#') continue;
        auto [name, rest] = firstWord(line);

        // Leaves status alone, so a script that quits after a failed expect still ends with 1.
        if (name == "quit") {
            finished_ = true;
            break;
        }
        if (name == "print" || name == "expect") {
            std::string q = rest, expected;
            bool isExpect = name == "expect";
            if (isExpect) {
                // "expect int coins = 5" splits into the query "int coins" and the value "5". The
                // line was trimmed, so an empty value leaves " =" at the end with no blank after
                // it, hence the second test.
                size_t eq = rest.find(" = ");
                if (eq == std::string::npos) {
                    // "expect Q =" with an empty value
                    if (rest.size() >= 2 && rest.compare(rest.size() - 2, 2, " =") == 0) {
                        q = trim(rest.substr(0, rest.size() - 2));
                    } else {
                        return fail(lineNo, "expect needs Q = VALUE");
                    }
                } else {
                    q = trim(rest.substr(0, eq));
                    // Not trimmed again, so further blanks in front of the value count when texts
                    // are compared.
                    expected = rest.substr(eq + 3);
                }
            }
            std::string err;
            auto value = query(world, q, err);
            if (!value) return fail(lineNo, err.empty() ? "bad query " + q : err);
            out << q << " = " << *value << std::endl;
            // The value was printed above either way, so the log shows each result and adds a FAIL
            // line only on a mismatch.
            if (isExpect && !valuesEqual(*value, expected)) {
                out << "FAIL line " << lineNo << ": " << q << " = " << *value << ", expected " << expected << std::endl;
                if (s.status == 0) s.status = 1;
            }
            continue;
        }
        auto it = s.commands.find(name);
        if (it == s.commands.end()) return fail(lineNo, "unknown command " + name);
        // The command gets the line both ways: rest keeps quotes and inner blanks, args is split
        // at each blank.
        ScriptCommand cmd(world, rest, splitWords(rest), lineNo);
        cmd.out = &out;
        it->second(cmd);
        if (!adopt(cmd)) return false;
    }
    return false;
}

}  // namespace hr
