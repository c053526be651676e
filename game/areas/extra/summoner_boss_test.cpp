// The summoner boss: its set-up and resets, the act cycle and walk, the damage countdown that
// forces the creature's calling, the summons (strike marker, city minions), the collapse, the life
// boxes' hurt flash, the contact hit at any frame rate, the defeat and the two ways the fight ends.

#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/summoner_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"

namespace summoner_boss_test {

namespace N = alt::NPC;

// Strait room "6+" with the fight's group byte set: the summoner (N_Obrenn) and its Demo of id 1
// at x 1000 on the floor line, the protagonist far away.
struct Fight : area_test::EnemyStage {
  Sprite* obrenn;
  Sprite* demo;
  explicit Fight(level_test::FixtureOptions options = {}) : EnemyStage("sh_extra", summoner_boss_events, options) {
    f.width = 3840;
    f.state<ExtraSectionState>().summoner_boss = true;
    obrenn = place(type_id::N_Obrenn, 1000, 560);
    show_from_start(*obrenn, "Default");
    demo = place(type_id::Demo, 1000, 560);
    value(*demo, alt::Demo::id) = 1;
    value(*demo, alt::Demo::direction) = 1;
    place(type_id::Scroll, kViewCentre, 360);
    place(type_id::ViewAnchor, kViewCentre - 640, 0);
    global(global_value::view_width) = 1280;
    global(global_value::view_height) = 720;
    scene().set_double_if_absent("basefx_vol", 1);
    stand(kViewCentre);
  }
  // Passes of the fight, the frame's clock running at 60 a second.
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.total_time += 1.0 / 60;
      EnemyStage::pass();
    }
  }
  // The view's centre: the protagonist is kept 32 px inside its right edge.
  static constexpr double kViewCentre = 1600;
  // The protagonist's movement box at x, as the movement code keeps it.
  void stand(double x) {
    mother->set_x(x);
    value(*mother, alt::Mother::x) = x;
  }
  double key(const char* k) { return scene().get_number(k); }
  void put(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  std::vector<FrameObject*> boxes(double kind) {
    std::vector<FrameObject*> out;
    for (FrameObject* n : all(type_id::NPC)) {
      if (!n->is_destroyed() && value(*n, N::type) == kind) out.push_back(n);
    }
    return out;
  }
  // The creature's life box, as its making leaves it.
  FrameObject* creature_box(double health) {
    Sprite* n = place(type_id::NPC, 1200, 400, level_layer::collisions);
    value(*n, N::type) = npc_kind::creature_life_box;
    value(*n, N::maxhealth) = 3750;
    value(*n, N::health) = health;
    return n;
  }
  bool shows(const char* animation) { return obrenn->animation_is(animation); }
  // A fight marker of `kind` at (x, y), hidden, as its makers leave it.
  Sprite* marker(double kind, double x, double y, int layer = level_layer::front) {
    Sprite* e = place(type_id::Effects, x, y, layer);
    value(*e, alt::Effects::type) = kind;
    e->set_visible(false);
    return e;
  }
  std::vector<Sprite*> effects(double kind) {
    std::vector<Sprite*> out;
    for (FrameObject* e : all(type_id::Effects)) {
      if (!e->is_destroyed() && value(*e, alt::Effects::type) == kind) out.push_back(static_cast<Sprite*>(e));
    }
    return out;
  }
  // The Effects thrown up as goo drops (the only ones with that speed).
  int drops() {
    int n = 0;
    for (FrameObject* e : all(type_id::Effects)) n += !e->is_destroyed() && value(*e, alt::Effects::movespeed) == -1800 ? 1 : 0;
    return n;
  }
  int hits() { return static_cast<int>(all(type_id::Randoms).size()); }
  // The fight in the creature's state with the summoner collapsed, so that only the markers act.
  void creature_state() {
    pass();
    put("rbehave", 3);
    put("rmake", 1);
    put("zact", 5);
  }
};

