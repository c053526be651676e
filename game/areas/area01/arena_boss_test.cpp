#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/area01/arena_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/heap_count.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/platform/control_bindings.h"
#include "tools/content/scene_file_writer.h"

namespace arena_boss_test {

using area01_test::Arena;
using area01_test::Area1;
namespace C = alt::N_Controller::Arena;
namespace P = alt::BossPart::Arena;
namespace piece = arena_piece;

TEST(ArenaBoss, TheRoomsBossIsGreyedDormantAndHungOnItsBody) {
  Arena a;
  EXPECT_EQ(a.all(type_id::BossPart).size(), 15u);
  EXPECT_EQ(a.c(C::attack), -3);
  for (FrameObject* p : a.all(type_id::BossPart)) EXPECT_EQ(p->color.r, 127);
  Sprite& body = a.part(piece::body);
  EXPECT_EQ(value(body, P::rest_y), 558);
  EXPECT_EQ(value(body, P::home_x), 896);
  // The controller sits 52 px above the unturned body; piece 7 hangs 136 px out at -6 degrees.
  EXPECT_EQ(a.controller().exact_x, 896);
  EXPECT_EQ(a.controller().exact_y, 558 - 52);
  EXPECT_EQ(a.part(piece::swing_left).exact_x, std::floor(896 + 136 * std::cos(-6 / kDegreesPerRadian) + 0.5));
  EXPECT_FALSE(a.part(piece::plate).is_visible());
  // Dormant: no clock, no schedule, no hit boxes.
  a.pass(100);
  EXPECT_EQ(a.c(C::attack), -3);
  EXPECT_EQ(a.all(type_id::NPC).size(), 0u);
}

TEST(ArenaBoss, PiecesFollowTheBodysAngleWithExactQuarterTurns) {
  struct Case {
    double angle;
    double controller_dx, controller_dy;  // from the body
  };
  for (const Case& k : {Case{0, 0, -52}, Case{90, 52, 0}, Case{180, 0, 52}, Case{270, -52, 0}}) {
    Arena a;
    Sprite& body = a.part(piece::body);
    body.set_angle(static_cast<float>(k.angle));
    a.call(place_boss_pieces);
    EXPECT_EQ(a.controller().exact_x - body.exact_x, k.controller_dx) << k.angle;
    EXPECT_EQ(a.controller().exact_y - body.exact_y, k.controller_dy) << k.angle;
    // The core sits on the body and takes its angle; the plate hangs 56 px toward the top.
    EXPECT_EQ(a.part(piece::core).exact_x, body.exact_x) << k.angle;
    EXPECT_EQ(a.part(piece::core).get_angle(), static_cast<float>(k.angle)) << k.angle;
    EXPECT_EQ(value(a.part(piece::plate), P::point_x), body.exact_x + 56 * k.controller_dx / 52) << k.angle;
  }
}

TEST(ArenaBoss, WithoutABodyNothingIsHungOnTheJoints) {
  Arena a;
  Sprite& dust = a.part(piece::dust_left);
  const double x = value(dust, P::point_x);
  value(a.part(piece::body), P::part_number) = 99;  // no body any more
  a.part(piece::joint_left).set_position(100, 100);
  a.call(place_boss_pieces);
  EXPECT_EQ(value(dust, P::point_x), x);
}

TEST(ArenaBoss, AChangeOfAttackResetsThePoseOnlyWhileTheSectionRuns) {
  Arena a;
  const auto dirty = [&] {
    for (FrameObject* p : a.all(type_id::BossPart)) {
      for (alt::ValueSlot s : {P::offset1_x, P::offset2_y, P::angle_offset1, P::joint_offset2}) value(*p, s) = 5;
    }
    a.part(piece::body).set_y(600);
    value(a.part(piece::joint_left), P::home_x) = 1;
  };
  dirty();
  a.scene().set_double("sh_dunmarrow", 0);
  a.call(boss_attack_changed);
  EXPECT_EQ(value(a.part(piece::spear), P::angle_offset1), 5);
  a.scene().set_double("sh_dunmarrow", 1);
  a.call(boss_attack_changed);
  for (FrameObject* p : a.all(type_id::BossPart)) {
    EXPECT_EQ(value(*p, P::offset1_x) + value(*p, P::offset2_y) + value(*p, P::angle_offset1) + value(*p, P::joint_offset2), 0);
  }
  EXPECT_EQ(a.part(piece::body).exact_y, 558);
  EXPECT_EQ(value(a.part(piece::joint_left), P::home_x), 0);
}

TEST(ArenaBoss, TheFirstScheduleChoosesItsSlotsByStageAndClock) {
  struct Case {
    double stage, clock;
    bool spearing;
    double attack, clock_after;
  };
  const Case cases[] = {
      {0, 70, false, 2, 340},    // the first round skips the drop: straight to the first smash
      {1, 70, false, 3, 170},    // the drop
      {2, 240, false, 2, 340},   // the smashes
      {0, 410, false, 2, 510},
      {0, 580, false, 4, 680},   // the spear, which leaves "keepspearing"
      {1, 685, true, 0, 341},    // the restart after a spear
      {1, 685, false, 0, 2},     // the restart without one
      {0, 200, false, 0, 201},   // between slots the clock runs
  };
  for (const Case& k : cases) {
    Arena a;
    a.c(C::attack) = 0;
    a.c(C::stage) = k.stage;
    a.c(C::clock) = k.clock;
    if (k.spearing) a.scene().set_double_if_absent("keepspearing", 0);
    a.pass();
    EXPECT_EQ(a.c(C::attack), k.attack) << k.stage << " " << k.clock;
    EXPECT_NEAR(a.c(C::clock), k.clock_after, 1e-9) << k.stage << " " << k.clock;
    EXPECT_EQ(a.scene().has("keepspearing"), k.spearing || k.attack == 4);
  }
}

TEST(ArenaBoss, TheOpeningShowsThePlateBurstsTheSpearAndLeadsIntoTheSecondSchedule) {
  Arena a;
  a.c(C::attack) = 0;
  a.c(C::stage) = 3;
  Sprite* debris = a.place(type_id::Effects, 0, 0);
  value(*debris, alt::Effects::type) = area01_effect_kind::arena_debris;
  Sprite* cover = a.place(type_id::Effects, 0, 0);
  value(*cover, alt::Effects::type) = area01_effect_kind::arena_cover;
  a.pass();
  EXPECT_EQ(a.c(C::stage), 4);
  EXPECT_TRUE(a.part(piece::plate).is_visible());
  int spears = 0;
  for (FrameObject* p : a.all(type_id::BossPart)) spears += value(*p, P::part_number) == piece::spear && !p->is_destroyed();
  EXPECT_EQ(spears, 0);
  EXPECT_EQ(a.all(type_id::Randoms).size(), 3u);
  EXPECT_EQ(value(*debris, alt::Effects::movespeed), 2500);
  EXPECT_EQ(debris->layer->index, level_layer::front);
  EXPECT_TRUE(cover->is_destroyed());
  EXPECT_EQ(a.sounds_of(sound_id::boom), 1);
}

// The second schedule's five-tick slots: at 60 updates a second the slam comes at 5 and the
// cannon mode at 15; a frame long enough to carry the clock over a whole slot still takes it.
TEST(ArenaBoss, TheSecondScheduleTakesItsSlotsEvenAfterALongFrame) {
  for (double frame : {1.0 / 60, 12.0 / 60}) {
    Arena a(frame);
    a.c(C::attack) = 0;
    a.c(C::stage) = 4;
    a.c(C::clock) = 1;
    int passes = 0;
    while (a.c(C::attack) != 5 && passes++ < 20) a.pass();
    EXPECT_EQ(a.c(C::attack), 5) << frame;
    EXPECT_EQ(a.c(C::clock), 10) << frame;
  }
}

TEST(ArenaBoss, TheClockStallsWhileThreeDroppedEnemiesLiveAndTheBoxesComeOnce) {
  Arena a;
  a.c(C::attack) = 0;
  a.c(C::clock) = 200;
  a.pass();
  EXPECT_EQ(a.npcs_of(area01_npc_kind::arena_boss_box), 1);
  EXPECT_EQ(a.npcs_of(area01_npc_kind::arena_weak_point), 1);
  for (int i = 0; i < 3; ++i) a.place(type_id::FirstAreaEnemyBody, 0, 0);
  const double clock = a.c(C::clock);
  a.pass(10);
  EXPECT_EQ(a.c(C::clock), clock);
  a.all(type_id::FirstAreaEnemyBody).front()->destroy();
  a.f.flush_destroyed();
  a.pass(2);
  EXPECT_GT(a.c(C::clock), clock);
  EXPECT_EQ(a.all(type_id::NPC).size(), 2u);
}

TEST(ArenaBoss, TheIdleBossStepsTowardAFarProtagonistAndLandsOnce) {
  Arena a;
  a.c(C::attack) = 0;
  a.c(C::clock) = 1;
  a.mother->set_position(200, 352);
  a.pass();
  ASSERT_EQ(a.c(C::attack), 1);
  EXPECT_EQ(a.c(C::facing), -1);
  a.run_attack();
  Sprite& body = a.part(piece::body);
  EXPECT_LT(body.exact_x, 896);
  EXPECT_EQ(a.sounds_of(sound_id::crash), 1);
  EXPECT_EQ(a.sounds_of(sound_id::jump), 1);
  EXPECT_EQ(value(a.part(piece::swing_left), P::angle_offset1), 0);
  // The boss keeps within 250 px of its home.
  body.set_x(600);
  a.start(1, -1);
  a.pass();
  EXPECT_EQ(body.exact_x, 896 - 250);
}

TEST(ArenaBoss, EachAttackRunsItsTicksAndHandsTheBossBackToTheIdle) {
  struct Case {
    int attack;
    int passes;  // at 60 updates a second, from the first pass of the attack
  };
  // The step lands at 21 and jumps to 30; the smash jumps 40 to 60 and 80 to 120; the drop's
  // cannon windows jump to their ends.
  for (const Case& k : {Case{1, 27}, Case{5, 126}, Case{2, 101}, Case{3, 141}}) {
    Arena a;
    a.start(k.attack, -1);
    EXPECT_EQ(a.run_attack(), k.passes) << k.attack;
  }
}

TEST(ArenaBoss, TheSlamShakesInRedAndRoarsOnce) {
  Arena a;
  a.start(5);
  a.pass(40);
  EXPECT_EQ(a.part(piece::body).color.g, 87);
  a.run_attack();
  EXPECT_EQ(a.sounds_of(area01_sound::quake), 1);
  EXPECT_EQ(a.part(piece::body).color.g, 255);
  EXPECT_GE(a.all(type_id::Effects).size(), 10u);  // a puff about every six ticks of the 75
}

TEST(ArenaBoss, ASmashWithoutAFacingStrikesLeftOnceWithItsWaves) {
  for (double challenge : {0.0, 1.0}) {
    Arena a;
    a.global(global_value::challenge_level) = challenge;
    a.start(2, 0);
    a.run_attack();
    EXPECT_EQ(value(a.part(piece::cannon_left), P::rest_y), 1);
    EXPECT_EQ(value(a.part(piece::cannon_right), P::rest_y), 0);
    EXPECT_EQ(a.effects_of(effect_kind::falling_bomb), challenge > 0 ? 2 : 1);
    EXPECT_EQ(a.sounds_of(sound_id::explosion), 1);
    for (FrameObject* e : a.all(type_id::Effects)) {
      if (value(*e, alt::Effects::type) == effect_kind::falling_bomb) {
        EXPECT_LT(value(*e, alt::Effects::movedir), 0);
      }
    }
  }
}

TEST(ArenaBoss, TheDropFiresFiveShotsEachDroppingAKindSixEnemy) {
  Arena a;
  a.start(3);
  a.run_attack();
  EXPECT_EQ(a.npcs_of(npc_kind::first_area_enemy), 5);
  EXPECT_EQ(a.sounds_of(sound_id::explosion), 5);
  for (FrameObject* n : a.all(type_id::NPC)) {
    const std::string& data = text(*n, alt::NPC::data);
    EXPECT_EQ(data.substr(data.size() - 8), ",50,50,0") << data;
  }
}

TEST(ArenaBoss, TheBarSumsTheWeakPointTheStagesLeftAndTheBox) {
  struct Case {
    double weak_health, stage;
    bool box;
    double box_health, box_max;
    double amount, maximum;
  };
  const Case cases[] = {
      {115, 0, true, 275, 550, 115 + 230 + 230, 920},
      {-5, 1, true, 550, 550, 0 + 230 * 2.0f / 3.0f + 460, 920},
      {999, 3, true, 0, 550, 230, 920},
      {230, 0, true, 10, 0, 460, 920},  // a box without a maximum shows no share
      {230, 0, false, 0, 0, 460, 460},
  };
  for (const Case& k : cases) {
    Arena a;
    a.c(C::stage) = k.stage;
    Sprite* weak = a.npc(area01_npc_kind::arena_weak_point, 0, 0);
    value(*weak, alt::NPC::health) = k.weak_health;
    value(*weak, alt::NPC::maxhealth) = 230;
    if (k.box) {
      Sprite* box = a.npc(area01_npc_kind::arena_boss_box, 0, 0);
      value(*box, alt::NPC::health) = k.box_health;
      value(*box, alt::NPC::maxhealth) = k.box_max;
    }
    Sprite* bar = a.place_boss_bar();
    a.pass();
    EXPECT_NEAR(a.bar_health(*bar), k.amount, 1e-4) << k.weak_health;
    EXPECT_EQ(a.bar_max(*bar), k.maximum) << k.weak_health;
    EXPECT_EQ(a.scene().has("bossmax"), k.box);
  }
}

TEST(ArenaBoss, TheProtagonistIsHeldInsideTheArenaOnceTheFightRuns) {
  Arena a;
  a.c(C::clock) = 1;
  // The view's middle is at 640: the bounds are 208 and 1072.
  for (double x : {208.0, 207.0, 1073.0}) {
    a.mother->set_position(x, 352);
    a.pass();
    EXPECT_EQ(a.mother->exact_x, std::clamp(x, 208.0, 1072.0));
  }
  EXPECT_EQ(value(*a.mother, alt::Mother::x), 1072);
}

TEST(ArenaBoss, TheShotCooldownIsAgedAndRemovedAtForty) {
  Arena a;
  a.scene().set_double_if_absent("dontshootdamnit", 38);
  a.pass();
  EXPECT_EQ(a.scene().get_number("dontshootdamnit"), 39);
  a.pass();
  EXPECT_FALSE(a.scene().has("dontshootdamnit"));
}

// --- the village square ---

struct Square : Area1 {
  explicit Square(double village) {
    place(type_id::ViewAnchor, 0, 0);
    place(type_id::Scroll, 640, 360);
    place(type_id::LocationObject, 0, 0);
    story().set_double_if_absent("village17", village);
    global(global_value::level_started) = 0;
    mother->set_position(300, 352);
    call(area1_room12_events);
    commit();
    global(global_value::level_started) = 1;
  }
};

TEST(VillageSquare, ANightVisitBuildsTheBossAndSwitchesTheFightOn) {
  struct Case {
    double village;
    size_t parts;
    int markers;
  };
  for (const Case& k : {Case{10, 15, 1}, Case{11, 15, 1}, Case{12, 0, 1}, Case{9, 0, 0}}) {
    Square s(k.village);
    EXPECT_EQ(s.all(type_id::BossPart).size(), k.parts) << k.village;
    EXPECT_EQ(s.all(type_id::N_Controller).size(), k.parts > 0 ? 1u : 0u) << k.village;
    EXPECT_EQ(s.f.state<Area01State>().arena_boss, k.parts > 0) << k.village;
    EXPECT_EQ(s.effects_of(effect_kind::cloud), k.markers) << k.village;
  }
}

TEST(VillageSquare, TheBossIsBuiltOnceAndAnEarlierAttemptsKeysGo) {
  Square s(10);
  s.scene().set_double_if_absent("keepspearing", 0);
  s.scene().set_double_if_absent("bossmax", 999);
  s.call(build_arena_boss_parts);
  s.commit();
  EXPECT_EQ(s.all(type_id::BossPart).size(), 15u);
  EXPECT_TRUE(s.scene().has("keepspearing"));  // a second call builds nothing and clears nothing
  for (FrameObject* c : s.all(type_id::N_Controller)) c->destroy();
  s.f.flush_destroyed();
  s.call(build_arena_boss_parts);
  EXPECT_FALSE(s.scene().has("keepspearing") || s.scene().has("bossmax"));
}

TEST(VillageSquare, CrossingTheSquareAtNightStartsItsScriptedWalks) {
  Square s(11);
  s.mother->set_position(900, 352);
  s.call(area1_room12_events);
  EXPECT_EQ(s.story().get_number("village17"), 12);
  EXPECT_EQ(value(*s.mother, alt::Mother::move3), 960);
  EXPECT_TRUE(level_flag_on(s.f, level_flag::npc_scenes));
  s.mother->set_position(1700, 352);
  s.call(area1_room12_events);
  EXPECT_EQ(s.story().get_number("village17"), 13);
  EXPECT_EQ(value(*s.mother, alt::Mother::move3), 1706);
}

TEST(VillageSquare, TheGavroshRequestMovesTheProtagonistOnce) {
  Square s(13);
  s.story().set_double_if_absent("go_gavrosh", 1);
  s.call(area1_room12_events);
  EXPECT_EQ(s.mother->exact_x, 2064);
  EXPECT_EQ(s.story().get_number("go_gavrosh"), 2);
  s.mother->set_position(100, 352);
  s.call(area1_room12_events);
  EXPECT_EQ(s.mother->exact_x, 100);
}

// The sad scene after the return home, the placeholder run through the engine, ends with the
// party's signal, which the square turns into the party's "2".
TEST(VillageSquare, TheSadScenesSignalSetsTheParty) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene sad = cutscene_test::placeholder_named("sad_yeska");
  ASSERT_EQ(sad.name, "sad_yeska");
  cutscene_test::start(level, placeholder_scene_file(sad), cutscene_test::scene_name());
  cutscene_test::run(level, 30);
  ASSERT_TRUE(level.scene().has("done"));
  level.story().set_string_if_absent("party", "1");
  level.call(area1_room12_events);
  EXPECT_FALSE(level.scene().has("done"));
  EXPECT_EQ(level.story().get_string("party"), "2");
}

