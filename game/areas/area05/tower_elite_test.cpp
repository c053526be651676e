#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area05/area05_test_support.h"
#include "game/areas/area05/tower_elite.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"

namespace tower_elite_test {

using area05_test::Tower;
namespace N = alt::NPC;
namespace B = alt::N_Elite;

constexpr double kFloorTop = 512;

// Elite soldiers on the tower's test Level, with a floor under the whole room; the protagonist
// stands at x 2400 on it.
struct Elites : Tower {
  explicit Elites(bool floor = true, level_test::FixtureOptions options = {}) : Tower(options) {
    if (floor) wall(0, kFloorTop, 3840, 64);
    scene().set_double_if_absent("basefx_vol", 1);  // the effects are heard
    FrameObject& location = first(type_id::LocationObject);
    value(location, alt::LocationObject::room_width_screens) = 3;
    text(location, alt::LocationObject::area) = "tower";
    text(location, alt::LocationObject::room) = "16+";
  }
  Sprite* soldier(double x, double id = 7, const std::string& data = "") {
    Sprite* n = npc(npc_kind::tower_elite, x, kFloorTop, id);
    text(*n, N::data) = data;
    return n;
  }
  Sprite* body_of(FrameObject& n) {
    for (FrameObject* b : all(type_id::N_Elite)) {
      if (!b->is_destroyed() && value(*b, B::npc_id) == value(n, N::id)) return static_cast<Sprite*>(b);
    }
    return nullptr;
  }
  double state(FrameObject& n) { return value(*body_of(n), B::state); }
  void set_state(FrameObject& n, EliteState s) { value(*body_of(n), B::state) = static_cast<double>(s); }
  // An attack as the choice starts it: its clocks and the swing's mark cleared.
  void start_attack(FrameObject& n, EliteState s) {
    set_state(n, s);
    for (alt::ValueSlot slot : {B::state_clock, B::state_value, B::swing_thrown, B::effect_clock}) value(*body_of(n), slot) = 0;
  }
};

TEST(TowerElite, SetUpMakesItsBodyWithTheSpawnKeyAndTheDataNumber) {
  for (const char* data : {"", "9", "x"}) {
    SCOPED_TRACE(data);
    Elites t;
    Sprite* n = t.soldier(1000.5, 7, data);
    t.pass();
    Sprite* b = t.body_of(*n);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(t.value(*n, N::set), as_number(NpcSetup::set_up));
    EXPECT_EQ(t.value(*b, B::data_number), std::string(data) == "9" ? 9 : 0);
    EXPECT_EQ(t.text(*b, B::spawn_key), "1000.5+512");
    EXPECT_EQ(t.value(*n, N::health), 1160);
    EXPECT_EQ(t.value(*n, N::maxspeed), 150);
    EXPECT_EQ(t.value(*n, N::stompable), -1);
    EXPECT_EQ(t.value(*n, N::findplayer), -1);
    EXPECT_EQ(t.value(*n, N::decelerate), 2000);
    EXPECT_EQ(t.text(*n, N::weaknesses), "0,0,0,0,0,0,0,1,0,0");
    EXPECT_EQ(t.text(*n, N::weakmulti), "0,0,0,2,-0.15,0,0,0,1,2.1,0");
    EXPECT_EQ(t.state(*n), 0);
    EXPECT_EQ(b->exact_x, 1000) << "made with the fraction cut";
    t.pass();
    EXPECT_EQ(b->exact_x, 1001) << "then on the box, rounded";
  }
}

TEST(TowerElite, NoticesASightInFrontAHitADeflectionOrANudgeAndIsAlertedFor25Ticks) {
  struct Case {
    const char* name;
    double direction, findplayer, hitby, roller, vulnerable;
    bool notices;
  };
  // The protagonist stands to the right at x 2400.
  for (const Case& c : {Case{"in sight in front", 1, -2, 0, 0, 1, true}, Case{"in sight behind", -1, -2, 0, 0, 1, false},
                        Case{"out of sight", 1, -1, 0, 0, 1, false}, Case{"a deflected hit", -1, -1, -3, 0, 1, true},
                        Case{"a nudge", -1, -1, 0, -2, 1, true}, Case{"a damaging hit", -1, -1, 0, 0, -10, true}}) {
    SCOPED_TRACE(c.name);
    Elites t;
    Sprite* n = t.soldier(2000);
    t.pass();
    t.value(*t.body_of(*n), B::state_value) = 1e9;  // no patrol roll
    t.value(*n, N::direction) = c.direction;
    t.value(*n, N::findplayer) = c.findplayer;
    t.value(*n, N::hitby) = c.hitby;
    t.value(*n, N::roller) = c.roller;
    t.value(*n, N::vulnerable) = c.vulnerable;
    t.pass();
    EXPECT_EQ(t.state(*n), c.notices ? 1 : 0);
    EXPECT_EQ(t.effects_of(effect_kind::alert_mark), c.notices ? 1 : 0);
    EXPECT_EQ(t.value(*n, N::roller), 0);
    if (!c.notices) continue;
    EXPECT_EQ(t.value(*n, N::direction), 1) << "faces the protagonist";
    t.value(*n, N::hitby) = 0;
    t.pass(23);
    EXPECT_EQ(t.state(*n), 1);
    t.pass();
    EXPECT_EQ(t.state(*n), 2);
  }
}

TEST(TowerElite, PicksASpotOnItsOwnSideOverGroundWalksThereWaitsAndPicksAnAttack) {
  Elites t;
  Sprite* n = t.soldier(1600);
  t.pass();
  t.set_state(*n, EliteState::repositioning);
  t.value(*n, N::findplayer) = -2;
  t.pass();
  const double spot = t.value(*t.body_of(*n), B::state_value);
  EXPECT_GE(spot, 2400 - 479);
  EXPECT_LE(spot, 2400 - 160);
  EXPECT_EQ(t.value(*n, N::maxspeed), 300);
  EXPECT_EQ(t.value(*n, N::moving), 1);
  EXPECT_EQ(n->exact_x, 1600) << "the probe puts the box back";
  EXPECT_EQ(t.value(*n, N::direction), 1);
  // The shared movement carries the box to the spot; there, with him in sight, it is ready.
  n->set_position(spot + 1, kFloorTop);
  t.pass();
  EXPECT_EQ(t.value(*t.body_of(*n), B::state_value), -100);
  EXPECT_EQ(t.state(*n), 2) << "off screen it waits";
  t.value(*n, N::onscreen) = 1;
  t.pass();
  EXPECT_EQ(t.state(*n), 3);
  const double wait = t.value(*t.body_of(*n), B::state_value);
  EXPECT_LE(wait, -40 + 1);
  EXPECT_GE(wait, -99);
  t.pass(100);
  const double attack = t.state(*n);
  EXPECT_TRUE(attack == 4 || attack == 5) << attack;
  EXPECT_EQ(t.text(*n, N::weaknesses), "1,1,1,1,1,1,90,1,1,1,1");
}

TEST(TowerElite, ASpotOverAGapOrByTheRoomsEndIsNeverChosen) {
  Elites t(false);
  Sprite* n = t.soldier(1600);
  t.pass();
  t.set_state(*n, EliteState::repositioning);
  t.pass(20);
  EXPECT_EQ(t.value(*t.body_of(*n), B::state_value), 0) << "no ground under any spot";
  EXPECT_EQ(t.state(*n), 2);
}

TEST(TowerElite, ACutscenePausesTheStatesButTheBodyStillFollows) {
  Elites t;
  Sprite* n = t.soldier(2000);
  t.pass();
  t.set_state(*n, EliteState::alert);
  t.value(*t.mother, alt::Mother::cutscene) = 1;
  t.pass(40);
  EXPECT_EQ(t.state(*n), 1);
  EXPECT_EQ(t.value(*t.body_of(*n), B::state_clock), 0);
  t.value(*n, N::x) = 2100;
  t.pass();
  EXPECT_EQ(t.body_of(*n)->exact_x, 2100);
}

// A slide brakes at 1000 while it is the only elite in the room; beside another elite, which is
// not sliding, every soldier is set back to 2000 from the slide's next update on.
TEST(TowerElite, ASlideKeepsItsSofterBrakingOnlyWhileNoOtherEliteStandsInTheRoom) {
  for (const bool two : {false, true}) {
    SCOPED_TRACE(two);
    Elites t;
    Sprite* a = t.soldier(1000, 7);
    Sprite* b = two ? t.soldier(1400, 8) : nullptr;
    t.pass();
    t.start_attack(*a, EliteState::counter_slide);
    t.pass();
    EXPECT_EQ(t.value(*a, N::decelerate), 1000) << "the slide's first update";
    t.pass(2);
    EXPECT_EQ(t.value(*a, N::decelerate), two ? 2000 : 1000);
    if (two) { EXPECT_EQ(t.value(*b, N::decelerate), 2000); }
  }
}

TEST(TowerElite, ItGoesWithItsBodyWhenItsHealthIsGoneOrItFallsOutOfTheRoom) {
  for (const bool fall : {false, true}) {
    Elites t;
    Sprite* n = t.soldier(1000);
    t.pass();
    FrameObject* body = t.body_of(*n);
    if (fall) n->set_position(1000, t.f.height + 65);
    if (!fall) t.value(*n, N::health) = 0;
    t.pass();
    EXPECT_TRUE(n->is_destroyed());
    EXPECT_TRUE(body->is_destroyed());
  }
}

// A deflected hit raises the guard behind one shield that stays at the head; the guard lowered past
// frame 11 goes to the attack, a countdown run out under the guard to the counter-slide.
TEST(TowerElite, ADeflectedHitRaisesTheGuardThenAnAttackOrACounterSlideFollows) {
  for (const bool counter : {false, true}) {
    SCOPED_TRACE(counter);
    Elites t;
    Sprite* n = t.soldier(2000);
    t.pass();
    Sprite* b = t.body_of(*n);
    t.set_state(*n, EliteState::attack_pause);
    t.value(*b, B::state_value) = -1e9;
    t.value(*n, N::hitby) = -3;
    t.pass();
    EXPECT_EQ(t.state(*n), 10);
    EXPECT_EQ(t.value(*n, N::hitby), 0);
    EXPECT_TRUE(b->animation_is("Block"));
    EXPECT_EQ(t.effects_of(tower::elite_shield), 1);
    t.value(*n, N::hitby) = -3;  // a second deflection: no second shield
    t.pass();
    EXPECT_EQ(t.effects_of(tower::elite_shield), 1);
    t.value(*n, N::x) = 2050;
    t.pass(2);  // the shield follows where the body stood at the start of the pass
    for (FrameObject* e : t.all(type_id::Effects)) {
      if (!e->is_destroyed() && t.value(*e, alt::Effects::type) == tower::elite_shield) {
        EXPECT_EQ(e->exact_x, 2050);
        EXPECT_EQ(e->exact_y, b->exact_y - 56);
      }
    }
    if (!counter) {
      t.value(*b, B::counter_countdown) = 1e9;
      t.value(*b, B::state_clock) = 40;  // past the guard's loop
      b->force_frame(12);
      t.pass();
      EXPECT_TRUE(t.state(*n) == 4 || t.state(*n) == 5) << "the attack picked at once";
      EXPECT_EQ(t.effects_of(tower::elite_shield), 0);
      continue;
    }
    t.value(*b, B::counter_countdown) = 0.5;
    t.pass();
    EXPECT_EQ(t.state(*n), 11);
    EXPECT_EQ(t.effects_of(tower::elite_shield), 0);
    t.pass();
    EXPECT_EQ(t.value(*n, N::speed), 1100) << "towards him";
    EXPECT_EQ(t.value(*n, N::decelerate), 1000);
    EXPECT_TRUE(b->animation_is("Slide"));
    EXPECT_EQ(t.text(*n, N::weaknesses), "-1,-1,-1,-1,-1,-1,90,-1,-1,-1,-1");
    t.value(*n, N::speed) = 150;  // the shared movement brakes it
    t.pass();
    EXPECT_EQ(t.value(*b, B::state_clock), 1000);
    b->force_frame(8);
    t.pass();
    EXPECT_EQ(t.state(*n), 3);
    EXPECT_EQ(t.text(*n, N::weaknesses), "0,0,0,0,0,0,0,0,0,0");
  }
}

TEST(TowerElite, SlidingOffAnEdgeEndsTheSlideInRepositioning) {
  Elites t;
  Sprite* n = t.soldier(2000);
  t.pass();
  t.set_state(*n, EliteState::counter_slide);
  t.pass();
  t.value(*n, N::air) = air_state::falling;
  t.pass();
  EXPECT_EQ(t.state(*n), 2);
  EXPECT_EQ(t.text(*n, N::weaknesses), "0,0,0,0,0,0,0,0,0,0");
}

int napalm_shots(Tower& t) {
  int count = 0;
  for (FrameObject* o : t.all(type_id::NPC)) {
    count += !o->is_destroyed() && t.value(*o, N::type) == npc_kind::thrown_explosive ? 1 : 0;
  }
  return count;
}

Sprite* napalm(Tower& t) {
  for (FrameObject* o : t.all(type_id::NPC)) {
    if (!o->is_destroyed() && t.value(*o, N::type) == npc_kind::thrown_explosive) return static_cast<Sprite*>(o);
  }
  return nullptr;
}

// The shot: aimed on frame 1 for 30 ticks, one napalm grenade straight ahead in the body's facing
// (the soldier does not turn), the animation run on to frame 9 and back to repositioning.
TEST(TowerElite, TheShotFiresOneNapalmGrenadeAt30TicksStraightAheadThenRepositions) {
  for (const double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    Elites t(true, {.record_sounds = true});
    Sprite* n = t.soldier(2000);
    t.pass();
    Sprite* b = t.body_of(*n);
    t.start_attack(*n, EliteState::shot);
    t.value(*n, N::direction) = facing;
    b->set_width(static_cast<float>(facing * b->get_width()));  // mirrored as the shared body placing does
    t.pass();
    EXPECT_TRUE(b->animation_is("Shoot"));
    EXPECT_EQ(b->get_frame(), 1);
    EXPECT_EQ(t.text(*n, N::weaknesses), "1,1,1,1,1,1,90,1,1,1,1");
    t.pass(28);
    EXPECT_EQ(napalm_shots(t), 0);
    EXPECT_EQ(b->get_frame(), 1) << "held while aiming";
    t.mother->set_position(1000, 512);  // he runs behind it: it does not turn
    t.pass();
    ASSERT_EQ(napalm_shots(t), 1) << "at tick 30";
    Sprite* shot = napalm(t);
    EXPECT_EQ(t.value(*shot, N::variable), 3);
    EXPECT_EQ(t.value(*shot, N::speed), facing * 800);
    EXPECT_EQ(t.value(*shot, N::direction), facing);
    EXPECT_EQ(t.value(*shot, N::maxspeed), 800);
    EXPECT_EQ(t.value(*shot, N::air), air_state::rising);
    EXPECT_EQ(t.text(*shot, N::data), "10,100,0,17,59,75");
    EXPECT_EQ(t.value(*t.body_of(*n), B::state_clock), 40);
    EXPECT_TRUE(t.played(sound_id::rocket_blast));
    EXPECT_EQ(t.sounds().back().channel, 46) << "channel 47 counted from 1";
    t.pass(30);
    EXPECT_EQ(napalm_shots(t), 1) << "once per attack";
    b->force_frame(6);  // the animation reaches frame 6: it runs on
    b->resume_animation();
    t.pass();
    EXPECT_EQ(t.value(*b, B::state_clock), 150);
    b->force_frame(9);
    t.pass();
    EXPECT_EQ(t.state(*n), 2);
    EXPECT_EQ(t.text(*n, N::weaknesses), "0,0,0,0,0,0,0,1,0,0");
  }
}

TEST(TowerElite, AShotWhoseAnimationStopsRunsOnAtTick200) {
  Elites t;
  Sprite* n = t.soldier(2000);
  t.pass();
  Sprite* b = t.body_of(*n);
  t.start_attack(*n, EliteState::shot);
  t.pass(60);
  b->stop_animation();
  t.value(*b, B::state_clock) = 199.5;
  t.pass();
  EXPECT_EQ(t.state(*n), 4) << "still in the shot";
  EXPECT_EQ(b->sprite_flags & kSpriteStopped, 0u);
}

// The swing: the charge held on frame 2 with a spark every 6 ticks, one burst at the box at tick 15,
// the swing on frame 5 (once, with its Elite Ball ahead), frame 7 held, the end on frame 18.
TEST(TowerElite, TheBatonChargesWithSparksBurstsOnceSwingsOnceAndEnds) {
  Elites t(true, {.record_sounds = true});
  Sprite* n = t.soldier(2000);
  t.pass();
  Sprite* b = t.body_of(*n);
  t.start_attack(*n, EliteState::baton);
  const int before = static_cast<int>(t.all(type_id::Effects).size());
  t.pass();
  EXPECT_TRUE(b->animation_is("Baton"));
  EXPECT_EQ(b->get_frame(), 2);
  EXPECT_TRUE(t.played(sound_id::shell));
  const int glow = static_cast<int>(t.all(type_id::Effects).size()) - before;
  EXPECT_EQ(glow, 1);
  t.pass(13);
  EXPECT_FALSE(t.played(sound_id::enemy_burst)) << "no burst before tick 15";
  const int sparks = static_cast<int>(t.all(type_id::Effects).size()) - before - glow;
  EXPECT_EQ(sparks, 2) << "at ticks 6 and 12";
  t.pass();
  const int after_burst = static_cast<int>(t.all(type_id::Effects).size());
  EXPECT_GT(after_burst, before + glow + sparks) << "the burst at tick 15";
  t.pass(14);
  EXPECT_EQ(t.value(*b, B::state_clock), 29);
  t.pass();
  EXPECT_EQ(t.value(*b, B::state_clock), 60);
  EXPECT_EQ(b->sprite_flags & kSpriteStopped, 0u);
  for (int swing = 0; swing < 2; ++swing) {
    b->force_frame(5);
    t.pass();
    EXPECT_EQ(t.value(*b, B::swing_thrown), 1) << "one swing per attack";
    EXPECT_EQ(t.effects_of(effect_kind::energy_ball), 1);
  }
  for (FrameObject* e : t.all(type_id::Effects)) {
    if (t.value(*e, alt::Effects::type) != effect_kind::energy_ball) continue;
    EXPECT_EQ(e->exact_x, b->exact_x + 60);
    EXPECT_EQ(t.value(*e, alt::Effects::variable5), 180);
  }
  b->force_frame(8);
  t.pass();
  EXPECT_EQ(b->get_frame(), 7);
  EXPECT_NE(b->sprite_flags & kSpriteStopped, 0u);
  EXPECT_EQ(t.value(*b, B::state_clock), 150);
  t.pass(50);
  EXPECT_EQ(b->sprite_flags & kSpriteStopped, 0u) << "runs on at tick 200";
  b->force_frame(18);
  t.pass();
  EXPECT_EQ(t.state(*n), 2);
  EXPECT_EQ(t.value(*b, B::effect_clock), 0);
  EXPECT_EQ(t.text(*n, N::weaknesses), "0,0,0,0,0,0,0,1,0,0");
}

// Two soldiers swinging three ticks apart each burst once, at their own tick 15.
TEST(TowerElite, TwoSoldiersSwingingTogetherEachBurstOnce) {
  Elites t(true, {.record_sounds = true});
  Sprite* a = t.soldier(1800, 7);
  Sprite* b = t.soldier(2000, 8);
  t.pass();
  t.start_attack(*a, EliteState::baton);
  t.pass(3);
  t.start_attack(*b, EliteState::baton);
  std::vector<int> bursts;
  for (int i = 0; i < 40; ++i) {
    const size_t before = t.sounds().size();
    t.pass();
    for (size_t k = before; k < t.sounds().size(); ++k) {
      if (t.sounds()[k].sound == sound_id::burst) bursts.push_back(i);
    }

  }
  EXPECT_EQ(bursts, (std::vector<int>{11, 14}));
}

TEST(TowerElite, ADefeatInTheMiddleOfAnAttackEndsItAndTheGrenadeLivesOn) {
  Elites t;
  Sprite* n = t.soldier(2000);
  t.pass();
  t.start_attack(*n, EliteState::shot);
  t.pass(30);
  ASSERT_EQ(napalm_shots(t), 1);
  t.value(*n, N::health) = 999;
  t.pass(3);
  EXPECT_EQ(t.state(*n), 99);
  EXPECT_EQ(napalm_shots(t), 1);
}

// Health below 1000 defeats it for good: loot, a hit stop and a thud, the hop up and back, the
// landing under stars; a soldier placed with `data` 9 is kept in the story flags, and its enemy
// memory entry is marked while it lies there. A hit to 0 removes it, its marks still written.
TEST(TowerElite, DefeatBelow1000KnocksItDownUnderStarsAndKeepsItsMarks) {
  for (const double health : {999.0, 0.0}) {
    for (const char* data : {"9", ""}) {
      SCOPED_TRACE(std::string(data) + " health " + std::to_string(health));
      Elites t;
      Sprite* n = t.soldier(2000, 7, data);
      t.place(type_id::EnemyMemory, 0, 0, level_layer::non_layout);
      t.commit();
      Hashtable* memory = t.f.enemy_memory();
      ASSERT_NE(memory, nullptr);
      memory->set_double_if_absent("27-2000-512-tower-16+", 0);
      t.text(*n, N::memory) = "27-2000-512-tower-16+";
      t.pass();
      FrameObject* body = t.body_of(*n);
      t.value(*n, N::health) = health;
      t.pass();
      const bool kept = std::string(data) == "9";
      EXPECT_EQ(t.global(global_value::hit_stop_timer), 8);
      EXPECT_EQ(t.story().has("elite+2000+512+tower+16+"), kept);
      EXPECT_EQ(memory->get_number("27-2000-512-tower-16+"), 1);
      EXPECT_EQ(t.value(*body, B::defeated), 1);
      EXPECT_EQ(t.value(*body, B::state), 99);
      EXPECT_EQ(t.text(*n, N::weaknesses), "");
      if (health == 0) {
        EXPECT_TRUE(n->is_destroyed());
        EXPECT_TRUE(body->is_destroyed());
        continue;
      }
      EXPECT_TRUE(static_cast<Sprite*>(body)->animation_is("Hurt"));
      EXPECT_EQ(t.value(*n, N::speed2), -550);
      EXPECT_EQ(t.value(*n, N::notenemy), 1);
      EXPECT_EQ(t.value(*n, N::direction), 1) << "facing him";
      t.value(*n, N::air) = air_state::grounded;  // it lands
      t.pass();
      EXPECT_EQ(t.value(*body, B::state_clock), 1);
      EXPECT_EQ(t.effects_of(tower::elite_stars), 1);
      t.pass(5);
      EXPECT_EQ(t.effects_of(tower::elite_stars), 1) << "one set of stars";
      EXPECT_EQ(t.value(*body, B::state), 99) << "it stays down";
    }
  }
}

}  // namespace
