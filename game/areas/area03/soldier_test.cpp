#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace soldier_test {

using area03_test::Isle;
namespace N = alt::NPC;
namespace S = alt::N_Soldier;

constexpr double kPatrol = 0, kSurprised = 1, kReposition = 2, kChooseAttack = 3, kBurst = 4, kGrenade = 5,
                 kDefeated = 99;

// A soldier standing at (400, 300) on a floor, facing right, its body made; the protagonist far off.
struct Soldier : Isle {
  explicit Soldier(double roller = 0, const char* data = "0") {
    wall(0, 300, 1280, 100);
    n = npc(npc_kind::soldier, 400, 300);
    value(*n, N::roller) = roller;
    value(*n, N::gravity) = 1000;
    text(*n, N::data) = data;
    town_room();
    pass();
    b = body(type_id::N_Soldier);
    pass();  // the body joined its list at the first pass's end: now it is placed
  }
  double mode() { return value(*b, S::mode); }
  // A pass with the body's animation played on (the bare Level plays none).
  void animated_pass() {
    pass();
    if (!b->is_destroyed()) b->update_animation(1.0 / 60);
  }
  int sounds_of(sound_id::SoundId id) {
    int count = 0;
    for (const auto& p : sounds()) count += p.sound == id ? 1 : 0;
    return count;
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(Soldier, SetsUpItsBodyAndValuesAndTheRollerVariantFallsAtOnce) {
  {
    Soldier t(0, "9");
    ASSERT_NE(t.b, nullptr);
    EXPECT_EQ(t.value(*t.b, S::npc_id), 7);
    EXPECT_EQ(t.text(*t.b, S::spawn_position), "400+300");
    EXPECT_EQ(t.value(*t.b, S::persistence_code), 9);
    EXPECT_EQ(t.value(*t.n, N::health), 1160);
    EXPECT_EQ(t.value(*t.n, N::maxspeed), 150);
    EXPECT_EQ(t.value(*t.n, N::quads), 6);
    EXPECT_EQ(t.text(*t.n, N::weaknesses), "1,1,1,1,1,1,85,1,1,1,2");
    EXPECT_EQ(t.text(*t.n, N::weakmulti), "0,-0.25,0,0.5,-0.175,0,0,0,0,0,-0.5");
    EXPECT_EQ(t.mode(), kPatrol);
    EXPECT_EQ(t.b->get_width(), 2.0 * t.b->image_width()) << "twice its image, facing right";
  }
  Soldier t(-1);
  EXPECT_EQ(t.value(*t.n, N::gravity), 500);
  EXPECT_EQ(t.mode(), kDefeated) << "999 is below 1000: defeated as soon as its body is there";
  EXPECT_EQ(t.value(*t.n, N::stompable), 0);
  EXPECT_TRUE(t.b->animation_is("Flip"));
}

// The spotting needs sight, the ground and his side; a hurt soldier alerts without them. The
// surprise lasts 25 ticks, then it repositions.
TEST(Soldier, SpotsOnlyFacingThePrtagonistUnlessHurtAndIsSurprisedFor25Ticks) {
  struct Case {
    double mother_x, findplayer, vulnerable;
    bool alerted;
  } cases[] = {{700, -2, 1, true}, {100, -2, 1, false}, {700, -1, 1, false}, {100, -1, -10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mother_x + c.vulnerable);
    Soldier t;
    t.mother->set_position(c.mother_x, 300);
    t.value(*t.n, N::findplayer) = c.findplayer;
    t.value(*t.n, N::vulnerable) = c.vulnerable;
    t.pass();
    EXPECT_EQ(t.mode(), c.alerted ? kSurprised : kPatrol);
    EXPECT_EQ(t.effects_of(effect_kind::alert_mark), c.alerted ? 1 : 0);
    if (!c.alerted) continue;
    // The surprise starts "Surprise", and the movement pose of the same pass, standing still on
    // the ground, shows "Default" at speed 18 over it.
    EXPECT_TRUE(t.b->animation_is("Default"));
    EXPECT_EQ(t.b->speed, 18);
    t.value(*t.n, N::vulnerable) = 1;
    t.pass(23);
    EXPECT_EQ(t.mode(), kSurprised);
    t.pass();
    EXPECT_EQ(t.mode(), kReposition);
  }
}

TEST(Soldier, NeitherACutsceneNorAStunLetsItThinkButItsBodyStillFollows) {
  for (int hold : {0, 1}) {
    Soldier t;
    t.mother->set_position(700, 300);
    t.value(*t.n, N::findplayer) = -2;
    if (hold == 0) t.value(*t.mother, alt::Mother::cutscene) = 1;
    if (hold == 1) t.value(*t.n, N::stompable) = 2;
    t.value(*t.n, N::x) = 420;
    t.pass();
    EXPECT_EQ(t.mode(), kPatrol);
    EXPECT_EQ(t.b->exact_x, 420);
  }
}

// A target is dropped left of 64, at or beyond the room's end less 64, or over a gap; a kept one
// turns the soldier toward it. Seed 1 draws the left side and a distance of 340, seed 5982 the
// right side and 295.
TEST(Soldier, TargetPickCancelsNearTheEdgesAndOverGaps) {
  struct Case {
    uint32_t seed;
    double mother_x, floor_from;
    double target;
  } cases[] = {
      {1, 900, 0, 560},      // kept, on the floor
      {1, 380, 0, 0},        // 40: left of 64
      {5982, 950, 0, 0},     // 1245: beyond 1216
      {1, 900, 800, 0},      // 560: over the gap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mother_x);
    Soldier t;
    for (FrameObject* w : t.all(type_id::SolidWall)) w->set_position(-5000, -5000);
    t.wall(c.floor_from, 300, 1280 - c.floor_from, 100);
    t.mother->set_position(c.mother_x, 300);
    t.value(*t.b, S::mode) = kReposition;
    random_seed() = c.seed;
    t.pass();
    EXPECT_EQ(t.value(*t.b, S::patrol_or_target), c.target);
    EXPECT_EQ(t.n->exact_y, 300) << "the probe puts the box back";
    EXPECT_EQ(t.n->get_height(), 110);
    if (c.target > 0) { EXPECT_EQ(t.value(*t.n, N::direction), 1) << "toward the target"; }
  }
}

// A burst: the aim held on frame 3, no shot before the clock's 110, then one shot per pass
// through frame 4 until 15 have gone, then back to repositioning at 160.
TEST(Soldier, ABurstFiresExactlyFifteenShotsThenRepositions) {
  Soldier t;
  t.mother->set_position(700, 300);
  t.value(*t.b, S::mode) = kBurst;
  t.value(*t.b, S::step_timer) = 0;  // as every mode before it leaves it
  int shots = 0, passes = 0;
  while (t.mode() == kBurst && passes < 2000) {
    t.animated_pass();
    ++passes;
    shots = t.effects_of(effect_kind::shock_wave);
  }
  EXPECT_EQ(t.mode(), kReposition);
  EXPECT_EQ(shots, 15);
  EXPECT_EQ(t.sounds_of(sound_id::rocket_blast), 15);
  EXPECT_EQ(t.effects_of(effect_kind::alert_mark), 1) << "the mark at the burst's start";
  for (FrameObject* e : t.all(type_id::Effects)) {
    if (t.value(*e, alt::Effects::type) == effect_kind::shock_wave) { EXPECT_EQ(e->exact_x, 400 + 86) << "facing right"; }
  }
}

TEST(Soldier, AGrenadeIsThrownOnceInAHopAndAnOffScreenThrowReturnsAtOnce) {
  for (double onscreen : {1.0, 0.0}) {
    SCOPED_TRACE(onscreen);
    Soldier t;
    t.mother->set_position(700, 300);
    t.value(*t.b, S::mode) = kGrenade;
    t.value(*t.b, S::step_timer) = 0;
    t.pass();
    EXPECT_TRUE(t.b->animation_is("Throw"));
    EXPECT_LE(t.value(*t.n, N::speed2), -500);
    // The on-screen test runs on every thinking pass: the view decides.
    FrameObject& anchor = t.first(type_id::ViewAnchor);
    anchor.set_position(onscreen == 1 ? 0 : 5000, 0);
    int passes = 0;
    while (t.effects_of(effect_kind::bouncing_bomb) == 0 && passes++ < 600) t.animated_pass();
    EXPECT_EQ(t.effects_of(effect_kind::bouncing_bomb), 1);
    EXPECT_EQ(t.mode(), onscreen == 1 ? kGrenade : kReposition);
    for (int i = 0; i < 5; ++i) t.animated_pass();
    EXPECT_EQ(t.effects_of(effect_kind::bouncing_bomb), 1) << "once per throw";
  }
}

// A hit that leaves 999 knocks the soldier out: it flips, lands, lies under stars. A hit that
// takes it to 0 removes it in the same pass, its records written, without stars.
TEST(Soldier, DefeatAt999LeavesItLyingUnderStarsAndAt0RemovesIt) {
  for (double health : {999.0, 0.0}) {
    SCOPED_TRACE(health);
    Soldier t(0, "9");
    t.mother->set_position(700, 300);
    t.value(*t.n, N::health) = health;
    t.pass();
    EXPECT_EQ(t.global(global_value::hit_stop_timer), 8);
    EXPECT_TRUE(t.story().has("soldier+400+300+vesh+5+"));
    if (health == 0) {
      EXPECT_TRUE(t.n->is_destroyed());
      EXPECT_TRUE(t.b->is_destroyed());
      EXPECT_EQ(t.effects_of(isle_effect::stun_stars), 0);
      continue;
    }
    EXPECT_EQ(t.mode(), kDefeated);
    EXPECT_EQ(t.value(*t.n, N::notenemy), 1);
    EXPECT_EQ(t.value(*t.n, N::speed2), -550);
    EXPECT_EQ(t.value(*t.n, N::direction), 1) << "facing him";
    EXPECT_LT(t.value(*t.n, N::x), 400) << "sliding backward";
    t.value(*t.n, N::air) = air_state::grounded;  // lands
    t.pass();
    EXPECT_EQ(t.value(*t.b, S::step_timer), 1);
    EXPECT_EQ(t.b->get_frame(), 5);
    EXPECT_EQ(t.effects_of(isle_effect::stun_stars), 1);
    const double lying = t.value(*t.n, N::x);
    t.pass(30);
    EXPECT_EQ(t.value(*t.n, N::x), lying) << "the slide stops for good at landing";
    EXPECT_EQ(t.effects_of(isle_effect::stun_stars), 1);
  }
}

// The record key only for persistence code 9, inserted once; "murderrate" counts down only while
// "murderrate2" is exactly 1, and an absent quota stays absent.
TEST(Soldier, KillRecordsAndTheKillQuota) {
  struct Case {
    const char* data;
    double rate2;
    bool has_rate;
    double rate_after;
  } cases[] = {{"9", 1, true, 4}, {"0", 1, true, 4}, {"9", 2, true, 5}, {"9", 1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    Soldier t(0, c.data);
    t.story().set_double_if_absent("soldier+400+300+vesh+5+", 7);
    if (std::string(c.data) == "0") t.story().remove("soldier+400+300+vesh+5+");
    t.story().set_double_if_absent("murderrate2", c.rate2);
    if (c.has_rate) t.story().set_double_if_absent("murderrate", 5);
    t.value(*t.n, N::health) = 500;
    t.pass(3);
    EXPECT_EQ(t.story().has("soldier+400+300+vesh+5+"), std::string(c.data) == "9");
    if (std::string(c.data) == "9") { EXPECT_EQ(t.story().get_number("soldier+400+300+vesh+5+"), 7) << "kept"; }
    EXPECT_EQ(t.story().has("murderrate"), c.has_rate);
    EXPECT_EQ(t.story().get_number("murderrate"), c.rate_after);
  }
}

// Only a soldier that has fallen out of the room (below its height + 64) is removed; one standing
// in it stays (the bare rule "y below height + 64" would remove every soldier).
TEST(Soldier, OnlyASoldierFallenOutOfTheRoomIsRemoved) {
  Soldier t;
  t.pass(3);
  EXPECT_FALSE(t.n->is_destroyed());
  t.n->set_position(400, 720 + 65);
  t.pass();
  EXPECT_TRUE(t.n->is_destroyed());
  EXPECT_TRUE(t.b->is_destroyed());
}

// A repositioning soldier that wishes to duck, and a plain shot close by on his floor.
Sprite* shot_at_a_ducker(Soldier& t) {
  t.mother->set_position(700, 300);
  t.value(*t.b, S::mode) = kReposition;
  t.value(*t.b, S::patrol_or_target) = 1000;
  t.value(*t.b, S::duck_wish) = 1;
  t.f.total_time = 0.5;  // the wish is redrawn once a second; not yet
  Sprite* shot = t.place(type_id::PlayerShot, 500, 250);
  t.value(*shot, alt::PlayerShot::kind) = player_shot_kind::standard_shot;
  return shot;
}

// A shot that ended close by earlier in the pass (destroyed, still listed to the pass's end) is
// a shot he ducks at.
TEST(Soldier, DucksAtAShotThatEndedNearItThatPass) {
  Soldier t;
  shot_at_a_ducker(t)->destroy();
  t.pass();
  EXPECT_GE(t.value(*t.b, S::duck_timer), 1) << "the duck started";
}

// A shot close by on his floor makes a soldier that wishes to duck crouch: 40 high and unseen,
// back up once the duck is over.
TEST(Soldier, DucksUnderAShotAndStandsUpAgain) {
  Soldier t;
  Sprite* shot = shot_at_a_ducker(t);
  t.pass();
  EXPECT_GE(t.value(*t.b, S::duck_timer), 1);
  t.pass();
  EXPECT_EQ(t.n->get_height(), 40);
  EXPECT_EQ(t.value(*t.n, N::seeme), 0);
  EXPECT_TRUE(t.b->animation_is("Crouch"));
  shot->destroy();
  t.f.flush_destroyed();  // as the next step of the game would: the shot has gone
  int passes = 0;
  while (t.value(*t.b, S::duck_timer) != 0 && passes++ < 300) t.animated_pass();
  t.pass();
  EXPECT_EQ(t.n->get_height(), 110);
  EXPECT_EQ(t.value(*t.n, N::seeme), 1);
}

}  // namespace
