#include <gtest/gtest.h>

#include "game/player/player_test_support.h"
#include "game/player/protagonist_states.h"
#include "tools/content/hashtable_writer.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace hurt_test {

using namespace player_test;
namespace T = alt::Tavik;

class Hurt : public Stage {
 public:
  explicit Hurt(level_test::FixtureOptions options = {}) : Stage(options) {
    health() = 100;
    global(global_value::challenge_level) = 0;
    global(global_value::challenge_flag) = 0;
    global(global_value::scratch_offset) = 0;
  }
  double& health() { return value(first(type_id::ViewAnchor), alt::ViewAnchor::health); }
  double& t(alt::ValueSlot slot) { return value(tavik(), slot); }
  void group() { call(run_shields_and_hurt_group); }
  // A hit box of the enemies' kind over the given area, living until the test ends.
  Sprite* hit_box(double left, double top, double width, double height, double damage, double target = 2) {
    Sprite* r = shaped(type_id::Randoms, left, top, width, height);
    value(*r, alt::Randoms::type) = random_type::hitbox;
    value(*r, alt::Randoms::HitBox::target) = target;
    value(*r, alt::Randoms::HitBox::damage) = damage;
    value(*r, alt::Randoms::HitBox::life) = -1e9;
    return r;
  }
  // A room prop showing "a" at frame 7: a hazard.
  Sprite* hazard_prop(double left, double top, double width, double height) {
    Sprite* p = shaped(type_id::RoomProp, left, top, width, height);
    p->set_animation("a");
    p->force_frame(7);
    return p;
  }
  void set_story(const char* key, double v) {
    story().set_double_if_absent(key, v);
    story().set_double(key, v);
  }
};

// Three slots, all charged; the top one is a shield or not; "spareaslot" keeps the slots out of
// the hit (below the top challenge level the shield too) and spares the scaling.
TEST(PlayerHurt, SlotsShieldsAndTheChallengeLevelDecideWhatAHitCosts) {
  struct Case {
    double challenge;
    bool spare, shield;
    double health, charged;
  };
  const Case cases[] = {
      {0, false, false, 83, 2}, {1, false, false, 70, 2}, {2, false, false, 0, 2},
      {0, true, false, 80, 3},  {1, true, false, 80, 3},  {2, true, false, 1, 3},
      {0, false, true, 100, 2}, {1, false, true, 100, 2}, {2, false, true, 100, 2},
      {0, true, true, 80, 3},   {1, true, true, 80, 3},   {2, true, true, 100, 3},
  };
  for (const Case& c : cases) {
    Hurt stage;
    stage.global(global_value::challenge_level) = c.challenge;
    stage.stack_slots({1, 1, c.shield ? 2 : 1});
    stage.set_story("stackslots", 3);
    if (c.spare) stage.scene().set_double_if_absent("spareaslot", 0);
    stage.m(M::hurt) = 20;
    stage.group();
    const std::string name = std::to_string(c.challenge) + (c.spare ? " spare" : "") + (c.shield ? " shield" : "");
    EXPECT_EQ(stage.health(), c.health) << name;
    EXPECT_EQ(stage.story().get_number("stackactive"), c.charged) << name;
    EXPECT_EQ(stage.m(M::move1), special_state::hurt) << name;
    EXPECT_EQ(stage.m(M::invincible), 97) << name;
    EXPECT_FALSE(stage.scene().has("spareaslot")) << name;
    EXPECT_FALSE(stage.scene().has("shieldhit")) << name;
  }
}

// The slots as a saved file holds them: keys spelled with capitals, the older integer records.
TEST(PlayerHurt, AShieldLoadedFromASaveWorks) {
  Hurt stage;
  HashtableFileWriter save;
  save.add_integer("stackslots", 3);
  save.add_integer("stackactive", 3);
  save.add_integer("StackSlot3", 2);
  ASSERT_TRUE(stage.story().load_from_bytes(save.bytes(), "data\\save1"));
  stage.m(M::hurt) = 20;
  stage.group();
  EXPECT_EQ(stage.health(), 100);
  EXPECT_EQ(stage.story().get_number("stackactive"), 2);
}

