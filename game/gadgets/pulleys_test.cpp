/*
 * Runs pulley_events one update at a time on pulleys described by parameter texts, and compares
 * the results with numbers worked out by hand. The first update both sets a pulley up and moves
 * it, because the set-up comes before the steps in the same pass. An update lasts a sixtieth of a
 * second, so a speed of 60 means one pixel. Rope tests need a commit after the set-up, since the
 * rope is stretched only once it is listed.
 */
#include <cmath>

#include "game/gadgets/gadget_test_support.h"
#include "runtime/scene/backdrop.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace pulleys_test {

namespace P = alt::Gadget::Pulley;

struct PulleyStage : gadget_test::Stage {
  PulleyStage() {
    for (FrameObject* o : level.all(group_id::Solids)) o->set_position(-5000, -5000);
    FrameObject& location = level.first(type_id::LocationObject);
    // Area, room and token 7 make up the record key: an id of 7 here gives "7+wood+29+pulley".
    level.text(location, alt::LocationObject::area) = "wood";
    level.text(location, alt::LocationObject::room) = "29+";
  }
  // Tokens count from 1: in "0,90,600,15" the angle is token 2, the speed token 3 and the length
  // token 4. The text must be in place before the first run(), as the set-up reads these only
  // once.
  Sprite* pulley(const char* params, double x = 400, double y = 300) {
    Sprite* p = gadget(gadget_kind::pulley, x, y);
    level.text(*p, alt::Gadget::params) = params;
    return p;
  }
  void run() { group(pulley_events, gadget_kind::pulley); }
  Sprite* solid(double x, double y, float w, float h) {
    Sprite* wall = level.place(type_id::ObstacleBox, x, y, level_layer::collisions);
    wall->set_width(w);
    wall->set_height(h);
    level.commit();
    return wall;
  }
};

TEST(Pulleys, ATrackPulleyRunsToEachEndAndTurnsWithoutDrift) {
  struct Case {
    double angle, dx, dy;
  };
  // 600 px/s is 10 pixels an update; the track is 15 long.
  for (const Case c : {Case{0, 1, 0}, Case{90, 0, 1}, Case{180, -1, 0}, Case{270, 0, -1}}) {
    PulleyStage s;
    Sprite* p = s.pulley(("0," + number_to_string(c.angle) + ",600,15").c_str());
    s.run();  // set-up and the first step
    EXPECT_EQ(p->exact_x, 400 + 10 * c.dx) << c.angle;
    EXPECT_EQ(p->exact_y, 300 + 10 * c.dy) << c.angle;
    // The distance would be 20, beyond 15, so the position is set from the origin and the length.
    // The way back gives 5, then -5, which is set to the origin in the same manner.
    s.run();  // past the far end: clamped there, and turned
    EXPECT_EQ(p->exact_x, 400 + 15 * c.dx) << c.angle;
    EXPECT_EQ(p->exact_y, 300 + 15 * c.dy) << c.angle;
    EXPECT_EQ(s.v(p, P::track_dir), -1);
    s.run();
    s.run();  // back at the origin, turned again
    EXPECT_EQ(p->exact_x, 400);
    EXPECT_EQ(p->exact_y, 300);
    EXPECT_EQ(s.v(p, P::track_dir), 1);
  }
}

TEST(Pulleys, StartDivisorAndZeroLength) {
  PulleyStage s;
  // 100 / 2 puts it 50 pixels along, and with speed 0 the track step passes it over.
  Sprite* half = s.pulley("0,0,0,100,2", 100, 100);  // at rest, half-way along
  Sprite* stuck = s.pulley("0,0,60,0", 200, 100);      // length 0
  s.run();
  EXPECT_EQ(half->exact_x, 150);
  EXPECT_EQ(s.v(half, P::travelled), 50);
  EXPECT_EQ(stuck->exact_x, 200) << "clamped at its origin";
  // The step reads the direction once at its start, so even with length 0 only the end test for
  // that direction applies, and it turns once an update.
  EXPECT_EQ(s.v(stuck, P::track_dir), -1);
  s.run();
  EXPECT_EQ(stuck->exact_x, 200);
  EXPECT_EQ(s.v(stuck, P::track_dir), 1) << "and turned on every update";
}

