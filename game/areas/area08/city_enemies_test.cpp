// The city's two enemy kinds on the section root: the dasher's drift, aim, wind-up and dash, its
// touch, sparks and breaks; the spring trap's reach, zone, spring, rings and single burst.

#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area08/area08_test_support.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"

namespace city_enemies_test {

namespace N = alt::NPC;
namespace D = alt::CityEnemyBody;
namespace T = alt::CityTrapBody;
using area08_test::City;

struct Street : City {
  Street() : City(area08_test::recording(1.0 / 60.0)) {
    f.width = 1280;
    scroll = place(type_id::Scroll, 0, 0);
    mother->set_collision_type(collision_type::box);
    scene().set_double_if_absent("basefx_vol", 1);  // the effects are heard
  }
  Sprite* dasher(const char* data, double x = 300, double y = 300, double id = 7) {
    Sprite* n = npc(npc_kind::city_dasher, x, y, id);
    text(*n, N::data) = data;
    value(*n, N::onscreen) = 1;
    return n;
  }
  Sprite* trap(const char* data, float angle, double x = 600, double y = 500, double id = 9) {
    Sprite* n = npc(npc_kind::city_spring_trap, x, y, id);
    text(*n, N::data) = data;
    value(*n, N::onscreen) = 1;
    n->set_angle(angle);
    return n;
  }
  // The protagonist's middle on (x, y).
  void protagonist_at(double x, double y) { mother->set_position(x, y + mother->get_height() * 0.5); }
  int played(sound_id::SoundId sound) {
    int n = 0;
    for (const level_test::PlayedSound& p : sounds()) n += p.sound == sound ? 1 : 0;
    return n;
  }
  int shots() { return effects_of(effect_kind::frown_shot); }
  Sprite* scroll = nullptr;
};

// The placement data: drift ticks, heading and speed above 100; missing tokens are 0.
TEST(CityDasher, ItsDataGivesTheFirstDrift) {
  struct Case {
    const char* data;
    double ticks, heading, speed;
  };
  for (const Case& c : {Case{"30,45,200", 30, 45, 200}, Case{"12", 12, 0, 0}, Case{"", 0, 0, 0}}) {
    Street s;
    s.dasher(c.data);
    s.pass();
    Sprite* b = s.body(type_id::CityEnemyBody);
    ASSERT_NE(b, nullptr) << c.data;
    EXPECT_EQ(s.value(*b, D::state_timer), c.ticks) << c.data;
    EXPECT_EQ(s.value(*b, D::heading), c.heading) << c.data;
    EXPECT_EQ(s.value(*b, D::speed), c.speed) << c.data;
  }
}

// Empty data: it aims at the protagonist's middle on its first update, winds up for 40 ticks,
// then dashes at 1300 pixels a second. Only the dash hurts.
TEST(CityDasher, EmptyDataAimsAtOnceWindsUpAndOnlyTheDashHurts) {
  Street s;
  Sprite* n = s.dasher("");
  s.protagonist_at(300, 300);
  s.pass(2);
  Sprite* b = s.body(type_id::CityEnemyBody);
  EXPECT_EQ(s.value(*b, D::state), 1);
  EXPECT_EQ(b->layer->index, level_layer::sprites);
  int winding = 1;
  while (s.value(*b, D::state) == 1 && winding < 100) {
    EXPECT_EQ(s.contact_boxes(), 0);
    EXPECT_EQ(n->exact_x, 300);  // no motion while winding up
    s.pass();
    ++winding;
  }
  EXPECT_EQ(winding, 41);
  EXPECT_EQ(s.value(*b, D::speed), 1200);
  EXPECT_GT(s.contact_boxes(), 0);
  EXPECT_EQ(s.value(*n, N::width), 70);  // the touch is tested at 65%, the box stays
  EXPECT_EQ(n->get_width(), 70);
}

// Heading 90 moves straight down and 180 straight left, with no drift on the other axis; the
// speed slows by three times itself a second.
TEST(CityDasher, ItDriftsAlongItsHeadingWhileSlowing) {
  struct Case {
    const char* data;
    double dx, dy;
  };
  for (const Case& c : {Case{"100,90,0", 0, 1}, Case{"100,180,0", -1, 0}}) {
    Street s;
    Sprite* n = s.dasher(c.data);
    s.pass(61);
    EXPECT_NEAR(n->exact_x, 300 + c.dx * 100, 1e-6) << c.data;
    EXPECT_NEAR(n->exact_y, 300 + c.dy * 100, 1e-6) << c.data;
    EXPECT_EQ(s.body(type_id::CityEnemyBody)->layer->index, level_layer::front);
  }
  Street s;
  s.dasher("100,0,300");
  s.pass(2);
  EXPECT_NEAR(s.value(*s.body(type_id::CityEnemyBody), D::speed), 300 * (1 - 3.0 / 60), 1e-6);
}

// A dash into a wall shatters it with the crash, a shake, four puffs (two effects each) and five
// pieces of debris; a dash off the view removes it silently.
TEST(CityDasher, AWallShattersItAndTheViewsEdgeRemovesIt) {
  for (bool wall : {true, false}) {
    Street s;
    Sprite* n = s.dasher("");
    s.protagonist_at(900, 300);
    if (wall) s.wall(360, 200, 64, 200)->set_collision_type(collision_type::box);
    s.pass(2);
    if (!wall) s.value(*n, N::onscreen) = 0;
    const size_t before = s.all(type_id::Effects).size();
    s.pass(41);
    EXPECT_TRUE(n->is_destroyed()) << wall;
    EXPECT_TRUE(s.body(type_id::CityEnemyBody)->is_destroyed()) << wall;
    EXPECT_EQ(s.played(sound_id::boom), wall ? 1 : 0);
    EXPECT_EQ(s.value(*s.scroll, alt::Scroll::shake), wall ? 10 : 0);
    const size_t sparks = 5;  // every 8 ticks over the 41 passes
    EXPECT_EQ(s.all(type_id::Effects).size() - before, (wall ? 13 : 0) + sparks) << wall;
  }
}

// The contact test follows the dash's end: in the pass the dash shatters on a wall, the dasher
// (destroyed, still in its list to the pass's end) still hurts a protagonist it touches there.
TEST(CityDasher, TheDashThatShattersOnAWallStillHurtsInThatPass) {
  Street s;
  Sprite* n = s.dasher("");
  s.protagonist_at(372, 300);
  s.wall(360, 200, 64, 200)->set_collision_type(collision_type::box);
  int boxes = 0;
  for (int i = 0; i < 200 && !n->is_destroyed(); ++i) {
    boxes = s.contact_boxes();
    s.pass();
  }
  ASSERT_TRUE(n->is_destroyed());
  EXPECT_EQ(s.played(sound_id::boom), 1);
  EXPECT_EQ(s.contact_boxes(), boxes + 1);
}

// A dasher brought to 0 health on the pass its dash ends (off the view, or on a wall) still breaks
// apart with the crash and the shake: its body follows and takes its damage after the dash's end.
TEST(CityDasher, ADasherDyingOnThePassItsDashEndsStillBreaksApart) {
  for (bool wall : {false, true}) {
    Street s;
    Sprite* n = s.dasher("");
    s.protagonist_at(900, 300);
    s.pass(2);
    Sprite* b = s.body(type_id::CityEnemyBody);
    for (int i = 0; i < 100 && s.value(*b, D::state) != 2; ++i) s.pass();
    ASSERT_EQ(s.value(*b, D::state), 2);
    if (wall) s.wall(n->exact_x - 32, 200, 64, 200)->set_collision_type(collision_type::box);
    if (!wall) s.value(*n, N::onscreen) = 0;
    s.value(*n, N::health) = 0;
    s.pass();
    EXPECT_TRUE(b->is_destroyed()) << wall;
    EXPECT_EQ(s.played(sound_id::boom), wall ? 2 : 1) << "the wall's crash, then the death's";
    EXPECT_EQ(s.value(*s.scroll, alt::Scroll::shake), 10) << wall;
  }
}

// A body destroyed earlier in the pass is still its NPC's body until the pass ends: it drifts on.
TEST(CityDasher, ABodyDestroyedEarlierInThePassStillDrifts) {
  Street s;
  s.dasher("500,0,0");
  s.pass();
  Sprite* b = s.body(type_id::CityEnemyBody);
  const double ticks = s.value(*b, D::state_timer);
  b->destroy();
  s.pass();
  EXPECT_EQ(s.value(*b, D::state_timer), ticks - 1);
}

// Sparks come every 8 ticks, each tinting the body light blue for 2 ticks, unless it is hurt.
TEST(CityDasher, SparksTintTheBodyBlueForTwoTicks) {
  Street s;
  Sprite* n = s.dasher("500,0,0");
  s.pass();  // set up
  Sprite* b = s.body(type_id::CityEnemyBody);
  const Color blue{87, 201, 255, b->color.a};
  std::vector<bool> tinted;
  for (int i = 0; i < 10; ++i) {
    s.pass();
    tinted.push_back(b->color.r == blue.r && b->color.g == blue.g && b->color.b == blue.b);
  }
  EXPECT_EQ(tinted, (std::vector<bool>{true, true, false, false, false, false, false, true, true, false}));
  s.value(*n, N::vulnerable) = -12;
  s.pass(7);
  EXPECT_EQ(b->color.r, 255);
  EXPECT_EQ(b->color.g, 0);  // hurt: red, not blue
}

// Each NPC drives only the body that names it; a dead one goes with the break's effects.
TEST(CityDasher, TwoDashersKeepTheirOwnBodiesAndDeathBreaksOne) {
  Street s;
  Sprite* a = s.dasher("500,0,0", 200, 200, 7);
  Sprite* c = s.dasher("500,90,0", 700, 300, 8);
  s.pass(10);
  for (FrameObject* body : s.all(type_id::CityEnemyBody)) {
    const Sprite* owner = s.value(*body, D::npc_id) == 7 ? a : c;
    EXPECT_EQ(body->exact_x, std::floor(owner->exact_x + 0.5));
    EXPECT_EQ(body->exact_y, std::floor(owner->exact_y + 0.5));
  }
  s.value(*c, N::health) = 0;
  s.pass();
  EXPECT_EQ(s.played(sound_id::boom), 1);
  int standing = 0;
  for (FrameObject* body : s.all(type_id::CityEnemyBody)) standing += body->is_destroyed() ? 0 : 1;
  EXPECT_EQ(standing, 1);
}

// The reach: "0" or empty keeps 256; "400" gives 400 and debris speeds of 400..599.
TEST(CitySpringTrap, ItsDataSetsTheReach) {
  struct Case {
    const char* data;
    double reach;
  };
  for (const Case& c : {Case{"", 256}, Case{"0", 256}, Case{"400", 400}}) {
    Street s;
    Sprite* n = s.trap(c.data, 0);
    s.pass();
    Sprite* b = s.body(type_id::CityTrapBody);
    EXPECT_EQ(s.value(*b, T::reach), c.reach) << c.data;
    EXPECT_EQ(s.effects_of(city_effect_kind::trap_zone), 1);
    s.value(*n, N::hitby) = 1;
    s.pass();
    int debris = 0;
    for (FrameObject* e : s.all(type_id::Effects)) {
      if (s.value(*e, alt::Effects::slowdown) != 800) continue;
      ++debris;
      EXPECT_GE(s.value(*e, alt::Effects::movespeed), c.reach);
      EXPECT_LT(s.value(*e, alt::Effects::movespeed), c.reach + 200);
    }
    EXPECT_EQ(debris, 3) << c.data;
    EXPECT_EQ(s.effects_of(city_effect_kind::trap_zone), 0);
    EXPECT_EQ(s.value(*s.scroll, alt::Scroll::shake), 5);
  }
}

// Angle 0 springs straight up and angle 90 to the right, to the full reach in 0.45 seconds.
TEST(CitySpringTrap, ItSpringsAlongItsFacing) {
  struct Case {
    float angle;
    double dx, dy;
  };
  for (const Case& c : {Case{0, 0, -1}, Case{90, 1, 0}}) {
    Street s;
    Sprite* n = s.trap("", c.angle);
    s.pass();
    s.value(*n, N::hitby) = 1;
    s.pass(29);
    EXPECT_GE(s.value(*s.body(type_id::CityTrapBody), T::state), 3) << c.angle;
    EXPECT_NEAR(n->exact_x, 600 + c.dx * 256, 1e-9) << c.angle;
    EXPECT_NEAR(n->exact_y, 500 + c.dy * 256, 1e-9) << c.angle;
  }
}

// Off the view the zone is not watched, even with the protagonist in it; on the view he sets it
// off. A hit while it springs does not restart it.
TEST(CitySpringTrap, OnlyAWatchedZoneSetsItOffAndOnlyOnce) {
  for (double onscreen : {0.0, 1.0}) {
    Street s;
    Sprite* n = s.trap("", 0);
    s.value(*n, N::onscreen) = onscreen;
    s.pass();
    Sprite* zone = s.body(type_id::Effects);
    ASSERT_EQ(s.value(*zone, alt::Effects::type), city_effect_kind::trap_zone);
    zone->set_collision_type(collision_type::box);
    s.protagonist_at((zone->get_box_edge(BoxEdge::left) + zone->get_box_edge(BoxEdge::right)) / 2.0,
                     (zone->get_box_edge(BoxEdge::top) + zone->get_box_edge(BoxEdge::bottom)) / 2.0);
    s.pass(3);
    Sprite* b = s.body(type_id::CityTrapBody);
    EXPECT_EQ(s.value(*b, T::state) == 2, onscreen == 1) << onscreen;
    if (onscreen == 0) continue;
    const double phase = s.value(*b, T::extension_phase);
    s.value(*n, N::hitby) = 1;
    s.pass();
    EXPECT_GT(s.value(*b, T::extension_phase), phase);
    EXPECT_EQ(s.value(*n, N::hitby), 0);
    EXPECT_EQ(s.played(sound_id::crash), 1);
  }
}

// A missile (a PlayerShot of kind -2) or a thrown explosive (an ExplosiveBody of class 2) in the
// zone sets it off, also one destroyed earlier in the same pass (the missile spent on a wall, the
// explosive blown up): it stays in its list to the pass's end. Another shot does not.
TEST(CitySpringTrap, AMissileOrAThrownExplosiveInTheZoneSetsItOffEvenSpent) {
  struct Case {
    const char* what;
    int type;
    double kind;
    bool spent, sets_off;
  };
  const Case cases[] = {
      {"a missile", type_id::PlayerShot, player_shot_kind::missile, false, true},
      {"a missile spent on a wall", type_id::PlayerShot, player_shot_kind::missile, true, true},
      {"another shot", type_id::PlayerShot, 0, false, false},
      {"a thrown explosive blown up", type_id::ExplosiveBody, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Street s;
    Sprite* n = s.trap("", 0);
    s.value(*n, N::onscreen) = 1;
    s.pass();
    Sprite* zone = s.body(type_id::Effects);
    zone->set_collision_type(collision_type::box);
    Sprite* thing = s.place(c.type, (zone->get_box_edge(BoxEdge::left) + zone->get_box_edge(BoxEdge::right)) / 2.0,
                    (zone->get_box_edge(BoxEdge::top) + zone->get_box_edge(BoxEdge::bottom)) / 2.0);
    thing->set_width(16);
    thing->set_height(16);
    thing->set_collision_type(collision_type::box);
    s.value(*thing, c.type == type_id::PlayerShot ? alt::PlayerShot::kind : alt::ExplosiveBody::body_class) = c.kind;
    if (c.spent) thing->destroy();
    s.pass();
    EXPECT_EQ(s.value(*s.body(type_id::CityTrapBody), T::state) >= 1, c.sets_off);
  }
}

// It holds out about 27 ticks with rings every 8, then bursts once: eight shots a quarter-turn
// apart by halves, the goop, its health at 0 and its head gone.
TEST(CitySpringTrap, ItBurstsOnceIntoEightShots) {
  Street s;
  Sprite* n = s.trap("", 0);
  s.pass();
  s.value(*n, N::hitby) = 1;
  int passes = 0;
  while (s.shots() == 0 && passes < 200) {
    s.pass();
    ++passes;
  }
  // the trigger, 27 passes to spring out (the last one counting 1 of the hold) and 26 more
  EXPECT_GE(passes, 54);
  EXPECT_LE(passes, 55);
  EXPECT_EQ(s.shots(), 8);
  std::vector<double> directions;
  for (FrameObject* e : s.all(type_id::Effects)) {
    if (s.value(*e, alt::Effects::type) == effect_kind::frown_shot) directions.push_back(s.value(*e, alt::Effects::movedir));
  }
  EXPECT_EQ(directions, (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
  EXPECT_EQ(s.value(*n, N::health), 0);
  EXPECT_TRUE(s.body(type_id::CityTrapBody)->is_destroyed());
  EXPECT_EQ(s.played(sound_id::trap_burst), 1);
  s.f.flush_destroyed();  // as the next step of the game would: the burst's body has gone
  s.pass(60);
  EXPECT_EQ(s.shots(), 8);
}

// It hurts by touch whatever its state.
TEST(CitySpringTrap, ItHurtsByTouchWhileWatching) {
  Street s;
  Sprite* n = s.trap("", 0);
  s.value(*n, N::onscreen) = 0;
  s.pass();
  s.protagonist_at(600, 500);
  s.pass();
  EXPECT_EQ(s.value(*s.body(type_id::CityTrapBody), T::state), 0);
  EXPECT_EQ(s.contact_boxes(), 1);
}

// The demo's street "26+", entered through its door from room 15: the section runs the spring
// trap from the room's placement (enemy code 36), which sets it up with its head and zone.
TEST(CityDemoStreet, TheStreetsTrapRunsFromItsPlacement) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::enter_demo_room(level, "12,city,26+,1,0", 30);
  FrameObject& location = level.first(type_id::LocationObject);
  ASSERT_EQ(level.text(location, alt::LocationObject::room), "26+");
  EXPECT_EQ(level.scene().get_number("sh_lomburvin"), 1);
  ASSERT_EQ(level.all(type_id::CityTrapBody).size(), 1u);
  FrameObject* head = level.all(type_id::CityTrapBody)[0];
  EXPECT_EQ(level.value(*head, T::reach), 300);
  int zones = 0;
  for (FrameObject* e : level.all(type_id::Effects)) zones += level.value(*e, alt::Effects::type) == city_effect_kind::trap_zone ? 1 : 0;
  EXPECT_EQ(zones, 1);
}

// The street's settled passes, the trap watching its zone, allocate nothing. With the game's hot
// spots the street's floor lies where the protagonist lands; without them he falls through it and
// the street loads again and again, which is not a settled pass.
TEST(CityDemoStreet, ASettledStreetPassAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  level_test::LevelFixture level(level_test::LevelStart::game);
  area_test::GameHotSpots hot_spots;
  // Past the arrival's fade, which ends on its own some eighty passes in.
  area_test::enter_demo_room(level, "12,city,26+,1,0", 150);
  ASSERT_EQ(level.all(type_id::CityTrapBody).size(), 1u);
  const double standing_y = level.first(type_id::Mother).exact_y;
  level.clear_log();
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 120, [](int) { return 0; });
  EXPECT_EQ(level.log().find("Set frame size"), std::string::npos) << "the street loaded again";
  EXPECT_EQ(level.first(type_id::Mother).exact_y, standing_y) << "he stands in the street";
  ASSERT_EQ(level.all(type_id::CityTrapBody).size(), 1u);
  EXPECT_FALSE(level.all(type_id::CityTrapBody)[0]->is_destroyed()) << "the trap still watches its zone";
}

}  // namespace
