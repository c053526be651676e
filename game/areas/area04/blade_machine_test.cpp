#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/areas/area04/area04_test_support.h"
#include "game/areas/area04/machine_test_support.h"
#include "game/areas/area04/blade_machine.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "game/world/section_test_support.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/sprite.h"

namespace blade_machine_test {

using area04_test::Forest;
using namespace machine;
namespace N = alt::NPC;

// The machine's fight as its room leaves it: the set piece on, its keys made, the camera, and
// what a test adds of the machine's parts.
struct Machine : area04_test::MachineStage {
  explicit Machine(level_test::FixtureOptions options = {}) : MachineStage(options) {}
  Sprite* part(double kind, int frame = 1, double role = 0) {
    Sprite* p = place(type_id::BossPart, 0, 0);
    p->set_animation("Carver");
    p->force_frame(frame);
    value(*p, part_kind) = kind;
    value(*p, role_in_kind) = role;
    return p;
  }
  Sprite* machine_npc(double health = 1000) {
    Sprite* n = npc(machine_kind::hit_box, 0, 0);
    value(*n, N::health) = health;
    value(*n, N::maxhealth) = 1000;
    return n;
  }
  void set(const char* k, double v) { scene().set_double(k, v); }
  int explosions(const char* animation) {
    int n = 0;
    for (FrameObject* e : all(type_id::Effects)) n += static_cast<Sprite*>(e)->animation_is(animation) ? 1 : 0;
    return n;
  }
};

TEST(BladeMachine, KeysAreMadeOnlyWhereAbsentAndOnlyWithoutCircle) {
  Forest level;
  set_level_flag(level.f, level_flag::blade_machine, true);
  level.scene().set_double_if_absent("angle", 100);
  level.pass();
  EXPECT_EQ(level.scene().get_number("angle"), 100);
  EXPECT_EQ(level.scene().get_number("radius"), 848);
  EXPECT_EQ(level.scene().get_number("digattack"), 25);
  EXPECT_EQ(level.scene().get_number("harriksword"), 1);
  EXPECT_TRUE(level.scene().has("actstring"));
  // With "circle" standing, missing keys stay missing.
  level.scene().remove("radius");
  level.pass();
  EXPECT_FALSE(level.scene().has("radius"));
  // The root keeps its own flag on, but never switches the set piece on by itself.
  set_level_flag(level.f, level_flag::blade_machine, false);
  level.scene().set_double("act", 0);
  level.pass();
  EXPECT_FALSE(level_flag_on(level.f, level_flag::blade_machine));
}

TEST(BladeMachine, StartCountsTwentyTicksThenDrawsTheFirstOrder) {
  Machine m;
  for (int k = 11; k <= 14; ++k) m.part(k, 2);
  m.scene().set_double_if_absent("start", 0);
  m.pass(19);
  EXPECT_EQ(m.key("act"), 0);
  EXPECT_TRUE(m.scene().has("start"));
  const uint32_t seed = random_seed();
  m.pass();
  EXPECT_FALSE(m.scene().has("start"));
  EXPECT_EQ(m.key("act"), 3);  // act 1 opened the fight and act 2 drew the order in the same update
  EXPECT_EQ(m.key("hurtyou"), 1);
  EXPECT_EQ(m.value(*m.scroll, alt::Scroll::left), 1504);
  EXPECT_EQ(m.value(*m.scroll, alt::Scroll::bottom), 1800);
  // The order replays select_random_one's draws over the markers still to be drawn.
  uint32_t replay = seed;
  std::vector<int> left = {1, 2, 3, 4};
  std::string order;
  for (int n = 4; n > 0; --n) {
    const int pick = random_int(replay, n);
    order += std::to_string(left[static_cast<size_t>(pick)]) + ",";
    left.erase(left.begin() + pick);
  }
  EXPECT_EQ(m.scene().get_string("actstring"), order);
}

TEST(BladeMachine, TheCycleStartsEachBehaviourAfterSeventySevenTicksAndRedrawsAfterTheFourth) {
  Machine m;
  m.set("act", 3);
  m.scene().set_string("actstring", "3,0,2,4,");
  for (int expected : {3, 0, 2, 4}) {
    m.set("behave", 0);
    m.call(blade_machine_attack_cycle);
    m.set("act", 79.5);
    m.call(blade_machine_attack_cycle);
    EXPECT_EQ(m.key("behave"), expected);
  }
  EXPECT_EQ(m.key("act"), 2);  // the fourth pick asks for a new order once it ends
  EXPECT_EQ(m.key("act2"), 4);
}

TEST(BladeMachine, TravelTargetsAndSpeeds) {
  struct Case {
    double angle, act, external;
    double moveto, speedto;
  } cases[] = {
      {200, 3, 0, 125, -18}, {305, 3, 0, 125, -18}, {125, 3, 0, 305, -18}, {306, 3, 0, 305, -18},
      {200, 3, 2.7, 125, 2},  {200, 501, 0, 90, -80},
  };
  for (const Case& c : cases) {
    Machine m;
    m.set("angle", c.angle);
    m.set("act", c.act);
    m.set("externalspeed", c.external);
    m.set("behave", 1);
    m.call(machine_travel_behaviour);
    EXPECT_EQ(m.key("moveto"), c.moveto) << c.angle;
    EXPECT_EQ(m.key("speedto"), c.speedto) << c.angle;
  }
}

TEST(BladeMachine, TravelStopsExactlyOnItsTargetAndNeverStalls) {
  Machine m;
  m.set("angle", 200);
  m.set("behave", 1);
  double slowest = -1e9;
  int passes = 0;
  while (m.key("behave") == 1 && passes++ < 3000) {
    m.pass();
    if (m.key("behave2") == 1 && m.key("behave") == 1) slowest = std::max(slowest, m.key("speed"));
  }
  EXPECT_EQ(m.key("behave"), 0);
  EXPECT_EQ(m.key("angle"), 125);
  EXPECT_LE(slowest, -6);  // slowing down holds at least a third of the cruising speed
}

TEST(BladeMachine, TheFinalLapRunsAnExtraTurnAndCrashesWithin30Degrees) {
  Machine m;
  m.part(part::main, 1);
  m.machine_npc(0);
  m.story().set_double_if_absent("forest_carver", 1);
  m.set("speed", -18);
  m.set("act", 100);
  m.set("hurtyou", 1);
  m.pass();
  EXPECT_EQ(m.key("act"), act::final_lap);
  EXPECT_EQ(m.key("hurtyou"), 0);
  m.pass();  // the lap starts in the next update: one extra turn down to 90
  EXPECT_GT(m.key("anglego3"), 360);
  double crash_at = -1;
  for (int i = 0; i < 3000 && m.key("act") < act::breakdown; ++i) {
    const double before = m.key("anglego3");
    m.pass();
    if (m.key("act") >= act::breakdown) crash_at = before;
  }
  EXPECT_GE(m.key("act"), act::breakdown);
  EXPECT_EQ(m.key("circle"), 0);
  EXPECT_LE(crash_at - 80 / 60.0, 30);
  EXPECT_GT(crash_at, 30);  // the pass before the crash still had more than 30 degrees to go
}

// The charge's run: without the special state it settles at -100 only from above -80; in it the
// speed keeps the main part near the held point.
TEST(BladeMachine, ChargeSpeedsWithAndWithoutTheSpecialState) {
  struct Case {
    bool special;
    double speed, distance, expected;
  } cases[] = {
      {false, -100, 0, -100},
      {false, -70, 0, -72},
      {true, -90, 500, -92},
      {true, -90, 100, -89},
      {true, -100, 500, -100},
  };
  for (const Case& c : cases) {
    Machine m;
    Sprite* main = m.part(part::main, 1);
    main->set_position(1000 + c.distance, 500);
    value(m.first(type_id::Tavik), alt::Tavik::swingx) = 1000;
    value(m.first(type_id::Tavik), alt::Tavik::swingy) = 500;
    m.set("behave", 2);
    m.set("add", 400);
    m.set("speed", c.speed);
    if (c.special) {
      value(*m.mother, alt::Mother::move1) = special_state::wrench_hang;
      value(*m.arm, alt::PlayerArm::overdrive) = 1000;
    }
    m.call(machine_charge_behaviour);
    EXPECT_NEAR(m.key("speed"), c.expected, 1e-9) << c.special << " " << c.speed << " " << c.distance;
  }
}

TEST(BladeMachine, TheChargeHandsOverToTheTravelKeepingItsSpeed) {
  Machine m;
  m.set("behave", 2);
  m.set("add", 2999.5);
  m.set("speed", -100);
  m.scene().set_double_if_absent("wayfast", 1);
  m.call(machine_charge_behaviour);
  EXPECT_EQ(m.key("behave"), 1);
  EXPECT_EQ(m.key("speed"), -100);
  EXPECT_EQ(m.key("add"), 0);
  EXPECT_EQ(m.key("blades0"), 1);
  EXPECT_FALSE(m.scene().has("wayfast"));
}

TEST(BladeMachine, TheSwayRocksOneCycleAndStandsWhereItBegan) {
  Machine m;
  m.part(part::main, 1);
  m.set("angle", 211.25);
  m.set("behave", 3);
  int passes = 0;
  while (m.key("behave") == 3 && passes++ < 2000) m.pass();
  EXPECT_EQ(m.key("behave"), 0);
  EXPECT_EQ(m.key("angle"), 211.25);
  EXPECT_EQ(m.key("bladesacc"), 1600);
  EXPECT_FALSE(m.scene().has("keepsway"));
  EXPECT_NEAR(passes, 70 + 4.5 * 60, 3);
}

TEST(BladeMachine, TheBurstReleasesACreatureAwayFromTheTrackMiddle) {
  for (double y : {1200.0, 900.0}) {
    Machine m;
    Sprite* digger = m.part(part::last_loose, 10, part::digger);
    digger->set_position(1500, y);
    m.set("behave", 4);
    m.set("add", 89.5);
    m.call(machine_circle_mode);
    m.commit();
    Sprite* creature = nullptr;
    for (FrameObject* n : m.all(type_id::NPC)) {
      if (value(*n, N::type) == npc_kind::spinning_orbiter) creature = static_cast<Sprite*>(n);
    }
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(value(*creature, N::speed), y > 1088 ? -800 : 800);
    EXPECT_EQ(m.key("add"), 160);
  }
  Machine bare;  // without a digger the burst only counts to its end
  bare.set("behave", 4);
  bare.set("add", 199.5);
  bare.call(machine_circle_mode);
  EXPECT_EQ(bare.key("behave"), 0);
}

// The weak point opens only while a blade stands from 45 up to (not at) 248 degrees, and never
// while the blades cannot be hit.
TEST(BladeMachine, TheWeakPointWindow) {
  struct Case {
    double angle, hitable;
    double vulnerable;
  } cases[] = {{44.9, 1, 0}, {45, 1, 1}, {247.9, 1, 1}, {248, 1, 0}, {100, 0, 0}};
  for (const Case& c : cases) {
    Machine m;
    m.story().set_double_if_absent("forest_carver", 1);
    Sprite* blade = m.part(part::blade, 3);
    value(*blade, blade_angle) = c.angle;
    Sprite* n = m.machine_npc();
    m.set("behave", 1);
    m.set("bladeshitable", c.hitable);
    m.set("blades0", 1);  // held still
    m.set("bladeshitwait", 5);
    m.pass();
    EXPECT_EQ(value(*n, N::vulnerable), c.vulnerable) << c.angle;
    if (c.vulnerable == 1) { EXPECT_EQ(m.text(*n, N::weaknesses), "1,1,1,1,1,1,0,1,1,1") << c.angle; }
  }
}

TEST(BladeMachine, AMeleeHitWithin180PixelsSpinsTheBladesAndCoolsThem) {
  for (double gap : {180.0, 181.0}) {
    Machine m;
    Sprite* blade = m.part(part::blade, 3);
    blade->set_position(1000, 1000);
    Sprite* box = m.place(type_id::Randoms, 1000 + gap, 1000);
    box->set_width(0);
    box->set_height(0);
    value(*box, alt::Randoms::type) = random_type::hitbox;
    value(*box, alt::Randoms::damagetype) = damage_type::wrench;
    SelectionGuard blades(m.f, type_id::BossPart, SelectionStart::keep);
    m.call(blade_hit_tests);
    EXPECT_EQ(m.key("blades"), gap <= 180 ? 600 : 0) << gap;
    EXPECT_EQ(m.key("bladeshitable"), gap <= 180 ? 20 : 1) << gap;
  }
}

// Shots and explosives near a blade: a plain shot within 130 pixels and an armed missile within 160
// are used up and spin the blades (and a plain shot clears the hit boxes aimed at enemies); an
// unarmed missile is disarmed; a thrown bomb within 130 is set off whether or not the blades can
// be hit; nothing happens beyond reach, to other shots, or while the blades cannot be hit.
TEST(BladeMachine, ShotsAndExplosivesOnTheBlades) {
  struct Case {
    const char* what;
    int kind;
    double armed, gap, hitable;
    double blades, hitable_after, life_after, armed_after;
    bool clears_enemy_boxes;
  } cases[] = {
      {"plain shot at 130", player_shot_kind::standard_shot, 0, 130, 1, 350, 6, 0, 0, true},
      {"charged shot at 130", player_shot_kind::charged_shot, 0, 130, 1, 350, 6, 0, 0, true},
      {"plain shot at 131", player_shot_kind::standard_shot, 0, 131, 1, 0, 1, 100, 0, false},
      {"plain shot, blades cooling", player_shot_kind::standard_shot, 0, 50, 16, 0, 16, 100, 0, false},
      {"usurper shot", player_shot_kind::usurper_shot, 0, 50, 1, 0, 1, 100, 0, false},
      {"armed missile at 160", player_shot_kind::missile, 1, 160, 1, 400, 6, 0, 1, false},
      {"armed missile at 161", player_shot_kind::missile, 1, 161, 1, 0, 1, 100, 1, false},
      {"unarmed missile", player_shot_kind::missile, 0, 100, 1, 0, 1, 100, -1, false},
  };
  for (const Case& c : cases) {
    Machine m;
    Sprite* blade = m.part(part::blade, 3);
    blade->set_position(1000, 1000);
    Sprite* shot = m.place(type_id::PlayerShot, 1000 + c.gap, 1000);
    value(*shot, alt::PlayerShot::kind) = c.kind;
    value(*shot, alt::PlayerShot::kind_state_b) = c.armed;
    value(*shot, alt::PlayerShot::life) = 100;
    Sprite* enemy_box = m.place(type_id::Randoms, 5000, 1000);  // out of the blades' melee reach
    value(*enemy_box, alt::Randoms::type) = random_type::hitbox;
    value(*enemy_box, alt::Randoms::HitBox::target) = hit_target::enemies;
    m.set("bladeshitable", c.hitable);
    SelectionGuard blades(m.f, type_id::BossPart, SelectionStart::keep);
    m.call(blade_hit_tests);
    EXPECT_EQ(m.key("blades"), c.blades) << c.what;
    EXPECT_EQ(m.key("bladeshitable"), c.hitable_after) << c.what;
    EXPECT_EQ(value(*shot, alt::PlayerShot::life), c.life_after) << c.what;
    EXPECT_EQ(value(*shot, alt::PlayerShot::kind_state_b), c.armed_after) << c.what;
    EXPECT_EQ(enemy_box->is_destroyed(), c.clears_enemy_boxes) << c.what;
    m.commit();
    EXPECT_EQ(m.explosions("Explosion 1"), c.blades > 0 ? 1 : 0) << c.what;
  }
  // With no Randoms in the frame a shot still spins the blades and throws its explosion toward the
  // list's default object.
  {
    Machine m;
    Sprite* blade = m.part(part::blade, 3);
    blade->set_position(1000, 1000);
    Sprite* shot = m.place(type_id::PlayerShot, 1000, 1000);
    value(*shot, alt::PlayerShot::kind) = player_shot_kind::standard_shot;
    SelectionGuard blades(m.f, type_id::BossPart, SelectionStart::keep);
    m.call(blade_hit_tests);
    m.commit();
    EXPECT_EQ(m.key("blades"), 350);
    EXPECT_EQ(m.explosions("Explosion 1"), 1);
  }
  struct Bomb {
    double body_class, gap, hitable, value25_after;
  } bombs[] = {{2, 130, 1, 0}, {2, 130, 16, 0}, {2, 131, 1, 7}, {3, 50, 1, 7}};
  for (const Bomb& b : bombs) {
    Machine m;
    Sprite* blade = m.part(part::blade, 3);
    blade->set_position(1000, 1000);
    Sprite* bomb = m.place(type_id::ExplosiveBody, 1000, 1000 + b.gap);
    value(*bomb, alt::ExplosiveBody::body_class) = b.body_class;
    value(*bomb, alt::ExplosiveBody::value25) = 7;
    m.set("bladeshitable", b.hitable);
    SelectionGuard blades(m.f, type_id::BossPart, SelectionStart::keep);
    m.call(blade_hit_tests);
    EXPECT_EQ(value(*bomb, alt::ExplosiveBody::value25), b.value25_after) << b.body_class << " at " << b.gap;
    EXPECT_EQ(m.key("blades"), 0) << "a bomb leaves the blades' spin alone";
  }
}

TEST(BladeMachine, TheBladesRunDownToExactlyZeroAndTurnHome) {
  Machine m;
  m.story().set_double_if_absent("forest_carver", 1);
  Sprite* blade = m.part(part::blade, 3);
  value(*blade, blade_angle) = 10;
  m.set("blades", 30);
  m.set("bladesacc", 2400);
  m.set("blades0", 1);
  m.pass();
  EXPECT_EQ(m.key("blades"), 0);
  EXPECT_NEAR(value(*blade, blade_angle), 10 - 10 * 2.5 / 60, 1e-4);
}

// The body throws the protagonist unless he stands 8 to 63 degrees ahead of its front (exclusive).
TEST(BladeMachine, TheContactBand) {
  struct Case {
    double d;
    int thrown;  // 0 safe, 1 near (13 degrees ahead of the front), 2 far (58 ahead)
  } cases[] = {{8, 1}, {8.5, 0}, {62.5, 0}, {63, 2}, {214.5, 2}, {215, 1}, {300, 1}};
  for (const Case& c : cases) {
    Machine m;
    m.machine_npc();
    m.set("hurtyou", 1);
    const double front = std::fmod(270 + c.d, 360);
    m.set("angle", front);
    value(*m.anchor, alt::ViewAnchor::health) = 100;
    m.mother->set_position(1920, 1088 - 500 + 48);  // straight above the centre: angle 270
    m.call(machine_contact_events);
    if (c.thrown == 0) {
      EXPECT_EQ(m.mother->exact_x, 1920) << c.d;
      EXPECT_TRUE(m.created(type_id::Randoms).empty()) << c.d;
    } else {
      const double to = c.thrown == 1 ? front - 13 : front + 302;
      EXPECT_EQ(m.mother->exact_x, round_half_up(732 * cos_deg(to) + 1920)) << c.d;
      ASSERT_EQ(m.created(type_id::Randoms).size(), 1u) << c.d;
      EXPECT_EQ(value(*m.created(type_id::Randoms)[0], alt::Randoms::HitBox::damage), 10);
    }
  }
}

double health_lost_to_the_body(int fps) {
  area_test::RateStage level(fps, 1280, 1000);
  level.text(level.first(type_id::LocationObject), alt::LocationObject::area) = "wood";
  level.step();  // past the room start, which clears the set piece's flag
  // The throws put him beyond the view at once, where the room would be left.
  set_level_flag(level.f, level_flag::room_exits, false);
  set_level_flag(level.f, level_flag::blade_machine, true);
  init_blade_machine_keys(level.f);
  level.scene().set_double("hurtyou", 1);
  level.scene().set_double("angle", 300);  // the protagonist about 85 degrees ahead: out of the band
  Sprite* n = level.place(type_id::NPC, 0, 0);
  value(*n, N::type) = machine_kind::hit_box;
  value(*n, N::health) = 1000;
  value(*n, N::maxhealth) = 1000;
  level.scene().set_double("speed", 0);
  // Hits come once the invincibility after the last has run out; 2.5 seconds hold two at any rate.
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(BladeMachineContact, TheBodyCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_body);
}

TEST(BladeMachine, TheHitBoxWaitsOutOfReachUntilTheFightOpens) {
  Machine m;
  Sprite* core = m.part(part::blade, 3);
  core->set_position(2000, 1000);
  value(*core, ease_rate) = 0;
  Sprite* n = m.machine_npc();
  m.pass();
  EXPECT_EQ(n->exact_x, -200);
  EXPECT_EQ(n->exact_y, 0);
  m.story().set_double_if_absent("forest_carver", 1);
  m.pass();
  EXPECT_NE(n->exact_x, -200);
}

TEST(BladeMachine, PartsEaseByTheirRateAndTurnByTheirTurnRate) {
  Machine m;
  Sprite* p = m.part(part::exhaust, 1);  // nothing moves the exhaust without a main part
  value(*p, target_x) = 600;
  value(*p, target_y) = 300;
  value(*p, ease_rate) = 6;
  value(*p, base_angle) = 90;
  value(*p, turn_rate) = 6;
  Sprite* jump = m.part(part::blade, 1);
  value(*jump, target_x) = 50;
  value(*jump, target_y) = 70;
  value(*jump, base_angle) = 40;
  m.call(blade_machine_display_events);
  EXPECT_DOUBLE_EQ(value(*p, eased_x), 60);  // a tenth of the way at 6 per second
  EXPECT_DOUBLE_EQ(value(*p, eased_y), 30);
  EXPECT_EQ(p->exact_x, 60);
  EXPECT_NEAR(p->get_angle(), 9, 1e-4);  // a tenth of the turn
  EXPECT_EQ(jump->exact_x, 50);  // rate 0: the target at once, and the angle too
  EXPECT_NEAR(jump->get_angle(), 40, 1e-4);
}

TEST(BladeMachine, ALimbPastItsLimitsLungesToASide) {
  for (double width : {330.0, -10.0}) {
    Machine m;
    Sprite* limb = m.part(9, carver_frame::limb, 1);
    value(*limb, setup_counter) = 3;
    value(*limb, arm_target_x) = width > 0 ? 1000 : 0;  // far out, or on the limb's root
    limb->set_width(static_cast<float>(width));
    m.call([&] { machine_limb_events(m.f, *limb); });
    EXPECT_GT(value(*limb, retract_timer), 1) << width;  // the retraction starts in the same update
    EXPECT_EQ(value(*limb, lunge), 1) << width;
    EXPECT_TRUE(value(*limb, side) == 1 || value(*limb, side) == -1) << width;
  }
}

// A limb that retracts while the machine stands still keeps its direction.
TEST(BladeMachine, ARetargetAtStandstillKeepsTheLimbsDirection) {
  Machine m;
  Sprite* limb = m.part(9, carver_frame::limb, 1);
  limb->set_position(100, 100);
  value(*limb, setup_counter) = 3;
  value(*limb, retract_timer) = 7.5;
  value(*limb, arm_target_x) = 100;
  value(*limb, arm_target_y) = 300;  // straight down
  m.set("speed", 0);
  global_number(m.f, global_value::scratch_counter) = 8;  // what the chain left there
  m.call([&] { machine_limb_events(m.f, *limb); });
  EXPECT_EQ(value(*limb, retract_timer), 0);
  EXPECT_NEAR(value(*limb, arm_target_x), 100, 1e-6);
  EXPECT_GT(value(*limb, arm_target_y), 100);
}

// While the final lap runs, each segment throws an explosion near itself every tenth of a second,
// as many in a second at 30, 60 and 144 frames a second.
TEST(BladeMachine, TheDefeatsExplosionsComeTenASecondAtAnyFrameRate) {
  for (int fps : {30, 60, 144}) {
    Machine m({.frame_time = 1.0 / fps});
    std::vector<Sprite*> segments;
    for (double x : {500.0, 1500.0, 2500.0}) {
      Sprite* segment = m.part(part::first_loose);
      segment->set_position(x, 1000);
      value(*segment, segment_flag) = 1;
      segments.push_back(segment);
    }
    m.part(part::main)->set_position(4000, 1000);  // not a segment
    m.set("act", act::final_lap);
    m.set("anglego3", 400);  // the lap itself is done
    m.set("circle", 0);
    std::vector<double> seen;
    int stray = 0;
    for (int pass = 0; pass < fps; ++pass) {
      // The explosions come before the parts' display moves the segments on.
      std::vector<double> at;
      for (Sprite* segment : segments) at.push_back(segment->exact_x);
      m.f.total_time += 1.0 / fps;  // the section's passes alone leave the clock to the caller
      m.pass();
      for (FrameObject* e : m.all(type_id::Effects)) {
        if (!static_cast<Sprite*>(e)->animation_is("Explosion 2")) continue;
        const double id = e->get_identity_value();
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        bool near = false;
        for (double x : at) near = near || std::abs(e->exact_x - x) <= 130;
        stray += near ? 0 : 1;
      }
    }
    EXPECT_EQ(seen.size() % 3, 0u) << fps << " fps: one explosion for each segment";
    EXPECT_GE(seen.size(), 3u * 9) << fps << " fps";
    EXPECT_LE(seen.size(), 3u * 10) << fps << " fps";
    EXPECT_EQ(stray, 0) << fps << " fps: explosions lie within 130 pixels of their segment";
    EXPECT_EQ(m.key("act"), act::final_lap);
  }
}

TEST(BladeMachine, CallableGroupsActOnlyUnderTheirGuard) {
  Machine m;
  Sprite* hand = m.part(part::hand, 6);
  value(*hand, arm_target_x) = 0;  // heading 0 + base angle
  value(*hand, push) = 10;
  m.set("behave", -1);
  m.call([&] { place_machine_part(m.f, part::hand, 100, 50, 0); });
  EXPECT_EQ(value(*hand, target_x), 120);  // twice as far along x in the finale
  EXPECT_EQ(value(*hand, target_y), 50);
  m.call([&] { place_machine_part(m.f, 44, 1, 1, 0); });  // a kind no part has
  EXPECT_EQ(value(*hand, target_x), 120);
  m.scene().remove("moveto");
  m.call(section4_reset_machine_behaviour);
  EXPECT_EQ(m.key("behave"), 0);
  EXPECT_FALSE(m.scene().has("moveto"));
  m.set("behave", 3);
  set_level_flag(m.f, level_flag::blade_machine, false);
  m.call(section4_reset_machine_behaviour);
  EXPECT_EQ(m.key("behave"), 3);
}

TEST(BladeMachine, InTheBossRushTheFightHandsOverAt570) {
  Machine m;
  m.story().set_double_if_absent("bossrush", 2);
  m.set("act", 569.5);
  m.call(machine_defeat_events);
  EXPECT_FALSE(level_flag_on(m.f, level_flag::blade_machine));
  EXPECT_EQ(m.story().get_number("bossrush"), 3);
}

TEST(BladeMachine, CameraPansToTheMarkerWithinItsLimits) {
  using section_test::v;
  section_test::Section s("sh_yorrendal", level_flag::blade_machine);
  FrameObject* marker = s.place(type_id::BossPart, 2000, 300);
  v(marker, alt::BossPart::part_class) = 6;
  FrameObject* camera = s.place(type_id::Scroll, 0, 0);
  v(camera, alt::Scroll::left) = 100;
  v(camera, alt::Scroll::right) = 800;
  v(camera, alt::Scroll::top) = 0;
  v(camera, alt::Scroll::bottom) = 720;
  game_manager().frame_time = 0.05;  // half way per pass
  s.call(section4_pan_scroll_to_point);
  EXPECT_EQ(v(camera, alt::Scroll::x), 1000);  // recorded before the clamp
  EXPECT_DOUBLE_EQ(camera->exact_x, 800);
  EXPECT_DOUBLE_EQ(camera->exact_y, 150);
  EXPECT_EQ(v(camera, alt::Scroll::skiproom), 1);
}

// --- room 37 ---

struct Arena : Machine {
  Arena() {
    set_level_flag(f, level_flag::blade_machine, false);
    scene().clear();
    scene().set_double_if_absent("sh_yorrendal", 1);
    global(global_value::level_started) = 0;
    f.width = 3840;
  }
  int count(int type, double kind) {
    int n = 0;
    for (FrameObject* o : all(type)) n += value(*o, part_kind) == kind ? 1 : 0;
    return n;
  }
  int walls() {
    int n = 0;
    for (FrameObject* o : all(type_id::ObstacleBox)) n += value(*o, alt::ObstacleBox::wall_id) == 989 ? 1 : 0;
    return n;
  }
};

TEST(CarverArena, TheRoomStartBuildsTheMachineOnce) {
  Arena a;
  a.call(carver_arena_events);
  a.call(carver_arena_events);
  a.commit();
  int machines = 0;
  for (FrameObject* n : a.all(type_id::NPC)) machines += value(*n, N::type) == machine_kind::hit_box ? 1 : 0;
  EXPECT_EQ(machines, 1);
  EXPECT_TRUE(level_flag_on(a.f, level_flag::blade_machine));
  // 26 parts, 18 segments with two wheels each, five with a limb and its hand, and the digger.
  EXPECT_EQ(a.all(type_id::BossPart).size(), 26u + 18 * 2 + 5 * 2 + 1);
  EXPECT_EQ(a.count(type_id::BossPart, 26), 1 + 2 * 2 + 1);  // segment 18 is armed
  EXPECT_EQ(a.count(type_id::BossPart, 10), 1 + 2);
}

TEST(CarverArena, WalkingInWallsTheArenaOnceAndStartsTheFightWhileTheActionRuns) {
  Arena a;
  a.call(carver_arena_events);
  a.commit();
  a.global(global_value::level_started) = 1;
  a.mother->set_position(1800, 2064);
  set_level_flag(a.f, level_flag::world, false);  // a hit stop
  a.call(carver_arena_events);
  a.commit();
  EXPECT_TRUE(a.story().has("-forest_carver"));
  EXPECT_FALSE(a.story().has("forest_carver"));
  set_level_flag(a.f, level_flag::world, true);
  a.call(carver_arena_events);
  a.commit();
  EXPECT_TRUE(a.story().has("forest_carver"));
  EXPECT_EQ(a.walls(), 1);
}

// The boss scene's placeholder, through the engine: it shows the rear parts, then the front parts,
// starts the fight's clock and brings the camera to the arena, each cue in its own pass, and ends.
// The boss scene's cues open the fight; the ending's (cutscene 2) drive the machine's ending on
// its clock, and its last line ends the fight for the arena's closing scene: "butts2" while the
// machine topples (300 to 440), "butts3" once it rises (835), "butts4" with the clock past 1000.
TEST(CarverArena, TheScenesCuesArriveInOrder) {
  struct Scene {
    const char* name;
    std::vector<const char*> cues;
    std::vector<int> not_before;
  } scenes[] = {{"carverboss", {"fanny3", "fanny", "start", "fanny2"}, {0, 0, 0, 0}},
                {"carverboss2", {"butts", "butts2", "butts3", "butts4"}, {0, 300, 835, 1000}}};
  for (const Scene& s : scenes) {
    level_test::LevelFixture level(level_test::LevelStart::game);
    const PlaceholderScene scene = cutscene_test::placeholder_named(s.name);
    ASSERT_EQ(scene.name, s.name);
    cutscene_test::start(level, placeholder_scene_file(scene), cutscene_test::scene_name());
    std::vector<int> arrived(s.cues.size(), -1);
    int pass = 0;
    for (; pass < 1500 && cutscene_test::running(level); ++pass) {
      cutscene_test::run(level);
      for (size_t i = 0; i < s.cues.size(); ++i) {
        if (arrived[i] < 0 && level.scene().has(s.cues[i])) arrived[i] = pass;
      }
    }
    for (size_t i = 0; i < s.cues.size(); ++i) ASSERT_GE(arrived[i], 0) << s.cues[i];
    for (size_t i = 1; i < s.cues.size(); ++i) EXPECT_LT(arrived[i - 1], arrived[i]) << s.cues[i - 1] << " before " << s.cues[i];
    for (size_t i = 0; i < s.cues.size(); ++i) EXPECT_GE(arrived[i], s.not_before[i]) << s.cues[i] << " waits for its step";
    EXPECT_FALSE(cutscene_test::running(level)) << "the scene ends";
  }
  EXPECT_EQ(cutscene_test::placeholder_named("carverboss3").name, "carverboss3");
}

}  // namespace
