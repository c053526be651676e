#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_test_support.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/npc_setup.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace second_fortress_kinds_test {

using area09_test::Fortress;
namespace N = alt::NPC;
namespace W = alt::EastFactionEnemyBodyA;
namespace G = alt::EastFactionEnemyBodyB;

constexpr double kPivotX = 600, kPivotY = 200;

// A swinger placed at the pivot with its data tokens 2 to 8 (token 1 is not read).
Sprite* swinger(Fortress& s, const std::string& tokens) {
  Sprite* n = s.npc(npc_kind::fireball_swinger, kPivotX, kPivotY);
  s.text(*n, N::data) = "0," + tokens;
  return n;
}

std::vector<double> link_fractions(Fortress& s) {
  std::vector<double> out;
  for (FrameObject* e : s.all(type_id::Effects)) {
    if (!e->is_destroyed() && s.value(*e, alt::Effects::type) == effect_kind::inert_65) out.push_back(s.value(*e, alt::Effects::variable2));
  }
  return out;
}

int count_sounds(Fortress& s, sound_id::SoundId id) {
  int n = 0;
  for (const auto& played : s.sounds()) n += played.sound == id;
  return n;
}

TEST(FireballSwinger, SetUpMakesTheWeightAndOneLinkPerStarted32Pixels) {
  struct Case {
    int length;
    std::vector<double> fractions;
  };
  // The step is a third in single precision, so the last link of three lies a hair past the end.
  const double third = static_cast<double>(1.0f / 3);
  for (const Case& c : {Case{100, {0.25, 0.5, 0.75, 1}}, Case{96, {third, 2 * third, 3 * third}}, Case{0, {}}}) {
    Fortress s;
    Sprite* n = swinger(s, "30,45,20," + std::to_string(c.length) + ",0,120,0.5");
    s.pass();
    EXPECT_EQ(s.value(*n, N::set), as_number(NpcSetup::set_up));
    EXPECT_EQ(s.value(*n, N::health), 140);
    EXPECT_EQ(s.value(*n, N::quads), 5);
    EXPECT_EQ(n->get_width(), 60);
    Sprite* body = s.body(type_id::EastFactionEnemyBodyA);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(s.value(*body, W::angular_speed), 30);
    EXPECT_EQ(s.value(*body, W::phase_angle), 45);
    EXPECT_EQ(s.value(*body, W::amplitude), 20);
    EXPECT_EQ(s.value(*body, W::fire_interval), 120);
    EXPECT_EQ(s.value(*body, W::fire_timer), 60);
    EXPECT_EQ(s.value(*body, W::pivot_x), kPivotX);
    std::vector<double> fractions = link_fractions(s);
    ASSERT_EQ(fractions.size(), c.fractions.size()) << c.length;
    for (size_t i = 0; i < fractions.size(); ++i) EXPECT_DOUBLE_EQ(fractions[i], c.fractions[i]) << c.length;
  }
}

TEST(FireballSwinger, ThePendulumAndTheCircleFollowTheirPhase) {
  struct Case {
    std::string tokens;  // speed, phase, amplitude, length, mode
    double phase_after, x, y;
  };
  const double a = 40 * sin_deg(30) + 90;
  for (const Case& c : {
           // At rest (speed 0) the pendulum stays at its amplitude's sine of the phase.
           Case{"0,30,40,100,0", 30, kPivotX + 100 * cos_deg(a), kPivotY + 100 * sin_deg(a)},
           // No amplitude: straight down, exactly.
           Case{"60,10,0,100,0", 11, kPivotX, kPivotY + 100},
           // Backwards past 0 the phase wraps to below 360.
           Case{"-120,1,0,64,0", 359, kPivotX, kPivotY + 64},
           Case{"60,89,0,50,1", 90, kPivotX + 50 * cos_deg(90), kPivotY + 50},
       }) {
    Fortress s;
    Sprite* n = swinger(s, c.tokens + ",0,0");
    s.pass(2);
    Sprite* body = s.body(type_id::EastFactionEnemyBodyA);
    EXPECT_DOUBLE_EQ(s.value(*body, W::phase_angle), c.phase_after) << c.tokens;
    EXPECT_DOUBLE_EQ(s.value(*n, N::x), c.x) << c.tokens;
    EXPECT_DOUBLE_EQ(s.value(*n, N::y), c.y) << c.tokens;
    EXPECT_EQ(body->exact_x, round_half_up(c.x)) << c.tokens;
    EXPECT_EQ(n->exact_y, round_half_up(c.y)) << c.tokens;
  }
}

