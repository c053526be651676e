// Room "14+": the entry scene, the white scene's start (24 -> 25), the script keys that start and
// end the glasses fight, the scientists' rows and the way on to the boss room.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/steam.h"
#include "runtime/platform/steam_api.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/scene_file_writer.h"

namespace white_scene_room_test {

namespace D = alt::Demo;
namespace N = alt::NPC;

struct Room14 : area03_test::IsleRoom {
  explicit Room14(double vesh, double level_started = 1, const char* room = "14+") : IsleRoom(room, level_started) {
    story().set_double_if_absent("vesh", vesh);
    story().set_double_if_absent("objective", 0);
    story().set_string_if_absent("map_icons", "");
    story().set_string_if_absent("party", "1");
  }
  Sprite* actor(double id, double x, double y) {
    Sprite* d = place(type_id::Demo, x, y);
    value(*d, D::id) = id;
    return d;
  }
  void put(double x, double y) {
    mother->set_position(x, y);
    value(*mother, alt::Mother::x) = x;
    value(*mother, alt::Mother::y) = y;
  }
  int living(int type, double kind, alt::ValueSlot slot) {
    int n = 0;
    for (FrameObject* o : all(type)) n += !o->is_destroyed() && value(*o, slot) == kind ? 1 : 0;
    return n;
  }
  double vesh() { return story().get_number("vesh"); }
};

// Entering right of x 1280 between y 720 and 1440 raises the story to 13, walks him to 1760 and
// starts the room's story scene; the checkpoint comes first and keeps the story from before.
TEST(WhiteSceneRoom, TheEntrySceneStartsOnlyInsideTheRoomsMiddle) {
  struct Case {
    double x, y;
    bool enters;
  } cases[] = {{1281, 721, true}, {1280, 800, false}, {1500, 1440, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Room14 t(12);
    t.put(c.x, c.y);
    t.pass();
    EXPECT_EQ(t.vesh(), c.enters ? 13 : 12);
    EXPECT_EQ(t.flag(level_flag::npc_scenes), c.enters);
    if (!c.enters) continue;
    EXPECT_EQ(t.value(*t.mother, alt::Mother::move3), 1760);
    EXPECT_EQ(t.value(*t.mother, alt::Mother::cutscene), 1);
    EXPECT_EQ(t.value(t.first(type_id::ViewAnchor), alt::ViewAnchor::scene_step), 1);
    EXPECT_EQ(t.story().get_number("objective"), 1734);
    EXPECT_EQ(t.story().get_string("map_icons"), "vesh+58+30+2,vesh+45+30+2,vesh+46+31+2");
    EXPECT_EQ(try_again_slot(t.f), -1);
  }
}

// At 24 the white scene starts once: 25, the scene keys cleared, the protagonist and the camera
// placed, ring roadblock 120 on its circle; in that update neither the late nor the early rows run.
TEST(WhiteSceneRoom, TheWhiteSceneStartsAt24AndTheStoryMovesTo25) {
  Room14 t(24, 0);
  t.scene().set_double_if_absent("white3", 1);
  Sprite* ring = t.place(type_id::Gadget, 0, 0);
  t.value(*ring, alt::Gadget::kind) = gadget_kind::roadblock;
  t.text(*ring, alt::Gadget::params) = "120,5,5";
  namespace R = alt::Gadget::Roadblock;
  t.value(*ring, R::angle) = 90;
  t.value(*ring, R::distance) = 10;
  t.value(*ring, R::start_x) = 100;
  t.value(*ring, R::start_y) = 50;
  t.value(t.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 40;
  t.pass();
  EXPECT_EQ(t.vesh(), 25);
  EXPECT_FALSE(t.scene().has("white3")) << "cleared before the cutscene";
  EXPECT_EQ(t.mother->exact_x, 3838);
  EXPECT_EQ(t.first(type_id::Scroll).exact_x, 3200);
  EXPECT_EQ(t.first(type_id::Scroll).exact_y, 1344 - 48);
  EXPECT_EQ(t.value(t.first(type_id::ViewAnchor), alt::ViewAnchor::health), 100);
  EXPECT_EQ(ring->exact_x, 100);
  EXPECT_EQ(ring->exact_y, 60);
  EXPECT_EQ(t.value(*ring, R::open_state), 1);
  EXPECT_EQ(t.all(type_id::N_Scientist).size(), 0u) << "the late set-up waits for the next visit";
  t.pass();
  EXPECT_EQ(t.vesh(), 25) << "once";
}

// "white" starts the fight: the companion's box on N_Yeska (one for each "white" the script
// sends), the actors freed from their sprites, White's box standing in (once) when the scene
// placed none, and the health bar following it.
TEST(WhiteSceneRoom, TheWhiteKeyStartsTheGlassesFight) {
  Room14 t(25);
  t.put(1920, 1344);
  t.place(type_id::N_Yeska, 1500, 1344);
  t.place(type_id::N_White, 2000, 1344);
  Sprite* a6 = t.actor(6, 0, 0);
  Sprite* a7 = t.actor(7, 0, 0);
  Sprite* zone = t.place(type_id::TriggerZone, 1500, 1300);
  for (int i = 0; i < 2; ++i) {
    t.scene().set_double_if_absent("white", 0);
    t.pass();
  }
  EXPECT_TRUE(t.f.state<Area03State>().glasses_scene);
  const int companions = t.living(type_id::NPC, npc_kind::shotgun_companion, N::type);
  const int whites = t.living(type_id::NPC, isle_box::glasses_fighter, N::type);
  EXPECT_EQ(companions, 2);
  EXPECT_EQ(whites, 1);
  EXPECT_NE(t.log().find("no box of White's"), std::string::npos);
  EXPECT_EQ(t.value(*a6, D::uid), -6);
  EXPECT_EQ(t.value(*a7, D::uid), -7);
  EXPECT_TRUE(zone->is_destroyed());
  EXPECT_FALSE(t.scene().has("white"));
}

// The Steam stand-in running for one test, and back to its start after it.
struct SteamRunning {
  SteamRunning() {
    SteamStandIn& steam = steam_stand_in();
    steam = SteamStandIn{};
    steam.client_running = true;
    steam.app_id = 1;
    init_steam();
  }
  ~SteamRunning() {
    steam_stand_in() = SteamStandIn{};
    init_steam();
  }
};

// "white5" ends the scene: the achievement, the wall gone, the party, the marker kept (one), the
// scientists' rows.
TEST(WhiteSceneRoom, TheLastKeyEndsTheSceneWithTheAchievement) {
  SteamRunning steam;
  Room14 t(25);
  t.put(1920, 1344);
  Sprite* w = t.place(type_id::N_White, 2000, 1344);
  Sprite* wall = t.place(type_id::ObstacleBox, 2500, 1300, level_layer::collisions);
  t.value(*wall, alt::ObstacleBox::wall_id) = 37;
  t.scene().set_double_if_absent("white3", 1);
  t.pass();
  EXPECT_EQ(t.living(type_id::HudPiece, hud_piece_kind::reveal_burst, alt::HudPiece::kind), 1);
  t.scene().set_double_if_absent("white5", 1);
  t.pass();
  EXPECT_EQ(steam_stand_in().achievements.count("PLUMAR_TEVOSK"), 1u);
  EXPECT_TRUE(wall->is_destroyed());
  EXPECT_EQ(t.story().get_string("party"), "2");
  EXPECT_EQ(t.story().get_number("fuckveshdoor"), 1);
  EXPECT_EQ(t.story().get_number("objective"), 1736);
  EXPECT_EQ(t.living(type_id::HudPiece, hud_piece_kind::reveal_burst, alt::HudPiece::kind), 1);
  for (FrameObject* p : t.all(type_id::HudPiece)) EXPECT_EQ(t.value(*p, alt::HudPiece::value15), -30);
  EXPECT_EQ(t.all(type_id::HudPiece).front()->exact_y, w->exact_y - 8);
}

// At 25 the way on to the boss room opens 584 pixels or more from the room's middle, unless a
// scene holds him.
TEST(WhiteSceneRoom, TheWayOnOpensFarFromTheMiddle) {
  struct Case {
    double vesh, x, cutscene;
    bool leaves;
  } cases[] = {{25, 1336, 0, true}, {25, 1337, 0, false}, {25, 2504, 0, true}, {25, 2504, 1, false}, {26, 1000, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Room14 t(c.vesh);
    t.put(c.x, 1344);
    t.value(*t.mother, alt::Mother::cutscene) = c.cutscene;
    t.pass();
    EXPECT_EQ(t.text(t.first(type_id::LocationObject), alt::LocationObject::room_change_request) == "1,vesh,29+,1,1,1",
              c.leaves);
    EXPECT_EQ(t.scene().has("newpause"), c.leaves);
  }
}

// The first update's rows: the second scientist with his zone after the scene; before it, actor
// 2's rows at his zone and the first scientist's row by the keys held.
TEST(WhiteSceneRoom, TheScientistsRowsFollowTheStory) {
  {
    Room14 t(26, 0);
    Sprite* lorcanzo = t.actor(2, 2176, 1344);
    t.pass();
    EXPECT_EQ(t.all(type_id::N_Scientist).size(), 1u);
    EXPECT_EQ(t.value(*lorcanzo, D::destroy), 1);
    bool zone = false;
    for (FrameObject* z : t.all(type_id::TriggerZone)) {
      zone = zone || (t.text(*z, alt::TriggerZone::record) == "5,805,-200,-240,Scientist,1,1" &&
                      t.value(*z, alt::TriggerZone::actor_id) == 8);
    }
    EXPECT_TRUE(zone);
  }
  for (double y : {1344.0, 1344.5}) {
    Room14 t(14, 0);
    t.story().set_double_if_absent("veshkey2", 1);
    t.actor(2, 2176, 1344);
    Sprite* zone = t.place(type_id::TriggerZone, 2176, y);
    t.value(*zone, alt::TriggerZone::actor_id) = 2;
    t.text(*zone, alt::TriggerZone::record) = "5,1,0,0,Lorcanzo,2,-1";
    t.pass();
    EXPECT_EQ(t.text(*zone, alt::TriggerZone::record), y == 1344 ? "5,713,-170,-260,Lorcanzo,2,-1" : "5,1,0,0,Lorcanzo,2,-1");
  }
}

// In the boss room "white" counts to 40: the beam marker, the flash and White's box (once); below
// half health the timeline "white2" crouches the actor (30), charges (65), refills the box up to
// 185, puts the glasses on (175) and at 215 hands back to "white" 40, which makes the box
// vulnerable again.
TEST(BossRoomWhite, TheTimelineRefillsHimAndHandsBackToTheTimer) {
  Room14 t(18, 1, "29+");
  t.place(type_id::N_White, 1000, 600);
  Sprite* actor = t.actor(2, 900, 600);
  t.scene().set_double_if_absent("white", 0);
  t.pass();
  EXPECT_EQ(t.text(t.first(type_id::Tavik), alt::Tavik::interact), "117,roadblock");
  t.pass(39);
  EXPECT_FALSE(t.scene().has("white"));
  const int made = t.living(type_id::NPC, isle_box::boss_room_fighter, N::type);
  ASSERT_EQ(made, 1);
  EXPECT_EQ(t.living(type_id::HudPiece, hud_piece_kind::laser_emitter, alt::HudPiece::kind), 1);
  FrameObject* box = nullptr;
  for (FrameObject* n : t.all(type_id::NPC)) box = n;
  EXPECT_EQ(t.value(*box, N::maxhealth), 500);
  t.value(*box, N::health) = 200;
  t.pass();
  EXPECT_EQ(t.scene().get_number("white2"), 1);
  EXPECT_EQ(t.text(*box, N::weaknesses), "0,0,0,0,0,0,0");
  EXPECT_EQ(t.text(*actor, D::animation), "Default");
  struct Step {
    int passes;
    double white2;
    const char* animation;
  } steps[] = {{29, 50, "Crouch"}, {15, 75, "Crouch"}, {100, 185, "Red Glasses"}, {30, 0, "Red Glasses"}};
  for (const Step& s : steps) {
    t.pass(s.passes);
    EXPECT_EQ(t.scene().get_number("white2"), s.white2) << s.passes;
    EXPECT_EQ(t.text(*actor, D::animation), s.animation);
  }
  EXPECT_EQ(t.value(*actor, D::forceframe), 4);
  EXPECT_GT(t.value(*box, N::health), 450) << "refilled toward full";
  EXPECT_EQ(t.scene().get_number("white"), 40);
  t.pass();
  const int boxes = t.living(type_id::NPC, isle_box::boss_room_fighter, N::type);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(t.text(*box, N::weaknesses), "1,1,1,1,1,1,0");
}

// The white scene's scripts through the engine: the first places White with his fighter's box,
// the companion and the actors the fight hands over to, walks the protagonist to his place and
// then writes "white2" and "white"; the one after White's fall walks him to the room's middle and
// writes "white3" to "white5".
TEST(WhiteSceneRoom, TheWhiteScenesPlaceTheFightAndWriteTheWhiteKeys) {
  namespace D = alt::Demo;
  const SceneFileWriter scenes[] = {white_scene(), white_end_scene()};
  const double walk_to[] = {kWhiteWalkTo, kWhiteRoomMiddle};
  const char* const last[] = {"white", "white5"};
  for (int n = 0; n < 2; ++n) {
    level_test::LevelFixture level(level_test::LevelStart::game);
    cutscene_test::start(level, scenes[n], cutscene_test::scene_name());
    // The scene asks for the walk and holds its clock while it lasts; the walk done (the
    // movement core's part), it goes on.
    FrameObject& m = level.first(type_id::Mother);
    cutscene_test::run(level, 2);
    ASSERT_EQ(level.value(m, alt::Mother::move1), special_state::walk_to_place) << last[n];
    EXPECT_EQ(level.value(m, alt::Mother::move3), walk_to[n]) << last[n];
    cutscene_test::run(level, 30);
    EXPECT_FALSE(level.scene().has(last[n])) << "the clock holds during the walk";
    level.value(m, alt::Mother::move1) = special_state::normal;
    for (int i = 0; i < 600 && !level.scene().has(last[n]); ++i) cutscene_test::run(level);
    ASSERT_TRUE(level.scene().has(last[n])) << last[n];
    if (n == 1) {
      EXPECT_TRUE(level.scene().has("white3") && level.scene().has("white4"));
      continue;
    }
    EXPECT_TRUE(level.scene().has("white2"));
    EXPECT_EQ(level.all(type_id::N_White).size(), 1u);
    EXPECT_EQ(level.all(type_id::N_Yeska).size(), 1u);
    int actors = 0;
    for (FrameObject* d : level.all(type_id::Demo)) actors += level.value(*d, D::id) == kWhiteActor || level.value(*d, D::id) == kWhiteCompanionActor;
    EXPECT_EQ(actors, 2);
    int boxes = 0;
    for (FrameObject* n : level.all(type_id::NPC)) {
      if (level.value(*n, N::type) != isle_box::glasses_fighter) continue;
      ++boxes;
      EXPECT_EQ(level.value(*n, N::health), kWhiteHealth);
      EXPECT_EQ(level.value(*n, N::maxhealth), kWhiteHealth);
    }
    EXPECT_EQ(boxes, 1);
  }
}

}  // namespace
