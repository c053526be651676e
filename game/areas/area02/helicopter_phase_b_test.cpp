// The helicopter fight's second phase: the crash's timeline and the hit box made ready at the
// landing, the rise into the first attack, the walk, the choice and the three attacks on their
// clocks, and the defeat's two ways out, to the room's story scene after 100 ticks or, in the
// boss rush, to the hub after 125.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/areas/area02/helicopter_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "runtime/scene/sprite.h"

namespace helicopter_phase_b_test {

namespace H = alt::BossPart::Helicopter;
using helicopter_test::HeliFight;
using section_test::v;

// The second phase as the room starts it: the helicopter the first phase left, its hit box.
struct SecondPhase : HeliFight {
  explicit SecondPhase(level_test::FixtureOptions options = {}) : HeliFight(options) {
    body = body_at(4320, -360);
    hit_box = place(type_id::NPC, 0, 0);
    v(hit_box, alt::NPC::type) = npc_kind::helicopter_body;
    sprite_of(*hit_box).set_width(450);
    commit();
    set("heli_mode", 12);
    set("heli_mode2", 0);
  }
  FrameObject* body;
  FrameObject* hit_box;
};

TEST(HelicopterSecondPhase, TheCrashDropsLandsAndReadiesTheHitBox) {
  SecondPhase s;
  s.update();
  EXPECT_EQ(s.key("heli_healthbar"), 1400);
  for (int i = 0; i < 4; ++i) s.update();
  EXPECT_EQ(s.key("heli_mode2"), 10);  // at 5 the pieces go to the drop point
  EXPECT_EQ(v(s.body, H::tilt_angle), -25);
  int updates = 0;
  while (s.key("heli_mode") == 12 && updates < 100) {
    s.update();
    ++updates;
  }
  EXPECT_EQ(updates, 21);
  EXPECT_EQ(s.key("heli_mode"), 13);
  EXPECT_EQ(v(s.hit_box, alt::NPC::health), 1400);
  EXPECT_EQ(v(s.hit_box, alt::NPC::maxhealth), 1400);
  EXPECT_DOUBLE_EQ(v(s.hit_box, alt::NPC::height), 0.7 * 450);  // the width's share, not the height's
  EXPECT_EQ(s.text(*s.hit_box, alt::NPC::weaknesses), "1,1,1,1,1,0,0,1,1,1,1");
  EXPECT_EQ(s.key("heli_y"), 232);
  EXPECT_EQ(s.global(global_value::slow_motion_timer), 50);
}

TEST(HelicopterSecondPhase, TheRiseEndsInTheRotorAttackWithItsLine) {
  SecondPhase s;
  s.set("heli_mode", 13);
  s.scene().set_double_if_absent("heli_y", 232);
  s.scene().set_double_if_absent("heli_x", 4400);
  int updates = 0;
  while (s.key("heli_mode") == 13 && updates < 100) {
    s.update();
    ++updates;
  }
  EXPECT_EQ(updates, 60);  // 180 a second
  EXPECT_EQ(s.key("heli_mode"), 14);
  EXPECT_EQ(s.key("heli_mode3"), as_number(helicopter::AttackState::rotor));
  EXPECT_TRUE(s.line_shown(455));
  EXPECT_EQ(s.body->exact_y, 232);  // snapped to its standing height
}

TEST(HelicopterSecondPhase, TheDefeatGoesToTheStorySceneOrInTheBossRushToTheHub) {
  for (const bool rush : {false, true}) {
    SCOPED_TRACE(rush);
    SecondPhase s;
    FrameObject* anchor = s.place(type_id::ViewAnchor, 0, 0);
    FrameObject* wall = s.place(type_id::ObstacleBox, 7392, 16);
    s.commit();
    if (rush) s.story().set_double_if_absent("bossrush", 2);
    s.set("heli_mode", 14);
    s.set("heli_mode3", 2);
    v(s.hit_box, alt::NPC::health) = 0;
    s.update();
    EXPECT_EQ(s.key("heli_mode"), 15);
    EXPECT_EQ(s.key("heli_mode3"), 0);
    EXPECT_TRUE(wall->is_destroyed());
    s.set("heli_mode2", 99.5);
    s.update();
    EXPECT_EQ(s.flag(level_flag::npc_scenes), !rush);
    if (!rush) {
      EXPECT_EQ(s.key("event"), 0);  // "event" only moves on where the room has it
      EXPECT_EQ(v(anchor, alt::ViewAnchor::scene_step), 1);
    }
    s.set("heli_mode2", 124.5);
    s.update();
    EXPECT_EQ(s.flag(level_flag::helicopter_boss), !rush);
    if (rush) {
      EXPECT_EQ(s.story().get_number("bossrush"), 3);
      EXPECT_EQ(s.text(*s.location, alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
    }
  }
}

// The helicopter on foot, standing at its height with its forearms beside it, the protagonist's
// box far to its left, no attack due.
struct OnFoot : SecondPhase {
  explicit OnFoot(level_test::FixtureOptions options = {}) : SecondPhase(options) {
    body->set_position(4400, 232);
    for (double n : {7.0, 8.0}) {
      FrameObject* arm = place(type_id::BossPart, 4400 + (n == 7 ? -96 : 96), 387);
      v(arm, H::piece) = n;
      v(arm, H::placement_flag) = 2;
      v(arm, H::bob_phase) = n == 7 ? 1 : -1;
      (n == 7 ? arm7 : arm8) = arm;
    }
    hero = protagonist_at(3000);
    v(hit_box, alt::NPC::health) = 1400;
    v(hit_box, alt::NPC::maxhealth) = 1400;
    v(hit_box, alt::NPC::vulnerable) = 1;
    set("heli_mode", 14);
    set("heli_mode3", 0);
    set("heli_mode2", 0);
    set("heli_topspeed", -1e6);
    scene().set_double_if_absent("heli_x", 4400);
    scene().set_double_if_absent("heli_y", 232);
    set("heli_y", 232);
    for (const char* k : {"heli_gox", "heli_moveangle", "heli_text"}) set(k, 0);
    set("heli_tilt", 1);
    set("heli_movex", 1);
    scene().set_double_if_absent("heli_behave", 0);
    scene().set_double_if_absent("heli_behave2", 0);
  }
  FrameObject* arm7 = nullptr;
  FrameObject* arm8 = nullptr;
  FrameObject* hero = nullptr;
};

TEST(HelicopterOnFoot, AStepTakes21TicksAndMovesTheBody105Pixels) {
  OnFoot s;
  s.hero->set_x(6000);  // more than 720 px to its right
  s.update();
  EXPECT_EQ(s.key("heli_gox"), 1);
  EXPECT_EQ(s.key("heli_moveangle"), 1);
  for (int i = 0; i < 20; ++i) s.update();
  EXPECT_GT(s.key("heli_gox"), 20);
  EXPECT_NEAR(s.body->exact_x, 4500, 0.5);
  s.update();  // the landing
  EXPECT_EQ(s.key("heli_tilt"), -1);
  EXPECT_NEAR(s.body->exact_x, 4505, 0.5);
  EXPECT_EQ(s.key("heli_x"), s.body->exact_x);
  EXPECT_EQ(s.body->exact_y, 232);
  EXPECT_EQ(v(s.body, H::tilt_angle), -18);
  EXPECT_NEAR(s.arm7->exact_x, 4400 - 96 + 210, 1);  // forearm 7 led: 600 px a second
  EXPECT_EQ(s.arm7->exact_y, 232 + 155);
  EXPECT_EQ(s.arm8->exact_x, 4496);  // the trailing forearm stays
  EXPECT_EQ(v(s.first(type_id::Scroll), alt::Scroll::shake), 5);
  // The next step starts as it lands and is led by the other forearm.
  s.update();
  EXPECT_EQ(s.key("heli_moveangle"), 2);
  for (int i = 0; i < 21; ++i) s.update();
  EXPECT_NEAR(s.arm8->exact_x, 4496 + 210, 1);
}

TEST(HelicopterOnFoot, WalksBackToStep18AndStepsBackWhenHurtExceptAtStep12) {
  struct Case {
    double steps;
    double vulnerable;
    double movex;  // 0: stays
  };
  for (const Case c : {Case{19, 1, -1}, Case{18, 1, 0}, Case{5, -12, -1}, Case{5, -25, 0}, Case{12, -20, 0}}) {
    SCOPED_TRACE(c.steps * 1000 + c.vulnerable);
    OnFoot s;
    s.set("heli_movex", 1);
    s.set("heli_moveangle", c.steps);
    v(s.hit_box, alt::NPC::vulnerable) = c.vulnerable;
    s.update();
    EXPECT_EQ(s.key("heli_gox"), c.movex == 0 ? 0 : 1);
    if (c.movex != 0) {
      EXPECT_EQ(s.key("heli_movex"), c.movex);
    }
  }
}

TEST(HelicopterOnFoot, AttacksComeInCyclesEndingInTheBeam) {
  OnFoot s;
  std::vector<double> picked;
  for (int i = 0; i < 9; ++i) {
    s.set("heli_mode3", 0);
    s.set("heli_topspeed", 24.99);
    s.update();
    picked.push_back(s.key("heli_mode3"));
  }
  for (size_t cycle = 0; cycle < 9; cycle += 3) {
    SCOPED_TRACE(cycle);
    EXPECT_TRUE(picked[cycle] == 1 || picked[cycle] == 3);
    EXPECT_EQ(picked[cycle + 1], 4 - picked[cycle]);  // the other family
    EXPECT_EQ(picked[cycle + 2], 2);
  }
}

TEST(HelicopterOnFoot, TheFirstHintWaitsFor12StepsAndTheSecondReplacesIt) {
  OnFoot s;
  v(s.hit_box, alt::NPC::health) = 1000;
  s.update();
  EXPECT_EQ(s.key("heli_text"), 0);  // not yet walked 12 steps
  s.set("heli_moveangle", 12);
  for (int i = 0; i < 22; ++i) s.update();
  EXPECT_EQ(s.key("heli_text"), 100);
  EXPECT_TRUE(s.line_shown(453));
  OnFoot late;
  late.set("heli_moveangle", 12);
  v(late.hit_box, alt::NPC::health) = 1000;
  for (int i = 0; i < 5; ++i) late.update();
  v(late.hit_box, alt::NPC::health) = 600;  // below half with the first hint pending
  for (int i = 0; i < 200; ++i) late.update();
  EXPECT_FALSE(late.line_shown(453));
  EXPECT_TRUE(late.line_shown(452));
}

TEST(HelicopterOnFoot, TheHurtTintIsSetOnceAsTheWindowOpensAndOnceAsItCloses) {
  OnFoot s;
  s.set("heli_moveangle", 12);  // no step back
  s.update();
  v(s.hit_box, alt::NPC::vulnerable) = -15;
  s.update();
  EXPECT_EQ(s.body->color.g, 0);
  s.body->color = Color{1, 2, 3, 255};
  s.update();  // still in the window: left alone
  EXPECT_EQ(s.body->color.r, 1);
  v(s.hit_box, alt::NPC::vulnerable) = 1;
  s.update();
  EXPECT_EQ(s.body->color.g, 255);
}

// The root runs the shocker correction for every NPC, the last one in the list too.
TEST(HelicopterOnFoot, AnAirborneShockerLastInTheListLosesItsGroundHeight) {
  OnFoot s;
  FrameObject* shocker = s.place(type_id::NPC, 4000, 100);
  v(shocker, alt::NPC::type) = npc_kind::thrown_explosive;
  v(shocker, alt::NPC::variable) = helicopter::kShockerVariant;
  v(shocker, alt::NPC::air) = air_state::rising;
  v(shocker, alt::NPC::id) = 77;
  FrameObject* body = s.place(type_id::ExplosiveBody, 4000, 100);
  v(body, alt::ExplosiveBody::npc_id) = 77;
  v(body, alt::ExplosiveBody::Thrown::start_y) = 300;
  s.commit();
  ASSERT_EQ(s.all(type_id::NPC).back(), shocker);
  s.call(helicopter::helicopter_phase_b_events);
  EXPECT_EQ(v(body, alt::ExplosiveBody::Thrown::start_y), 0);
}

// The helicopter on foot in the protagonist's rate stage: its body far to his right, its rotor
// (placed by hand) over him, in attack state `attack` at clock `clock`; `steps` walked.
struct OnFootRate : area_test::RateStage {
  OnFootRate(int fps, double attack, double clock, double steps, double idle_clock) : RateStage(fps, 2048, 1024) {
    text(first(type_id::LocationObject), alt::LocationObject::area) = "desert";
    for (const char* key : {"heli_mode4", "heli_gox", "heli_behave", "heli_behave2", "heli_text"}) scene().set_double_if_absent(key, 0);
    scene().set_double_if_absent("heli_mode3", attack);
    scene().set_double_if_absent("heli_mode2", clock);
    scene().set_double_if_absent("heli_topspeed", idle_clock);
    scene().set_double_if_absent("heli_moveangle", steps);
    scene().set_double_if_absent("heli_mode", 14);
    FrameObject* body = place(type_id::BossPart, 1900, 100);
    v(body, H::piece) = 0;
    Sprite* rotor = place<Sprite>(type_id::BossPart, 1024, player_test::kFloorTop - 40, level_layer::sprites);
    v(rotor, H::piece) = 11;
    v(rotor, H::placement_flag) = 2;
    rotor->set_width(128);
    rotor->set_height(128);
    set_flag(level_flag::helicopter_boss, true);
  }
};

// The rotor drops a hurt box on the protagonist on each pass of contact outside the rotor attack;
// his invincibility after a hit keeps the cost the same at any frame rate.
double health_lost_on_the_rotor(int fps) {
  OnFootRate level(fps, 0, 0, 12, -1e9);
  level.step();
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(HelicopterOnFoot, TheRotorCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_on_the_rotor);
}

// The three attacks with the rotor on its piece, the protagonist far to the left.
struct Attacking : OnFoot {
  explicit Attacking(helicopter::AttackState attack, level_test::FixtureOptions options = {}) : OnFoot(options) {
    rotor = place<Sprite>(type_id::BossPart, 4400, 100, level_layer::sprites);
    v(rotor, H::piece) = 11;
    v(rotor, H::placement_flag) = 2;
    rotor->set_width(300);
    rotor->set_height(40);
    commit();
    set("heli_mode3", as_number(attack));
  }
  int count_effects(double type) {
    int found = 0;
    for (FrameObject* e : all(type_id::Effects)) found += !e->is_destroyed() && v(e, alt::Effects::type) == type ? 1 : 0;
    return found;
  }
  int shockers() {
    int found = 0;
    for (FrameObject* b : all(type_id::NPC)) {
      found += !b->is_destroyed() && v(b, alt::NPC::type) == npc_kind::thrown_explosive && v(b, alt::NPC::variable) == helicopter::kShockerVariant ? 1 : 0;
    }
    return found;
  }
  Sprite* rotor;
};

// Each attack runs on its own clock; its pause then holds the next choice back 125, 165 or 205
// ticks. The rotor's walk is already done at step 20, so its clock jumps to 300; the beam's jumps
// from 200 to 205 as it fires; the bombs' runs at 30 a second.
TEST(HelicopterAttacks, EachEndsOnItsClockAndPausesBeforeTheNextChoice) {
  struct Case {
    helicopter::AttackState attack;
    int updates;
    double pause;
    int to_next_choice;
  };
  using helicopter::AttackState;
  for (const Case c : {Case{AttackState::rotor, 41, -100, 125}, Case{AttackState::beam, 365, -140, 165},
                       Case{AttackState::bombs, 300, -180, 205}}) {
    SCOPED_TRACE(as_number(c.attack));
    Attacking s(c.attack);
    s.set("heli_moveangle", 20);
    s.set("heli_topspeed", 0);
    int updates = 0;
    while (s.key("heli_mode3") == as_number(c.attack) && updates < 1000) {
      s.update();
      ++updates;
    }
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(s.key("heli_mode3"), 0);
    EXPECT_EQ(s.key("heli_mode4"), 0);
    EXPECT_EQ(s.key("heli_topspeed"), c.pause);
    updates = 0;
    while (s.key("heli_mode3") == 0 && updates < 1000) {
      s.update();
      ++updates;
    }
    EXPECT_EQ(updates, c.to_next_choice);
  }
}

// The first attack, entered at 50: it walks right step by step while it tilts toward 36, grinds
// only once tilted past 28, and its rotor hurts through the whole attack.
TEST(HelicopterAttacks, TheRotorWalksRightAndGrindsOnceTilted) {
  Attacking s(helicopter::AttackState::rotor);
  s.set("heli_mode2", 50);
  s.set("heli_topspeed", 0);
  s.update();
  EXPECT_EQ(s.key("heli_gox"), 1);
  EXPECT_EQ(s.key("heli_moveangle"), 1);
  auto rotor_boxes = [&] {
    int boxes = 0;
    for (FrameObject* r : s.all(type_id::Randoms)) {
      boxes += !r->is_destroyed() && v(r, alt::Randoms::value2) == 15 && v(r, alt::Randoms::value3) == 2 &&
                       sprite_of(*r).get_height() == 160 && sprite_of(*r).get_width() == 300
                   ? 1
                   : 0;
    }
    return boxes;
  };
  EXPECT_GT(rotor_boxes(), 0);
  bool sparked_early = false;
  int updates = 1;
  while (v(s.body, H::angle_term) < 28 && updates < 300) {
    sparked_early = sparked_early || s.count_effects(0) > 0;
    s.update();
    ++updates;
  }
  EXPECT_FALSE(sparked_early) << "no sparks before the tilt";
  for (int i = 0; i < 10; ++i, ++updates) s.update();
  int sparks = 0;
  for (FrameObject* e : s.all(type_id::Effects)) sparks += !e->is_destroyed() && sprite_of(*e).get_frame() == 75 ? 1 : 0;
  EXPECT_GT(sparks, 0);
  while (s.key("heli_mode3") == 1 && updates < 400) {
    s.update();
    ++updates;
  }
  EXPECT_EQ(updates, 290);  // 50 to 340
  EXPECT_GT(s.key("heli_moveangle"), 5);
  EXPECT_EQ(v(s.body, H::angle_term), 0);
}

// With challenge mode on, the grind throws a falling bomb at most once every 1.3 seconds.
TEST(HelicopterAttacks, TheChallengeBombsFallOncePer1Point3Seconds) {
  for (const double challenge : {0.0, 1.0}) {
    SCOPED_TRACE(challenge);
    Attacking s(helicopter::AttackState::rotor);
    s.global(global_value::challenge_level) = challenge;
    v(s.body, H::angle_term) = 36;
    s.set("heli_mode2", 100);
    std::set<FrameObject*> bombs;
    for (int i = 0; i < 150; ++i) {  // 2.5 seconds
      s.f.total_time += 1.0 / 60;
      s.update();
      for (FrameObject* e : s.all(type_id::Effects)) {
        if (!e->is_destroyed() && v(e, alt::Effects::type) == effect_kind::falling_bomb) bombs.insert(e);
      }
    }
    EXPECT_EQ(bombs.size(), challenge > 0 ? 2U : 0U);
  }
}

TEST(HelicopterAttacks, TheBeamChargesFiresOnceAndThinsAway) {
  Attacking s(helicopter::AttackState::beam);
  s.place(type_id::ViewAnchor, 0, 0);
  s.commit();
  for (int i = 0; i < 199; ++i) s.update();
  EXPECT_EQ(s.count_effects(helicopter::heli_effect::beam), 0);
  s.update();  // 200: the last charge and the shot
  EXPECT_EQ(s.key("heli_mode2"), 205);
  EXPECT_EQ(s.count_effects(helicopter::heli_effect::beam), 1);
  EXPECT_EQ(s.count_effects(helicopter::heli_effect::hit_flash), 1);
  for (int i = 0; i < 144; ++i) s.update();  // 349
  ASSERT_EQ(s.count_effects(helicopter::heli_effect::beam), 1);
  FrameObject* beam = nullptr;
  for (FrameObject* e : s.all(type_id::Effects)) {
    if (!e->is_destroyed() && v(e, alt::Effects::type) == helicopter::heli_effect::beam) beam = e;
  }
  EXPECT_NEAR(sprite_of(*beam).get_height(), 80, 0.01);
  EXPECT_NEAR(sprite_of(*beam).get_width(), 1280, 0.01);
  for (int i = 0; i < 17; ++i) s.update();  // 80 px at 300 a second
  EXPECT_EQ(s.count_effects(helicopter::heli_effect::beam), 0);
  EXPECT_EQ(s.key("heli_mode3"), 2);
}

// The marker over the rotor's light, then a shocker at each 30 of the 100 the timer gains.
TEST(HelicopterAttacks, TheBombAttackMarksTheLightAndLaunchesThreeShockers) {
  for (const double challenge : {0.0, 1.0}) {
    SCOPED_TRACE(challenge);
    Attacking s(helicopter::AttackState::bombs);
    s.global(global_value::challenge_level) = challenge;
    Sprite* light = s.place<Sprite>(type_id::Effects, 4300, 150, level_layer::front);
    v(light, alt::Effects::type) = helicopter::heli_effect::rotor_light;
    s.commit();
    const double x = light->exact_x, top = light->get_box_edge(BoxEdge::top);
    s.update();
    EXPECT_EQ(s.key("heli_mode2"), 5);
    FrameObject* mark = nullptr;
    for (FrameObject* e : s.all(type_id::Effects)) {
      if (v(e, alt::Effects::type) == helicopter::heli_effect::strafe_marker) mark = e;
    }
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(v(mark, alt::Effects::x), x);
    EXPECT_EQ(v(mark, alt::Effects::y), top - 8);
    while (s.key("heli_mode3") == 3) s.update();
    EXPECT_EQ(s.shockers(), 3);
    for (FrameObject* b : s.all(type_id::NPC)) {
      if (v(b, alt::NPC::type) != npc_kind::thrown_explosive) continue;
      EXPECT_EQ(v(b, alt::NPC::maxspeed), challenge > 0 ? 200 : 240);
      EXPECT_EQ(s.text(*b, alt::NPC::data), "10,100,0,17");
    }
  }
}

// The grind and the charge play on the helicopter's channel, and not at all with the effects off.
TEST(HelicopterAttacks, TheChargeSoundsOnItsChannelOnlyWithTheEffectsOn) {
  for (const double volume : {0.0, 1.0}) {
    SCOPED_TRACE(volume);
    Attacking s(helicopter::AttackState::beam, {.record_sounds = true});
    s.scene().set_double_if_absent("basefx_vol", volume);
    for (int i = 0; i < 30; ++i) s.update();
    int charges = 0;
    for (const level_test::PlayedSound& p : s.sounds()) {
      charges += p.sound == sound_id::hum && p.channel == sound_channel::enemy_burst ? 1 : 0;
    }
    if (volume > 0) {
      EXPECT_GE(charges, 4);
    } else {
      EXPECT_EQ(charges, 0);
    }
  }
}

// The beam drops a 20-damage box on the protagonist on each pass of overlap; his invincibility
// after a hit keeps the cost the same at any frame rate.
double health_lost_in_the_beam(int fps) {
  OnFootRate level(fps, 2, 210, 12, 0);  // firing, the beam not yet thinning
  Sprite* beam = level.place<Sprite>(type_id::Effects, 0, player_test::kFloorTop - 80, level_layer::front);
  beam->set_width(2048);
  beam->set_height(80);
  v(beam, alt::Effects::type) = helicopter::heli_effect::beam;
  level.step();
  return area_test::health_lost_over(level, fps, 2);
}

TEST(HelicopterAttacks, TheBeamCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_in_the_beam);
}

// The rotor attack makes its box at the rotor on every update, touching or not.
double health_lost_under_the_attacking_rotor(int fps) {
  OnFootRate level(fps, 1, 0, 20, 0);  // it walks no further
  level.step();
  return area_test::health_lost_over(level, fps, 0.6);  // within the attack's 340 ticks
}

TEST(HelicopterAttacks, TheAttackingRotorCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_under_the_attacking_rotor);
}

}  // namespace