TEST(FireballSwinger, TheLinksBendBehindTheWeight) {
  Fortress s;
  swinger(s, "90,100,30,64,0,0,0");
  s.pass(2);
  const double phase = 101.5;
  for (FrameObject* e : s.all(type_id::Effects)) {
    const double k = s.value(*e, alt::Effects::variable2);
    const double ak = 30 * sin_deg(phase - 45 * k) + 90;
    EXPECT_DOUBLE_EQ(e->exact_x, kPivotX + 64 * k * cos_deg(ak)) << k;
  }
}

TEST(FireballSwinger, OnScreenItWhooshesAtTheLowPointAndFiresAtItsInterval) {
  level_test::FixtureOptions options;
  options.record_sounds = true;
  Fortress s(options);
  s.set_key("basefx_vol", 1);
  Sprite* n = swinger(s, "90,0,30,100,0,120,0.5");
  s.pass();
  s.pass(30);  // off screen: the fire timer waits
  EXPECT_EQ(s.value(*s.body(type_id::EastFactionEnemyBodyA), W::fire_timer), 60);
  EXPECT_EQ(count_sounds(s, sound_id::swing), 0);
  s.value(*n, N::onscreen) = 1;
  s.value(*s.body(type_id::EastFactionEnemyBodyA), W::phase_angle) = 0;
  s.pass(59);
  EXPECT_EQ(s.effects_of(effect_kind::falling_fireball), 0);
  s.pass();
  EXPECT_EQ(s.effects_of(effect_kind::falling_fireball), 1);  // 60 passes on screen
  EXPECT_EQ(count_sounds(s, sound_id::ignition), 1);
  s.pass(180);  // four seconds a turn: the low point twice (phases 45 and 225)
  EXPECT_EQ(count_sounds(s, sound_id::swing), 2);
  EXPECT_EQ(s.effects_of(effect_kind::falling_fireball), 2);
}

TEST(FireballSwinger, SwingdomFreezesItButItCanStillBeShotDown) {
  Fortress s;
  s.set_key("swingdom", 0);
  Sprite* n = swinger(s, "90,0,30,100,0,1,0");
  s.value(*n, N::onscreen) = 1;
  s.mother->set_position(kPivotX, kPivotY);
  s.pass(3);
  Sprite* body = s.body(type_id::EastFactionEnemyBodyA);
  EXPECT_EQ(s.value(*body, W::phase_angle), 0);
  EXPECT_EQ(body->exact_x, kPivotX);
  EXPECT_EQ(s.effects_of(effect_kind::falling_fireball), 0);
  EXPECT_EQ(s.contact_boxes(), 0);
  s.value(*n, N::vulnerable) = -15;
  s.pass();
  EXPECT_EQ(body->color.g, 0);  // the hurt flash
  EXPECT_LE(std::abs(body->exact_x - kPivotX), 8);
  s.value(*n, N::vulnerable) = -110;
  const size_t randoms = s.all(type_id::Randoms).size();
  s.pass();
  EXPECT_TRUE(body->is_destroyed());
  EXPECT_EQ(s.all(type_id::Randoms).size(), randoms + 1);  // the burst
  for (FrameObject* e : s.all(type_id::Effects)) {
    EXPECT_EQ(s.value(*e, alt::Effects::movespeed), -2500);
    EXPECT_EQ(s.value(*e, alt::Effects::opacity), 600);
    EXPECT_LE(s.value(*e, alt::Effects::gravity), -200);
  }
}

TEST(FireballSwinger, OnScreenContactHurtsForTen) {
  Fortress s;
  Sprite* n = swinger(s, "0,0,0,0,0,0,0");
  s.mother->set_position(kPivotX, kPivotY);
  s.mother->set_collision_type(collision_type::box);
  s.pass(2);
  EXPECT_EQ(s.contact_boxes(), 0);  // off screen
  s.value(*n, N::onscreen) = 1;
  s.pass();
  ASSERT_EQ(s.contact_boxes(), 1);
  EXPECT_EQ(s.value(*s.all(type_id::Randoms).back(), alt::Randoms::HitBox::damage), 10);
}

