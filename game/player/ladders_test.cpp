#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/player/protagonist_states.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace ladders_test {

using namespace player_test;
namespace C = alt::ControlState;
namespace E = alt::Effects;

// A ladder 64 wide reaching down to the floor, its centre line (x + 32) at the box's x 300; the
// box on the floor at its foot.
class Ladders : public FloorStage {
 public:
  Ladders() {
    ladder = place(type_id::Effects, 268, 0, level_layer::sprites);
    value(*ladder, E::type) = effect_kind::ladder;
    ladder->set_width(64);
    ladder->set_height(300);
    ladder->set_y(ladder->exact_y + kFloorTop - ladder->get_box_edge(BoxEdge::bottom));  // its foot on the floor
  }
  double top() { return ladder->exact_y; }
  double top_edge() { return ladder->get_box_edge(BoxEdge::top); }
  double centre() { return (ladder->get_box_edge(BoxEdge::left) + ladder->get_box_edge(BoxEdge::right)) * 0.5; }
  void group() { call(run_ladder_group); }
  double& vertical() { return hold(C::hold_vertical); }
  // On the ladder, climbing, the feet at y.
  void climbing_at(double y) {
    put(centre(), y, 0);
    m(M::speed2) = 0;
    m(M::move1) = special_state::ladder;
    m(M::stop) = 1;
    value(*ladder, E::variable8) = 1;
    tavik().set_animation("Ladder");
    tavik().force_frame(2);
  }
  Sprite* ladder;
};

TEST(PlayerLadder, ALadderGetsAPlatformOnItsTop) {
  for (double y : {32.0, 31.0}) {
    Ladders stage;
    stage.ladder->set_y(y);
    stage.group();
    const std::vector<Sprite*> platforms = stage.created(type_id::Platform);
    ASSERT_EQ(platforms.size(), y >= 32 ? 1u : 0u) << y;
    EXPECT_EQ(value(*stage.ladder, E::variable6), y >= 32 ? 1 : 0);
    if (platforms.empty()) continue;
    EXPECT_EQ(platforms[0]->get_width(), 64);
    EXPECT_FALSE(platforms[0]->flags & kFlagVisible);
    stage.commit();
    stage.group();
    EXPECT_TRUE(stage.created(type_id::Platform).empty()) << "one platform per ladder";
  }
}

TEST(PlayerLadder, UpPressedGrabsIt) {
  Ladders stage;
  stage.vertical() = -1;
  stage.group();
  EXPECT_EQ(stage.m(M::move1), special_state::ladder);
  EXPECT_EQ(stage.m(M::stop), 1);
  EXPECT_EQ(stage.m(M::x), stage.centre());
  EXPECT_TRUE(stage.tavik().animation_is("Ladder"));
  EXPECT_EQ(value(*stage.ladder, E::variable8), 1);
  EXPECT_EQ(stage.vertical(), -2000) << "the press is used up";
}

TEST(PlayerLadder, GrabbingIsRefused) {
  struct Case {
    const char* name;
    double move1, jump_timer, vertical;
    bool checklift, elevator;
  };
  const Case cases[] = {
      {"up held since the last grab", 0, 0, -2001, false, false},
      {"lifting", 11, 0, -1, false, false},
      {"carrying", 12, 0, -1, false, false},
      {"throwing", 13, 0, -1, false, false},
      {"riding an elevator", 38, 0, -1, false, false},
      {"the jump just used", 0, 10, -1, false, false},
      {"a lift possible", 0, 0, -1, true, false},
      {"on an elevator car", 0, 0, -1, false, true},
  };
  for (const Case& c : cases) {
    Ladders stage;
    stage.m(M::move1) = c.move1;
    stage.hold(C::Play::hold_jump) = c.jump_timer;
    stage.vertical() = c.vertical;
    if (c.checklift) stage.scene().set_double_if_absent("checklift", 1);
    if (c.elevator) {
      Sprite* car = stage.shaped(type_id::Gadget, 280, 450, 40, 60);
      value(*car, alt::Gadget::kind) = gadget_kind::elevator;
    }
    stage.group();
    EXPECT_EQ(stage.m(M::move1), c.move1) << c.name;
  }
}

