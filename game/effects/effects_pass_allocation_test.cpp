// A settled Level pass with a room full of effects makes no heap allocation: one effect of every
// kind the dispatcher runs, the water particles spawning and dying, snow and mist drifting.

#include <gtest/gtest.h>

#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace effects_pass_allocation_test {

constexpr int kWarmEffects = 600;
// Long enough for the enemy the hatching spawner lets out to be set up (its body and its lists are
// made once, when it first runs) before the passes are counted.
constexpr int kSettlePasses = 260;
constexpr int kCountedPasses = 120;

TEST(EffectsPass, ABusyRoomSettlesWithoutAllocating) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level{level_test::LevelStart::game};
  level.step();
  // The pools and the layers' grid cells grow once to a size the room's busiest moment stays below,
  // as they do in a long run: the particles spawn at random places all over the view.
  for (int i = 0; i < kWarmEffects; ++i) {
    level.place(type_id::Effects, (i * 37) % 1400 - 60, 100 + (i * 53) % 860, 0)->destroy();
  }
  level.step();
  FrameObject& location = level.first(type_id::LocationObject);
  level.value(location, alt::LocationObject::area_row) = 5;
  level.story().set_int_if_absent("snow", 0);
  level.story().set_int_if_absent("snowdir", -1);
  level.story().set_int_if_absent("mist", 0);
  level.story().set_int_if_absent("mistx", 0);
  // One effect of every kind the dispatcher runs, and the other objects it runs.
  double x = 150;
  for (double kind : {double(effect_kind::view_overlay), double(effect_kind::npc_attached_mark),
                      double(effect_kind::blinker_spin)}) {
    level.value(*level.place(type_id::Effects, x += 10, 200, 2), alt::Effects::type) = kind;
  }
  for (int kind = effect_kind::spark_cross; kind <= effect_kind::bouncing_spark; ++kind) {
    level.value(*level.place(type_id::Effects, x += 10, 200, 2), alt::Effects::type) = kind;
  }
  level.value(*level.place(type_id::ObstacleBox, 300, 300, 6), alt::ObstacleBox::wall_id) = 66;
  level.value(*level.place(type_id::HudPiece, 300, 300, 8), alt::HudPiece::kind) = hud_piece_kind::laser_emitter;
  level.value(*level.place(type_id::HudPiece, 300, 300, 8), alt::HudPiece::kind) = hud_piece_kind::reveal_burst;
  level.value(*level.place(type_id::Gadget, 300, 300, 2), alt::Gadget::kind) = gadget_kind::swaying_trunk;
  level.value(*level.place(type_id::DreamCreatureBody, 300, 300, 2), alt::DreamCreatureBody::npc_id) = -1;
  int pass = 0;
  for (; pass < kSettlePasses; ++pass) level.step();
  heap.expect_passes_allocate_nothing(level, pass, kCountedPasses, [](int) { return 0; });
}

}  // namespace
