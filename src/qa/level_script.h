#pragma once
// Playtest script entries of a running cargo level:
//
//   touch ID CONTROL [DX DY]  a finger (1-10) on an on-screen driving control (wheel, gas, brake,
//                             left, right): down on its centre, or, held, moved DX DY pixels from it
//                             (pointer ID up lifts it)
//   focus lost                the game loses the player's attention (window focus, minimise, home)
//   truck tip                 lays the running truck on its side where it stands
//   truck water               drops the running truck into the level's nearest water
//   print truck upright       true while the truck stands on its wheels
//   print truck kmh           its speed, whole km/h
//   print truck yaw           its heading, whole degrees (0-359)
//   print axis NAME           the input axis now ("Horizontal", "Vertical", ...)
//   print truck from-start    metres (whole, level ground) from the layout's start
//   print truck facing-next   true when it faces the next gate or zone (within 15 degrees)
//   print level reason        how the level ended: "", completed, water, time, cargo
//   print level time          seconds left on the countdown
//   print level resets        RESETs done in this run
//
// Each is a script error when no level is running.

namespace hr {
class ScriptRunner;
}

void registerLevelScript(hr::ScriptRunner& runner);
