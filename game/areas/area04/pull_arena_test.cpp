#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/areas/area04/area04_test_support.h"
#include "game/areas/area04/pull_arena.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/player/player_test_support.h"
#include "tools/content/scene_file_writer.h"

namespace pull_arena_test {

using area04_test::Forest;
using namespace pull;
namespace N = alt::NPC;
namespace Floor = alt::ObstacleBox::CaveFloor;

// The arena as its room leaves it: the encounter's group on, the creature's body parked under the
// ground, a part on it, the camera.
struct Arena : Forest {
  explicit Arena(level_test::FixtureOptions options = {}) : Forest(options) {
    f.state<Area04State>().pull_encounter = true;
    insert_arena_keys(f);  // as the arena's room does before the fight
    body = place(type_id::Demo, 1280, kParkedY);
    value(*body, alt::Demo::id) = kBodyId;
    part = place(type_id::Effects, 1280, kParkedY);
    value(*part, alt::Effects::type) = effect_kind::pull_creature_part;
    scroll = place(type_id::Scroll, 0, 0);
  }
  double key(const char* k) { return scene().get_number(k); }
  Sprite* creature() {
    for (FrameObject* n : all(type_id::NPC)) {
      if (value(*n, N::type) == npc_kind::pull_creature) return static_cast<Sprite*>(n);
    }
    return nullptr;
  }
  // Started, then parked in the choice with the creature's health at `health`.
  void start_idle(double health) {
    scene().set_double_if_absent("prutt", 1);
    pass();
    scene().set_double("behave", 0);
    scene().set_double("add", 0);
    value(*creature(), N::health) = health;
  }
  Sprite* body = nullptr;
  Sprite* part = nullptr;
  Sprite* scroll = nullptr;
};

bool f_on(Arena& a) { return a.f.state<Area04State>().pull_encounter; }

TEST(PullArena, StartCreatesTheCreatureAndDivesInTheSameUpdate) {
  Arena a;
  a.scene().set_double_if_absent("prutt", 1);
  a.pass();
  EXPECT_FALSE(a.scene().has("prutt"));
  ASSERT_NE(a.creature(), nullptr);
  EXPECT_EQ(value(*a.creature(), N::health), 1250);
  EXPECT_EQ(value(*a.creature(), N::maxhealth), 1250);
  EXPECT_EQ(a.key("behave"), 1);
  EXPECT_EQ(a.key("add"), 1);  // the dive's set-up ran and its clock moved on
  EXPECT_EQ(value(*a.scroll, alt::Scroll::left), 1088);
  EXPECT_EQ(value(*a.scroll, alt::Scroll::right), 1472);
}

TEST(PullArena, ASecondStartBeginsFromTheDiveWithFreshKeys) {
  Arena a;
  for (const char* k : {"behave", "add", "behave2", "behave4", "safetyend"}) a.scene().set_double_if_absent(k, 5);
  a.scene().set_double_if_absent("prutt", 1);
  a.pass();
  EXPECT_EQ(a.key("behave"), 1);
  EXPECT_EQ(a.key("behave2"), 0);
  EXPECT_EQ(a.key("behave4"), 0);
  EXPECT_EQ(a.key("add"), 1);
}

TEST(PullArena, TheRotationDrawsTwoAttacksThenBursts) {
  Arena a;
  a.start_idle(1250);
  const PullState drawn[] = {PullState::converge, PullState::wave, PullState::sweep};
  for (int choice = 1; choice <= 3; ++choice) {
    a.scene().set_double("behave", 0);
    a.scene().set_double("behave4", 20);
    uint32_t seed = random_seed();
    const int pick = random_int(seed, 3);
    a.call(pull_encounter_events);
    a.commit();
    EXPECT_EQ(a.key("behave3"), pick);
    if (choice < 3) {
      EXPECT_EQ(a.key("behave2"), choice);
      EXPECT_EQ(a.key("behave"), static_cast<int>(drawn[pick]));
    } else {
      EXPECT_EQ(a.key("behave2"), 0);
      EXPECT_EQ(a.key("behave"), static_cast<int>(PullState::burst));
    }
  }
}

TEST(PullArena, BelowAThirdOfItsHealthOnlyThePropBlastIsChosen) {
  for (double health : {412.5, 412.0}) {
    Arena a;
    a.start_idle(health);
    a.scene().set_double("behave4", 45);  // a long frame: both side events may fire
    a.scene().set_double("behave2", 0);
    a.call(pull_encounter_events);
    if (health == 412.5) {
      EXPECT_EQ(a.key("behave2"), 1) << "at exactly a third the rotation goes on";
    } else {
      EXPECT_EQ(a.key("side"), 1);
      EXPECT_EQ(a.key("behave2"), 1);
      EXPECT_NEAR(a.key("behave4"), 45 + 1 - 40, 1e-9);
    }
  }
}

TEST(PullArena, AStuckAttackIsResetAfterAThousandTicks) {
  Arena a;
  a.start_idle(1250);
  a.scene().set_double("behave", static_cast<int>(PullState::burst));
  a.scene().set_double("add", 140);
  a.scene().set_double("safetyend", 999.5);
  a.pass();
  EXPECT_EQ(a.key("behave"), 0);
  EXPECT_EQ(a.key("safetyend"), 0);
  EXPECT_EQ(value(*a.creature(), N::vulnerable), 0);
}

TEST(PullArena, TheGroundProbeTakesTheLastSlopeUnderTheProtagonist) {
  Arena a;
  a.start_idle(1250);
  FrameObject& m = *a.mother;
  m.set_position(1000, 500);
  value(m, alt::Mother::air) = air_state::grounded;
  for (double kind : {2.0, 4.0, 3.0}) {
    Sprite* box = a.place(type_id::ObstacleBox, 900, 490);
    value(*box, Floor::segment) = kind;
    box->set_width(400);
    box->set_height(40);
    box->set_collision_type(collision_type::box);
  }
  a.scene().set_double("behave4", 0);
  a.call(pull_encounter_events);
  EXPECT_EQ(a.key("yeskahill"), 3);
  EXPECT_EQ(m.exact_y, 500);
}

// The fight holds the view between 1088 and 1472; once it is over the room's own limits come back,
// or the view would stop the companion short of the arena's door at 2400.
TEST(PullArena, TheDefeatDropsIntoTheClosingSceneOnceAndStops) {
  Arena a;
  value(*a.scroll, alt::Scroll::left) = 640;
  value(*a.scroll, alt::Scroll::right) = 1920;
  a.start_idle(1250);
  EXPECT_EQ(value(*a.scroll, alt::Scroll::left), 1088);
  EXPECT_EQ(value(*a.scroll, alt::Scroll::right), 1472);
  value(*a.creature(), N::health) = 0;
  a.pass();
  EXPECT_EQ(a.key("behave"), 7);
  EXPECT_EQ(a.body->exact_y, 434);
  int passes = 1;
  while (f_on(a) && passes < 1000) {
    a.pass();
    ++passes;
  }
  EXPECT_FALSE(a.f.state<Area04State>().pull_encounter) << "the group ends once the scene started";
  EXPECT_EQ(a.key("behave"), 1);
  EXPECT_EQ(a.body->exact_y, 484);
  EXPECT_GT(passes, 400);
  EXPECT_EQ(value(*a.scroll, alt::Scroll::left), 640);
  EXPECT_EQ(value(*a.scroll, alt::Scroll::right), 1920);
}

TEST(PullArena, InTheBossRushTheDefeatHandsOverAt280) {
  Arena a;
  a.story().set_double_if_absent("bossrush", 2);
  a.start_idle(1250);
  value(*a.creature(), N::health) = 0;
  int passes = 0;
  while (f_on(a) && passes < 1000) {
    a.pass();
    ++passes;
  }
  EXPECT_EQ(a.story().get_number("bossrush"), 3);
  EXPECT_NEAR(a.key("add"), 280, 1.0);
  EXPECT_EQ(a.effects_of(effect_kind::pull_creature_part), 0);
}

TEST(PullArena, HurtCountersFromMinus25ToMinus10FlashThePartsRed) {
  for (double hurt : {-26.0, -25.0, -10.0, -9.0}) {
    Arena a;
    a.start_idle(1250);
    a.scene().set_double("behave4", 0);
    value(*a.creature(), N::vulnerable) = hurt;
    a.call(pull_encounter_events);
    const bool red = a.part->color.g == 0;
    EXPECT_EQ(red, hurt >= -25 && hurt <= -10) << hurt;
  }
}

// The sweep's swelling mound smokes from 48 pixels either side of the pull point (the speed drawn
// first), where the body's own smoke spreads 64.
TEST(PullSweep, TheSwellingMoundSmokesWithin48PixelsOfItsCentre) {
  Arena a;
  a.start_idle(1250);
  a.scene().set_double("behave", static_cast<int>(PullState::sweep));
  a.f.state<PullArenaState>().sweep_swell_smoke.last = a.f.total_time - 0.1;  // the puff is due
  uint32_t seed = random_seed();
  const int speed = random_int(seed, 200);
  const int offset = random_int(seed, 97);
  a.call(pull_sweep_events);
  std::vector<Sprite*> smoke;
  for (Sprite* e : a.created(type_id::Effects)) {
    if (e->animation_is("Smoke 2")) smoke.push_back(e);
  }
  ASSERT_EQ(smoke.size(), 1u);
  EXPECT_EQ(smoke[0]->exact_x, 1280 - 48 + offset);
  EXPECT_EQ(value(*smoke[0], alt::Effects::movespeed), speed + 100);
}

// The prop blast: the weak creature swells the ground under the floor prop nearest its side.
struct PropBlast : Arena {
  explicit PropBlast(double side) {
    start_idle(400);
    near = prop(1000);  // nearest to 1280 - 320
    far = prop(1700);  // nearest to 1280 + 320
    scene().set_double("behave", static_cast<int>(PullState::prop_blast));
    scene().set_double("side", side);
  }
  Sprite* prop(double x) {
    Sprite* p = place(type_id::RoomProp, x, kBaseY);
    p->set_animation("5");
    p->force_frame(59);
    p->set_width(64);
    p->set_height(64);
    p->set_collision_type(collision_type::box);
    return p;
  }
  // Passes while the attack runs, `each` after every one; the passes run.
  template <class Fn>
  int run(Fn each) {
    int n = 0;
    while (in(f, PullState::prop_blast) && n < 2000) {
      pass();
      ++n;
      each(n);
    }
    return n;
  }
  int rings() {
    int count = 0;
    for (FrameObject* e : all(type_id::Effects)) count += !e->is_destroyed() && value(*e, alt::Effects::PullRing::mark) == effect_mark::pull_ring;
    return count;
  }
  std::vector<Sprite*> explosions() {
    std::vector<Sprite*> found;
    for (FrameObject* e : all(type_id::Effects)) {
      if (static_cast<Sprite*>(e)->animation_is("Explosion 2")) found.push_back(static_cast<Sprite*>(e));
    }
    return found;
  }
  int blast_hits() {
    int count = 0;
    for (FrameObject* r : all(type_id::Randoms)) count += value(*r, alt::Randoms::HitBox::damage) == 20;
    return count;
  }
  Sprite* near = nullptr;
  Sprite* far = nullptr;
};

TEST(PullPropBlast, UnansweredTheRingExpandsFlashesAndTheMoundExplodes) {
  // The blast hurts within 560 px of the pull point, on the movement box's centre.
  for (double reach : {559.0, 561.0}) {
    PropBlast a(-1);
    FrameObject& m = *a.mother;
    m.set_position(1000 + reach, kBaseY + static_cast<Sprite&>(m).get_height() * 0.5);
    bool ring_seen = false, marker_gone_at_expansion = false;
    a.run([&](int n) {
      if (n == 1) {
        EXPECT_EQ(a.key("pullx1"), 1000);
        EXPECT_EQ(a.key("pully1"), 432);
        EXPECT_EQ(a.key("sounding"), 1);
        EXPECT_EQ(a.effects_of(effect_kind::puff_emitter), 1);
      }
      const double add = a.key("add");
      if (add >= 60 && add < 300) {
        ring_seen = ring_seen || a.rings() == 1;
        EXPECT_EQ(a.near->color.g, a.near->color.b) << "the prop pulses between red and white";
      }
      if (add == 300) marker_gone_at_expansion = a.effects_of(effect_kind::puff_emitter) == 0;
    });
    EXPECT_TRUE(ring_seen);
    EXPECT_TRUE(marker_gone_at_expansion);
    EXPECT_EQ(a.rings(), 0) << "the ring goes after its second flash";
    EXPECT_EQ(a.explosions().size(), 16u * 7u + 1u);
    EXPECT_EQ(a.blast_hits(), reach < 560 ? 1 : 0) << reach;
    EXPECT_EQ(a.key("behave"), 0);
    EXPECT_EQ(a.key("pully1"), kBaseY);
    EXPECT_EQ(a.key("shaking"), 0);
    EXPECT_EQ(value(*a.creature(), N::vulnerable), 0) << "never open to hits in this branch";
  }
}

TEST(PullPropBlast, ForSide1TheBlastCentresOnPoint2AtPoint1sHeight) {
  PropBlast a(1);
  a.scene().set_double("pully1", 500);
  a.run([](int) {});
  EXPECT_EQ(a.key("pullx2"), 1700);
  bool centre = false;
  for (Sprite* e : a.explosions()) centre = centre || (e->exact_x == 1700 && e->exact_y == 500);
  EXPECT_TRUE(centre);
}

TEST(PullPropBlast, OnlyAWrenchHitOnThePropInTheChargeTurnsTheAttack) {
  for (double attack : {101.0, 102.0, 1.0}) {
    PropBlast a(-1);
    Sprite* hit = a.randoms(1032, kBaseY, 16, 16);  // on the prop, lifted or not
    value(*hit, alt::Randoms::type) = random_type::hitbox;
    value(*hit, alt::Randoms::HitBox::attack) = attack;
    double top = kParkedY;
    int turned_at = 0;
    const int passes = a.run([&](int n) {
      if (turned_at == 0 && a.key("add") >= 1000) {
        turned_at = n;
        EXPECT_EQ(a.key("pullx2"), 1480);
        EXPECT_EQ(a.key("pully2"), kBaseY - 200);
        EXPECT_EQ(value(*a.creature(), N::vulnerable), 1);
      }
      top = std::min(top, a.body->exact_y);
    });
    if (attack == 1) {
      EXPECT_EQ(turned_at, 0);
      EXPECT_EQ(a.key("behave"), 0);
      continue;
    }
    EXPECT_NEAR(turned_at, 75, 1) << "the hit counts once the clock has reached 10";
    EXPECT_EQ(top, kPeakY);
    EXPECT_EQ(a.body->exact_x, 1480);
    EXPECT_EQ(a.key("behave"), 1) << "back into the dive";
    EXPECT_EQ(value(*a.creature(), N::vulnerable), 0);
    EXPECT_EQ(a.explosions().size(), 0u);
    EXPECT_LT(passes, 600);
  }
}

// The companion's swing (and the protagonist's wrench) makes its hit box in the protagonist's group,
// whose hit-box lifetime step spends it in the same update, before the forest's groups run: the
// spent box is still in the list for the rest of the update, and a swing on the prop turns the attack.
TEST(PullPropBlast, ASwingSpentInItsOwnUpdateStillTurnsTheAttack) {
  PropBlast a(-1);
  int turned_at = 0;
  for (int n = 1; n < 200 && turned_at == 0 && in(a.f, PullState::prop_blast); ++n) {
    Sprite* swing = a.randoms(1032, kBaseY, 188, 160);
    value(*swing, alt::Randoms::type) = random_type::hitbox;
    value(*swing, alt::Randoms::HitBox::attack) = attack_kind::wrench_swing;
    run_hitbox_lifetime_group(a.f);
    ASSERT_TRUE(swing->is_destroyed()) << "spent by the lifetime step of its own update";
    a.pass();
    if (a.key("add") >= 1000) turned_at = n;
  }
  EXPECT_NEAR(turned_at, 75, 1) << "the swing counts once the clock has reached 10";
  EXPECT_EQ(a.key("pullx2"), 1480) << "the creature erupts 480 px from the prop";
}

// The cave floor: tiles ease to the profile of the two pull points.
struct CaveFloor : Forest {
  CaveFloor() {
    for (const auto& [k, v] : {std::pair{"pullx1", 1280.0}, {"pully1", 528.0}, {"pullw1", 360.0}, {"pullx2", 1040.0},
                               {"pully2", 528.0}, {"pullw2", 360.0}, {"basey", 528.0}, {"basey2", 528.0}, {"multip", 15.0},
                               {"shaking", 0.0}, {"sounding", 0.0}}) {
      scene().set_double_if_absent(k, v);
    }
  }
  Sprite* tile(double x) {
    Sprite* t = place(type_id::RoomProp, x, 528);
    t->set_animation("5");
    t->force_frame(58);
    return t;
  }
  double target(Sprite* t) { return value(*t, alt::RoomProp::target); }
  double key(const char* k) { return scene().get_number(k); }
};

TEST(CaveFloor, PullPointsSetTheTilesTargets) {
  CaveFloor c;
  Sprite* centre = c.tile(1280);
  Sprite* half = c.tile(1460);
  Sprite* beyond = c.tile(2000);
  c.scene().set_double("pully1", 420);  // a mound 108 px high
  c.call(cave_boss_room_events);
  EXPECT_DOUBLE_EQ(c.target(centre), 420);
  EXPECT_DOUBLE_EQ(c.target(half), 474);
  EXPECT_DOUBLE_EQ(c.target(beyond), 528);
  // A push deeper than 192 px is cut to 192; a point without width moves nothing.
  c.scene().set_double("pully1", 900);
  c.call(cave_boss_room_events);
  EXPECT_DOUBLE_EQ(c.target(centre), 528 + 192);
  c.scene().set_double("pullw1", 0);
  c.call(cave_boss_room_events);
  EXPECT_DOUBLE_EQ(c.target(centre), 528);
}

TEST(CaveFloor, AtRestTheTilesAndSlopesSettleOnTheBaseLine) {
  CaveFloor c;
  Sprite* t = c.tile(1280);
  t->set_y(400);
  c.scene().set_double_if_absent("prutt", 1);
  c.call(cave_boss_room_events);
  c.commit();
  c.scene().remove("prutt");
  EXPECT_TRUE(c.f.state<Area04State>().pull_encounter);
  int slopes = 0;
  for (int i = 0; i < 300; ++i) c.call(cave_boss_room_events);
  for (FrameObject* b : c.all(type_id::ObstacleBox)) {
    const double segment = value(*b, Floor::segment);
    if (segment != 2 && segment != 3) continue;
    ++slopes;
    EXPECT_NEAR(static_cast<Sprite*>(b)->get_angle(), 0, 0.5);
    EXPECT_NEAR(b->get_width(), 360, 1);  // flat, each spans the point's half width
  }
  EXPECT_EQ(slopes, 2);
  EXPECT_NEAR(t->exact_y, 528, 0.5);
}

TEST(CaveFloor, TheFirstEntryWaitsForTheActionFlagBeforeItsOnceFlag) {
  CaveFloor c;
  c.story().set_double_if_absent("cavestory", 2);
  c.global(global_value::level_started) = 0;
  set_level_flag(c.f, level_flag::world, false);  // a hit stop
  c.call(cave_boss_room_events);
  EXPECT_EQ(c.story().get_number("cavestory"), 2);
  c.global(global_value::level_started) = 1;
  set_level_flag(c.f, level_flag::world, true);
  c.call(cave_boss_room_events);
  EXPECT_EQ(c.story().get_number("cavestory"), 4);
  EXPECT_EQ(value(*c.mother, alt::Mother::move3), 1280);
}

TEST(CaveFloor, TheBossRushSkipsTheArenasStoryScenes) {
  // The scene clock before and after the room's pass.
  for (auto [before, after] : {std::pair{84.0, 84.0}, {85.0, 400.0}, {399.0, 400.0}, {439.0, 439.0}, {440.0, 845.0}, {845.0, 845.0}}) {
    CaveFloor c;
    c.story().set_double_if_absent("bossrush", 1);
    c.scene().set_double_if_absent("cutscene", before);
    c.scene().set_double_if_absent("cutscene_skip", -1);
    c.call(cave_boss_room_events);
    EXPECT_EQ(c.key("cutscene"), after) << before;
    EXPECT_EQ(c.key("cutscene_skip"), after == 845 && before < 845 ? 845 : -1) << before;
  }
  CaveFloor story;
  story.scene().set_double_if_absent("cutscene", 100);
  story.call(cave_boss_room_events);
  EXPECT_EQ(story.key("cutscene"), 100) << "outside the boss rush the story plays";
}

// The creature hurts by touch while it can be hit: a box on every pass of contact, absorbed by
// the protagonist's invincibility at any frame rate.
double health_lost_to_the_creature(int fps) {
  level_test::FixtureOptions options;
  options.frame_time = 1.0 / fps;
  player_test::Stage level(options);
  level.solid(0, player_test::kFloorTop, 2560, 32);
  level.put(1280, player_test::kFloorTop);
  level.f.state<Area04State>().pull_encounter = true;
  // The forest's section runs in its own area.
  level.text(level.first(type_id::LocationObject), alt::LocationObject::area) = "wood";
  Sprite* n = level.place(type_id::NPC, 1280, player_test::kFloorTop - 20);
  value(*n, N::type) = npc_kind::pull_creature;
  value(*n, N::health) = 1250;
  value(*n, N::maxhealth) = 1250;
  value(*n, N::vulnerable) = 1;
  // Wide enough that the protagonist, knocked back by each hit, still stands within reach.
  n->set_width(1280);
  for (const char* k : {"behave", "add", "behave4"}) level.scene().set_double_if_absent(k, 0);
  level.scene().set_double("behave", static_cast<int>(PullState::defeat));  // no attack moves it
  return area_test::health_lost_over(level, fps, 2);
}

TEST(PullArenaContact, TouchingTheCreatureCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_creature);
}

