// The sound module's entry (haulrush-audio.so): the OpenAL player.

#include "desktop/audio_output.h"
#include "desktop/audio_player.h"

extern "C" const desktop::AudioModule* haulrush_module_audio() {
    static const desktop::AudioModule table{[]() -> desktop::AudioOutput* { return new desktop::AudioPlayer(); }};
    return &table;
}