TEST(WalkerEnemy, GrowsInThenPacesToAndFroAboutTheProtagonist) {
  Fortress s;
  Sprite* n = s.npc(npc_kind::walker_enemy, 600, 400, 7, 0);
  s.mother->set_position(610, 400);
  s.pass(2);
  EXPECT_EQ(s.value(*n, N::health), 50);
  EXPECT_EQ(n->get_height(), 110);
  Sprite* body = s.body(type_id::EastFactionEnemyBodyB);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->get_width(), 0);  // no direction while he is within 32 pixels
  EXPECT_EQ(s.value(*n, N::x), 600);
  s.mother->set_position(700, 400);
  s.pass();
  EXPECT_EQ(s.value(*n, N::direction), 1);
  s.pass(14);
  EXPECT_EQ(s.value(*body, G::growth), 1);  // a quarter of a second
  EXPECT_FLOAT_EQ(static_cast<float>(body->get_height()), 2.0f * body->image_height());
  // Within 32 pixels it walks on past him, then turns back.
  s.mother->set_position(s.value(*n, N::x) + 10, 400);
  const double him = s.mother->exact_x;
  int passes = 0;
  while (s.value(*n, N::direction) == 1 && passes < 200) {
    s.pass();
    ++passes;
  }
  EXPECT_EQ(s.value(*n, N::direction), -1);
  EXPECT_GT(s.value(*n, N::x), him + 32);
  EXPECT_LT(s.value(*n, N::x), him + 33);
  EXPECT_LT(body->get_width(), 0);  // mirrored
}

TEST(WalkerEnemy, SwingdomFreezesItsGrowthAndTheFlashOnlyDropsAndSwaysIt) {
  Fortress s;
  s.set_key("swingdom", 0);
  Sprite* n = s.npc(npc_kind::walker_enemy, 600, 400, 7, 1);
  s.pass(10);
  Sprite* body = s.body(type_id::EastFactionEnemyBodyB);
  EXPECT_EQ(body->get_height(), 0);
  EXPECT_EQ(s.value(*n, N::x), 600);
  s.value(*n, N::vulnerable) = -12;
  for (int i = 0; i < 20; ++i) {
    s.pass();
    EXPECT_GE(body->exact_y, 400);
    EXPECT_LE(body->exact_y, 408);
    EXPECT_LE(std::abs(body->exact_x - 600), 8);
  }
  s.value(*n, N::vulnerable) = -110;
  s.pass();
  EXPECT_TRUE(body->is_destroyed());
}

TEST(WalkerEnemy, ContactHurtsForSevenWithoutAnOnScreenTest) {
  Fortress s;
  s.npc(npc_kind::walker_enemy, 600, 400, 7, 1);
  s.mother->set_position(600, 400);
  s.mother->set_collision_type(collision_type::box);
  s.pass(2);
  ASSERT_EQ(s.contact_boxes(), 1);
  EXPECT_EQ(s.value(*s.all(type_id::Randoms).back(), alt::Randoms::HitBox::damage), 7);
}

TEST(SectionBossBar, ShowsTheFirstBossHeldToItsMaximumAndKeepsTheMaximum) {
  struct Case {
    double health, max, shown;
  };
  for (const Case& c : {Case{1200, 800, 800}, Case{-30, 800, 0}, Case{500, 800, 500}}) {
    Fortress s;
    FrameObject* boss = s.npc(npc_kind::section_boss, 0, 0);
    s.value(*boss, N::health) = c.health;
    s.value(*boss, N::maxhealth) = c.max;
    FrameObject* second = s.npc(npc_kind::section_boss, 0, 0, 8);
    s.value(*second, N::health) = 1;
    s.value(*second, N::maxhealth) = 2;
    FrameObject* piece = s.place_boss_bar();
    s.global(global_value::scratch_counter) = 0;
    s.global(global_value::scratch_angle) = 0;
    s.call(update_boss_health_bar);
    EXPECT_EQ(s.bar_health(*piece), c.shown) << c.health;
    EXPECT_EQ(s.bar_max(*piece), c.max) << c.health;
    s.value(*boss, N::maxhealth) = 5000;  // the bar keeps its first maximum
    s.global(global_value::scratch_counter) = 0;
    s.call(update_boss_health_bar);
    EXPECT_EQ(s.bar_max(*piece), c.max) << c.health;
  }
}

TEST(SectionBossBar, ABarShownBeforeItsBossKeepsAMaximumOfZero) {
  Fortress s;
  FrameObject* piece = s.place_boss_bar();
  s.call(update_boss_health_bar);
  EXPECT_EQ(s.scene().get_number("bossmax"), 0);
  EXPECT_EQ(s.bar_health(*piece), 0);
  FrameObject* boss = s.npc(npc_kind::section_boss, 0, 0);
  s.value(*boss, N::health) = 300;
  s.value(*boss, N::maxhealth) = 300;
  s.call(update_boss_health_bar);
  EXPECT_EQ(s.scene().get_number("bossmax"), 0);
  EXPECT_EQ(s.bar_max(*piece), 0);
  EXPECT_EQ(s.bar_health(*piece), 300);
}

}  // namespace
