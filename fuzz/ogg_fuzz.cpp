// Ogg Vorbis sound payloads. The input is the payload.
#include "fuzz/fuzz_support.h"
#include "fuzz/sound_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  fuzz_sound_payload(SoundFormat::ogg, {data, size});
  return 0;
}
