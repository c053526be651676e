#include <gtest/gtest.h>

#include <string>

#include "game/areas/area09/area09.h"
#include "game/areas/home/home.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

// Room "18+" of the home village, past its first update, the protagonist at (x, 576).
struct Arena {
  LevelFixture level{LevelStart::bare};
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  FrameObject* mother;
  explicit Arena(double x) {
    level.text(*location, alt::LocationObject::area) = "house";
    level.text(*location, alt::LocationObject::room) = "18+";
    level.global(global_value::level_started) = 1;
    level.set_flag(level_flag::gameplay_group_list, true);
    level.set_flag(level_flag::world, true);
    mother = level.place(type_id::Mother, x, 576);
    level.place(type_id::Tavik, x, 576);
  }
  void pass() {
    level.f.frame_counter += 1;
    level.call(run_home_room_events);
    level.scene().set_double_if_absent("sh_veldraneb", 1);
    level.call(run_section9_events);
    level.commit();
  }
  void charge(int points) {
    for (int i = 0; i < points; ++i) {
      FrameObject* g = level.place(type_id::Gadget, 200 + 100 * i, 300);
      level.value(*g, alt::Gadget::kind) = gadget_kind::generator;
      level.value(*g, alt::Gadget::Generator::light_linked) = 1;
    }
  }
};

TEST(BrawlerArenaRoom, ArrivalRecordsTheWayDownAndTheScenesKeyStartsTheFight) {
  Arena a(800);
  a.level.place(type_id::N_Black2, 1100, 576);
  a.level.story().set_int_if_absent("mad_black_sign", 1);
  a.level.story().set_int_if_absent("mad_black", 3);
  a.pass();
  EXPECT_EQ(a.level.story().get_number("mad_black"), 4);
  EXPECT_TRUE(a.level.story().has("-mad_black"));
  EXPECT_FALSE(a.level.story().has("mad_black_sign"));
  EXPECT_EQ(a.level.value(*a.mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(a.level.value(*a.mother, alt::Mother::move3), 864);
  EXPECT_FALSE(brawler_boss_on(a.level.f));
  // The scene's cue: the key is consumed, the fight set up in the same pass.
  a.level.scene().set_int_if_absent("trigger_black", 0);
  a.pass();
  EXPECT_FALSE(a.level.scene().has("trigger_black"));
  EXPECT_TRUE(brawler_boss_on(a.level.f));
  EXPECT_EQ(a.level.value(*a.mother, alt::Mother::stayroom), 1);
  EXPECT_TRUE(a.level.scene().has("me-start"));
  int bosses = 0;
  for (FrameObject* n : a.level.all(type_id::NPC)) bosses += a.level.value(*n, alt::NPC::type) == npc_kind::section_boss;
  EXPECT_EQ(bosses, 1);
}

TEST(BrawlerArenaRoom, LeftEdgeTurnsBackUntilChargedThenLetsGoOrHandsTheRushOn) {
  struct Case {
    int charged_points;
    bool rush;
    double stayroom;
    const char* request;
  };
  for (const Case& c : {Case{2, false, 1, nullptr}, Case{3, false, 0, nullptr}, Case{3, true, 0, "1,house,50+,1,1,1"}}) {
    Arena a(50);
    a.level.story().set_int_if_absent("-mad_black", 1);
    if (c.rush) a.level.story().set_int_if_absent("bossrush", 4);
    a.charge(c.charged_points);
    // The points are counted after the exits: the second pass sees the elevator charged.
    a.pass();
    a.level.value(*a.mother, alt::Mother::move3) = 0;
    a.pass();
    const bool turned = a.level.value(*a.mother, alt::Mother::move3) == 192;
    EXPECT_EQ(turned, c.charged_points < 3) << c.charged_points;
    EXPECT_EQ(a.level.scene().has("charged_vator"), c.charged_points == 3);
    EXPECT_EQ(a.level.value(*a.mother, alt::Mother::stayroom), c.stayroom) << c.charged_points << c.rush;
    if (!c.rush) continue;
    EXPECT_EQ(a.level.text(*a.location, alt::LocationObject::room_change_request), c.request);
    EXPECT_EQ(a.level.story().get_number("bossrush"), 5);
    EXPECT_FALSE(brawler_boss_on(a.level.f));
  }
}

TEST(BrawlerArenaRoom, TheShaftsStartEndsAFightLeftRunning) {
  for (double started : {0.0, 1.0}) {
    Arena a(400);
    a.level.text(*a.location, alt::LocationObject::room) = "17+";
    a.level.global(global_value::level_started) = started;
    set_brawler_boss_on(a.level.f, true);
    a.level.call(run_home_room_events);
    EXPECT_EQ(brawler_boss_on(a.level.f), started == 1) << started;
  }
}

}  // namespace
