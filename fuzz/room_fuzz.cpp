// Rooms: the level file of a room, the input in its grid form (fuzz/regressions/README.md). It is
// the visit's first room, entered at its start point and played, then entered again by its door
// 99 and played on: the room loader's whole path, its records placed, the arrival and the old
// room's removal, then the placed objects' events.
#include "fuzz/game_fuzz_support.h"
#include "game/objects/alterable_names.h"
#include "tools/content/text_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameFuzzRun run(array_from_grid_text(fuzz_text(data, size)), "data/lvl/house/fuzzed.lvl");
  if (!run.started()) return 0;
  level_test::LevelFixture& level = run.level();
  level.text(level.first(type_id::LocationObject), alt::LocationObject::room) = "fuzzed";
  run_until_loaded(level);
  play(level, 10);
  change_room(level, "99,house,fuzzed,1,1");
  play(level, 5);
  return 0;
}