TEST(SummonerBoss, TheSetUpRunsOnceAndKeepsKeysThatSurvived) {
  Fight s;
  s.put("rxbase", 500);
  s.pass();
  EXPECT_EQ(s.key("rbehave"), 1);
  EXPECT_EQ(s.key("rx"), 500) << "the kept base";
  EXPECT_NEAR(s.key("ry"), 290, 12) << "bobbing about its rest point";
  EXPECT_EQ(s.key("rprad"), 12);
  EXPECT_EQ(s.key("rsize"), 1);
  EXPECT_EQ(s.key("ztimer"), 50);
  EXPECT_EQ(s.key("zflashing"), -1);
  std::vector<FrameObject*> life = s.boxes(npc_kind::summoner_life_box);
  ASSERT_EQ(life.size(), 1u);
  EXPECT_EQ(value(*life[0], N::health), 7000);
  EXPECT_EQ(s.text(*life[0], N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
  EXPECT_EQ(value(*s.obrenn, alt::N_Obrenn::flash_scale), 1);
  ASSERT_EQ(s.all(type_id::ObstacleBox).size(), 1u);
  EXPECT_EQ(value(*s.all(type_id::ObstacleBox)[0], alt::ObstacleBox::wall_id), 66);
  s.pass(5);
  EXPECT_EQ(s.boxes(npc_kind::summoner_life_box).size(), 1u) << "no second set-up while \"rbehave\" stands";
  s.scene().clear();
  s.pass();
  EXPECT_EQ(s.boxes(npc_kind::summoner_life_box).size(), 2u) << "a cleared table sets the fight up again";
}

TEST(SummonerBoss, TheResetsActOnlyWhileAFightCopyIsActive) {
  Fight s;
  s.pass();
  s.put("zact", 2);
  s.put("zsummon", 7);
  s.put("rbadd", 40);
  s.f.state<ExtraSectionState>().summoner_boss = false;
  s.call(summoner::reset_summoner_state);
  s.call(summoner::reset_creature_state);
  EXPECT_EQ(s.key("zact"), 2);
  EXPECT_EQ(s.key("zsummon"), 7);
  EXPECT_EQ(s.key("rbadd"), 40);
  s.f.state<ExtraSectionState>().summoner_boss = true;
  s.call(summoner::reset_summoner_state);
  s.call(summoner::reset_creature_state);
  EXPECT_EQ(s.key("zact"), 1);
  EXPECT_EQ(s.key("zsummon"), 0);
  EXPECT_EQ(s.key("rbadd"), 0);
}

// "j" moves the fight's state one step: 0 to 1 and 1 to 2, never further; with "h" held it
// toggles the walk instead.
TEST(SummonerBoss, TheDeveloperKeyJStepsTheFightOnce) {
  struct Case {
    double from, to;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{3, 3}}) {
    Fight s({.debug_mode = true});
    s.global(global_value::debug_mode) = 1;
    s.pass();
    s.put("rbehave", c.from);
    s.put("zact", 5);
    s.key_down(SDLK_j);
    s.pass();
    s.key_up(SDLK_j);
    EXPECT_EQ(s.key("rbehave"), c.to) << c.from;
  }
  Fight s({.debug_mode = true});
  s.global(global_value::debug_mode) = 1;
  s.pass();
  s.put("zact", 5);
  s.put("zact3", 50);  // a pause: no choice made in this pass
  s.key_down(SDLK_h);
  s.key_down(SDLK_j);
  s.pass();
  s.key_up(SDLK_j);
  s.key_up(SDLK_h);
  EXPECT_EQ(s.key("rbehave"), 1);
  EXPECT_EQ(s.key("zmove"), 1);
  EXPECT_EQ(s.key("zact"), 1) << "the summoner's reset";
}

// The first walk begins 50 ticks in and steps 50 px/s on frames 2 to 6 only; "rxbase" follows.
TEST(SummonerBoss, TheFirstWalkStartsAfterFiftyTicksAndStepsWithItsFrames) {
  Fight s;
  s.pass(49);
  EXPECT_EQ(s.key("zmove"), 0);
  s.pass(2);
  EXPECT_EQ(s.key("zmove"), 1);
  s.pass();
  EXPECT_TRUE(s.shows("Walk"));
  const double before = s.demo->exact_x;
  s.obrenn->force_frame(3);
  s.pass();
  EXPECT_NEAR(s.demo->exact_x - before, 50.0 / 60, 1e-9);
  EXPECT_EQ(s.key("rxbase"), s.demo->exact_x);
  const double at = s.demo->exact_x;
  s.obrenn->force_frame(9);
  s.pass();
  EXPECT_EQ(s.demo->exact_x, at) << "no step from frame 8 on";
}

TEST(SummonerBoss, AWalkStopsAtItsLimitWhateverItsDirection) {
  struct Case {
    double x, rmake, direction;
    bool stops;
  };
  for (const Case& c : {Case{1660, 0, -1, true}, Case{1659, 0, 1, false}, Case{2000, 1, 1, false}, Case{2560, 1, -1, true}}) {
    Fight s;
    s.pass();
    s.demo->set_x(c.x);
    value(*s.demo, alt::Demo::direction) = c.direction;
    s.put("rmake", c.rmake);
    s.put("zact", 1);
    s.put("zact3", 50);
    s.put("zmove", 1);
    s.pass();
    EXPECT_EQ(s.key("zmove"), c.stops ? 0 : 1) << c.x;
  }
}

// Untouched, the countdown never starts; each hit costs 0.4 s besides the running time; when it
// runs out the forced summon is a calling, calls no minions and starts the creature's rise, made
// on the next update.
TEST(SummonerBoss, TheDamageCountdownForcesTheCreaturesCalling) {
  Fight s;
  s.pass(30);
  EXPECT_EQ(s.key("ztimer"), 50);
  FrameObject& life = *s.boxes(npc_kind::summoner_life_box)[0];
  value(life, N::health) = 6990;
  value(life, N::hitby) = 1;
  s.pass();
  EXPECT_NEAR(s.key("ztimer"), 50 - 1.0 / 60 - 0.4, 1e-9);
  EXPECT_EQ(value(life, N::hitby), 0);
  s.put("ztimer", 0.001);
  s.put("zact", 1);
  s.put("zact3", 50);
  s.put("zmove", 0);
  s.pass();
  EXPECT_EQ(s.key("ztimer"), summoner::kForcedSummon);
  EXPECT_EQ(s.key("zact"), 2);
  EXPECT_TRUE(s.shows("Stand")) << "a calling whatever the draw";
  EXPECT_GE(s.key("zsummon"), 6);
  const size_t npcs = s.all(type_id::NPC).size();
  while (s.key("rbehave") == 1 && s.key("zsummona") < 200) s.pass();
  EXPECT_EQ(s.key("rbehave"), 2);
  EXPECT_EQ(s.key("ztimer"), summoner::kSummonUsed);
  EXPECT_EQ(s.all(type_id::NPC).size(), npcs) << "no minions";
  EXPECT_EQ(s.key("rmake"), 0);
  s.pass();
  EXPECT_EQ(s.key("rmake"), 1);
  EXPECT_EQ(s.key("rxbase"), s.obrenn->exact_x);
  // The arrival lifts the home point in that same update.
  const double home = s.obrenn->exact_y - 80;
  EXPECT_NEAR(s.key("rybase"), home + (290 - home) / 60 - 120, 1e-9);
}

// A calling calls two city minions before the creature exists and one after, each with its data
// string "a,-90,b".
TEST(SummonerBoss, ACallingCallsCityMinions) {
  for (double rmake : {0.0, 1.0}) {
    Fight s;
    s.pass();
    s.put("rmake", rmake);
    s.put("rbehave", rmake > 0 ? 3 : 1);
    s.put("zact", 2);
    s.put("zsummon", 8);
    s.put("zsummona", 1);  // past the first update's draw: a calling
    s.put("zsummonwarning", 150);
    show_from_start(*s.obrenn, "Stand");
    while (s.boxes(npc_kind::city_dasher).empty() && s.key("zsummona") < 200) s.pass();
    std::vector<FrameObject*> minions = s.boxes(npc_kind::city_dasher);
    ASSERT_EQ(minions.size(), rmake > 0 ? 1u : 2u);
    for (FrameObject* m : minions) {
      const std::string& data = s.text(*m, N::data);
      const size_t comma = data.find(",-90,");
      ASSERT_NE(comma, std::string::npos) << data;
      const int a = std::stoi(data.substr(0, comma)), b = std::stoi(data.substr(comma + 5));
      EXPECT_TRUE(a >= 120 && a < 170 && b >= 400 && b < 750) << data;
      EXPECT_LE(std::abs(m->exact_x - s.obrenn->exact_x), 160);
    }
    s.pass(50);
    EXPECT_TRUE(s.shows("Stand Fall"));
    while (!s.shows("Wake") && s.key("zsummona") < 400) s.pass();
    EXPECT_EQ(s.key("zsummon"), 0);
  }
}

// A strike follows the protagonist until tick 100 and places its marker once, at 170.
TEST(SummonerBoss, AStrikePlacesOneMarkerWhereTheProtagonistStood) {
  Fight s;
  s.pass();
  s.stand(1400);
  s.put("zact", 2);
  s.put("zsummon", 3);
  s.put("zsummona", 1);  // past the first update's draw: a strike
  s.put("zsummonwarning", 150);
  s.put("ztimer", 40);
  show_from_start(*s.obrenn, "Swing");
  s.pass();
  EXPECT_TRUE(s.shows("Swing"));
  while (s.key("zsummona") < 100 && s.shows("Swing")) s.pass();
  s.stand(1900);
  while (s.effects_of(effect_kind::summoner_strike_mark) == 0 && s.key("zsummona") < 300) s.pass();
  ASSERT_EQ(s.effects_of(effect_kind::summoner_strike_mark), 1);
  EXPECT_EQ(s.key("zattack"), 1400);
  EXPECT_EQ(s.key("zsummona"), 150 + 30 + 1);
  EXPECT_EQ(s.key("zattack2"), 2);
  s.pass(20);
  EXPECT_EQ(s.effects_of(effect_kind::summoner_strike_mark), 1) << "once per strike";
}

// The creature at 20 % of its health (equality included) fells the summoner for good.
TEST(SummonerBoss, TheCreatureAtAFifthOfItsHealthFellsTheSummoner) {
  for (double health : {751.0, 750.0}) {
    Fight s;
    s.pass();
    s.put("rbehave", 3);
    s.put("rmake", 1);
    s.creature_box(health);
    s.pass();
    EXPECT_EQ(s.key("zact") == 5, health <= 750) << health;
    EXPECT_EQ(s.key("rbehave"), health <= 750 ? 4 : 3) << health;
    if (health <= 750) {
      EXPECT_TRUE(s.shows("Sit Fall"));
    }
  }
}

TEST(SummonerBoss, AHurtLifeBoxFlashesItsActorRed) {
  for (double vulnerable : {-10.0, -24.0, -25.0, -9.0}) {
    Fight s;
    s.pass();
    FrameObject& life = *s.boxes(npc_kind::summoner_life_box)[0];
    value(life, N::vulnerable) = vulnerable;
    s.pass();
    const bool hurt = vulnerable <= -10 && vulnerable > -25;
    EXPECT_EQ(s.obrenn->color.g, hurt ? 0 : 255) << vulnerable;
    EXPECT_EQ(value(*s.demo, alt::Demo::shake), hurt ? 4 : 0) << vulnerable;
    EXPECT_EQ(life.exact_x, s.demo->exact_x) << "the box rides on the summoner";
  }
}

// The defeat runs once, removes the attack markers and hands over to the ending's clock.
TEST(SummonerBoss, TheCreaturesDefeatRunsOnce) {
  Fight s({.record_sounds = true});
  s.pass();
  s.put("rbehave", 4);
  s.put("rmake", 1);
  s.put("zact", 5);
  s.creature_box(0);
  s.creature_box(0);
  Sprite* marker = s.place(type_id::Effects, 900, 600);
  value(*marker, alt::Effects::type) = effect_kind::summoner_red_band;
  for (double whose : {0, 1, 2}) value(*s.marker(effect_kind::strait_ground_shadow, 0, 608), alt::Effects::variable) = whose;
  s.pass();
  EXPECT_EQ(s.effects(effect_kind::strait_ground_shadow).size(), 2u) << "the creature's shadow goes";
  bool beaten = false;
  for (const level_test::PlayedSound& p : s.sounds()) beaten = beaten || p.sound == sound_id::heavy_hit;
  EXPECT_TRUE(beaten);
  EXPECT_EQ(s.key("rbehave"), 6);
  EXPECT_NEAR(s.key("rbehave2"), -200, 1e-9);
  EXPECT_EQ(s.effects_of(effect_kind::summoner_red_band), 0);
  s.pass();
  EXPECT_NEAR(s.key("rbehave2"), -199, 1e-9) << "no second defeat";
}

// A fall splashes once when it reaches frame 3, however long it stays there; a fall cut short
// before frame 3 does not; standing up again allows the next splash.
TEST(SummonerLooks, AFallSplashesOncePerFall) {
  Fight s;
  s.creature_state();
  show_from_start(*s.obrenn, "Sit Fall");
  s.obrenn->force_frame(2);
  s.pass();
  EXPECT_EQ(s.drops(), 0);
  s.obrenn->force_frame(3);
  s.obrenn->stop_animation();
  s.pass(4);
  EXPECT_EQ(s.drops(), 8);
  EXPECT_TRUE(s.scene().has("zsplash"));
  show_from_start(*s.obrenn, "Default");
  s.pass();
  EXPECT_FALSE(s.scene().has("zsplash"));
  show_from_start(*s.obrenn, "Stand Fall");
  s.obrenn->force_frame(3);
  s.obrenn->stop_animation();
  s.pass();
  EXPECT_EQ(s.drops(), 16);
}

// From state 2 the flash parameter is the N_Obrenn's strength times 1 + sin of the flash angle,
// and the summoner's life box takes no damage any more.
TEST(SummonerLooks, TheFlashFollowsItsAngleAndTheSummonerIsUntouchable) {
  struct Case {
    double angle, factor;
  };
  for (const Case& c : {Case{180, 1}, Case{90, 2}, Case{270, 0}, Case{450, 2}}) {
    Fight s;
    s.pass();
    value(*s.obrenn, alt::N_Obrenn::flash_scale) = 1;
    s.put("zflashing", c.angle);
    s.call([](GameFrame& f) { summoner::summoner_flashing(f, summoner::FightCopy::story); });
    ASSERT_NE(s.obrenn->shader_params, nullptr);
    EXPECT_NEAR(s.obrenn->shader_params->get_or(191, -1), c.factor, 1e-12) << c.angle;
    FrameObject& life = *s.boxes(npc_kind::summoner_life_box)[0];
    EXPECT_EQ(value(life, N::seeme), 0);
    EXPECT_EQ(s.text(life, N::weaknesses), "0,0,0,0,0,0,0,0,0,0,0");
  }
}

// In state 1 each update in which a sparkle timer fires makes one sparkle, both timers together
// too; a sparkle blinks grey from 2.5 ticks and wraps at 5.
TEST(SummonerLooks, SparklesComeOneAtATimeAndBlink) {
  Fight s;
  s.pass();
  EXPECT_EQ(s.effects(effect_kind::summoner_sparkle).size(), 1u) << "both timers fire at the first test";
  s.pass(60);
  const size_t made = s.effects(effect_kind::summoner_sparkle).size();
  EXPECT_GE(made, 17u);
  EXPECT_LE(made, 1u + 17u + 5u);
  struct Case {
    double clock, after;
    bool grey;
  };
  for (const Case& c : {Case{0.5, 1.5, false}, Case{1.6, 2.6, true}, Case{4.5, 0.5, true}}) {
    Fight t;
    t.creature_state();
    Sprite* sparkle = t.marker(effect_kind::summoner_sparkle, 900, 300);
    value(*sparkle, alt::Effects::variable) = c.clock;
    sparkle->color = Color{0, 0, 0, 77};
    t.pass();
    EXPECT_NEAR(value(*sparkle, alt::Effects::variable), c.after, 1e-9) << c.clock;
    EXPECT_EQ(sparkle->color.r, c.grey ? 192 : 255) << c.clock;
    EXPECT_EQ(sparkle->color.a, 77) << "alpha kept";
  }
}

// A strike's column erupts, grows to twice its image width, starts one further column 212 px on
// when it carries `variable5` 1, shrinks from age 60 with one collapse sound and one set of debris,
// and is gone once its width is below 0.
TEST(SummonerStrike, AColumnEruptsGrowsChainsAndCollapses) {
  Fight s({.record_sounds = true});
  s.creature_state();
  Sprite* column = s.marker(effect_kind::summoner_strike_mark, 1300, 608);
  value(*column, alt::Effects::variable5) = 1;
  s.pass();
  EXPECT_TRUE(column->is_visible());
  EXPECT_EQ(column->get_frame(), 43);
  ASSERT_GT(column->image_width(), 0);
  while (value(*column, alt::Effects::variable2) == 0 && value(*column, alt::Effects::variable) < 60) s.pass();
  EXPECT_EQ(column->get_width(), 2.0 * column->image_width());
  while (value(*column, alt::Effects::variable) < 31) s.pass();
  std::vector<Sprite*> columns = s.effects(effect_kind::summoner_strike_mark);
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[1]->exact_x, 1300 + 212);
  EXPECT_EQ(value(*columns[1], alt::Effects::variable5), 1);
  EXPECT_EQ(value(*column, alt::Effects::variable5), 0);
  const size_t heard = s.sounds().size();
  while (value(*column, alt::Effects::variable2) != 2) s.pass();
  int collapse_sounds = 0;
  for (size_t i = heard; i < s.sounds().size(); ++i) collapse_sounds += s.sounds()[i].sound == sound_id::swing ? 1 : 0;
  EXPECT_EQ(collapse_sounds, 1);
  s.pass(120);
  EXPECT_TRUE(column->is_destroyed());
}

