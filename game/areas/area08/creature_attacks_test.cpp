// The creature's ground attacks: the charge's timeline, the hop crouch's hop at the protagonist,
// the tail slam's strike, contact hits and ending, and its cue stepped over at a long frame.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "game/areas/area08/area08_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace creature_attacks_test {

using area08_test::animate;
using area08_test::Stance;
namespace B = alt::BossPart::CityCreature;

int hit_boxes(Stance& city) {
  int n = 0;
  for (FrameObject* r : city.all(type_id::Randoms)) {
    n += !r->is_destroyed() && value(*r, alt::Randoms::type) == random_type::hitbox ? 1 : 0;
  }
  return n;
}

// The charge: a growl and the rocks die in the first pass; the wind-up backs away for 150 ticks,
// then the release (clock 210), the turn at 260 (clock 270), the end at 350.
TEST(CreatureCharge, WindsUpReleasesDashesTurnsAndEnds) {
  Stance city(CreatureAnimation::charge);
  Sprite* rock = city.npc(npc_kind::city_dasher, 3000, 300);
  const double facing = city.key("mo_maind"), x0 = city.key("mo_mainx");
  animate(city);
  EXPECT_EQ(city.played(sound_id::from_number(57)), 1);
  EXPECT_EQ(city.value(*rock, alt::NPC::health), 0);
  animate(city, 148);
  EXPECT_EQ(city.key("mo_animvar1"), 149);
  EXPECT_NEAR(city.key("mo_mainx"), x0 - facing * 40 * 149 / 60.0, 1e-6);
  EXPECT_EQ(city.key("mo_animvar4"), facing);
  animate(city);
  EXPECT_EQ(city.key("mo_animvar1"), 210);
  EXPECT_EQ(city.value(*city.scroll, alt::Scroll::shakevel), 20);
  EXPECT_EQ(city.played(sound_id::from_number(106)), 1);
  const double released = city.key("mo_mainx");
  animate(city, 49);
  EXPECT_EQ(city.key("mo_maind"), facing);
  animate(city);
  EXPECT_EQ(city.key("mo_maind"), -facing);
  EXPECT_EQ(city.key("mo_animvar1"), 270);
  EXPECT_EQ(city.played(sound_id::from_number(107)), 1);
  // The dash keeps its direction after the turn; 80 more ticks end it.
  EXPECT_EQ(city.passes_in(CreatureAnimation::charge), 80);
  EXPECT_GT((city.key("mo_mainx") - released) * facing, 1400);
  EXPECT_EQ(city.key("mo_behave_busy"), 0);
}

// The crouch quivers for 150 ticks at 180 a second and hops at the protagonist at 200: a jump of
// speed 0.5 and height 800 from the main body's y less 40.
TEST(CreatureHopCrouch, HopsAtTheProtagonistFromTheBodysHeight) {
  Stance city(CreatureAnimation::hop_crouch);
  city.mother->set_position(city.key("mo_mainx") - 600, 500);
  EXPECT_EQ(city.passes_in(CreatureAnimation::hop_crouch), 67);
  EXPECT_EQ(city.animation(), static_cast<int>(CreatureAnimation::jump));
  EXPECT_EQ(city.key("mo_jump1"), 0.5);
  EXPECT_EQ(city.key("mo_jumpheight"), 800);
  EXPECT_EQ(city.key("mo_jumpgox"), city.mother->exact_x);
  double body_y = 0;
  for (FrameObject* p : city.all(type_id::BossPart)) {
    if (value(*p, B::kind) == creature_part::main_body) body_y = p->exact_y;
  }
  EXPECT_EQ(city.key("mo_jumpwasy"), body_y - 40);
}

// The slam: the cue once, the strike at 58 (clock 75), a hit box for every touching tail segment
// from tick 50, and the ending: a turning jump when the protagonist is behind (or level), the
// pose reset otherwise.
TEST(CreatureTailSlam, StrikesHitsWithTheTailAndTurnsOnlyWhenThePlayerIsBehind) {
  struct Case {
    double side;  // the protagonist against the facing: 1 ahead, -1 behind, 0 level
    double busy;
    CreatureAnimation after;
  };
  for (const Case& c : {Case{1, 1, CreatureAnimation::idle}, Case{-1, 1, CreatureAnimation::jump},
                        Case{0, 1, CreatureAnimation::jump}, Case{-1, 0, CreatureAnimation::idle}}) {
    Stance city(CreatureAnimation::tail_slam);
    city.set_key("mo_behave_busy", c.busy);
    city.mother->set_position(city.key("mo_mainx") + c.side * city.key("mo_maind") * 900, -5000);
    animate(city, 99);
    EXPECT_EQ(city.key("mo_animvar1"), 49.5);
    EXPECT_EQ(city.played(sound_id::gong), 0);
    animate(city);
    EXPECT_EQ(city.played(sound_id::gong), 1);
    animate(city, 8);
    EXPECT_EQ(city.key("mo_animvar1"), 75);
    EXPECT_EQ(city.value(*city.scroll, alt::Scroll::shake), 20);
    EXPECT_EQ(city.played(sound_id::crash), 1);
    EXPECT_EQ(city.played(sound_id::gong), 1);
    EXPECT_EQ(city.passes_in(CreatureAnimation::tail_slam), 80);
    EXPECT_EQ(city.animation(), static_cast<int>(c.after)) << c.side << " " << c.busy;
    EXPECT_EQ(city.key("mo_turn"), c.after == CreatureAnimation::jump ? 1 : 0) << c.side;
  }
}