// The shield in slot 2 of three charged: the first hit hurts and discharges to it, the second is
// shielded and uses it up.
TEST(PlayerHurt, TheShieldWorksOnceItIsTheTopSlot) {
  Hurt stage;
  stage.stack_slots({1, 2, 1});
  stage.set_story("stackslots", 3);
  stage.m(M::hurt) = 20;
  stage.group();
  EXPECT_EQ(stage.health(), 83);
  stage.m(M::invincible) = 0;
  stage.m(M::move1) = special_state::normal;
  stage.m(M::hurt) = 20;
  stage.group();
  EXPECT_EQ(stage.health(), 83);
  EXPECT_EQ(stage.story().get_number("stackactive"), 1);
  EXPECT_EQ(stage.m(M::move5), 16) << "a shielded hit starts past the hit stop";
}

// Relaxed mode costs no health but still knocks back; another character outside the boss rush
// leaves the slots and shields alone; a hit during the shotgun melee keeps that state.
TEST(PlayerHurt, WhoIsHitAndHow) {
  struct Case {
    const char* name;
    double relaxed, character, move1;
    bool bossrush;
    int top_slot;
    double health, charged, move1_after;
  };
  const Case cases[] = {
      {"relaxed", 1, 0, 0, false, 1, 100, 0, 9},
      {"companion", 0, 1, 0, false, 2, 83, 1, 9},
      {"companion in the rush", 0, 1, 0, true, 2, 100, 0, 9},
      {"shotgun melee", 0, 1, 26, false, 2, 83, 1, 26},
  };
  for (const Case& c : cases) {
    Hurt stage;
    stage.global(global_value::challenge_flag) = c.relaxed;
    stage.m(M::character) = c.character;
    stage.m(M::move1) = c.move1;
    if (c.bossrush) stage.set_story("bossrush", 1);
    stage.stack_slots({c.top_slot});
    stage.set_story("stackslots", 1);
    stage.m(M::hurt) = 20;
    stage.group();
    EXPECT_EQ(stage.health(), c.health) << c.name;
    EXPECT_EQ(stage.story().get_number("stackactive"), c.charged) << c.name;
    EXPECT_EQ(stage.m(M::move1), c.move1_after) << c.name;
    EXPECT_EQ(stage.m(M::invincible), 97) << c.name;
  }
}

// Room hazards add the saved defence to their damage: more defence hurts more (kept as the game
// counts it). At -10 invincibility or below nothing hurts.
TEST(PlayerHurt, HazardPropsAddTheDefenceToTheirDamage) {
  struct Case {
    double invincible, defence, health;
  };
  for (const Case& c : {Case{0, 0, 83}, Case{0, 10, 74.5}, Case{-9.5, 10, 74.5}, Case{-10, 10, 100}}) {
    Hurt stage;
    stage.put(300, 500);
    stage.hazard_prop(280, 440, 40, 40);
    stage.global(global_value::scratch_offset) = c.defence;
    stage.m(M::invincible) = c.invincible;
    stage.group();
    EXPECT_DOUBLE_EQ(stage.health(), c.health) << c.invincible << " " << c.defence;
  }
}

TEST(PlayerHurt, HazardGadgetsHurtOrShock) {
  for (double damage : {15.0, -1.0}) {
    Hurt stage;
    stage.put(300, 500);
    Sprite* g = stage.shaped(type_id::Gadget, 280, 440, 40, 40);
    value(*g, alt::Gadget::kind) = gadget_kind::electric_trap;
    value(*g, alt::Gadget::Hazard::damage) = damage;
    stage.global(global_value::scratch_offset) = 5;
    stage.group();
    EXPECT_EQ(stage.health(), damage > 0 ? 83 : 100) << damage;
    EXPECT_EQ(stage.m(M::move1), damage > 0 ? 9 : 50) << damage;
    if (damage < 0) {
      EXPECT_EQ(stage.m(M::move3), 250);
      EXPECT_EQ(stage.m(M::stop), 1);
    }
  }
}

// Only hit boxes that hurt the protagonist count; with several, the last in the list decides.
TEST(PlayerHurt, HitBoxesThatHurtThePlayer) {
  Hurt stage;
  stage.put(300, 500);
  stage.hit_box(250, 400, 100, 100, 50, 0);
  stage.hit_box(250, 400, 100, 100, 10, 1);
  stage.hit_box(250, 400, 100, 100, 20, 2);
  stage.group();
  EXPECT_EQ(stage.health(), 83);
}

// A tall pose is tested as a 32 x 96 box and gets its size back.
TEST(PlayerHurt, ATallBoxIsTestedStanding) {
  Hurt stage;
  stage.put(300, 500);
  stage.box().set_height(128);
  stage.hazard_prop(280, 372, 40, 20);  // beside the top 32 pixels only
  stage.group();
  EXPECT_EQ(stage.health(), 100);
  EXPECT_FLOAT_EQ(static_cast<float>(stage.box().get_height()), 128);
  EXPECT_FLOAT_EQ(static_cast<float>(stage.box().get_width()), 32);
}

