// The section boss's blows and shots: the punch's wind-up, blow and end; the leap to the far side
// and its two thrown shots; the anger slam's roar, jump, dive and landing; the shot at the hall's
// middle. The test bodies do not animate: the tests show the frames the handlers wait for.

#include <gtest/gtest.h>

#include "game/areas/area07/section_boss_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace section_boss_attacks_test {

using section_boss_test::Hall;
namespace N = alt::NPC;

int live_randoms(Hall& s, double kind) {
  int n = 0;
  for (FrameObject* r : s.all(type_id::Randoms)) n += !r->is_destroyed() && s.value(*r, alt::Randoms::type) == kind;
  return n;
}

// The punch winds up (the body held at frame 4 once there), strikes at 15 ticks (the shock flying
// the boss's way, the lunge at 400 px/s) and ends once past 210 ticks at frame 11, with a short
// cool-down only when the boss was free.
TEST(SectionBossAttacks, ThePunchStrikesAt15TicksAndEndsAtFrame11) {
  for (double behave : {0.0, 1.0}) {
    Hall s;
    s.fighting(3);
    s.keys({{"black_count", 0}, {"black_behave", behave}, {"black_dontbehave", 0}});
    s.mother->set_position(1200, 638);
    s.pass();
    FrameObject& box = *s.box();
    EXPECT_TRUE(s.character->animation_is("Punch"));
    EXPECT_EQ(s.value(box, N::direction), 1);
    EXPECT_EQ(s.value(box, N::usurper), 0);
    s.character->force_frame(6);
    s.character->resume_animation();
    s.pass(14);
    EXPECT_EQ(s.character->get_frame(), 4) << "held at 4 while it winds up";
    EXPECT_EQ(s.key("black_count"), 15);
    const int effects = s.effects_of(0);
    s.pass();
    EXPECT_EQ(s.key("black_count"), 201) << behave;
    EXPECT_EQ(s.value(box, N::speed), 400);
    EXPECT_EQ(s.value(*s.all(type_id::Scroll).front(), alt::Scroll::shake), 8);
    EXPECT_GT(s.effects_of(0), effects) << "the shock and its ring";
    EXPECT_EQ(s.character->get_frame(), 5);
    s.pass(10);
    EXPECT_EQ(s.key("black_mode"), 3) << "not before frame 11";
    s.character->force_frame(11);
    s.pass();
    EXPECT_EQ(s.key("black_mode"), 0) << behave;
    EXPECT_EQ(s.key("black_dontbehave"), behave == 0 ? 10 : 0) << behave;
    EXPECT_EQ(s.value(box, N::usurper), 1);
    EXPECT_TRUE(s.character->animation_is("Default"));
  }
}

// Each update the shock keeps the boss's height and a hit object sits on the first shock.
TEST(SectionBossAttacks, TheShockKeepsTheBossHeightAndCarriesTheHit) {
  Hall s;
  s.fighting(3);
  s.keys({{"black_count", 15}});
  s.pass();
  ASSERT_EQ(s.key("black_count"), 201);
  Sprite* shock = nullptr;
  for (FrameObject* e : s.all(type_id::Effects)) {
    if (sprite_of(*e).animation_is("Default2") && sprite_of(*e).get_frame() == 98) shock = static_cast<Sprite*>(e);
  }
  ASSERT_NE(shock, nullptr);
  const int hits = live_randoms(s, random_type::hitbox);
  shock->set_y(100);
  s.pass();
  EXPECT_EQ(shock->exact_y, s.box()->exact_y - 42);
  EXPECT_EQ(live_randoms(s, random_type::hitbox), hits + 1);
}

// The leap to the far side (1792 from the left half), then after landing 33 more ticks to the
// throw, two shots at its frame 3 carrying 100 and 150, the end at frame 9 with a cool-down of 50.
TEST(SectionBossAttacks, TheLeapThrowLandsOnTheFarSideAndThrowsTwoShots) {
  Hall s;
  s.fighting(5);
  s.keys({{"black_count", 0}});
  s.pass();
  EXPECT_EQ(s.key("black_gox"), 1792);
  EXPECT_EQ(s.key("black_goy"), 564);
  EXPECT_EQ(s.key("black_count"), 1);
  for (int i = 0; i < 70 && s.key("black_go") != 0; ++i) s.pass();
  ASSERT_EQ(s.key("black_go"), 0);
  s.pass();
  EXPECT_GE(s.key("black_count"), 2);
  for (int i = 0; i < 40 && s.key("black_count") < 100; ++i) s.pass();
  EXPECT_EQ(s.key("black_count"), 100);
  EXPECT_TRUE(s.character->animation_is("Throw"));
  EXPECT_EQ(s.effects_of(effect_kind::hover_bomb), 0);
  s.character->force_frame(3);
  s.pass();
  EXPECT_EQ(s.key("black_count"), 200);
  std::vector<double> shots;
  for (FrameObject* e : s.all(type_id::Effects)) {
    if (s.value(*e, alt::Effects::type) == effect_kind::hover_bomb) shots.push_back(s.value(*e, alt::Effects::variable));
  }
  EXPECT_EQ(shots, (std::vector<double>{100, 150}));
  s.character->force_frame(9);
  s.pass();
  EXPECT_EQ(s.key("black_mode"), 0);
  EXPECT_EQ(s.key("black_dontbehave"), 50);
}