TEST(CaveFloor, TheAftermathSmokesInItsWindowAndBallsTakesTheParts) {
  for (double clock : {499.0, 500.0}) {
    CaveFloor c;
    c.place(type_id::N_Controller, 1200, 400);
    Sprite* part = c.place(type_id::Effects, 0, 0);
    value(*part, alt::Effects::type) = effect_kind::pull_creature_part;
    c.scene().set_double_if_absent("blubber", 1);
    c.scene().set_double_if_absent("cutscene", clock);
    c.f.total_time = 1;  // the smoke's first puff is due 0.05 s into the Level
    const size_t before = c.all(type_id::Effects).size();
    c.call(cave_boss_room_events);
    c.commit();
    EXPECT_EQ(c.all(type_id::Effects).size() - before, clock < 500 ? 1u : 0u) << clock;
    c.scene().set_double_if_absent("balls", 1);
    c.call(cave_boss_room_events);
    EXPECT_TRUE(part->is_destroyed());
  }
}

// The cave boss's opening, through the engine: the creature's body and a part wait under the
// ground, and "prutt" arrives once the intro's pull point has slid in.
TEST(CaveFloor, TheCaveBossSceneBringsTheBodyThenStartsTheFight) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  cutscene_test::start(level, cave_boss_scene(), cutscene_test::scene_name());
  cutscene_test::run(level, 30);
  bool body = false;
  for (FrameObject* d : level.all(type_id::Demo)) body = body || (is_body(*d) && d->exact_x == 1280);
  EXPECT_TRUE(body);
  EXPECT_EQ(level.all(type_id::N_Controller).size(), 1u);
  int parts = 0;
  for (FrameObject* e : level.all(type_id::Effects)) parts += is_part(*e) ? 1 : 0;
  EXPECT_EQ(parts, 1);
  EXPECT_FALSE(level.scene().has("prutt"));
  cutscene_test::run(level, 540);
  EXPECT_TRUE(level.scene().has("prutt"));
}

