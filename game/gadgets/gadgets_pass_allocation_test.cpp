// A settled Level pass with the puzzle gadgets running makes no heap allocation: a glittering
// chest, a roadblock waiting to close and one held open for good, standing rocks glinting under
// the shot tests, an orbiting rock circling its boss, a cog, a padlock and a puffing vent.

#include <gtest/gtest.h>

#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace gadgets_pass_allocation_test {

constexpr int kSettlePasses = 200;
constexpr int kCountedPasses = 120;

// A started Level on which gadgets are placed relative to the view's corner.
struct PassStage {
  PassStage() { level.step(); }
  Sprite* gadget(int kind, double x, double y) {
    const FrameObject& corner = level.first(type_id::ViewAnchor);
    Sprite* g = level.place(type_id::Gadget, corner.exact_x + x, corner.exact_y + y, 2);
    level.value(*g, alt::Gadget::kind) = kind;
    return g;
  }
  level_test::LevelFixture level{level_test::LevelStart::game};
};

TEST(GadgetsPass, PuzzleGadgetsSettleWithoutAllocating) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  PassStage stage;
  level_test::LevelFixture& level = stage.level;
  const FrameObject& corner = level.first(type_id::ViewAnchor);
  const double left = corner.exact_x, top = corner.exact_y;
  auto gadget = [&](int kind, double x, double y) { return stage.gadget(kind, x, y); };
  Sprite* chest = gadget(gadget_kind::chest, 200, 300);
  chest->set_animation("Chest");
  level.value(*chest, alt::Gadget::Chest::item) = 1;
  Sprite* closing = gadget(gadget_kind::roadblock, 300, 200);
  level.text(*closing, alt::Gadget::params) = "5,600,0,59,64,0,0,0";
  level.text(*gadget(gadget_kind::roadblock, 500, 200), alt::Gadget::params) = "6,600,0,0,64,1,1,0";
  gadget(gadget_kind::bashable_rock, 700, 300);
  gadget(gadget_kind::bashable_rock, 800, 300);
  Sprite* orbiting = gadget(gadget_kind::bashable_rock, 900, 300);
  level.value(*orbiting, alt::Gadget::BashableRock::orbiting) = 1;
  level.place(type_id::R_Oduzereze, left + 900, top + 500, 2);
  level.value(*gadget(gadget_kind::door_opener, 1000, 300), alt::Gadget::DoorOpener::link_id) = 5;
  gadget(gadget_kind::padlock, 1100, 300);
  gadget(gadget_kind::puff_vent, 600, 500);
  level.text(level.first(type_id::Tavik), alt::Tavik::interact) = "5,roadblock";
  level.scene().set_int_if_absent("showcomponents", 100000);
  int pass = 0;
  for (; pass < kSettlePasses; ++pass) {
    if (pass == 100) level.text(level.first(type_id::Tavik), alt::Tavik::interact) = "6,roadblock";
    level.step();
  }
  ASSERT_TRUE(level.story().has("6+roadblock")) << "opened for good before the count";
  ASSERT_LT(level.value(*closing, alt::Gadget::Roadblock::speed), 0) << "waiting to close";
  heap.expect_passes_allocate_nothing(level, pass, kCountedPasses, [](int) { return 0; });
}

// The boxes and blocks: a heavy box and a key box glittering, a constant
// spinner with its cars and a wheel held at its limit by tesla power, red blocks and a hatch, and a
// blow-block group at rest.
TEST(GadgetsPass, BoxesAndBlocksSettleWithoutAllocating) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  PassStage stage;
  level_test::LevelFixture& level = stage.level;
  auto gadget = [&](int kind, double x, double y) { return stage.gadget(kind, x, y); };
  level.value(*gadget(gadget_kind::box_body, 200, 300), alt::Gadget::BoxBody::heavy) = 1;
  level.value(*gadget(gadget_kind::box_body, 300, 300), alt::Gadget::BoxBody::is_keybox) = 1;
  level.text(*gadget(gadget_kind::wheel, 400, 200), alt::Gadget::params) = "1,30,0,0,0,0,0,0,1,0+120+240";
  level.text(*gadget(gadget_kind::wheel, 600, 200), alt::Gadget::params) = "2,90,45,2,30,0,0";
  level.text(*gadget(gadget_kind::red_block, 700, 300), alt::Gadget::params) = "1,1";
  level.text(*gadget(gadget_kind::red_block, 764, 300), alt::Gadget::params) = "0,0";
  gadget(gadget_kind::hatch, 900, 300);
  for (double y : {100.0, 164.0}) {
    Sprite* block = gadget(gadget_kind::blow_block, 1000, y);
    block->force_frame(22);
    level.value(*block, alt::Gadget::BlowBlock::reaction) = 1;
    level.text(*block, alt::Gadget::params) = "3,1,100,0,0,0,0,300";
  }
  level.scene().set_int_if_absent("tesla_2", 0);
  int pass = 0;
  for (; pass < kSettlePasses; ++pass) level.step();
  heap.expect_passes_allocate_nothing(level, pass, kCountedPasses, [](int) { return 0; });
}

}  // namespace