TEST(CreatureTailSlam, EveryTouchingTailSegmentHitsOnlyFromTheStrike) {
  Stance city(CreatureAnimation::tail_slam);
  FrameObject* segment = nullptr;
  for (FrameObject* p : city.all(type_id::BossPart)) {
    if (value(*p, B::kind) == creature_part::tail && segment == nullptr) segment = p;
  }
  ASSERT_NE(segment, nullptr);
  for (FrameObject* p : city.all(type_id::BossPart)) static_cast<Sprite*>(p)->set_collision_type(collision_type::box);
  // The protagonist stands on the first tail segment, wherever the pose moves it.
  auto stand_on_tail = [&] { city.mother->set_position(segment->exact_x, segment->exact_y); };
  const int before = hit_boxes(city);
  for (int i = 0; i < 99; ++i) {
    stand_on_tail();
    animate(city);
  }
  EXPECT_EQ(hit_boxes(city), before);
  stand_on_tail();
  animate(city);
  EXPECT_GT(hit_boxes(city), before);
}

// At a long frame (12 ticks) the clock steps over the cue's five ticks from 50: the cue is not
// heard, and the slam still comes.
TEST(CreatureTailSlam, ALongFrameStepsOverTheCue) {
  Stance city(CreatureAnimation::tail_slam, 12.0 / 60.0);
  city.passes_in(CreatureAnimation::tail_slam);
  EXPECT_EQ(city.played(sound_id::gong), 0);
  EXPECT_EQ(city.played(sound_id::crash), 1);
}

}  // namespace

namespace creature_attacks_test {

// The vomit's four blasts: at 180, 250, 320 and 390 ticks on the normal level, the state over at
// 500; on the challenge level at 180, 230, 280 and 330, over at 420. The head sprite shows once the
// clock reaches 155 (it jumps from 130 to 150: the 135th pass).
TEST(CreatureVomit, FourBlastsOnTheLevelsTimelineWithTheHeadOpen) {
  struct Case {
    double challenge;
    int blasts[4];
    int end;
  };
  for (const Case& c : {Case{0, {180, 250, 320, 390}, 500}, Case{1, {180, 230, 280, 330}, 420}}) {
    Stance city(CreatureAnimation::vomit);
    city.global(global_value::challenge_level) = c.challenge;
    Sprite* head_sprite = nullptr;
    for (FrameObject* e : city.all(type_id::Effects)) {
      if (value(*e, alt::Effects::type) == creature_effect::head_sprite) head_sprite = static_cast<Sprite*>(e);
    }
    ASSERT_NE(head_sprite, nullptr);
    std::vector<int> fired;
    int pass = 0;
    while (city.animation() == static_cast<int>(CreatureAnimation::vomit) && pass < 1000) {
      const int before = city.played(sound_id::blast);
      animate(city);
      ++pass;
      if (city.played(sound_id::blast) > before) fired.push_back(pass);
      if (pass == 134) { EXPECT_FALSE(head_sprite->is_visible()); }
      if (pass == 135) { EXPECT_TRUE(head_sprite->is_visible()); }
    }
    EXPECT_EQ(fired, std::vector<int>(std::begin(c.blasts), std::end(c.blasts))) << c.challenge;
    EXPECT_EQ(pass, c.end) << c.challenge;
    EXPECT_EQ(city.key("mo_behave_busy"), 0);
  }
}

}  // namespace

namespace creature_attacks_test {

// A shot taken in the recovery bursts at the rider's sprite; without one the shot is only spent.
TEST(CreatureRecovery, AShotWithoutTheRidersSpriteIsSpentWithoutABurst) {
  for (bool rider : {true, false}) {
    Stance city(CreatureAnimation::recovery);
    if (rider) city.place(type_id::N_Mother, 4000, 300);
    const size_t randoms = city.all(type_id::Randoms).size();
    city.set_key("mo_shot", 1);
    animate(city);
    EXPECT_EQ(city.key("mo_shot"), 0) << rider;
    EXPECT_EQ(city.all(type_id::Randoms).size() > randoms, rider);
  }
}

}  // namespace