// Up climbs in pulls at 300 px/s (standing still on frames 1 and 5), 600 px/s with the attack
// control held; down slides at 600 px/s with its sound once.
TEST(PlayerLadder, ClimbingAndSliding) {
  struct Case {
    const char* name;
    double vertical, attack;
    int frame;
    double moved;
  };
  const Case cases[] = {
      {"up", -1, 0, 2, -5}, {"up, between pulls", -1, 0, 5, 0}, {"up fast", -1, 5, 5, -10},
      {"down", 1, 0, 2, 10}, {"at rest", 0, 0, 2, 0},
  };
  for (const Case& c : cases) {
    Ladders stage;
    stage.climbing_at(480);  // more than 96 below the top: no climb over
    stage.tavik().force_frame(c.frame);
    stage.vertical() = c.vertical - 3000 * (c.vertical < 0);  // an old up press: no new grab
    stage.hold(C::Play::hold_attack) = c.attack;
    stage.group();
    EXPECT_DOUBLE_EQ(stage.m(M::y), 480 + c.moved) << c.name;
    EXPECT_EQ(stage.plays_of(16), c.vertical > 0 ? 1 : 0) << c.name;
  }
}

// A slide that reaches the floor leaves the ladder standing; below the bottom the box drops off.
TEST(PlayerLadder, TheFloorAndTheBottomEndTheClimb) {
  for (double start : {kFloorTop - 5, kFloorTop + 3}) {
    Ladders stage;
    stage.climbing_at(start);
    stage.vertical() = start < kFloorTop ? 1 : 0;
    stage.group();
    EXPECT_EQ(stage.m(M::move1), special_state::normal) << start;
    EXPECT_EQ(stage.m(M::stop), 0) << start;
    if (start < kFloorTop) {
      EXPECT_EQ(stage.m(M::y), kFloorTop);
    }
  }
}

TEST(PlayerLadder, TheJumpControlJumpsOff) {
  Ladders stage;
  stage.climbing_at(480);
  stage.hold(C::Play::hold_jump) = 1;
  stage.group();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::speed2), -750);
  EXPECT_EQ(stage.m(M::jumped), 1);
  EXPECT_EQ(stage.vertical(), -2000);
  EXPECT_EQ(stage.plays_of(8), 1);
}

// Down pressed on the top climbs down into the ladder; held too long, or blocked below, it does
// not.
TEST(PlayerLadder, DownOnTheTopClimbsDownIntoIt) {
  struct Case {
    const char* name;
    double hold;
    bool blocked, enters;
  };
  for (const Case& c : {Case{"pressed", 1, false, true}, Case{"held", 10, false, false}, Case{"blocked", 1, true, false}}) {
    Ladders stage;
    stage.put(stage.centre() + 20, stage.top());
    if (c.blocked) stage.solid(stage.centre() - 10, stage.top() + 20, 20, 20);
    stage.vertical() = c.hold;
    stage.group();
    EXPECT_EQ(stage.m(M::move1), c.enters ? 39 : 0) << c.name;
    if (!c.enters) continue;
    EXPECT_EQ(stage.m(M::move4), 1);
    EXPECT_EQ(stage.m(M::y), stage.top() + 96);
    EXPECT_EQ(stage.m(M::x), std::floor(stage.centre() + 0.5)) << "on whole pixels";
    EXPECT_TRUE(stage.tavik().animation_is("Ladder Top 2"));
    EXPECT_EQ(stage.vertical(), 10);
    EXPECT_EQ(stage.plays_of(11), 1);
  }
}

// Climbing up near the top climbs over it: the box rises onto the top and the protagonist ends
// crouching there.
TEST(PlayerLadder, ClimbingOverTheTop) {
  Ladders stage;
  stage.climbing_at(stage.top() + 97);
  stage.tavik().force_frame(2);
  stage.vertical() = -3000;
  stage.group();
  EXPECT_EQ(stage.m(M::move8), 2);
  EXPECT_TRUE(stage.tavik().animation_is("Ladder Top"));
  EXPECT_EQ(stage.m(M::freepos), 1);
  ASSERT_GT(stage.run_until([&] { return stage.m(M::move1) == special_state::normal; }, 300, bit::up), 0);
  EXPECT_EQ(stage.m(M::y), stage.top_edge());
  EXPECT_EQ(stage.m(M::movestate), movestate::crouch);
  EXPECT_EQ(stage.m(M::freepos), 0);
  EXPECT_EQ(value(*stage.ladder, E::variable8), 0);
}

}  // namespace
