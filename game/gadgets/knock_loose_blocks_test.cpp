/*
 * Drives the loose-block events pass by pass on a small stage and checks a block both while it
 * hangs and after it is released. Each test builds its own BlockStage, whose block() makes the
 * block, runs its first pass and commits. The tests then write the block's values directly, call
 * pass() to move time on, and read back its position, angle, colour, sounds and made objects.
 * Release is a value too: a release_clock of 1 sets the block going, and later passes carry it to
 * its end.
 */
#include <algorithm>

#include "game/gadgets/gadget_test_support.h"
#include "runtime/platform/audio_system.h"
#include "game/objects/alterable_names/level.h"

namespace knock_loose_blocks_test {

using gadget_test::Stage;
namespace K = alt::Gadget::KnockLooseBlock;

// The view at (0, 0), 800 x 600; a 128-wide block.
struct BlockStage : Stage {
  BlockStage() {
    clear_ground();
    level.first(type_id::ViewAnchor).set_position(0, 0);
    level.global(global_value::view_height) = 600;
  }
  // The width has to be set before the first pass, since the reach to each side is measured from
  // it. The commit closes that pass, so tests start from a block that already has its solid box.
  Sprite* block(double x, double y) {
    Sprite* b = gadget(gadget_kind::knock_loose_block, x, y);
    b->set_width(128);
    pass();
    level.commit();
    return b;
  }
  void pass() { group(loose_block_events, gadget_kind::knock_loose_block); }
};

TEST(KnockLooseBlocks, ABlockReportsTheProtagonistBeneathItOnlyInTheLowerHalfOfTheView) {
  struct Case {
    double block_y, body_x, body_y, below;
  };
  const Case cases[] = {
      {400, 464, 500, 1},  // 64 to the side: half the block's width
      {400, 465, 500, 0},
      {400, 400, 400, 0},  // level with it
      {200, 400, 500, 0},  // the block in the upper half
      {300, 400, 500, 1},  // on the middle line
  };
  // A fresh stage for each case keeps player_below from carrying over; the pass after set_position
  // is the one that sees the body in its new place.
  for (const Case& c : cases) {
    BlockStage s;
    Sprite* b = s.block(400, c.block_y);
    s.mother().set_position(c.body_x, c.body_y);
    s.pass();
    EXPECT_EQ(s.v(b, K::player_below), c.below) << c.block_y << " " << c.body_x << " " << c.body_y;
  }
}

// The burst sounds are panned at the room's first NPC (far to the left here); past 100 the block
// turns all but transparent and grows opaque again, (clock - 100) x 4 / 100 x 255, until it goes
// past 125.
TEST(KnockLooseBlocks, AReleasedBlockBurstsOnceFallsSpinsTurnsTransparentAndGoes) {
  BlockStage s;
  s.level.global(global_value::view_zoom) = 1;
  s.level.place(type_id::NPC, 400, 300);  // the first NPC stands far to the left
  s.level.first(type_id::NPC).set_position(-20000, 300);
  Sprite* b = s.block(400, 300);
  ASSERT_FALSE(s.level.all(type_id::ObstacleBox).empty());
  s.v(b, K::drift) = 1;
  s.v(b, K::release_clock) = 1;
  s.pass();
  ASSERT_EQ(s.level.sounds().size(), 3u);
  EXPECT_EQ(s.level.sounds()[0].sound, sound_id::boing);
  EXPECT_EQ(s.level.sounds()[1].sound, sound_id::boom);
  EXPECT_EQ(s.level.sounds()[2].sound, sound_id::explosion);
  for (const level_test::PlayedSound& played : s.level.sounds()) {
    const PanGains gains = audio_system().channels[static_cast<size_t>(played.channel)].voice->pan_gains();
    EXPECT_EQ(gains.left, 1) << played.sound;
    EXPECT_EQ(gains.right, 0) << played.sound;
  }
  const std::vector<Sprite*> randoms = s.made(type_id::Randoms);
  ASSERT_EQ(randoms.size(), 2u) << "the dust and the hit box";
  EXPECT_EQ(randoms[1]->exact_y, 364) << "the hit box, below the block";
  EXPECT_EQ(s.made(type_id::Effects).size(), 1u + 6u + 12u) << "the puff and eighteen sparks";
  EXPECT_EQ(b->layer->index, level_layer::back);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 20);
  // A destroyed object can stay listed until the commit, so a box counts as left only if it is
  // linked to this block and not marked destroyed.
  bool box_left = false;
  for (FrameObject* box : s.level.all(type_id::ObstacleBox)) {
    box_left = box_left || (s.v(box, alt::ObstacleBox::link_id) == s.v(b, alt::Gadget::id) && !box->is_destroyed());
  }
  EXPECT_FALSE(box_left) << "its solid box is gone";
  s.level.commit();
  EXPECT_LT(b->exact_x, 400) << "drifting left";
  s.pass();
  EXPECT_EQ(s.level.sounds().size(), 3u) << "one burst";
  int faded_passes = 0;
  while (!b->is_destroyed()) {
    s.pass();
    const double clock = s.v(b, K::release_clock);
    if (clock <= 100) continue;
    ++faded_passes;
    // Clock 101 gives 1 x 4 / 100 x 255 = 10.2, cut to 10; clock 125 gives 255, and the clamp
    // holds later values there.
    EXPECT_EQ(b->color.a, std::clamp(trunc_i32((clock - 100) * 4 / 100 * 255), 0, 255)) << clock;
  }
  EXPECT_GT(faded_passes, 20);
  EXPECT_GT(s.v(b, K::release_clock), 125);
  EXPECT_GT(b->color.a, 240) << "opaque again as it goes";
}

TEST(KnockLooseBlocks, ABlockWithoutDriftFallsStraightWithoutSpinning) {
  BlockStage s;
  Sprite* b = s.block(400, 300);
  s.v(b, K::release_clock) = 1;
  double highest = 300, last_y = 300;
  for (int i = 0; i < 200 && !b->is_destroyed(); ++i) {
    last_y = b->exact_y;
    // y grows downwards, so the smallest y seen is the highest point of the hop.
    highest = std::min(highest, last_y);
    ASSERT_EQ(b->exact_x, 400);
    ASSERT_EQ(b->get_angle(), 0);
    s.pass();
  }
  // The loop also ends after 200 passes, so this tells a block that went from one still falling.
  EXPECT_TRUE(b->is_destroyed());
  EXPECT_LT(highest, 100) << "popped up first";
  EXPECT_GT(last_y, 300) << "then fell below where it hung";
}

}  // namespace