// The demo's square at night, entered through door 13 of the jumps room: the boss is built,
// greyed and hung on its body, and a settled pass with the fight on allocates nothing. The
// pictures hang as the game's content has them, so the protagonist arrives on the square's
// ground (from a door hung by its corner he would stand inside the ground and fall through it).
TEST(VillageSquare, TheDemosNightSquareBuildsTheDormantBoss) {
  level_test::HeapCount heap;
  level_test::FixtureOptions options;
  options.centred_pictures = true;
  level_test::LevelFixture level(level_test::LevelStart::game, options);
  level.step();
  level.story().set_double_if_absent("village17", 10);
  area_test::enter_demo_room(level, "13,blocky,12+,1,0", 60);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "12+");
  EXPECT_TRUE(level.f.state<Area01State>().arena_boss);
  ASSERT_EQ(level.all(type_id::BossPart).size(), 15u);
  for (FrameObject* p : level.all(type_id::BossPart)) EXPECT_EQ(p->color.r, 127);
  if (!level_test::HeapCount::available()) return;
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
}

}  // namespace

namespace arena_boss_test {

// The demo's square on the second night: crossing it starts the boss's introduction, whose end
// wakes the boss and starts the fight's clock.
TEST(VillageSquare, TheDemosSquareWakesTheBossAfterItsIntroduction) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  level.step();
  level.story().set_double_if_absent("village17", 11);
  area_test::enter_demo_room(level, "13,blocky,12+,1,0", 60);
  FrameObject& m = level.first(type_id::Mother);
  level.value(m, alt::Mother::x) = 900;
  m.set_x(900);
  int passes = 0;
  while (passes < 3000 && (level.all(type_id::N_Controller).empty() ||
                           level.value(*level.all(type_id::N_Controller).front(), alt::N_Controller::Arena::clock) <= 0)) {
    level.step(passes % 20 == 0 ? control_bit::confirm : 0);
    ++passes;
  }
  ASSERT_FALSE(level.all(type_id::N_Controller).empty());
  EXPECT_GT(level.value(*level.all(type_id::N_Controller).front(), alt::N_Controller::Arena::clock), 0);
}

}  // namespace
