#include <string>

#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace red_blocks_test {

using gadget_test::Stage;
using namespace alt::Gadget::RedBlock;

// Red blocks in room "5+" of area "mountain", set up (their boxes made).
struct RedStage : Stage {
  RedStage() {
    in_room("mountain", "5+");
    mother().set_position(3000, 3000);
  }
  Sprite* block(double x, double y, const char* params = "0,0") {
    Sprite* b = gadget(gadget_kind::red_block, x, y);
    b->force_frame(18);
    level.text(*b, alt::Gadget::params) = params;
    return b;
  }
  // One pass as the root runs it: the probes age and fire, then the red blocks' group.
  void pass() {
    level.call([&] {
      with_kept(level.f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return is_probe(e); },
                [&](InstanceList& probes) {
                  for_each_selected(probes, [](FrameObject& e) { value(e, alt::Effects::variable) += frame_units(); });
                  red_block_probe_timer(level.f);
                });
    });
    group(red_block_events, gadget_kind::red_block);
    level.commit();
  }
  static bool is_probe(FrameObject& e) {
    return sprite_of(e).get_frame() == 56 && sprite_of(e).animation_is("Default2");
  }
  int boxes_of(FrameObject* g) {
    int n = 0;
    for (FrameObject* b : level.all(type_id::ObstacleBox)) {
      n += !b->is_destroyed() && level.value(*b, alt::ObstacleBox::link_id) == v(g, alt::Gadget::id);
    }
    return n;
  }
};

// The chain: a chain block broken by the protagonist leaves a probe, which fires on the pass its
// count reaches 5 and breaks the blocks it touches, each leaving a probe of its own, every break
// without hit stop.
TEST(RedBlocks, AChainCrumblesRingByRingEveryFiveFrames) {
  RedStage s;
  Sprite* a = s.block(400, 300, "0,1");
  Sprite* b = s.block(400 + 60, 300);
  Sprite* c = s.block(400 + 1000, 300);
  s.pass();
  EXPECT_EQ(s.boxes_of(a), 1);
  s.v(a, break_now) = 1;
  s.v(a, by_player) = 1;
  s.pass();
  EXPECT_TRUE(a->is_destroyed());
  EXPECT_EQ(s.level.global(global_value::hit_stop_timer), 0);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 5);
  EXPECT_EQ(s.boxes_of(a), 0) << "a chain block's box goes with it";
  int passes = 0;
  while (!b->is_destroyed() && passes < 20) {
    s.pass();
    ++passes;
  }
  EXPECT_EQ(passes, 5) << "the probe fires at a count of 5";
  EXPECT_EQ(s.v(b, chain), 1);
  EXPECT_EQ(s.level.global(global_value::hit_stop_timer), 0);
  int probes = 0;
  for (FrameObject* e : s.level.all(type_id::Effects)) probes += !e->is_destroyed() && RedStage::is_probe(*e);
  EXPECT_GE(probes, 1) << "the chain goes on from the broken block";
  for (int i = 0; i < 10; ++i) s.pass();
  EXPECT_FALSE(c->is_destroyed()) << "out of the probes' reach";
}

// How a break ends: hit stop of 7 for a block marked by other means, a shake for one the
// protagonist broke; a persistent block writes its key; several breaks ask for one crumble at the
// first block's x.
TEST(RedBlocks, ABreakFreezesOrShakesAndIsRecordedWhenPersistent) {
  RedStage s;
  Sprite* a = s.block(2368, 352, "1,0");
  Sprite* b = s.block(2368, 464, "0,0");
  s.pass();
  s.v(a, break_now) = 1;
  s.v(b, break_now) = 1;
  s.pass();
  EXPECT_EQ(s.level.global(global_value::hit_stop_timer), 7);
  EXPECT_TRUE(s.level.story().has("redblock+mountain+5++2368+352"));
  EXPECT_FALSE(s.level.story().has("redblock+mountain+5++2368+464"));
  EXPECT_EQ(s.level.scene().get_number("redblock_death"), 2368);
  EXPECT_EQ(s.boxes_of(b), 1) << "the move that broke it removes its box, not the break";
}

TEST(RedBlocks, AHatchHasABoxUntilItIsOpen) {
  RedStage s;
  Sprite* h = s.gadget(gadget_kind::hatch, 640, 320);
  h->set_animation("Hatch");
  h->force_frame(4);
  s.each(hatch_events, h);
  s.level.commit();
  ASSERT_EQ(s.boxes_of(h), 1);
  EXPECT_EQ(h->get_frame(), 1);
  s.v(h, alt::Gadget::Hatch::open) = 1;
  s.v(&s.mother(), alt::Mother::cutscene) = 1;
  h->force_frame(4);
  s.each(hatch_events, h);
  EXPECT_EQ(s.boxes_of(h), 0);
  EXPECT_EQ(h->get_frame(), 4) << "a cutscene keeps its frame";
}

}  // namespace
