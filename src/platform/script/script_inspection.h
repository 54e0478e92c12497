#pragma once
// What playtest scripts can see of the engine beyond objects and settings: the master volume, the
// addresses the game opened, the log line by line, an object's children; and a wait in wall-clock
// time for work that happens outside the game's clock (downloads, a local server starting).
//
//   wait-wall S                          run frames until S seconds of wall-clock time have passed
//   volume                               the master volume, 0 to 1
//   count urls / entry urls N            the addresses opened so far, oldest first
//   count log [info|warning|error]       the log lines so far (of that level)
//   entry log [info|warning|error] N
//   count children PATH                  the children of the object at PATH, by name, in order
//   entry children PATH N

namespace hr {

class ScriptRunner;

/// Adds the commands, queries and lists above (the runner does this when it is made).
void registerInspection(ScriptRunner& runner);

/// Seconds on the steady wall clock, for the waits that run outside the game's clock.
double wallSeconds();

}  // namespace hr
