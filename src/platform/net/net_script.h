#pragma once
// The playtest command about the network:
//   wait-net    run frames until no HTTP fetch has been in flight for 10 frames in a row; a script
//               error when the network is still busy after 30 s of wall-clock time.
// Headless runs go faster than the clock while fetches take real time: a script waits with this
// before it looks at what a download changed.

namespace hr {
class ScriptRunner;

/// Frames in a row without a fetch in flight that end `wait-net`.
inline constexpr int kNetQuietFrames = 10;

/// Adds `wait-net`. `timeoutSeconds` is wall-clock time (30 in the game; tests pass less).
void registerNetScript(ScriptRunner& runner, double timeoutSeconds = 30);
}  // namespace hr