// The anger slam: the roar needs frame 7, the jump comes 40 ticks later, the dive at frame 7 of
// the slam, the landing (only from the dive on) makes the hit and the two shock waves, and the
// mode ends at 480 with a cool-down of 30 and the fall speed back to 1500.
TEST(SectionBossAttacks, TheAngerSlamRoarsJumpsDivesAndSendsTwoWaves) {
  Hall s;
  s.fighting(7);
  s.keys({{"black_count", 0}});
  s.pass(3);
  FrameObject& box = *s.box();
  EXPECT_EQ(s.key("black_count"), 1) << "no roar before frame 7";
  EXPECT_EQ(s.value(box, N::enabled), 1);
  EXPECT_EQ(s.effects_of(effect_kind::alert_mark), 1);
  s.character->force_frame(7);
  s.pass();
  EXPECT_GE(s.key("black_count"), 2);
  EXPECT_EQ(s.value(*s.all(type_id::Scroll).front(), alt::Scroll::shake), 15);
  for (int i = 0; i < 60 && s.key("black_count") < 150; ++i) s.pass();
  EXPECT_EQ(s.key("black_count"), 150);
  EXPECT_EQ(s.value(box, N::speed2), -1200);
  EXPECT_EQ(s.value(box, N::gravity), 1600);
  s.value(box, N::air) = air_state::grounded;
  s.pass(5);
  EXPECT_LT(s.key("black_count"), 300) << "a landing before the dive is no slam";
  s.character->force_frame(7);
  s.value(box, N::air) = air_state::rising;
  s.pass();
  EXPECT_GE(s.key("black_count"), 300);
  EXPECT_EQ(s.value(box, N::maxfall), 3000);
  const int waves = live_randoms(s, random_type::generator);
  s.value(box, N::air) = air_state::grounded;
  s.pass();
  EXPECT_EQ(s.key("black_count"), 400);
  EXPECT_EQ(live_randoms(s, random_type::generator), waves + 2);
  double speeds = 0;
  for (FrameObject* r : s.all(type_id::Randoms)) {
    if (s.value(*r, alt::Randoms::type) != random_type::generator) continue;
    EXPECT_EQ(s.value(*r, alt::Randoms::Generator::kind), generator_kind::fire_wave);
    EXPECT_EQ(s.text(*r, alt::Randoms::string), "0,0,0,0,67");
    speeds += std::abs(s.value(*r, alt::Randoms::Generator::FireWave::speed));
  }
  EXPECT_EQ(speeds, 1000);
  EXPECT_TRUE(s.character->animation_is("Stills"));
  s.pass(80);
  EXPECT_EQ(s.key("black_mode"), 0);
  EXPECT_EQ(s.key("black_dontbehave"), 30);
  EXPECT_EQ(s.value(box, N::maxfall), 1500);
}

// The shot turns to the hall's middle, fires one large ball at 50 ticks, holds at frame 7 until
// 250 and ends at frame 11 with a cool-down of 50.
TEST(SectionBossAttacks, TheShotFiresOneBallAtTheMiddle) {
  Hall s;
  s.fighting(8);
  s.keys({{"black_count", 0}});
  s.pass();
  FrameObject& box = *s.box();
  EXPECT_EQ(s.value(box, N::direction), 1) << "the middle lies right of x 1000";
  EXPECT_TRUE(s.character->animation_is("Shoot"));
  s.pass(47);
  EXPECT_EQ(s.effects_of(effect_kind::cluster_bomb), 0);
  s.pass();
  EXPECT_EQ(s.key("black_count"), 200);
  EXPECT_EQ(s.effects_of(effect_kind::cluster_bomb), 1);
  s.character->force_frame(9);
  s.pass();
  EXPECT_EQ(s.character->get_frame(), 7);
  for (int i = 0; i < 60 && s.key("black_count") < 400; ++i) s.pass();
  EXPECT_EQ(s.key("black_count"), 400);
  EXPECT_EQ(s.key("black_mode"), 8) << "waits for frame 11";
  s.character->force_frame(11);
  s.pass();
  EXPECT_EQ(s.key("black_mode"), 0);
  EXPECT_EQ(s.key("black_dontbehave"), 50);
}

}  // namespace
