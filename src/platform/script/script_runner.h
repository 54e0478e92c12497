#pragma once
// Playtest scripts: one command per line, run against the live world between frames, headless or
// in the window. QA plays the game automatically with them.
//
// The runner owns the command and query tables; subsystems add their own entries at start-up
// (the UI adds click/type/slide and text/interactable/slider, the ads add theirs, ...).
//
//   wait S | frames N | key NAME down|up | axis NAME V|off | set int|float|string KEY VALUE
//   pointer ID down|move X Y | pointer ID up     (fingers 1-10, pixels from the top left)
//   press NAME                                   (a key down for a frame, then up for a frame)
//   load INDEX|NAME
//   print Q | expect Q = VALUE | quit | (commands added by subsystems)
//   wait-wall S, volume, count LIST / entry LIST N: see script_inspection.h
//
// Exit status: 0 when every expect held, 1 when one failed, 2 on a script error (unknown command or
// query, bad argument), reported with the line number.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace hr {

class World;

/// What a command sees and may ask for while it runs.
class ScriptCommand {
public:
    World& world;
    std::string rest;               ///< the text after the command name, trimmed
    std::vector<std::string> args;  ///< `rest` split on whitespace
    int line = 0;

    ScriptCommand(World& w, std::string r, std::vector<std::string> a, int l)
        : world(w), rest(std::move(r)), args(std::move(a)), line(l) {}

    /// The script runs `n` frames before its next step.
    void runFrames(int n) { framesToRun = n; }
    /// The script runs frames until `seconds` of real (unscaled) time have passed.
    void runRealSeconds(double seconds) { realSecondsToRun = seconds; }
    /// The script runs frames until `done()` holds; after `wallTimeoutSeconds` of wall-clock time
    /// it stops with the script error `timeoutError`.
    void runUntil(std::function<bool()> done, double wallTimeoutSeconds, std::string timeoutError) {
        until = std::move(done);
        untilTimeout = wallTimeoutSeconds;
        untilError = std::move(timeoutError);
    }
    /// After the frames asked for above, `next` runs as the continuation of this command (it may
    /// ask for more frames and a further continuation).
    void then(std::function<void(ScriptCommand&)> next) { continuation = std::move(next); }
    /// Ends the script with exit status 2 after printing "ERROR line N: message".
    void error(std::string message) { errorMessage = std::move(message); }
    /// Prints a line (flushed at once).
    void print(const std::string& text);

    // Read by the runner.
    int framesToRun = 0;
    double realSecondsToRun = 0;
    std::function<bool()> until;
    double untilTimeout = 0;
    std::string untilError;
    std::function<void(ScriptCommand&)> continuation;
    std::optional<std::string> errorMessage;
    std::ostream* out = nullptr;
};

using ScriptCommandFn = std::function<void(ScriptCommand&)>;

/// A query answers with the value as text; it sets `error` (and returns nothing) for a bad
/// argument. `arg` is the text after the query's first word ("shown interstitial" for
/// "ads shown interstitial").
using ScriptQueryFn = std::function<std::optional<std::string>(World&, const std::string& arg, std::string& error)>;

/// A list scripts count and read entry by entry: `count NAME [ARG]` and `entry NAME [ARG] N` (N from
/// 0; -1 is the last). `arg` is the text after the list's name ("info" for "count log info"); the
/// list sets `error` (and returns nothing) for a bad argument.
using ScriptListFn =
    std::function<std::optional<std::vector<std::string>>(World&, const std::string& arg, std::string& error)>;

class ScriptRunner {
public:
    /// Registers the built-in commands and queries.
    ScriptRunner();
    ~ScriptRunner();

    void addCommand(const std::string& name, ScriptCommandFn fn);
    void addQuery(const std::string& name, ScriptQueryFn fn);
    void addList(const std::string& name, ScriptListFn fn);

    /// Loads the script text. Syntax is checked as lines are reached.
    void load(std::string text);
    /// Loads a script file: a regular file (no link, pipe or device) of at most kMaxScriptBytes.
    /// False, with `error` saying why, when it is not one or cannot be read.
    bool loadFile(const std::string& path, std::string* error = nullptr);
    /// Largest script file accepted (bytes): the longest playtest is a few KiB.
    static constexpr size_t kMaxScriptBytes = 1 << 20;
    void setOutput(std::ostream& out) { out_ = &out; }

    /// Called before every frame: runs commands until one asks for frames or the script ends.
    /// Returns false once the script has ended (quit, error or last line).
    bool beforeFrame(World& world);
    bool finished() const { return finished_; }
    /// 0 all expects held, 1 an expect failed, 2 a script error.
    int exitStatus() const;

    /// Evaluates a query as a script would ("scene", "int Level", "active Canvas/Panel" ...).
    std::optional<std::string> query(World& world, const std::string& q, std::string& error) const;

    /// Formats a float the way scripts print them: the shortest form that reads back the same.
    static std::string formatFloat(float v);
    /// Text as scripts print it: newlines as the two characters "\\n".
    static std::string escapeNewlines(const std::string& s);
    /// Compares as numbers when both sides are numbers, else as strings.
    static bool valuesEqual(const std::string& got, const std::string& expected);

private:
    void addListQueries();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::ostream* out_ = nullptr;
    bool finished_ = false;
};

}  // namespace hr
