#pragma once
// Playtest script entries of the ads (the desktop game's simulated networks):
//
//   print ads shown KIND    how many shows the networks were asked for
//   print ads loads KIND    how many loads the networks were asked for
//         KIND: interstitial (both primary interstitial units), rewarded, rewarded-interstitial,
//               app-open, banner (primary banner views), vantix-interstitial, vantix-rewarded,
//               vantix-banner
//   consent accept|decline|dismiss  answer the consent form on screen: consent, do not consent, or
//                           close it without a choice (an error when there is none)
//   print banner SLOT       true while that banner is on screen (visible and filled), else false
//         SLOT: top-adaptive, top-left, top-right, top-center, bottom-left, bottom-right,
//               bottom-center, top-left-large, top-right-large, bottom-left-large,
//               bottom-right-large, vantix (the secondary network's banner)
//   ad close                closes the full-screen ad on screen at once (a rewarded ad pays nothing)
//   ad watch                watches it to the end of its countdown, then closes it
//
// Both commands are script errors when no full-screen ad is on screen; both run one frame after
// the close so the network's report has reached the game before the next line.

namespace hr {
class ScriptRunner;
}

void registerAdsScript(hr::ScriptRunner& runner);
