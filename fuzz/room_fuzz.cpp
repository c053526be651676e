// Rooms: the level file of a room, the input in its grid form (fuzz/regressions/README.md), put in
// place of the demo's start room, house "29+", so that the home village's room handlers serve it
// as they serve the game's first room (its opening scene, its checkpoint). It is the visit's first
// room, entered at its start point and played, then entered again by its door 99 and played on:
// the room loader's whole path, its records placed, the arrival and the old room's removal, then
// the placed objects' events and the room's own.
#include "fuzz/game_fuzz_support.h"
#include "tools/content/text_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameFuzzRun run(array_from_grid_text(fuzz_text(data, size)), "data/lvl/house/29+.lvl");
  if (!run.started()) return 0;
  level_test::LevelFixture& level = run.level();
  run_until_loaded(level);
  play(level, 10);
  change_room(level, "99,house,29+,1,1");
  play(level, 5);
  return 0;
}
