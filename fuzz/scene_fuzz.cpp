// Cutscenes: a scene file, the input in its grid form (rows are script lines), met as the game meets
// a boss room's scene: it is the arrival scene of the gas boss's room, the room is entered by its
// door and the protagonist put past the line that plays it, so the room's handler loads it and
// starts it. Then it runs with the Level around it (its dialogue boxes, actors, cues and room
// changes, and the fight once a scene hands it over), with a player pressing on through its boxes
// and questions and playing in between.
#include "fuzz/area_rooms.h"
#include "fuzz/game_fuzz_support.h"
#include "tools/content/text_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameFuzzRun run(array_from_grid_text(fuzz_text(data, size)), kGasBossArrivalScene);
  if (!run.started()) return 0;
  level_test::LevelFixture& level = run.level();
  use_game_hot_spots();
  enter_area_room(level, gas_boss_room(), true);
  play_and_read(level, kGasBossFightPasses);
  return 0;
}