TEST(Pulleys, ACarriedProtagonistMovesWithThePulleyAndIsLetGoAtAWall) {
  PulleyStage s;
  Sprite* p = s.pulley("0,0,600,200");
  s.run();
  FrameObject& m = s.mother();
  m.set_position(500, 500);
  // The carry adds to these two values and then places the body from them, so they must start
  // equal to its position.
  s.v(&m, alt::Mother::x) = 500;
  s.v(&m, alt::Mother::y) = 500;
  s.v(&m, alt::Mother::move1) = special_state::wrench_hang;
  // The carry depends on this value and not on distance, so a body far from the pulley moves along
  // too.
  s.v(p, P::hanging) = 1;
  s.run();
  EXPECT_EQ(m.exact_x, 510);
  EXPECT_EQ(s.v(&m, alt::Mother::move1), special_state::wrench_hang);
  s.solid(m.get_box_edge(BoxEdge::right) + 5, m.get_box_edge(BoxEdge::top), 32, 32);
  s.run();
  EXPECT_EQ(m.exact_x, 510) << "the carry into the wall is taken back";
  EXPECT_EQ(s.v(&m, alt::Mother::move1), special_state::normal) << "and the protagonist let go";
  EXPECT_EQ(s.v(&m, alt::Mother::multiy), 1);
  EXPECT_EQ(p->exact_x, 430) << "the pulley keeps moving";
}

TEST(Pulleys, TheRopeReachesTheCeilingOrItsLongestMeasure) {
  struct Case {
    bool ceiling;
    double y;
    int height;
  };
  // Under a solid: one measuring pass; in the open at y = 200: up to y <= 0 (13 passes); very
  // low: all 61 passes.
  for (const Case c : {Case{true, 300, 32}, Case{false, 200, 224}, Case{false, 5000, 992}}) {
    PulleyStage s;
    if (c.ceiling) s.solid(380, c.y - 40, 64, 32);
    Sprite* p = s.pulley("0,100,50,80,0,1", 400, c.y);
    s.run();
    // The rope is a tiled backdrop, not a sprite: read it from its list once it has joined it.
    s.level.commit();
    ASSERT_EQ(s.level.all(type_id::PulleyRope).size(), 1u);
    FrameObject* rope = s.level.all(type_id::PulleyRope)[0];
    // The count of steps starts at 1, so the rope is one step longer than the climb: 13 steps up
    // from 200 give 14 * 16 = 224, and 61 give 62 * 16 = 992.
    EXPECT_EQ(rope->get_height(), c.height);
    EXPECT_EQ(s.v(rope, alt::PulleyRope::base_height), c.height);
    EXPECT_EQ(rope->exact_y, trunc_i32(c.y - c.height));
    EXPECT_EQ(p->exact_y, c.y) << "back at its place after measuring";
  }
}

struct RopeStage : PulleyStage {
  // A rope pulley sinking 60 px/s (one pixel an update) over 3 pixels, record token `record`.
  explicit RopeStage(const char* params = "0,120,60,3,0,1,7") {
    rope = pulley(params);
    // This run also includes a free update, in which the rise speed regains 2 * 120 / 60 = 4 px/s
    // while the pulley is held at its top.
    run();
    level.commit();
  }
  // Both values are needed: the pulley sinks only while the protagonist is in the wrench hang and
  // this pulley is marked as the one held.
  void hang(bool on) {
    v(&mother(), alt::Mother::move1) = on ? special_state::wrench_hang : 0;
    v(rope, P::hanging) = on ? 1 : 0;
  }
  Sprite* rope = nullptr;
};