TEST(PlayerHurt, HitsAreDroppedInCutscenesAndSomeStates) {
  struct Case {
    const char* name;
    alt::ValueSlot slot;
    double v;
  };
  const Case cases[] = {{"cutscene", M::cutscene, 1},
                        {"lifting", M::move1, special_state::lift},
                        {"walking to a place", M::move1, special_state::walk_to_place},
                        {"elevator", M::move1, special_state::elevator_ride},
                        {"invincible", M::invincible, 5},
                        {"held", M::invincible, -500}};
  for (const Case& c : cases) {
    Hurt stage;
    stage.m(c.slot) = c.v;
    stage.m(M::hurt) = 20;
    stage.group();
    EXPECT_EQ(stage.health(), 100) << c.name;
    EXPECT_EQ(stage.m(M::hurt), 0) << c.name;
  }
}

TEST(PlayerHurt, HealthIsHeldAtOneHundredAndRegrowsAtTheTopChallenge) {
  Hurt stage;
  stage.health() = 130;
  stage.group();
  EXPECT_EQ(stage.health(), 100);
  stage.global(global_value::challenge_level) = 2;
  stage.health() = 50;
  stage.scene().set_double_if_absent("challenge_hp", 1);
  stage.group();
  EXPECT_DOUBLE_EQ(stage.health(), 50.05);
  stage.health() = 99.99;
  stage.group();
  EXPECT_FALSE(stage.scene().has("challenge_hp"));
}

// While reading a sign or saving at a statue the invincibility after a hit is cancelled.
TEST(PlayerHurt, ReadingCancelsTheInvincibility) {
  Hurt stage;
  stage.m(M::invincible) = 50;
  stage.m(M::move1) = special_state::read_sign;
  stage.tavik().color.a = 0;
  stage.group();
  EXPECT_EQ(stage.m(M::invincible), 0);
  EXPECT_EQ(stage.tavik().color.a, 255);
}

// A hit box that stays on the protagonist hurts once per invincibility, whatever the frame rate.
TEST(PlayerHurt, ContactDamageDoesNotDependOnTheFrameRate) {
  for (int fps : {30, 60, 144}) {
    level_test::FixtureOptions options;
    options.frame_time = 1.0 / fps;
    Hurt stage(options);
    stage.solid(-2000, kFloorTop, 5000, 32);
    stage.put(640, kFloorTop);
    stage.hit_box(-2000, -2000, 5000, 5000, 20);
    stage.run(fps);
    EXPECT_EQ(stage.health(), 83) << fps << " fps, after a second";
    stage.run(fps);
    EXPECT_EQ(stage.health(), 66) << fps << " fps, after two";
  }
}

// After a hit the sprite blinks and flashes, and is plain and opaque once the invincibility is over.
TEST(PlayerHurt, TheBlinkAndTheFlashEnd) {
  Hurt stage;
  stage.solid(0, kFloorTop, 1280, 32);
  stage.put(640, kFloorTop);
  stage.m(M::hurt) = 20;
  bool blinked = false, greyed = false;
  for (int i = 0; i < 130; ++i) {
    stage.step();
    blinked = blinked || stage.tavik().color.a == 0;
    greyed = greyed || stage.tavik().color.r == 127;
  }
  EXPECT_TRUE(blinked);
  EXPECT_TRUE(greyed);
  EXPECT_LE(stage.m(M::invincible), 0);
  EXPECT_EQ(stage.tavik().color.a, 255);
  EXPECT_EQ(stage.tavik().color.r, 255);
  EXPECT_EQ(stage.t(T::green), -10);
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
}

TEST(PlayerHurt, TheLowHealthEffectPulsesFasterAfterAHit) {
  Hurt stage;
  Sprite* e = stage.place(type_id::Effects, 0, 0);
  value(*e, alt::Effects::type) = effect_kind::low_health;
  stage.health() = 25;
  stage.group();
  EXPECT_EQ(e->speed, 8);
  stage.m(M::hurt) = 5;
  stage.group();
  EXPECT_EQ(e->speed, 25);
}

// --- the hurt state ---