// A standing column hurts a protagonist within 0.45 of its width and lower than 32 px below its
// top.
TEST(SummonerStrike, AColumnHurtsWithinItsReach) {
  Fight probe;
  probe.creature_state();
  Sprite* c0 = probe.marker(effect_kind::summoner_strike_mark, 1300, 608);
  probe.pass();
  const double width = c0->get_width();
  const double top = c0->get_box_edge(BoxEdge::top);
  struct Case {
    double dx, dy;
    bool hit;
  };
  for (const Case& c : {Case{0.45 * width - 1e-9, 33, true}, Case{0.45 * width + 0.01, 33, false}, Case{0, 32, false}}) {
    Fight s;
    s.creature_state();
    Sprite* column = s.marker(effect_kind::summoner_strike_mark, 1300, 608);
    s.stand(1300 + c.dx);
    s.mother->set_y(top + c.dy);
    s.pass();
    EXPECT_EQ(s.hits() > 0, c.hit) << c.dx << " " << c.dy;
    EXPECT_EQ(column->get_width(), width);
  }
}

// A cross spins to rest in 1.4 s, fires two beams at right angles once, 120 ticks after landing,
// and bursts at 350; its beams hurt in their first 15 ticks and flicker red and white.
TEST(SummonerCrosses, ACrossLandsFiresItsBeamsOnceAndBursts) {
  Fight s;
  s.creature_state();
  s.stand(1300);
  s.mother->set_y(560);
  Sprite* cross = s.marker(effect_kind::creature_cross_mark, 1300, 560, level_layer::front);
  s.pass();
  EXPECT_TRUE(cross->is_visible());
  EXPECT_EQ(value(*cross, alt::Effects::variable), 1);
  int landed_after = 1;
  while (value(*cross, alt::Effects::variable) == 1) {
    s.pass();
    ++landed_after;
  }
  EXPECT_NEAR(landed_after, 84, 1);
  while (s.effects(effect_kind::summoner_red_band).empty()) s.pass();
  EXPECT_EQ(value(*cross, alt::Effects::variable2), 300);
  std::vector<Sprite*> beams = s.effects(effect_kind::summoner_red_band);
  ASSERT_EQ(beams.size(), 2u);
  EXPECT_NEAR(std::abs(beams[0]->get_angle() - beams[1]->get_angle()), 90, 1e-6);
  const int hits_before = s.hits();
  s.pass();
  EXPECT_NEAR(beams[0]->get_width(), 2560, 1e-3);
  EXPECT_GT(s.hits(), hits_before) << "a beam over the protagonist hurts";
  s.pass(20);
  EXPECT_EQ(value(*beams[0], alt::Effects::resize), -300);
  EXPECT_EQ(s.effects(effect_kind::summoner_red_band).size(), 2u) << "fired once";
  const int drops = s.drops();
  while (!cross->is_destroyed()) s.pass();
  EXPECT_EQ(s.drops() - drops, 8);
}

