#include <string>

#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace liftable_boxes_test {

using gadget_test::Stage;
using namespace alt::Gadget::BoxBody;

// A box (body and NPC) at (640, 400) in room "12+" of area "wood", on a Level cleared of its
// placeholder ground, quads allowed and the protagonist far away.
struct BoxStage : Stage {
  BoxStage() {
    in_room("wood", "12+");
    allow_quads();
    clear_ground();
    body = gadget(gadget_kind::box_body, 640, 400);
    for (FrameObject* n : level.all(type_id::NPC)) {
      if (level.value(*n, alt::NPC::id) == v(body, alt::Gadget::id)) npc = n;
    }
  }
  void pass() {
    each(box_events, npc);
    level.commit();
  }
  bool gone() { return npc->is_destroyed() && body->is_destroyed(); }
  double quads() { return v(&tavik(), alt::Tavik::quadreserve); }
  Sprite* body = nullptr;
  FrameObject* npc = nullptr;
};

TEST(LiftableBoxes, AFlyingBoxHitsEnemiesWithItsDamageOr60) {
  for (double damage : {0.0, 25.0}) {
    BoxStage s;
    s.v(s.body, hit_damage) = damage;
    s.v(s.npc, alt::NPC::air) = air_state::rising;
    s.each(box_events, s.npc);
    std::vector<Sprite*> boxes = s.made(type_id::Randoms);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(s.v(boxes[0], alt::Randoms::HitBox::damage), damage == 0 ? 60 : damage);
    EXPECT_EQ(s.v(boxes[0], alt::Randoms::damagetype), damage_type::shockwave);
  }
  BoxStage s;
  s.pass();
  EXPECT_TRUE(s.made(type_id::Randoms).empty()) << "no hit box on the ground";
}

// A breakable box is marked when it leaves the ground (its standing surface goes) and breaks on
// the first pass it is down again: five quads, the box gone; a body of frame 32 booms and throws
// five more pieces.
TEST(LiftableBoxes, ABreakableBoxBreaksWhenItLands) {
  for (int frame : {1, 32}) {
    SCOPED_TRACE(frame);
    BoxStage s;
    s.body->force_frame(frame);
    s.v(s.body, breakable) = 1;
    s.v(s.npc, alt::NPC::air) = air_state::rising;
    s.pass();
    EXPECT_EQ(s.v(s.body, airborne_mark), 1);
    EXPECT_FALSE(s.gone());
    for (FrameObject* p : s.level.all(type_id::Platform)) {
      if (s.level.value(*p, alt::Platform::link_id) == s.v(s.body, alt::Gadget::id)) {
        EXPECT_TRUE(p->is_destroyed());
      }
    }
    const double quads = s.quads();
    const size_t sounds = s.level.sounds().size();
    s.v(s.npc, alt::NPC::air) = air_state::grounded;
    s.each(box_events, s.npc);
    EXPECT_TRUE(s.gone());
    EXPECT_EQ(s.quads() - quads, 5);
    EXPECT_EQ(s.sounds_of(sound_id::boom), frame == 32 ? 1 : 0);
    (void)sounds;
    int debris = 0;
    for (Sprite* e : s.made(type_id::Effects)) debris += e->get_frame() == 10 && e->animation_is("Default2");
    EXPECT_EQ(debris, frame == 32 ? 5 : 0);
  }
}

// A charged ground pound breaks a breakable box it overlaps (tested 8 pixels high) and that lies
// below its top 48 pixels, even one that never flew.
TEST(LiftableBoxes, AStompBreaksABreakableBox) {
  struct Case {
    double move1, move2, mother_y;
    bool breaks;
  };
  const Case cases[] = {
      {special_state::ground_pound, 100, 402, true},
      {special_state::ground_pound, 99, 402, false},
      {special_state::normal, 100, 402, false},
      {special_state::ground_pound, 100, 460, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mother_y);
    BoxStage s;
    s.v(s.body, breakable) = 1;
    s.npc->set_position(640, 400);
    s.mother().set_position(640, c.mother_y);
    const double height = sprite_of(s.mother()).get_height();
    s.v(&s.mother(), alt::Mother::move1) = c.move1;
    s.v(&s.mother(), alt::Mother::move2) = c.move2;
    s.pass();
    EXPECT_EQ(s.gone(), c.breaks);
    EXPECT_EQ(sprite_of(s.mother()).get_height(), height) << "its height comes back";
  }
}

