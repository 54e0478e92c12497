#pragma once
// The playtest commands and queries about UI elements:
//   click PATH          press and release the pointer on the centre of the button at PATH, through
//                       the same input path a player's click takes (two frames)
//   type PATH TEXT      type TEXT into the input field at PATH and end the edit
//   slide PATH V        move the slider at PATH to V as a drag would
//   screenshot FILE     write the window's current picture to FILE (.png); an error headless
// Queries: text PATH (newlines as \n), interactable PATH, slider PATH.
// Each is a script error when PATH names no object, the object is not active, has no such control,
// is not interactable or (click) is covered by another raycast target.

namespace hr {
class ScriptRunner;
void registerUiScript(ScriptRunner& runner);
}  // namespace hr
