#include <algorithm>
#include <cmath>
#include <string>

#include "game/gadgets/gadget_test_support.h"
#include "game/rooms/content_numbers.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace blow_blocks_test {

using gadget_test::Stage;
namespace B = alt::Gadget::BlowBlock;

// Blow-blocks in room "12+" of area "wood", on a Level cleared of its placeholder ground (one
// piece of it kept aside as a wall), quads allowed and the protagonist far away.
struct BlowStage : Stage {
  BlowStage() {
    in_room("wood", "12+");
    allow_quads();
    clear_ground();
  }
  Sprite* block(int frame, const std::string& params, double x = 400, double y = 300) {
    Sprite* b = gadget(gadget_kind::blow_block, x, y);
    b->force_frame(frame);
    v(b, B::reaction) = frame == 28 ? 0 : (frame == 29 ? -1 : 1);
    level.text(*b, alt::Gadget::params) = params;
    return b;
  }
  // A blast hit box (damage type 4) at (x, y), 48 pixels square: the bearing is taken from its
  // position.
  Sprite* blast(double x, double y, double damage_type = 4) {
    Sprite* r = level.place(type_id::Randoms, x, y);
    r->set_width(48);
    r->set_height(48);
    v(r, alt::Randoms::type) = random_type::hitbox;
    v(r, alt::Randoms::damagetype) = damage_type;
    level.commit();
    return r;
  }
  void pass() {
    group(blowblock_events, gadget_kind::blow_block);
    level.commit();
  }
  // A wall (an ObstacleBox of no gadget) with its box's left and top edges at (left, top).
  Sprite* wall(double left, double top, double w = 64, double h = 256) {
    Sprite* o = level.place(type_id::ObstacleBox, left, top, level_layer::collisions);
    o->set_width(static_cast<float>(w));
    o->set_height(static_cast<float>(h));
    o->set_position(left - o->get_box_edge(BoxEdge::left) + o->exact_x, top - o->get_box_edge(BoxEdge::top) + o->exact_y);
    level.commit();
    return o;
  }
  double mid_x(FrameObject* b) { return (b->get_box_edge(BoxEdge::left) + b->get_box_edge(BoxEdge::right)) / 2.0; }
  double mid_y(FrameObject* b) { return (b->get_box_edge(BoxEdge::top) + b->get_box_edge(BoxEdge::bottom)) / 2.0; }
  double quads() { return v(&tavik(), alt::Tavik::quadreserve); }
};

// Where a blast sends a block, by the block's frame and the side the blast is on; a blast on a
// diagonal counts for the vertical tests only.
TEST(BlowBlocks, APushGoesAwayFromTheBlastAlongWhatTheFrameAllows) {
  enum Side { below, above, left, right, diagonal };
  const double kNone = 999;
  struct Case {
    int frame;
    double dir[5];  // below, above, left, right, diagonal (below-left)
  };
  const Case cases[] = {
      {21, {-90, 90, kNone, kNone, -90}}, {22, {kNone, kNone, 0, -180, kNone}}, {23, {-90, 90, 0, -180, -90}},
      {24, {-90, kNone, kNone, kNone, -90}}, {25, {kNone, 90, kNone, kNone, kNone}},
      {26, {kNone, kNone, kNone, -180, kNone}}, {27, {kNone, kNone, 0, kNone, kNone}},
      {28, {kNone, kNone, kNone, kNone, kNone}},
  };
  const double offsets[5][2] = {{0, 20}, {0, -20}, {-20, 0}, {20, 0}, {-20, 20}};
  for (const Case& c : cases) {
    for (int side = below; side <= diagonal; ++side) {
      SCOPED_TRACE(testing::Message() << "frame " << c.frame << " side " << side);
      BlowStage s;
      Sprite* b = s.block(c.frame, "1,1,100,0,0,0,0,300");
      s.pass();
      Sprite* r = s.blast(b->exact_x + offsets[side][0], b->exact_y + offsets[side][1]);
      ASSERT_TRUE(r->overlaps(*b));
      s.pass();
      if (c.dir[side] == kNone) {
        EXPECT_EQ(s.v(b, B::speed), 0);
        continue;
      }
      EXPECT_GT(s.v(b, B::speed), 0);
      EXPECT_EQ(s.v(b, B::direction), c.dir[side]);
      EXPECT_EQ(s.v(r, alt::Randoms::value1), 2) << "the hit box is used up";
      EXPECT_TRUE(r->is_destroyed());
      EXPECT_EQ(s.sounds_of(sound_id::swing), 1);
    }
  }
}

