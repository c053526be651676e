// Cutscenes: a scene file, the input in its grid form (rows are script lines). It is loaded into
// all three slices of the cutscene table in the demo's start room and started as cutscene 1, then
// run by the engine with the Level around it (its dialogue boxes, actors and room changes), with a
// player pressing on through its boxes and questions.
#include "fuzz/game_fuzz_support.h"
#include "game/cutscenes/cutscenes.h"
#include "tools/content/text_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameFuzzRun run(array_from_grid_text(fuzz_text(data, size)), "data/scene/fuzzed");
  if (!run.started()) return 0;
  level_test::LevelFixture& level = run.level();
  run_until_loaded(level);
  level.call([&] {
    load_cutscene_scripts_call3(level.f, "fuzzed", "fuzzed", "fuzzed");
    start_cutscene_call(level.f, 1);
  });
  press_on(level, 20);
  return 0;
}