// The protagonist stays 32 px right of the summoner's mover and stops 32 px before the view's
// right edge (equality counts); the wall stands 80 px left of the mover.
TEST(SummonerArena, TheProtagonistIsKeptBetweenTheSummonerAndTheViewEdge) {
  struct Case {
    double x, kept;
  };
  constexpr double edge = Fight::kViewCentre + 608;
  for (const Case& c : {Case{900, 1032}, Case{1032, 1032}, Case{1500, 1500}, Case{edge - 0.5, edge - 0.5}, Case{edge, edge},
                        Case{edge + 50, edge}}) {
    Fight s;
    s.creature_state();
    s.stand(c.x);
    s.pass();
    EXPECT_EQ(value(*s.mother, alt::Mother::x), c.kept) << c.x;
    EXPECT_EQ(s.mother->exact_x, c.kept) << c.x;
  }
  {
    // A mover between two pixels: the exact `x` keeps the fraction, the box stands on the nearest
    // whole pixel, halves up.
    Fight s;
    s.creature_state();
    s.demo->set_x(1000.5);
    s.stand(900);
    s.pass();
    EXPECT_EQ(value(*s.mother, alt::Mother::x), 1032.5);
    EXPECT_EQ(s.mother->exact_x, 1033);
  }
  Fight s;
  s.pass(2);  // the wall joins its list at the end of the first
  FrameObject& wall = *s.all(type_id::ObstacleBox)[0];
  EXPECT_EQ(value(wall, alt::ObstacleBox::home_x), s.demo->exact_x - 80);
  EXPECT_EQ(value(wall, alt::ObstacleBox::home_y), 0);
}

// The camera looks 200 px right of the creature's rest point and sways by 64 px, turning 20
// degrees a second before the creature exists and 60 after; in the ending it rests.
TEST(SummonerArena, TheCameraSwaysFasterOnceTheCreatureExists) {
  struct Case {
    double rmake, rbehave, turn;
    bool sways;
  };
  for (const Case& c : {Case{0, 1, 20, true}, Case{1, 3, 60, true}, Case{1, 6, 60, false}}) {
    Fight s;
    s.pass();
    s.put("rmake", c.rmake);
    s.put("zact", 5);
    s.put("rbehave", c.rbehave);
    s.put("rbehave2", -100);
    s.put("rscroll", 10);
    s.put("rxbase", 900);
    s.pass(30);
    EXPECT_NEAR(s.key("rscroll"), 10 + c.turn / 2, 1e-9) << c.rbehave;
    const double slide = value(s.first(type_id::Scroll), alt::Scroll::slidex);
    EXPECT_NEAR(slide, 1100 + (c.sways ? 64 * std::sin(s.key("rscroll") * M_PI / 180) : 0), 1e-9) << c.rbehave;
    EXPECT_EQ(value(s.first(type_id::ViewAnchor), alt::ViewAnchor::camera_mode), camera_control::slide);
  }
}

