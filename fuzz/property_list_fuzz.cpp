// Property lists: the "key,value,..." texts with which event code and cutscene scripts configure
// the objects they spawn or edit ("#Type,16,AnimFrame,23,Width,1280"). The input is one list,
// applied by each of the three vocabularies (Effects, Randoms, the Demo editor) to objects
// placed in a small Level frame.
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/kit/property_lists.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_setup();
  const std::string list(reinterpret_cast<const char*>(data), size);
  level_test::LevelFixture level(level_test::LevelStart::bare);
  level.place(type_id::NPC, 0, 0);
  Sprite* effect = level.place(type_id::Effects, 40, 50);
  Sprite* random = level.place(type_id::Randoms, 60, 70);
  level.place(type_id::Demo, 80, 90);

  start_property_run(level.f);
  effect_property_loop(level.f, *effect, list);
  start_property_run(level.f);
  random_property_loop(level.f, *random, list);
  start_property_run(level.f);
  demo_edit_property_loop(level.f, list);
  level.commit();
  return 0;
}