// Knocked up and back away from the facing until landing, then free with the tint restored.
TEST(PlayerHurtState, KnockedBackAwayFromTheFacingUntilLanding) {
  for (double direction : {1.0, -1.0}) {
    Hurt stage;
    stage.solid(0, kFloorTop, 1280, 32);
    stage.put(640, kFloorTop);
    stage.m(M::direction) = direction;
    stage.m(M::hurt) = 10;
    stage.step();
    EXPECT_EQ(stage.m(M::move1), special_state::hurt);
    EXPECT_TRUE(stage.tavik().animation_is("Hurt"));
    EXPECT_LT(stage.m(M::speed2), 0);
    const int passes = stage.run_until([&] { return stage.m(M::move1) == special_state::normal; }, 120);
    ASSERT_GT(passes, 0) << direction;
    EXPECT_EQ(stage.m(M::stop), 0);
    EXPECT_EQ(stage.t(T::blue), 100);
    EXPECT_LT((stage.m(M::x) - 640) * direction, -100) << direction;
  }
}

TEST(PlayerHurtState, TheFirstUpdatesKnockUp) {
  struct Case {
    const char* name;
    double movestate, water, speed2;
  };
  for (const Case& c : {Case{"standing", 0, 0, -400}, Case{"crouching", 1, 0, -200}, Case{"in water", 0, 1, 0}}) {
    Hurt stage;
    stage.m(M::movestate) = c.movestate;
    stage.m(M::water) = c.water;
    stage.m(M::swimangle) = 90;
    stage.m(M::speed2) = 0;
    stage.m(M::hurt) = 10;
    stage.group();
    EXPECT_EQ(stage.m(M::speed2), c.speed2) << c.name;
    if (c.water == 1) {
      EXPECT_EQ(stage.m(M::swimangle3), -90);
      EXPECT_EQ(stage.m(M::swim), 200);
      EXPECT_EQ(stage.t(T::swimboost), 300);
    }
  }
}

// A damaging hit freezes the action 3 ticks after it; a shielded one does not.
TEST(PlayerHurtState, TheHitStopOfADamagingHit) {
  for (bool shielded : {false, true}) {
    Hurt stage;
    if (shielded) {
      stage.stack_slots({2});
      stage.set_story("stackslots", 1);
    }
    stage.m(M::hurt) = 10;
    stage.group();
    stage.global(global_value::hit_stop_timer) = 0;
    stage.group();
    EXPECT_EQ(stage.global(global_value::hit_stop_timer), 0) << shielded;
    stage.group();
    EXPECT_EQ(stage.global(global_value::hit_stop_timer), shielded ? 0 : 5) << shielded;
  }
}

TEST(PlayerHurtState, KeptInsideTheView) {
  Hurt stage;
  FrameObject& edge = stage.first(type_id::ViewEdgeLeft);
  value(edge, alt::ViewEdgeLeft::view_left) = 100;
  value(edge, alt::ViewEdgeLeft::view_top) = 50;
  stage.put(105, 100, 1);
  stage.m(M::move1) = special_state::hurt;
  stage.m(M::move2) = 5;
  stage.group();
  EXPECT_EQ(stage.m(M::x), 112);
  EXPECT_EQ(stage.m(M::y), 130);
  EXPECT_EQ(stage.box().exact_x, 112);
}

TEST(PlayerHurtState, EndsInAFastFallOrInWater) {
  {
    Hurt stage;
    stage.put(300, 300, 2);
    stage.m(M::move1) = special_state::hurt;
    stage.m(M::move2) = 5;
    stage.m(M::stop) = 1;
    stage.m(M::speed2) = 601;
    stage.group();
    EXPECT_EQ(stage.m(M::move1), special_state::normal);
    EXPECT_EQ(stage.m(M::stop), 0);
    EXPECT_TRUE(stage.tavik().animation_is("Falling"));
    EXPECT_EQ(stage.tavik().get_frame(), 4);
  }
  {
    Hurt stage;
    stage.m(M::move1) = special_state::hurt;
    stage.m(M::water) = 1;
    stage.m(M::move2) = 39;
    stage.group();
    EXPECT_EQ(stage.m(M::move1), special_state::hurt);
    stage.m(M::move2) = 40;
    stage.group();
    EXPECT_EQ(stage.m(M::move1), special_state::normal);
    EXPECT_TRUE(stage.tavik().animation_is("Tread Water"));
  }
}

TEST(PlayerHurtState, TheBossRushLosesItsNoHitMark) {
  Hurt stage;
  stage.set_story("bossrush", 1);
  stage.m(M::hurt) = 10;
  stage.group();
  EXPECT_EQ(stage.story().get_number("rushnohits"), 1);
}

}  // namespace