// The ending: part 5 trembles in state 6, then sinks and fades from 550 to 750; the tether's
// segments fall from 110 and burst at y 598; the black cover is spawned once.
TEST(SummonerEnding, TheHangingBodyFallsAndFadesAndTheTetherBursts) {
  Fight s;
  s.pass();
  s.put("rbehave", 6);
  s.put("rbehave2", 100);
  s.put("rmake", 1);
  s.put("zact", 5);
  auto part = [&](double number, double y) {
    Sprite* p = s.place(type_id::BossPart, 1200, y);
    value(*p, alt::BossPart::SummonerCreature::part_number) = number;
    return p;
  };
  Sprite* body = part(5, 300);
  Sprite* segment = part(4, 590);
  s.pass();
  EXPECT_LE(std::abs(value(*body, alt::BossPart::SummonerCreature::tremble)), 4);
  EXPECT_EQ(value(*segment, alt::BossPart::SummonerCreature::orbit_phase), 0) << "not before 110";
  while (s.key("rbehave2") < 110) s.pass();
  EXPECT_EQ(value(*segment, alt::BossPart::SummonerCreature::orbit_phase), 1);
  const int drops = s.drops();
  while (!segment->is_destroyed()) s.pass();
  EXPECT_EQ(segment->exact_y, 598);
  EXPECT_EQ(s.drops() - drops, 8);
  while (s.key("rbehave") == 6) s.pass();
  EXPECT_EQ(s.key("rbehave2"), 500);
  EXPECT_EQ(value(*body, alt::BossPart::SummonerCreature::tremble), 0);
  while (s.key("rbehave2") < 650) s.pass();
  const double clock = s.key("rbehave2");
  EXPECT_EQ(body->color.a, std::clamp(static_cast<int>((100 - (clock - 550) * 0.5) / 100 * 255), 0, 255));
  EXPECT_GT(value(*body, alt::BossPart::SummonerCreature::mount_offset_y), 0);
  while (s.key("rbehave2") < 1000) s.pass();
  int covers = 0;
  for (Sprite* e : s.effects(effect_kind::front_effect)) covers += value(*e, alt::Effects::subopacity) == -60 ? 1 : 0;
  EXPECT_EQ(covers, 1);
}

// The creature's box stays at its 22-degree point until the summoner has collapsed and a hanging
// body (part 5) exists; then it rides on that part. While the box is hurt, the core and its rider
// flash red, a wounded one blue.
TEST(SummonerBoss, TheCreaturesBoxRidesOnItsBodyAndItsCoreFlashes) {
  struct Case {
    double rbehave;
    bool body, on_body;
  };
  for (const Case& c : {Case{3, true, false}, Case{4, true, true}, Case{4, false, false}}) {
    Fight s;
    s.creature_state();
    s.put("rbehave", c.rbehave);
    s.put("rxbase", 900);
    s.put("rybase", 300);
    FrameObject* box = s.creature_box(3000);
    Sprite* body = nullptr;
    if (c.body) {
      body = s.place(type_id::BossPart, 1500, 420);
      value(*body, alt::BossPart::SummonerCreature::part_number) = 5;
    }
    s.pass();
    const double x = c.on_body ? body->exact_x : s.key("rx") + 130 * std::cos(22 * M_PI / 180);
    const double y = c.on_body ? body->exact_y : s.key("ry") + 130 * std::sin(22 * M_PI / 180);
    EXPECT_NEAR(box->exact_x, x, 1e-9) << c.rbehave;
    EXPECT_NEAR(box->exact_y, y, 1e-9) << c.rbehave;
  }
  Fight s;
  s.creature_state();
  FrameObject* box = s.creature_box(3000);
  Sprite* core = s.place(type_id::BossPart, 900, 300);
  value(*core, alt::BossPart::SummonerCreature::part_number) = 3;
  Sprite* rider = s.place(type_id::BossPart, 900, 300);
  value(*rider, alt::BossPart::SummonerCreature::part_number) = 7;
  value(*rider, alt::BossPart::SummonerCreature::wounded) = 1;
  value(*box, N::vulnerable) = -12;
  s.pass();
  EXPECT_EQ(core->color.g, 0);
  EXPECT_EQ(core->color.r, 255);
  EXPECT_EQ(rider->color.g, 198) << "the wound's blue";
  value(*box, N::vulnerable) = -25;
  s.pass();
  EXPECT_EQ(core->color.g, 255);
  EXPECT_EQ(rider->color.g, 255);
}

// The creature is built once, in the update after the calling: one life box of 3750 and 24 body
// parts on one point (from which the rig spreads them) (the tether's eight numbered in order, part 6 hidden);
// the boss bar's pieces then show its health.
TEST(SummonerCreature, TheCreatureIsBuiltOnceAndFeedsTheBossBar) {
  Fight s;
  s.pass();
  Sprite* bar = s.place_boss_bar(level_layer::hud);
  s.put("rbehave", 2);
  s.put("rx", 700);
  s.pass();
  std::vector<FrameObject*> life = s.boxes(npc_kind::creature_life_box);
  ASSERT_EQ(life.size(), 1u);
  EXPECT_EQ(value(*life[0], N::health), 3750);
  EXPECT_EQ(s.text(*life[0], N::weaknesses), "0,0,0,1,1,1,0,0,0,0,0");
  std::vector<FrameObject*> parts = s.all(type_id::BossPart);
  ASSERT_EQ(parts.size(), 24u);
  int tether = 0;
  for (FrameObject* p : parts) {
    const double number = value(*p, alt::BossPart::SummonerCreature::part_number);
    EXPECT_EQ(static_cast<Sprite*>(p)->get_frame(), static_cast<int>(number));
    EXPECT_EQ(value(*p, alt::BossPart::SummonerCreature::mount_x), 700);
    if (number == 4) { EXPECT_EQ(value(*p, alt::BossPart::SummonerCreature::copy_number), ++tether); }
    if (number == 6) { EXPECT_FALSE(p->is_visible()); }
    if (number == 5) { EXPECT_EQ(value(*p, alt::BossPart::SummonerCreature::phase), -20); }
  }
  EXPECT_EQ(tether, 8);
  s.pass(2);
  EXPECT_EQ(s.all(type_id::BossPart).size(), 24u) << "built once";
  EXPECT_EQ(s.bar_health(*bar), 3750);
  EXPECT_EQ(s.bar_max(*bar), 3750);
}

