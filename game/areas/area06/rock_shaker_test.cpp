// The rock shaker of rooms 41 to 44: the start, the two bursts (once each, also across a long
// update), the clock's stop at 400, the debris and the props trembling on their grid places.

#include <gtest/gtest.h>

#include "game/areas/area06/area06_test_support.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/sprite.h"

namespace rock_shaker_test {

using area06_test::MountainRoom;

// Runs the quake through run_section6_room_events in room "41+", with the eye at (500, 300) so
// that a burst can be told from other effects by its place. A test sets the clock with at(), makes
// one update with pass() and then looks at the new effects; bursts() commits after counting, so
// its next call counts later ones.
struct Quake : MountainRoom {
  Quake() : MountainRoom("41+") {
    scene().set_double_if_absent("o_x", 500);
    scene().set_double_if_absent("o_y", 300);
    scene().set_double_if_absent("shaker", 400);
  }
  void at(double clock) { scene().set_double("shaker", clock); }
  double clock() { return scene().get_number("shaker"); }
  // The effects an update makes at the eye (the bursts).
  int bursts() {
    int n = 0;
    for (Sprite* e : created(type_id::Effects)) n += e->exact_x == 500 && e->exact_y == 300 ? 1 : 0;
    commit();
    return n;
  }
  void pass() {
    f.frame_counter += 1;
    f.total_time += dt();
    call(run_section6_room_events);
  }
};

TEST(RockShaker, TheStartAndEachBurstPlayOnceAndTheClockStopsAt400) {
  Quake q;
  q.at(1);
  q.pass();
  EXPECT_EQ(q.bursts(), 1) << "the start's burst";
  EXPECT_NEAR(q.clock(), 2, 1e-9);
  int total = 0;
  for (int i = 0; i < 500; ++i) {
    q.pass();
    total += q.bursts();
  }
  EXPECT_EQ(total, 2) << "the bursts at 16 and 41";
  EXPECT_GE(q.clock(), 400);
  EXPECT_LT(q.clock(), 401);
}

// The first update takes the clock's own 400 as the previous value, so no band counts as crossed.
TEST(RockShaker, AnIdleClockPlaysNothingWhenARoomIsEntered) {
  Quake q;
  q.pass();
  EXPECT_EQ(q.bursts(), 0);
  EXPECT_EQ(q.clock(), 400);
}

TEST(RockShaker, ALongUpdateStillPlaysABurstItStepsOver) {
  // From 15 to 16.5 the clock jumps to the band's end, 26, and one tick makes 27. From 10 to 27
  // the whole band is stepped over: it still bursts, but 27 is already past 26 and is kept, giving
  // 28.
  const struct {
    double from, to;
    int bursts;
    double after;
  } cases[] = {{15, 16.5, 1, 27}, {10, 27, 1, 28}, {26, 27, 0, 28}, {40, 52, 1, 53}, {51, 60, 0, 61}};
  for (const auto& c : cases) {
    Quake q;
    q.at(c.from);
    q.pass();
    q.commit();
    q.at(c.to);
    q.pass();
    EXPECT_EQ(q.bursts(), c.bursts) << c.from << " -> " << c.to;
    EXPECT_NEAR(q.clock(), c.after, 1e-9) << c.from << " -> " << c.to;
  }
}

TEST(RockShaker, DebrisFallsOverTheViewUntil300AndPropsTrembleOnTheirGrid) {
  Quake q;
  Sprite* rock = q.place(type_id::RoomProp, 100, 200);
  rock->set_animation("1");
  rock->force_frame(94);
  Sprite* wave = q.place(type_id::RoomProp, 300, 205);
  wave->set_animation("5");
  wave->force_frame(58);
  Sprite* other = q.place(type_id::RoomProp, 405, 405);
  other->set_animation("1");
  other->force_frame(93);
  // The jump from 5 to 299 also crosses both burst bands, so the debris is counted by its type.
  for (double clock : {5.0, 299.0, 300.0}) {
    q.at(clock);
    q.commit();
    q.f.total_time += 1;  // the debris period has passed
    q.pass();
    int debris = 0;
    for (Sprite* e : q.created(type_id::Effects)) {
      debris += value(*e, alt::Effects::type) == effect_kind::mote_chain ? 1 : 0;
      EXPECT_GE(e->exact_y, 140);
      EXPECT_LT(e->exact_y, 860);
    }
    EXPECT_EQ(debris, clock < 300 ? 1 : 0) << clock;
    // 100 / 16 = 6.25 rounds to 6, place 96; 200 / 16 = 12.5 rounds up to 13, place 208. The
    // tremble of 3 is under half a grid step, so later updates round to the same place.
    EXPECT_NEAR(rock->exact_x, 96, 3);
    EXPECT_NEAR(rock->exact_y, 208, 3);
    EXPECT_NEAR(wave->exact_x, 304, 3);
    EXPECT_EQ(wave->exact_y, 205) << "the wave props tremble sideways only";
    EXPECT_EQ(other->exact_x, 405);
  }
}

}  // namespace
