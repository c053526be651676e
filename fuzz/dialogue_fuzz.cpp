// Dialogue: the language's dialogue file, the input in its grid form (x the text id, y the
// speaker, the line and its commands, as docs/dialogue-files.md lays it out). The Level loads it
// at its start; boxes for its first text ids are opened as event code opens them and played with
// a player pressing on through lines and questions (follow-up boxes and commands included); then
// each of those lines goes through the tokenizer as a source text.
#include "fuzz/game_fuzz_support.h"
#include "game/dialogue/dialogue.h"
#include "game/objects/alterable_names.h"
#include "runtime/scene/array_object.h"
#include "tools/content/text_forms.h"

namespace {

constexpr int kBoxes = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameFuzzRun run(array_from_grid_text(fuzz_text(data, size)), "data/dia");
  if (!run.started()) return 0;
  level_test::LevelFixture& level = run.level();
  run_until_loaded(level);
  for (int id = 1; id <= kBoxes; ++id) {
    FrameObject* box = level.place(type_id::MenuElement, 300, 200, level_layer::hud);
    level.value(*box, alt::MenuElement::text_id) = id;
    press_on(level, 5);
  }
  const Array* table = level.f.first_data<Array>(type_id::DialogueTable);
  FrameObject& anchor = level.first(type_id::ViewAnchor);
  for (int id = 1; table != nullptr && id <= kBoxes && id <= table->size_x(); ++id) {
    level.text(anchor, alt::ViewAnchor::dialogue_text) = table->get2(id, 2).as_string();
    level.call(skip_text);
  }
  return 0;
}