// The rig: the centre bobs within "rprad" of its rest point; a part glides a twelfth of the way to
// its mount in one update; the tether's segment k sits k eighths of the way from the summoner to
// the centre, on the summoner's line; a limb grows to its image's width and stays there.
TEST(SummonerCreature, TheRigMovesTheBodyAroundItsCentre) {
  Fight s;
  s.creature_state();
  s.put("rxbase", 1400);
  s.put("rybase", 560);
  double low = 1e9, high = -1e9;
  for (int i = 0; i < 400; ++i) {
    s.pass();
    low = std::min(low, s.key("ry"));
    high = std::max(high, s.key("ry"));
    ASSERT_LT(s.key("rpsine"), 360);
  }
  EXPECT_EQ(s.key("rx"), 1400);
  EXPECT_NEAR(low, 560 - 12, 0.1);
  EXPECT_NEAR(high, 560 + 12, 0.1);
  namespace P = alt::BossPart::SummonerCreature;
  auto part = [&](double number, double copy) {
    Sprite* p = s.place(type_id::BossPart, 0, 0);
    p->set_animation("Obrenn");
    p->force_frame(static_cast<int>(number));
    value(*p, P::part_number) = number;
    value(*p, P::copy_number) = copy;
    return p;
  };
  Sprite* core = part(3, 1);
  value(*core, P::mount_x) = 1000;
  value(*core, P::mount_y) = 560;
  value(*core, P::mount_offset_x) = 0;
  s.put("rpsine", 0);
  s.put("rprad", 0);
  s.pass();
  EXPECT_NEAR(value(*core, P::mount_x), 1000 + (1400 - 1000) / 12.0, 1e-9);
  std::vector<Sprite*> tether;
  for (int k = 1; k <= 8; ++k) tether.push_back(part(4, k));
  s.pass();
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(tether[static_cast<size_t>(k - 1)]->exact_y, s.obrenn->exact_y) << k;
    EXPECT_LE(std::abs(tether[static_cast<size_t>(k - 1)]->exact_x - (1000 + 400.0 * k / 8)), 3.5 * k + 1e-9) << k;
  }
  Sprite* limb = part(1, 1);
  s.pass(600);
  EXPECT_EQ(value(*limb, P::limb_length), limb->image_width());
}