// The scene after the fight, as the demo's content writes it: its cues, then the arena's two walls
// come down (the room makes them with wall id -1 when the fight starts), so the companion can walk
// out to the door beyond the right wall; the floor boxes stay.
TEST(CaveFloor, TheClosingSceneTakesTheArenasWallsDown) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  for (double x : {432.0, 2064.0}) value(*level.place(type_id::ObstacleBox, x, 0), Floor::segment) = Floor::kWall;
  value(*level.place(type_id::ObstacleBox, 0, kBaseY), Floor::segment) = 4;  // a floor box
  auto walls = [&] {
    int n = 0;
    for (FrameObject* b : level.all(type_id::ObstacleBox)) n += !b->is_destroyed() && value(*b, Floor::segment) == Floor::kWall;
    return n;
  };
  ASSERT_EQ(walls(), 2);
  const PlaceholderScene* closing = nullptr;
  for (const PlaceholderScene& s : placeholder_scenes()) {
    if (s.name == "yeska_caveboss2") closing = &s;
  }
  ASSERT_NE(closing, nullptr);
  cutscene_test::start(level, placeholder_scene_file(*closing), cutscene_test::scene_name("2"));
  cutscene_test::run(level, 4 * kPlaceholderCueSpacing + 10);
  EXPECT_TRUE(level.scene().has("blubber"));
  EXPECT_TRUE(level.scene().has("balls"));
  EXPECT_EQ(walls(), 0) << "the way out of the arena stays shut";
  int floor = 0;
  for (FrameObject* b : level.all(type_id::ObstacleBox)) floor += !b->is_destroyed() && value(*b, Floor::segment) == 4;
  EXPECT_EQ(floor, 1);
}

