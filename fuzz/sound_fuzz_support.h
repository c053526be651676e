#pragma once
// What the WAV and Ogg targets share: one payload read the three ways the game reads sounds.

#include <cstdint>
#include <span>

#include "runtime/platform/sound_decoders.h"

// Decodes the payload from memory and from a section of a file (between other bytes, as in the
// pack), which must agree sample for sample, seeks both and decodes on; then loads it as a sound
// bank entry of that kind, as the bank does at start-up.
void fuzz_sound_payload(SoundFormat format, std::span<const uint8_t> payload);