// The glint of a cool box: green from tick 21, pale green from 24 to the pass that reaches 27,
// which starts the next 47-tick round; never during a cutscene, never on a heated box.
TEST(LiftableBoxes, ACoolBoxGlintsGreenEvery47Ticks) {
  struct Case {
    double timer, cutscene, heat;
    uint8_t r, b;
    double after;
  };
  const Case cases[] = {
      {19.5, 0, 0, 255, 255, 20.5}, {20.5, 0, 0, 0, 0, 21.5},       {23.5, 0, 0, 160, 160, 24.5},
      {26.5, 0, 0, 160, 160, -19.5}, {20.5, 1, 0, 255, 255, 21.5},   {20.5, 0, 300, 255, 255, 20.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    BoxStage s;
    s.v(s.body, glint_timer) = c.timer;
    s.v(s.body, heat_timer) = c.heat;
    s.v(&s.mother(), alt::Mother::cutscene) = c.cutscene;
    s.pass();
    if (c.heat == 0) {
      EXPECT_EQ(s.body->color.r, c.r);
      EXPECT_EQ(s.body->color.b, c.b);
      EXPECT_EQ(s.body->color.g, 255);
    }
    EXPECT_DOUBLE_EQ(s.v(s.body, glint_timer), c.after);
  }
}

// A used key box writes its box key, which the room's placement then reads, and goes.
TEST(LiftableBoxes, AUsedKeyBoxIsRecordedAndGoes) {
  BoxStage s;
  s.v(s.body, place_x) = 640;
  s.v(s.body, place_y) = 416;
  s.v(s.npc, alt::NPC::variable) = 101;
  s.pass();
  EXPECT_TRUE(s.level.story().has("boxkey+wood+12+640+416"));
  EXPECT_TRUE(s.gone());
  for (FrameObject* p : s.level.all(type_id::Platform)) {
    if (s.level.value(*p, alt::Platform::link_id) == s.v(s.body, alt::Gadget::id)) {
      EXPECT_TRUE(p->is_destroyed());
    }
  }
}

// A heavy box thuds once per landing; in the snow it drifts by "snowdir" x 100 pixels a second,
// but never into a wall, and not while it is carried.
TEST(LiftableBoxes, AHeavyBoxThudsOnLandingAndDriftsInTheSnow) {
  BoxStage s;
  s.v(s.body, heavy) = 1;
  s.v(s.npc, alt::NPC::air) = air_state::falling;
  s.pass();
  s.v(s.npc, alt::NPC::air) = air_state::grounded;
  s.pass();
  s.pass();
  EXPECT_EQ(s.sounds_of(sound_id::thump), 1);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 3);

  s.v(s.npc, alt::NPC::x) = 640;
  s.npc->set_x(640);
  s.level.story().set_double_if_absent("snow", 0);
  s.pass();
  EXPECT_EQ(s.npc->exact_x, 640) << "both snow keys are needed";
  s.level.story().set_double_if_absent("snow2", 0);
  s.level.story().set_double_if_absent("snowdir", -3);
  s.pass();
  EXPECT_DOUBLE_EQ(s.v(s.npc, alt::NPC::x), 640 - 300 * gadget_test::kDt);
  EXPECT_EQ(s.npc->x, 635);
  s.v(s.npc, alt::NPC::liftable) = lift_state::carried;
  s.pass();
  EXPECT_EQ(s.npc->x, 635) << "carried";
  s.v(s.npc, alt::NPC::liftable) = lift_state::can_lift;
  FrameObject* wall = s.level.all(group_id::Solids)[0];  // the ground, cleared aside
  wall->set_position(s.npc->get_box_edge(BoxEdge::left) - wall->get_width(), s.npc->exact_y - 16);
  const double x = s.v(s.npc, alt::NPC::x);
  for (int i = 0; i < 5; ++i) s.pass();
  EXPECT_FALSE(s.npc->overlaps(*wall));
  EXPECT_GE(s.v(s.npc, alt::NPC::x), x - 5);
}

// A heavy breakable box that lands breaks and thuds in the same pass: gone from the pass's end, it
// still runs the landing after its break.
TEST(LiftableBoxes, AHeavyBreakableBoxThatLandsBreaksAndThuds) {
  BoxStage s;
  s.v(s.body, heavy) = 1;
  s.v(s.body, breakable) = 1;
  s.v(s.npc, alt::NPC::air) = air_state::falling;
  s.pass();
  const double quads = s.quads();
  s.v(s.npc, alt::NPC::air) = air_state::grounded;
  s.each(box_events, s.npc);
  EXPECT_TRUE(s.gone());
  EXPECT_EQ(s.quads() - quads, 5);
  EXPECT_EQ(s.sounds_of(sound_id::thump), 1);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 3);
}

// Heat: the overdriven arm nearby heats a heatable box for 300 ticks (a puff and a crackle only
// when it was cool), it steams and shimmers blue while heated, and cools back with a puff.
TEST(LiftableBoxes, AHeatableBoxHeatsAndCools) {
  BoxStage s;
  s.v(s.body, heat_timer) = 1;
  s.mother().set_position(640 + 100, 400);
  s.level.value(s.level.first(type_id::PlayerArm), alt::PlayerArm::overdrive) = 1000;
  s.pass();
  EXPECT_EQ(s.v(s.body, heat_timer), 300 - 1);
  EXPECT_EQ(s.sounds_of(sound_id::electric), 1);
  EXPECT_EQ(s.body->color.b, 255);
  EXPECT_GE(s.body->color.r, 128);
  s.pass();
  EXPECT_EQ(s.sounds_of(sound_id::electric), 1) << "heating a heated box makes no new puff";
  s.level.value(s.level.first(type_id::PlayerArm), alt::PlayerArm::overdrive) = 0;
  for (int i = 0; i < 400 && s.v(s.body, heat_timer) > 1; ++i) s.pass();
  EXPECT_EQ(s.v(s.body, heat_timer), 1);
  EXPECT_EQ(s.sounds_of(sound_id::electric), 1) << "a timer that lands on 1 exactly ends without the puff";
  s.v(s.body, heat_timer) = 1.5;
  s.pass();
  EXPECT_EQ(s.v(s.body, heat_timer), 1);
  EXPECT_EQ(s.sounds_of(sound_id::electric), 2) << "one that falls below 1 ends with it";
  s.pass();
  EXPECT_EQ(s.body->color.r, 255) << "cool again";
}

}  // namespace