TEST(Pulleys, ARopePulleySinksWhileHungFromAndIsRecordedAtTheBottomOnce) {
  RopeStage s;
  s.hang(true);
  s.run();
  EXPECT_EQ(s.rope->exact_y, 301);
  EXPECT_EQ(s.v(&s.tavik(), alt::Tavik::swingy), 301);
  FrameObject* rope = s.level.all(type_id::PulleyRope)[0];
  EXPECT_EQ(rope->get_height(), s.v(rope, alt::PulleyRope::base_height) + 1) << "the rope grows with it";
  s.run();
  s.run();
  EXPECT_EQ(s.rope->exact_y, 303);
  // For a rope pulley prev_y holds its state, not a position. Reaching the bottom sets 1, the
  // report in the same update makes it 2, and neither sinking nor rising applies after that.
  EXPECT_EQ(s.v(s.rope, P::prev_y), 2) << "at the bottom, reported";
  EXPECT_TRUE(s.level.story().has("7+wood+29+pulley"));
  EXPECT_EQ(s.rope->color.r, 255);
  EXPECT_EQ(s.rope->color.g, 87);
  EXPECT_EQ(s.sounds_of(sound_id::clink), 1);
  s.hang(false);
  s.run();
  s.run();
  EXPECT_EQ(s.rope->exact_y, 303) << "down for good";
}

TEST(Pulleys, ALetGoRopePulleyWaitsThenRises) {
  RopeStage s("0,120,60,30,0,1,0");
  s.hang(true);
  for (int i = 0; i < 10; ++i) s.run();
  EXPECT_EQ(s.rope->exact_y, 310);
  s.hang(false);
  // The fifteenth update brings the delay to 0 but moves nothing: the pull had set the rise speed
  // to 0, and it recovers only from the next update on.
  for (int i = 0; i < 15; ++i) s.run();
  EXPECT_EQ(s.rope->exact_y, 310) << "the 15-frame delay";
  // The speed grows by 4 px/s an update, so the 10 pixels take 17 updates (17 * 18 / 30 = 10.2)
  // and the excess is cut off at the top.
  for (int i = 0; i < 40; ++i) s.run();
  EXPECT_EQ(s.rope->exact_y, 300) << "back at the top, never below it";
  EXPECT_FALSE(s.level.story().has("0+wood+29+pulley"));
}

TEST(Pulleys, TheStopKeyReversesOneStepAndIsRemoved) {
  RopeStage s;
  s.hang(true);
  s.level.scene().set_int_if_absent("stopthepulley_0", 0);
  s.run();
  // Pulled, it rises by the pull step; and its return, with the key, sinks it by the rise speed
  // it had regained in the set-up pass (4 px/s).
  EXPECT_DOUBLE_EQ(s.rope->exact_y, 299 + 4.0 / 60);
  EXPECT_FALSE(s.level.scene().has("stopthepulley_0"));
}

TEST(Pulleys, ARopeWithNoTravelReportsTheBottomNotNaN) {
  PulleyStage s;
  Sprite* platform = s.gadget(gadget_kind::pulley_platform, 600, 300);
  s.v(platform, alt::Gadget::PulleyPlatform::pulley) = 4;
  Sprite* p = s.pulley("0,120,60,0,0,1,0");
  s.v(p, P::link) = 4;
  s.run();
  // The return is clamped to the origin, so travel and length are both 0, which the report counts
  // as progress 1.
  s.run();
  EXPECT_FALSE(std::isnan(s.v(platform, alt::Gadget::PulleyPlatform::fraction)));
  EXPECT_EQ(s.v(platform, alt::Gadget::PulleyPlatform::fraction), 1);
}

TEST(Pulleys, APolaritySwitchStopsTrackPulleysAndSwapsTheNuts) {
  PulleyStage s;
  Sprite* plus = s.pulley("0,0,0,64");
  Sprite* minus = s.pulley("0,0,0,64");
  Sprite* still = s.pulley("0,0,30,64");
  plus->set_animation("Plus Nut");
  minus->set_animation("Minus Nut");
  // The set-up has to come before the press: in a shared update it would run after the swap, take
  // the speed of 0 as unset and give the third pulley its 30 back.
  s.run();
  s.level.scene().set_int_if_absent("polarityswitch", 0);
  s.run();
  EXPECT_TRUE(plus->animation_is("Minus Nut"));
  // This speed also keeps the second half of the swap, which looks for minus nuts at rest, from
  // turning the nut straight back.
  EXPECT_EQ(s.v(plus, P::speed), 1);
  EXPECT_TRUE(minus->animation_is("Plus Nut"));
  EXPECT_EQ(s.v(minus, P::speed), 0);
  EXPECT_EQ(s.v(still, P::speed), 0) << "a placed track pulley is stopped for good";
}

}  // namespace
