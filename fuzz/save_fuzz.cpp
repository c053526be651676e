// Saves: a save file, the input in its key form ("key=value" lines, fuzz/regressions/README.md).
// The game is continued from it as from save slot 1: the loader restores the record into the
// globals, the protagonist and the tables and enters the room it names (the demo's rooms, or none
// it can read); then it is played as in a room with scenes and a fight (a seed is the checkpoint
// the gas boss's arrival writes, continued into the arrival and the fight) and saved again into
// the same slot.
#include "fuzz/area_rooms.h"
#include "fuzz/game_fuzz_support.h"
#include "game/kit/function_groups.h"
#include "tools/content/text_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameFuzzRun run(hashtable_from_key_text(fuzz_text(data, size)), "data/save1");
  if (!run.started()) return 0;
  level_test::LevelFixture& level = run.level();
  use_game_hot_spots();
  level.global(global_value::restart_slot) = 1;
  run_until_loaded(level);
  play_and_read(level, kGasBossFightPasses);
  level.call([&] { save_game_call(level.f, 1); });
  play(level, 2);
  return 0;
}
