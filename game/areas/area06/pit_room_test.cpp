// The pit room "43+": the first visit's set-up, the scene hooks, the floor-rise beats with the
// clock held for the goop waves, and the grenade soldier.

#include <algorithm>

#include <gtest/gtest.h>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/area06_test_support.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/areas/area06/pit_room.h"
#include "game/effects/effects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"

namespace pit_room_test {

using area06_test::Mountain;

struct Pit : Mountain {
  explicit Pit(level_test::FixtureOptions options = {}) : Mountain(options) {
    story().set_double_if_absent("-omega_controller", 1);
    floor = place(type_id::ObstacleBox, 0, 1274);
    value(*floor, alt::ObstacleBox::wall_id) = omega_ride::floor_marker;
    value(*floor, alt::ObstacleBox::home_y) = 1274;
  }
  void room(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.flush_destroyed();  // as the runtime's step begins
      f.frame_counter += 1;
      call(run_mountain_room_43);
      commit();
    }
  }
  double key(const char* k) { return scene().get_number(k); }
  void set(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  Sprite* actor(double id, double x = 400) {
    Sprite* d = place(type_id::Demo, x, 1274);
    value(*d, alt::Demo::id) = id;
    return d;
  }
  Sprite* floor = nullptr;
};

TEST(PitRoom, TheFirstVisitSetsUpTheRideOnceAndItsCheckpointReplaysIt) {
  Mountain m;
  m.global(global_value::level_started) = 0;
  m.call(run_mountain_room_43);
  m.commit();
  EXPECT_EQ(m.story().get_number("-omega_controller"), 1);
  EXPECT_EQ(m.story().get_number("pitbat"), 1);
  EXPECT_TRUE(m.scene().has("make_controller"));
  EXPECT_TRUE(boat_ride_on(m.f));
  EXPECT_TRUE(audio_system().channels[omega_ride::hum_channel].locked);
  EXPECT_EQ(try_again_slot(m.f), -1);
  EXPECT_EQ(m.effects_of(omega_ride::floor_sprite), 1);
  EXPECT_EQ(m.all(type_id::ObstacleBox).size(), 1u);
  // The same update again builds nothing more.
  m.call(run_mountain_room_43);
  m.commit();
  EXPECT_EQ(m.effects_of(omega_ride::floor_sprite), 1);
  // The checkpoint was written before the visit's key: loaded, the room sets itself up again.
  m.story().remove("-omega_controller");
  m.call(run_mountain_room_43);
  m.commit();
  EXPECT_EQ(m.effects_of(omega_ride::floor_sprite), 2);
  set_channel_locked(omega_ride::hum_channel, false);
}

TEST(PitRoom, TheScenesKeysDriveTheRoomWhileTheHooksRun) {
  Pit p;
  p.story().set_double_if_absent("accept_pimbrel2", 1.7);
  Sprite* part = p.place(type_id::BossPart, 0, 0);
  part->color = Color{10, 10, 10, 200};
  p.set("buum", 0);
  p.set("buum2", 0);
  p.set("alarm2", -1);
  p.set("cutscene", 11);
  value(*p.mother, alt::Mother::air) = air_state::grounded;
  p.room();
  EXPECT_EQ(p.story().get_number("accept_pimbrel2"), 1);
  EXPECT_EQ(part->color.r, 255);
  EXPECT_EQ(part->color.a, 200);
  EXPECT_EQ(value(*part, alt::BossPart::Omega::ring_angle), -5);
  EXPECT_FALSE(p.scene().has("buum"));
  EXPECT_EQ(p.key("alarm2"), 0 - 50) << "the first flash comes as the timer reaches 0";
  EXPECT_EQ(p.key("cutscene"), 118) << "standing ends the fall at once";
  // Without the scene's choice key the signals stay unhandled.
  Pit q;
  q.set("buum", 0);
  q.room();
  EXPECT_TRUE(q.scene().has("buum"));
}

TEST(PitFloorRise, EachGoopWaveHoldsTheClockUntilItsGoopIsGone) {
  for (double start : {1849.5, 2209.5}) {
    Pit p;
    p.actor(2);
    p.set("bossy", start);
    p.room();
    const double held = start < 2000 ? 1950 : 2300;
    EXPECT_EQ(p.key("bossy"), held);
    EXPECT_EQ(p.key("bossy2"), 1);
    EXPECT_GT(p.effects_of(effect_kind::hatching_spawner), 0) << "the wave's goop";
    p.room(3);
    EXPECT_EQ(p.key("bossy"), held) << "held while the goop lives";
    for (FrameObject* e : p.all(type_id::Effects)) {
      if (value(*e, alt::Effects::type) == effect_kind::hatching_spawner) e->destroy();
    }
    p.call(run_mountain_room_43);  // later in the pass that destroyed it, the goop is still there
    p.commit();
    EXPECT_EQ(p.key("bossy2"), 1) << "the goop destroyed earlier in the pass still holds the wave";
    p.room(2);
    EXPECT_EQ(p.key("bossy"), held + 1);
  }
}

// A long update that steps over a narrow band still plays its beat; at 60 updates a second the
// beats come at their ticks.
TEST(PitFloorRise, TheRideStartsAt920EvenWhenAnUpdateStepsOverTheBand) {
  struct Case {
    double fps, bossy;
    double section;
  };
  const Case cases[] = {{60, 918.5, 0}, {60, 919.5, 1}, {4, 905, 1}};
  for (const Case& c : cases) {
    level_test::FixtureOptions options;
    options.frame_time = 1 / c.fps;
    Pit p(options);
    p.set("section", 0);
    p.set("bossy", c.bossy);
    p.room();
    EXPECT_EQ(p.key("section"), c.section) << c.fps << " " << c.bossy;
  }
}

TEST(PitFloorRise, TheFloorClimbsCarryingTheActorsAndEndsAtTheTopOnceArmed) {
  Pit p;
  Sprite* second = p.actor(2);
  second->set_y(1400);
  p.set("bossy", 300);
  p.room();
  EXPECT_DOUBLE_EQ(value(*p.floor, alt::ObstacleBox::home_y), 1274 - 40 / 60.0);
  EXPECT_EQ(second->exact_y, 1273);
  // At the top, armed: contact harmless, the walls at the two marks removed, enemies spent.
  Sprite* wall = p.wall(768, 0, 32, 32);
  Sprite* other = p.wall(770, 0, 32, 32);
  Sprite* enemy = p.npc(npc_kind::first_area_enemy, 600, 600);
  value(*enemy, alt::NPC::health) = 50;
  value(*p.floor, alt::ObstacleBox::home_y) = 280;
  p.set("bossy", 2470);
  p.set("behave2", 1);
  p.room();
  EXPECT_EQ(p.key("behave2"), 2);
  EXPECT_TRUE(wall->is_destroyed());
  EXPECT_FALSE(other->is_destroyed());
  EXPECT_EQ(value(*enemy, alt::NPC::health), 0);
}

// A hit stop in the update the floor reaches the top (the wrench's blow on the last goop) holds
// the world still, and no scene starts then: the end waits, armed, for the update after it, and
// then starts the pit's second scene, which takes the protagonist on to the shaft.
TEST(PitFloorRise, TheEndAtTheTopWaitsOutAHitStopAndThenStartsItsScene) {
  Pit p;
  value(*p.floor, alt::ObstacleBox::home_y) = 280;
  p.set("bossy", 2470);
  p.set("behave2", 1);
  set_level_flag(p.f, level_flag::world, false);
  p.room();
  EXPECT_EQ(p.key("behave2"), 1) << "still armed while no scene can start";
  EXPECT_FALSE(p.scene().has("cutscene_no"));
  set_level_flag(p.f, level_flag::world, true);
  p.room();
  EXPECT_EQ(p.key("behave2"), 2);
  EXPECT_EQ(p.key("cutscene_no"), 2) << "the pit's second scene";
  EXPECT_EQ(value(p.first(type_id::Mother), alt::Mother::cutscene), 1) << "it holds him";
}

struct Soldier : Pit {
  Soldier() {
    set_level_flag(f, level_flag::spawn_groups_active, true);
    demo = actor(1, 640);
    sprite = place<Sprite>(type_id::N_Soldier, 640, 1274);
    set("bossy", 1200);
    set("section", 1);
    set("thrower", 0);
    set("bossy2", 0);
    set("shaker", 0);
    text(*demo, alt::Demo::animation) = "Throw";
  }
  Sprite* demo = nullptr;
  Sprite* sprite = nullptr;
};

TEST(PitSoldier, OneGrenadePerPassOfTheThrowFrame) {
  Soldier s;
  s.sprite->set_animation("Throw");
  s.sprite->force_frame(6);
  s.room(3);
  EXPECT_EQ(s.effects_of(effect_kind::pit_grenade), 1);
  EXPECT_EQ(s.key("thrower"), 1);
  s.sprite->force_frame(5);
  s.room();
  s.sprite->force_frame(6);
  s.room();
  EXPECT_EQ(s.effects_of(effect_kind::pit_grenade), 2);
}

TEST(PitSoldier, HisGrenadeArcsAndBurstsOnTheGroundWhereItLands) {
  Soldier s;
  s.wall(0, 1274, 1280, 64);  // the ground he stands on
  value(*s.demo, alt::Demo::direction) = 1;
  s.sprite->set_animation("Throw");
  s.sprite->force_frame(6);
  s.room();
  auto grenade = [&]() -> FrameObject* {
    for (FrameObject* e : s.all(type_id::Effects)) {
      if (!e->is_destroyed() && value(*e, alt::Effects::type) == effect_kind::pit_grenade) return e;
    }
    return nullptr;
  };
  ASSERT_NE(grenade(), nullptr);
  sprite_of(*grenade()).set_collision_type(collision_type::box);  // the test images carry no pixels
  const double x0 = grenade()->exact_x, y0 = grenade()->exact_y;
  EXPECT_EQ(x0, 640 + 32);
  EXPECT_EQ(y0, 1274 - 128);
  double top = y0, last_x = x0, last_y = y0;
  int passes = 0;
  for (; grenade() != nullptr && passes < 300; ++passes) {
    last_x = grenade()->exact_x;
    last_y = grenade()->exact_y;
    top = std::min(top, last_y);
    s.f.frame_counter += 1;
    s.call(run_effect_kinds_group);
    s.call(move_effects_group);
    s.commit();
  }
  EXPECT_EQ(grenade(), nullptr) << "it bursts instead of lingering";
  // Up at 600 px/s against 1000 px/s/s: about 180 px of rise (top at 0.6 s), then down onto the
  // ground, 280 px/s across.
  EXPECT_NEAR(top, y0 - 180, 6);
  EXPECT_GT(last_y, top + 100) << "on its way down";
  EXPECT_GT(passes, 36) << "after its top";
  EXPECT_NEAR(last_x - x0, 280.0 * passes / 60, 10);
  EXPECT_LT(passes, 200) << "before its lifetime ends";
  int puffs = 0;  // the burst's four puffs
  for (FrameObject* e : s.all(type_id::Effects)) puffs += value(*e, alt::Effects::slowdown) == 1200 ? 1 : 0;
  EXPECT_EQ(puffs, 4);
}

TEST(PitSoldier, ALongUpdateStillPutsHimOnTheRopeAndThenFlipsHimAway) {
  Soldier s;
  s.set("thrower", 20);
  value(*s.floor, alt::ObstacleBox::home_y) = 500;
  s.room();
  s.set("thrower", 24.5);  // one update steps from 24.5 over the band's start
  s.room();
  EXPECT_EQ(s.key("thrower"), 35);
  EXPECT_EQ(text(*s.demo, alt::Demo::animation), "Rope");
  EXPECT_EQ(s.demo->exact_y, value(*s.floor, alt::ObstacleBox::home_y) + 110);
  s.set("thrower", 179.5);
  s.room();
  EXPECT_EQ(s.key("thrower"), 190);
  value(*s.demo, alt::Demo::stopped) = 1;
  s.room();
  EXPECT_EQ(value(*s.demo, alt::Demo::destroy), 1);
  EXPECT_FALSE(s.scene().has("thrower"));
}

}  // namespace
