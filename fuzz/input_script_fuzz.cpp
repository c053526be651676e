// The input script of scripted headless runs (QUORVANE_INPUT_SCRIPT): lines of "<when> down|up
// <key code>", "<when> kill", "<when> state", "<when> seed <n>" and "<when> quit", <when> a pass or
// "title:<n>" / "level:<n>". The input is the script; it is applied for the first passes to a small
// Level frame with its view anchor, and the keys and quit requests it pushes are drained again.
#include <SDL.h>

#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/frames/input_script.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  static const bool events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  (void)events;
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  read_input_script(script);

  level_test::LevelFixture level(level_test::LevelStart::bare);
  level.f.current_frame_index = kLevelFrameIndex;
  level.place(type_id::ViewAnchor, 0, 0);
  constexpr long kPasses = 64;
  for (long pass = 0; pass < kPasses; ++pass) apply_input_script(level.f, pass);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return 0;
}