// A slope box's surface: it turns about its top-left corner (clockwise on the screen for a
// positive angle), its surface is its upper edge and its body lies on the side its local
// y axis turns to.
struct Surface {
  double from_x, from_y, to_x, to_y;
  bool body_below;
};
Surface surface_of(Sprite& box) {
  const double a = box.get_angle(), w = box.get_width();
  return {box.exact_x, box.exact_y, box.exact_x + w * cos_deg(a), box.exact_y + w * sin_deg(a), cos_deg(a) > 0};
}
Sprite* slope(CaveFloor& c, double segment) {
  for (FrameObject* b : c.all(type_id::ObstacleBox)) {
    if (value(*b, Floor::segment) == segment) return static_cast<Sprite*>(b);
  }
  return nullptr;
}

// The two slopes of a pull point carry the protagonist over its mound or dip: the left one from
// its foot up to the peak, the right one from the peak down to its foot, each with its body below
// its surface, and they meet at the peak in every pass while the point moves, grows or widens.
// (Turned half round about its corner the right slope once stood its body 64 px above its surface,
// and longer than the way to the peak; where a widening point swept it over the protagonist she
// stood inside it and fell out of the room.)
TEST(CaveFloor, EachPullPointsSlopesMeetAtItsPeakWithTheirBodiesBelowTheirSurface) {
  CaveFloor c;
  c.f.width = 2560;  // the arena's room
  c.scene().set_double_if_absent("prutt", 1);
  c.call(cave_boss_room_events);
  c.commit();
  c.scene().remove("prutt");
  auto expect_meeting = [&](const char* when, double peak_x, double foot_right) {
    Sprite *left = slope(c, 2), *right = slope(c, 3);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const Surface l = surface_of(*left), r = surface_of(*right);
    EXPECT_TRUE(l.body_below && r.body_below) << when;
    EXPECT_NEAR(l.from_y, 560, 0.5) << when;
    EXPECT_NEAR(l.to_x, peak_x, 0.5) << when;
    EXPECT_NEAR(r.from_x, peak_x, 0.5) << when;
    EXPECT_NEAR(r.from_y, l.to_y, 0.5) << when;
    EXPECT_NEAR(r.to_x, foot_right, 0.5) << when;
    EXPECT_NEAR(r.to_y, 560, 0.5) << when;
  };
  for (const auto& [k, v] : {std::pair{"pullx1", 1280.0}, {"pully1", 438.0}, {"pullw1", 240.0}, {"pullx2", 2560.0},
                             {"pully2", 528.0}, {"pullw2", 480.0}, {"multip", 20.0}}) {
    c.scene().set_double(k, v);
  }
  for (int i = 0; i < 200; ++i) c.call(cave_boss_room_events);
  // Settled on a mound 90 px above the tiles' base line: the boxes' peak lies 32 px below the
  // tiles', as their base line does.
  expect_meeting("mound", 1280, 1520);
  EXPECT_NEAR(surface_of(*slope(c, 2)).to_y, 438 + 32, 0.5);
  // The burst: the mound jumps to 178 px and eases there.
  c.scene().set_double("pully1", 350);
  for (int i = 0; i < 20; ++i) {
    c.call(cave_boss_room_events);
    expect_meeting("growing", 1280, 1520);
  }
  // By the right wall: the point at 1605 widens from 240 to 480 px as it dips, its right slope
  // sweeping out to x 2085 over where the protagonist stands.
  c.scene().set_double("pullx1", 1605);
  c.scene().set_double("pully1", 528);
  for (int i = 0; i < 200; ++i) c.call(cave_boss_room_events);
  c.scene().set_double("pully1", 560);
  c.scene().set_double("pullw1", 480);
  for (int i = 0; i < 20; ++i) {
    c.call(cave_boss_room_events);
    expect_meeting("widening", 1605, 2085);
  }
}

}  // namespace