// In the boss rush the fight hands over to the hub when the ending's clock jumps to 500.
TEST(SummonerBoss, InTheBossRushTheEndingHandsOverToTheHub) {
  Fight s;
  s.story().set_double_if_absent("bossrush", 1);
  s.pass();
  s.put("rbehave", 6);
  s.put("rbehave2", 299.5);
  s.scene().set_double_if_absent("waitrush", 1);
  s.pass();
  EXPECT_EQ(s.key("rbehave"), 7);
  EXPECT_FALSE(s.f.state<ExtraSectionState>().summoner_boss);
  EXPECT_EQ(s.story().get_number("bossrush"), 2);
  EXPECT_EQ(s.key("newpause"), 99);
  EXPECT_FALSE(s.scene().has("waitrush"));
  EXPECT_EQ(s.text(s.first(type_id::LocationObject), alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
}

// In the story the ending clears every scene key, another group's too, before cutscene 2.
TEST(SummonerBoss, TheStoryEndingClearsTheSceneKeysThenStartsTheCutscene) {
  Fight s;
  s.pass();
  s.scene().set_double_if_absent("another_group", 5);
  s.put("rbehave", 7);
  s.put("rbehave2", 1199.5);
  s.pass();
  EXPECT_FALSE(s.f.state<ExtraSectionState>().summoner_boss);
  EXPECT_FALSE(s.scene().has("another_group"));
  EXPECT_FALSE(s.scene().has("rbehave"));
  EXPECT_EQ(s.key("cutscene_no"), 2) << "the cutscene starts after the clearing";
}

// Standing beside the summoner while the creature fights costs the same health at 30, 60 and 144
// passes a second: one hit box per pass, absorbed by the protagonist's invincibility.
// The arena on the protagonist's stage, the fight in the creature's state (the summoner's
// countdown spent), the summoner's actor at `obrenn_x`; each key of `keys` written after.
void arena_on_rate_stage(area_test::RateStage& level, double obrenn_x,
                         std::initializer_list<std::pair<const char*, double>> keys) {
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::area) = "strait";
  level.text(location, alt::LocationObject::room) = "6+";
  level.story().set_double_if_absent("obrenn_fight", 2);  // the intro seen: no cutscene holds him
  level.f.state<ExtraSectionState>().summoner_boss = true;
  Sprite* obrenn = level.place(type_id::N_Obrenn, obrenn_x, player_test::kFloorTop);
  show_from_start(*obrenn, "Default");
  level.place(type_id::Effects, 100, 100);
  for (const auto& [k, v] : std::initializer_list<std::pair<const char*, double>>{{"rbehave", 3}, {"rmake", 1}, {"ztimer", -101}}) {
    level.scene().set_double_if_absent(k, v);
  }
  for (const auto& [k, v] : keys) {
    level.scene().set_double_if_absent(k, v);
    level.scene().set_double(k, v);
  }
}

double health_lost_beside_the_summoner(int fps) {
  area_test::RateStage level(fps, 1280, 640);
  arena_on_rate_stage(level, 680, {{"zact", 5}});
  Sprite* demo = level.place(type_id::Demo, 680, player_test::kFloorTop);
  value(*demo, alt::Demo::id) = 1;
  return area_test::health_lost_over(level, fps, 2.5);
}

// The arrival bursts once, lifts the creature's home to 290 and hands over to the fight at 125
// ticks; a long frame sets the home and the phase together, and the attacks start in that update.
TEST(SummonerCreature, TheArrivalBurstsOnceAndHandsOverToTheFight) {
  for (double frame : {1.0 / 60, 1.5}) {
    SCOPED_TRACE(frame);
    Fight s({.frame_time = frame});
    s.pass();
    s.put("rbehave", 2);
    s.pass();
    EXPECT_EQ(s.key("rmake"), 1);
    EXPECT_EQ(s.global(global_value::slow_motion_timer) > 0, true);
    EXPECT_EQ(value(s.first(type_id::Scroll), alt::Scroll::shake), 40);
    EXPECT_LE(s.key("rybase"), 480 - 120);
    for (int i = 0; i < 2000 && s.key("rbehave") == 2; ++i) s.pass();
    EXPECT_EQ(s.key("rbehave"), 3);
    EXPECT_EQ(s.key("rybase"), 290);
    EXPECT_GT(s.key("ract2"), 0) << "the attack machine ran in the update the arrival ended";
  }
}

// Each volley fires its whole count, one marker a shot, however long the updates, then cools down.
TEST(SummonerCreature, VolleysFireTheirCountAndCoolDown) {
  struct Case {
    summoner::AttackState state;
    double kind, cooldown;
  };
  for (double frame : {1.0 / 60, 0.25}) {
    for (const Case& c : {Case{summoner::AttackState::nail_volley, effect_kind::creature_nail, 250},
                          Case{summoner::AttackState::spin_volley, effect_kind::creature_nail, 200},
                          Case{summoner::AttackState::cross_volley, effect_kind::creature_cross_mark, 350}}) {
      SCOPED_TRACE(static_cast<int>(c.state));
      SCOPED_TRACE(frame);
      Fight s({.frame_time = frame});
      s.creature_state();
      s.put("ract", static_cast<double>(c.state));
      s.put("ract2", 0);
      int made = 0, shots = -1;
      for (int i = 0; i < 2000 && s.key("ract") == static_cast<double>(c.state); ++i) {
        s.pass();
        made += static_cast<int>(s.effects(c.kind).size());
        if (shots < 0) shots = made + trunc_i32(s.key("ract3"));
        for (Sprite* e : s.effects(c.kind)) e->destroy();
      }
      EXPECT_EQ(s.key("ract"), 1);
      EXPECT_EQ(s.key("ract3"), c.cooldown);
      EXPECT_GE(shots, 2);
      EXPECT_LE(shots, c.kind == effect_kind::creature_cross_mark ? 2 : 4);
      EXPECT_EQ(made, shots);
    }
  }
}

// A normal nail rises, stops, aims at the protagonist and flies at 1650; it shatters at the floor
// line; one below the floor line shatters in its first update.
TEST(SummonerCreature, ANailRisesAimsFliesAndShatters) {
  Fight s;
  s.creature_state();
  s.stand(1300);
  s.mother->set_y(560);
  Sprite* nail = s.marker(effect_kind::creature_nail, 1000, 300);
  value(*nail, alt::Effects::movedir) = -160;
  s.pass();
  EXPECT_TRUE(nail->is_visible());
  EXPECT_GE(value(*nail, alt::Effects::movespeed), 700);
  s.pass(20);
  EXPECT_EQ(value(*nail, alt::Effects::movespeed), 0) << "stopped";
  s.pass(10);
  const double aim = std::atan2(560 - s.mother->get_height() / 2 - std::trunc(nail->exact_y), 1300 - std::trunc(nail->exact_x)) * 57.29577951308232;
  EXPECT_NEAR(value(*nail, alt::Effects::movedir), aim, 1);
  s.pass(60);
  EXPECT_EQ(value(*nail, alt::Effects::movespeed), 1650);
  EXPECT_EQ(value(*nail, alt::Effects::death), 100);
  nail->set_y(620);
  const int drops = s.drops();
  s.pass();
  EXPECT_TRUE(nail->is_destroyed());
  EXPECT_EQ(s.drops() - drops, 8);
  Sprite* low = s.marker(effect_kind::creature_nail, 1000, 700);
  s.pass();
  EXPECT_TRUE(low->is_destroyed());
}

// Two nails on the protagonist make one hit; a parried nail hits no more and shatters next update.
TEST(SummonerCreature, NailsHitOnceAnUpdateAndAParryTurnsThemAway) {
  Fight s;
  s.creature_state();
  s.stand(1300);
  s.mother->set_y(560);
  const double cy = 560 - s.mother->get_height() / 2;
  Sprite* a = s.marker(effect_kind::creature_nail, 1300, cy);
  Sprite* b = s.marker(effect_kind::creature_nail, 1305, cy);
  for (Sprite* n : {a, b}) value(*n, alt::Effects::variable8) = 1;  // in flight at once
  s.pass();
  EXPECT_EQ(s.hits(), 1);
  Sprite* parry = s.place(type_id::Randoms, 1300, cy);
  parry->set_width(64);
  parry->set_height(64);
  value(*parry, alt::Randoms::HitBox::attack) = attack_kind::wrench_swing;
  for (Sprite* n : {a, b}) n->set_position(1300, cy);
  s.pass();
  EXPECT_EQ(value(*a, alt::Effects::variable4), 1);
  EXPECT_EQ(s.hits(), 2) << "only the parry box joined";
  s.pass();
  EXPECT_TRUE(a->is_destroyed());
  EXPECT_TRUE(b->is_destroyed());
}

// The ring starts at the orbit's centre and hurts there; on the far side of its orbit it never hurts.
TEST(SummonerCreature, TheRingHurtsOnlyOnTheNearSide) {
  Fight s;
  s.creature_state();
  s.put("rx", 1800);
  s.put("ry", 400);
  Sprite* ring = s.marker(effect_kind::creature_ring, 0, 0);
  s.stand(1800);
  s.mother->set_y(464 + s.mother->get_height() / 2);
  auto ring_hits = [&] {
    int n = 0;
    for (FrameObject* r : s.all(type_id::Randoms)) n += value(*r, alt::Randoms::HitBox::damage) == 15 ? 1 : 0;
    return n;
  };
  const int before = s.hits();
  s.pass();
  EXPECT_TRUE(ring->is_visible());
  EXPECT_EQ(value(*ring, alt::Effects::variable5), 1.5);
  EXPECT_EQ(s.hits(), before + 1);
  value(*ring, alt::Effects::variable) = 300;
  s.pass();
  EXPECT_LT(value(*ring, alt::Effects::variable5), 1);
  const int hits = ring_hits();
  for (int i = 0; i < 5; ++i) {
    s.stand(ring->exact_x);
    s.mother->set_y(ring->exact_y + s.mother->get_height() / 2);
    s.pass();
  }
  EXPECT_EQ(ring_hits(), hits);
}

// From the fight on the parts pulse on their phases and the body's scale follows part 3.
TEST(SummonerCreature, ThePartsPulseAndTheBodyScaleFollowsItsCore) {
  namespace P = alt::BossPart::SummonerCreature;
  Fight s;
  s.creature_state();
  Sprite* core = s.place(type_id::BossPart, 1200, 300);
  value(*core, P::part_number) = 3;
  value(*core, P::phase) = 165;
  Sprite* six = s.place(type_id::BossPart, 1200, 300);
  value(*six, P::part_number) = 6;
  value(*six, P::phase) = 165;
  s.pass();
  const double phase = 165 + 80.0 / 60;
  EXPECT_NEAR(value(*core, P::phase), phase, 1e-9);
  EXPECT_NEAR(value(*core, P::mount_direction_add), 10 + 10 * std::sin(phase * M_PI / 180), 1e-6);
  EXPECT_NEAR(value(*core, P::angle_offset), 10 + 10 * std::sin((phase - 15) * M_PI / 180), 1e-6);
  EXPECT_NEAR(value(*six, P::mount_direction_add), 10 + 10 * std::sin((phase - 15) * M_PI / 180), 1e-6);
  EXPECT_NEAR(s.key("rsize"), 1.1 + 0.2 * std::sin(phase * M_PI / 180), 1e-6);
  value(*core, P::phase) = 359.9;
  s.pass();
  EXPECT_LT(value(*core, P::phase), 2) << "the phase wraps below a full turn";
  core->destroy();
  s.f.flush_destroyed();  // the destroyed core leaves the list before the next update
  s.pass();
  const double size = s.key("rsize");
  s.pass(2);
  EXPECT_EQ(s.key("rsize"), size) << "without its core the body keeps its scale";
}

// The creature built whole by the fight (the summoner fallen, the machine in its cool-down), its
// life box at `health`.
struct BuiltCreature : Fight {
  FrameObject* box = nullptr;
  explicit BuiltCreature(double health) : Fight({.record_sounds = true}) {
    pass();
    put("rbehave", 2);
    pass();
    put("rbehave", 3);
    put("zact", 5);
    put("ract", 1);
    put("ract3", 5000);
    box = boxes(npc_kind::creature_life_box).at(0);
    value(*box, N::health) = health;
  }
  std::vector<Sprite*> parts(double number) {
    std::vector<Sprite*> out;
    for (FrameObject* p : all(type_id::BossPart)) {
      if (!p->is_destroyed() && value(*p, alt::BossPart::SummonerCreature::part_number) == number) out.push_back(static_cast<Sprite*>(p));
    }
    return out;
  }
  double wounded(double number) { return value(*parts(number).at(0), alt::BossPart::SummonerCreature::wounded); }
};

// Above half health nothing happens; at half health the core bursts once: the wider weaknesses,
// the shake, the three sounds, the wounded look of the parts and the ring forced.
TEST(SummonerCreature, AtHalfHealthTheCoreBurstsOnceAndForcesTheRing) {
  BuiltCreature s(1876);
  s.pass(3);
  EXPECT_EQ(s.wounded(3), 0);
  EXPECT_EQ(s.parts(3).at(0)->get_frame(), 3);
  value(*s.box, N::health) = 1875;
  const size_t sounds = s.sounds().size();
  s.pass();
  EXPECT_EQ(s.text(*s.box, N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
  EXPECT_EQ(s.global(global_value::scratch_amount), 0) << "the break-up's step clears the wound's mark";
  EXPECT_GT(s.global(global_value::slow_motion_timer), 0);
  std::vector<int> heard;
  for (size_t i = sounds; i < s.sounds().size(); ++i) heard.push_back(s.sounds()[i].sound);
  EXPECT_EQ(heard, (std::vector<int>{sound_id::explosion, sound_id::boom, sound_id::stalk_burst}));
  EXPECT_EQ(s.parts(3).at(0)->get_frame(), 13);
  EXPECT_EQ(s.parts(7).at(0)->get_frame(), 14);
  EXPECT_TRUE(s.parts(6).at(0)->is_visible());
  for (double n : {3.0, 4.0, 5.0, 11.0, 12.0}) EXPECT_EQ(s.wounded(n), 1) << n;
  for (double n : {1.0, 2.0, 8.0}) EXPECT_EQ(s.wounded(n), 0) << n;
  EXPECT_EQ(s.key("ract"), static_cast<double>(summoner::AttackState::ring_release));
  const size_t after = s.sounds().size();
  for (int i = 0; i < 140 && s.key("ract") == static_cast<double>(summoner::AttackState::ring_release); ++i) s.pass();
  EXPECT_EQ(s.sounds().size(), after) << "the burst does not come again";
  EXPECT_EQ(s.effects(effect_kind::creature_ring).size(), 1u) << "the ring is released";
  EXPECT_EQ(s.key("ract3"), 200);
}

// The open core drips about every 0.39 s, red drops falling fast.
TEST(SummonerCreature, TheOpenCoreDrips) {
  BuiltCreature s(1000);
  s.pass();
  auto drips = [&] {
    int n = 0;
    for (FrameObject* e : s.all(type_id::Effects)) n += !e->is_destroyed() && value(*e, alt::Effects::movespeed) == -3500 ? 1 : 0;
    return n;
  };
  const int first = drips();
  s.pass(117);
  const int later = drips();
  EXPECT_GE(later - first, 4);
  EXPECT_LE(later - first, 6);
}

// From a fifth of its health the body breaks up: all but the tether and the hanging body go, the
// whole ones bursting; the hanging body then glows red with its phase. Damage from above half
// health straight to a fifth wounds and breaks up in one update, the ring never released.
TEST(SummonerCreature, TheBreakUpLeavesTheTetherAndTheHangingBody) {
  BuiltCreature s(700);
  s.put("rbehave", 4);
  s.pass();
  EXPECT_EQ(s.key("ract"), static_cast<double>(summoner::AttackState::ring_release));
  s.pass();
  std::vector<FrameObject*> left;
  for (FrameObject* p : s.all(type_id::BossPart)) if (!p->is_destroyed()) left.push_back(p);
  ASSERT_EQ(left.size(), 9u);
  EXPECT_EQ(s.parts(4).size(), 8u);
  ASSERT_EQ(s.parts(5).size(), 1u);
  s.pass(60);
  EXPECT_EQ(s.key("ract"), static_cast<double>(summoner::AttackState::ring_release)) << "the machine stops in the break-up";
  EXPECT_TRUE(s.effects(effect_kind::creature_ring).empty());
  Sprite& body = *s.parts(5).at(0);
  namespace P = alt::BossPart::SummonerCreature;
  value(body, P::orbit_phase) = 90 - 750.0 / 60;
  s.pass();
  EXPECT_NEAR(value(body, P::orbit_phase), 90, 1e-9);
  EXPECT_EQ(body.color.r, 255);
  EXPECT_EQ(body.color.g, 64);
  EXPECT_EQ(body.color.b, 64);
}

// Every part that was whole bursts as it breaks: a burst per part but the three marked at the wound.
TEST(SummonerCreature, OnlyWholePartsBurstAsTheyBreak) {
  BuiltCreature s(1000);
  s.pass();
  const auto blasts = [&] {
    int n = 0;
    for (FrameObject* e : s.all(type_id::Effects)) n += !e->is_destroyed() && static_cast<Sprite*>(e)->animation_is("Goop Blast") ? 1 : 0;
    return n;
  };
  const int before = blasts();
  s.put("rbehave", 4);
  s.pass();
  EXPECT_EQ(blasts() - before, 24 - 8 - 1 - 3) << "the core and the two orbiters were marked at the wound";
  EXPECT_EQ(s.global(global_value::scratch_amount), 1);
}

// Before the wound the hanging body's glow phase turns, but its colour is left alone.
TEST(SummonerCreature, TheHangingBodyGlowsOnlyOnceWounded) {
  namespace P = alt::BossPart::SummonerCreature;
  Fight s;
  s.pass();
  Sprite* body = s.place(type_id::BossPart, 1200, 300);
  value(*body, P::part_number) = 5;
  value(*body, P::orbit_phase) = 355;
  s.global(global_value::scratch_amount) = 7;
  s.pass();
  EXPECT_NEAR(value(*body, P::orbit_phase), 355 + 12.5 - 360, 1e-9);
  EXPECT_EQ(body->color.g, 255);
  EXPECT_EQ(s.global(global_value::scratch_amount), 7) << "without a life box the wound steps leave it";
}

// The creature's ring released 400 px right of the protagonist, its near side sweeping through him
// for most of a second.
double health_lost_to_the_ring(int fps) {
  area_test::RateStage level(fps, 1280, 640);
  // The machine held in its cool-down, the creature's centre 400 px right of the protagonist.
  arena_on_rate_stage(level, 1200, {{"ract", 1}, {"ract3", 100000}, {"rxbase", 1040}, {"rybase", player_test::kFloorTop - 96},
                                    {"rx", 1040}, {"ry", player_test::kFloorTop - 96}});
  Sprite* ring = level.place(type_id::Effects, 1040, 400, level_layer::front);
  value(*ring, alt::Effects::type) = effect_kind::creature_ring;
  return area_test::health_lost_over(level, fps, 3);
}

TEST(SummonerBoss, ContactCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_beside_the_summoner);
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_ring);
}

}  // namespace