// Only blasts (damage types 4 and 5) push; a spring-back block starts only in its own direction.
TEST(BlowBlocks, OnlyBlastsPushAndASpringBackBlockOnlyItsOwnWay) {
  struct Case {
    const char* params;
    double damage_type;
    bool pushed;
  };
  const Case cases[] = {
      {"1,1,100,0,0,0,0,300", 4, true},   {"1,1,100,0,0,0,0,300", 5, true}, {"1,1,100,0,0,0,0,300", 3, false},
      {"1,1,100,1,0,-90,0,300", 4, true}, {"1,1,100,1,0,90,0,300", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    BlowStage s;
    Sprite* b = s.block(21, c.params);
    s.pass();
    s.blast(b->exact_x, b->exact_y + 20, c.damage_type);
    s.pass();
    EXPECT_EQ(s.v(b, B::speed) != 0, c.pushed);
  }
}

// A block sliding into a wall backs off to the first free place (whole pixels), shakes the
// screen and leaves the clunk's x; the inert block on top of it, of the same group, moves with it.
TEST(BlowBlocks, ABlockStoppedByAWallBacksOffAndTheGroupSettles) {
  BlowStage s;
  Sprite* a = s.block(22, "4,1,0,0,0,0,0,600", 400, 300);
  s.pass();
  Sprite* b = s.block(28, "4,2,0,0,0,0,0,600", 400, 300 - a->get_height());
  s.pass();
  Sprite* wall = s.wall(a->get_box_edge(BoxEdge::right) + 97, a->get_box_edge(BoxEdge::top) - 8);
  const double gap = b->exact_y - a->exact_y;
  s.blast(a->exact_x - 20, a->exact_y);
  for (int i = 0; i < 30 && (i == 0 || s.v(a, B::speed) != 0); ++i) s.pass();
  EXPECT_EQ(s.v(a, B::speed), 0);
  EXPECT_FALSE(a->overlaps(*wall));
  EXPECT_EQ(a->get_box_edge(BoxEdge::right), wall->get_box_edge(BoxEdge::left)) << "flush against the wall";
  EXPECT_EQ(b->exact_x, a->exact_x) << "the group moved as one";
  EXPECT_EQ(b->exact_y - a->exact_y, gap);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 5);
  EXPECT_TRUE(s.level.scene().has("moved_blowblock"));
  for (FrameObject* box : s.level.all(type_id::ObstacleBox)) {
    if (s.level.value(*box, alt::ObstacleBox::link_id) == s.v(a, alt::Gadget::id)) {
      EXPECT_EQ(box->exact_x, a->get_box_edge(BoxEdge::left));
    }
  }
}

// A permanent group that has opened is recorded as group "-" sub "-blowdoor", the block that
// writes the record is done (the rest of its group when the room next places them), and the reward
// drops five quads once. On a later visit the record places the blocks moved by token 7 tiles,
// done.
TEST(BlowBlocks, APermanentGroupBecomesADoor) {
  BlowStage s;
  Sprite* a = s.block(22, "6,1,0,0,0,0,2,600,0,1", 400, 300);
  Sprite* b = s.block(22, "6,1,0,0,0,0,2,600,0,1", 400, 300 + 64);
  s.pass();
  s.wall(a->get_box_edge(BoxEdge::right) + 40, a->get_box_edge(BoxEdge::top));
  s.blast(a->exact_x - 20, a->exact_y);
  for (int i = 0; i < 30 && (i == 0 || s.v(a, B::speed) != 0); ++i) s.pass();
  EXPECT_TRUE(s.level.story().has("6-1-blowdoor"));
  EXPECT_EQ(s.v(a, B::done), 1) << "the block that wrote the record";
  EXPECT_EQ(s.v(b, B::done), 0) << "done only when the room next places it";
  const double quads = s.quads();
  s.level.call(blowdoor_reward);
  EXPECT_EQ(s.quads() - quads, 5);
  EXPECT_FALSE(s.level.scene().has("blowdoor_quads"));

  BlowStage later;
  later.level.story().set_double_if_absent("6-1-blowdoor", 0);
  Sprite* c = later.block(22, "6,1,0,0,0,0,2,600,0,1", 400, 300);
  later.pass();
  EXPECT_EQ(c->exact_x, 464);
  EXPECT_EQ(later.v(c, B::done), 1);
  later.blast(c->exact_x - 20, c->exact_y);
  later.pass();
  EXPECT_EQ(later.v(c, B::speed), 0) << "a done block no longer reacts";
  EXPECT_FALSE(later.level.scene().has("blowdoor_quads"));
}

// A spring-back block slides out, slows to a halt, and slides home until the wall it started
// against stops it.
TEST(BlowBlocks, ASpringBackBlockSlidesHome) {
  BlowStage s;
  Sprite* a = s.block(22, "7,1,400,1,0,0,0,600", 400, 300);
  s.pass();
  // The wall behind it is a solid but no box, so the push's probe toward the blast is free.
  FrameObject* ground = s.level.all(group_id::Solids)[0];
  ground->set_position(ground->exact_x + a->get_box_edge(BoxEdge::left) - ground->get_box_edge(BoxEdge::right),
                       ground->exact_y + a->get_box_edge(BoxEdge::top) - ground->get_box_edge(BoxEdge::top));
  ASSERT_FALSE(ground->overlaps(*a));
  const double home = a->exact_x;
  s.blast(a->exact_x - 20, a->exact_y);
  s.pass();
  EXPECT_GT(s.v(a, B::speed), 0);
  double furthest = 0;
  for (int i = 0; i < 600; ++i) {
    s.pass();
    furthest = std::max(furthest, a->exact_x);
    if (s.v(a, B::speed) == 0) break;
  }
  EXPECT_GT(furthest, home + 300);
  EXPECT_EQ(s.v(a, B::speed), 0);
  EXPECT_LE(std::abs(a->exact_x - home), 1) << "back against its wall";
}

// A damaged record's launch speed (its eighth field the smallest int) is held to what a room can
// use; and a block flung past the edge of the positions' range (where its whole-pixel position
// reads as the smallest int) keeps moving without its step overflowing (the sanitized build stops
// on a signed overflow).
TEST(BlowBlocks, ARecordsOutlandishLaunchSpeedIsHeldAndTheBlockMovesSafely) {
  BlowStage s;
  Sprite* a = s.block(22, "7,1,400,1,0,0,0,-2147483648", 400, 300);
  s.pass();
  EXPECT_EQ(s.v(a, B::launch_speed), -kLargestContentNumber);
  s.v(a, B::speed) = 1e10;
  s.v(a, B::spring_back) = 0;
  for (int i = 0; i < 300; ++i) s.pass();
  EXPECT_TRUE(std::isfinite(s.v(a, B::x)));
}

}  // namespace
