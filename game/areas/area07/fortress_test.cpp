#include <gtest/gtest.h>

#include "game/areas/area07/fortress_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/kit/state_steps.h"
#include "game/objects/move_states.h"
#include "game/objects/npc_setup.h"
#include "game/rooms/rooms.h"
#include "tools/content/scene_file_writer.h"

namespace fortress_test {

namespace N = alt::NPC;

using fortress_test::Arena;
using fortress_test::Fortress;

// Each kind's first pass makes its body on its NPC and gives the NPC the kind's health.
TEST(FortressKinds, FirstPassMakesTheBodyAndSetsTheBox) {
  struct Case {
    int kind, body;
    double health;
  };
  const Case cases[] = {{npc_kind::rusher, type_id::RusherBody, 70},
                        {npc_kind::faction_shooter, type_id::FactionEnemyBody, 30},
                        {npc_kind::thrower, type_id::ThrowerBody, 200},
                        {npc_kind::hazard_walker, type_id::N_HazardArmor, 80}};
  for (const Case& c : cases) {
    Fortress s;
    Sprite* n = s.npc(c.kind, 400, 300);
    s.pass();
    ASSERT_NE(s.body(c.body), nullptr) << c.kind;
    EXPECT_EQ(s.value(*n, N::set), as_number(NpcSetup::set_up)) << c.kind;
    EXPECT_EQ(s.value(*n, N::health), c.health) << c.kind;
  }
}

// A rusher that sees the protagonist hops away from him and charges once landed after 50 ticks.
TEST(FortressKinds, RusherHopsThenCharges) {
  Fortress s;
  Sprite* n = s.npc(npc_kind::rusher, 400, 300);
  s.mother->set_position(600, 300);
  s.pass();
  s.value(*n, N::findplayer) = -2;
  s.pass();
  Sprite* b = s.body(type_id::RusherBody);
  EXPECT_EQ(s.value(*b, alt::RusherBody::state), 1);
  EXPECT_EQ(s.value(*n, N::speed), -200) << "away from the protagonist";
  s.value(*n, N::air) = air_state::rising;
  s.pass(60);
  EXPECT_EQ(s.value(*b, alt::RusherBody::state), 1) << "the charge waits for the landing";
  s.value(*n, N::air) = air_state::grounded;
  s.pass();
  EXPECT_EQ(s.value(*b, alt::RusherBody::state), 2);
}

// The blocker's byte is cleared on a room's first pass, before its group would run.
TEST(FortressSection, RoomStartClearsTheBossBytes) {
  Fortress s;
  set_blocker_boss_on(s.f, true);
  set_section7_boss_on(s.f, true);
  s.global(global_value::level_started) = 0;
  s.pass();
  EXPECT_FALSE(blocker_boss_on(s.f));
  EXPECT_FALSE(section7_boss_on(s.f));
  EXPECT_FALSE(s.scene().has("behave"));
}

// The room makes the blocker once the protagonist stands; the entrance closes the arena and walks
// it in to x 1280.
TEST(Blocker, RoomMakesItAndItWalksIn) {
  Arena s;
  ASSERT_TRUE(blocker_boss_on(s.f));
  ASSERT_NE(s.blocker(), nullptr);
  EXPECT_EQ(s.value(*s.blocker(), N::health), 550);
  EXPECT_TRUE(s.story().has("veldraneboss"));
  s.pass();
  EXPECT_EQ(s.scene().get_number("add"), 1);
  int walls = 0;
  for (FrameObject* o : s.all(type_id::ObstacleBox)) walls += s.value(*o, alt::ObstacleBox::wall_id) == blocker::kArenaWall;
  EXPECT_EQ(walls, 1);
  s.pass(200);
  EXPECT_EQ(s.blocker()->exact_x, 1280);
}

// A seizure does not wait for the walk-in: the blocker staggers where it stands and the walk-in is
// not resumed.
TEST(Blocker, ASeizureDuringTheWalkInStaggersItAndEndsTheWalkIn) {
  Arena s;
  s.pass();
  ASSERT_EQ(s.scene().get_number("add"), 1) << "the walk-in has begun";
  s.pass(5);
  ASSERT_LT(s.blocker()->exact_x, 1280);
  s.value(*s.blocker(), N::usurper) = 2;
  s.pass();
  EXPECT_EQ(s.scene().get_number("behave"), 2);
  const double x = s.blocker()->exact_x;
  s.value(*s.blocker(), N::usurper) = 0;
  s.pass(100);
  EXPECT_EQ(s.blocker()->exact_x, x) << "no further walk-in";
}

// The defeat: the flash at 370, the roadblock request at 670 and the end at 810 with the byte off
// and the scene keys cleared; in the boss rush it ends at 370 with the hub request instead.
TEST(Blocker, DefeatTimelineAndBossRush) {
  for (bool rush : {false, true}) {
    Arena s;
    s.pass();
    if (rush) s.story().set_double_if_absent("bossrush", 1);
    s.story().set_string_if_absent("party", "");  // the story holds it before (a set only replaces)
    s.scene().set_double("behave", 1);
    s.scene().set_double_if_absent("other_fight", 4);
    s.global(global_value::save_slot) = 2;
    s.value(*s.blocker(), N::health) = 0;
    s.pass();
    EXPECT_EQ(s.scene().get_number("behave"), 5);
    s.pass(371);
    EXPECT_FALSE(s.body(type_id::BlockerBossBody)->is_visible()) << rush;
    if (rush) {
      EXPECT_FALSE(blocker_boss_on(s.f));
      EXPECT_EQ(s.text(s.first(type_id::LocationObject), alt::LocationObject::room_change_request), "1,house,50+,1,1,1");
      continue;
    }
    s.pass(300);
    EXPECT_EQ(s.text(s.first(type_id::Tavik), alt::Tavik::interact), "311,roadblock");
    s.pass(150);
    EXPECT_FALSE(blocker_boss_on(s.f));
    EXPECT_FALSE(s.scene().has("other_fight")) << "the fight's end clears every scene key";
    EXPECT_EQ(s.story().get_string("party"), "2");
    EXPECT_EQ(try_again_slot(s.f), -1) << "the checkpoint's slot";
    EXPECT_EQ(s.value(*s.mother, alt::Mother::cutscene), 0) << "control is back";
  }
}

// The arena's placeholder scene delivers "showdoor" through the engine; the room then shows its
// hidden arena door and takes the key.
TEST(BlockerRoom, TheScenesShowdoorRevealsTheArenaDoor) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene scene = cutscene_test::placeholder_named("veldrane_shieldboss");
  ASSERT_EQ(scene.name, "veldrane_shieldboss");
  Sprite* door = level.place(type_id::Gadget, 3200, 400);
  level.value(*door, alt::Gadget::kind) = gadget_kind::roadblock;
  door->set_visible(false);
  cutscene_test::start(level, placeholder_scene_file(scene), cutscene_test::scene_name());
  for (int i = 0; i < 600 && !level.scene().has("showdoor"); ++i) cutscene_test::run(level);
  ASSERT_TRUE(level.scene().has("showdoor"));
  level.story().set_double_if_absent("-veldraneboss_2", 1);
  level.story().set_double_if_absent("veldraneboss", 1);
  level.call(run_fortress_room_33);
  EXPECT_TRUE(door->is_visible());
  EXPECT_FALSE(level.scene().has("showdoor"));
}

// The introduction starts once the protagonist is down in the arena (y 280 or more), and only while
// the world runs: during a hit stop the once-per-save key is not written, so the scene is not lost.
TEST(BlockerRoom, TheIntroductionWaitsForTheWorldToRun) {
  Fortress s;
  s.mother->set_position(1000, 440);
  s.value(*s.mother, alt::Mother::y) = 300;
  s.value(*s.mother, alt::Mother::air) = air_state::rising;
  s.set_flag(level_flag::world, false);
  run_fortress_room_33(s.f);
  EXPECT_FALSE(s.story().has("-veldraneboss_2"));
  EXPECT_NE(s.value(*s.mother, alt::Mother::move1), special_state::walk_to_place);
  s.set_flag(level_flag::world, true);
  run_fortress_room_33(s.f);
  EXPECT_TRUE(s.story().has("-veldraneboss_2"));
  EXPECT_EQ(s.value(*s.mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(s.value(*s.mother, alt::Mother::move3), 1920);
  EXPECT_FALSE(blocker_boss_on(s.f)) << "made only once he stands";
}

}  // namespace
