#pragma once
// The game's sounds, synthesised in code (no recordings): each is made once, on first use or by
// generateAll() at start-up, and shared afterwards. Mono, 44.1 kHz, peaks below 0.9.

#include <memory>

#include "platform/audio/audio_clip.h"

namespace hr::sounds {

/// Makes every clip now (start-up), so the first play never stalls a frame.
void generateAll();

const std::shared_ptr<AudioClip>& click();       ///< UI tap, 45 ms
const std::shared_ptr<AudioClip>& checkpoint();  ///< bright two-note chime, 0.7 s
/// Idle engine rumble, 1 s, loops seamlessly; pitch it up with the revs.
const std::shared_ptr<AudioClip>& engineLoop();
const std::shared_ptr<AudioClip>& horn();       ///< two-tone truck horn, 0.7 s
const std::shared_ptr<AudioClip>& splash();     ///< falling into water, 0.9 s
const std::shared_ptr<AudioClip>& winSting();   ///< rising arpeggio, 1.3 s
const std::shared_ptr<AudioClip>& loseSting();  ///< falling "wah-wah", 1.5 s
/// Background music, 8 s, loops seamlessly.
const std::shared_ptr<AudioClip>& music();

}  // namespace hr::sounds
