// Rooms "20+" and "28+": their story steps, a wall raised on each "white", room 20's wall
// cracking and breaking nearest White first, and the six shots of room 20's gunfire.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace wall_rooms_test {

namespace E = alt::Effects;

struct WallRoom : area03_test::IsleRoom {
  WallRoom(const char* room, double vesh, double level_started = 1) : IsleRoom(room, level_started) {
    story().set_double_if_absent("vesh", vesh);
    mother->set_position(600, 1344);
  }
  std::vector<Sprite*> effects(double kind) {
    std::vector<Sprite*> out;
    for (FrameObject* e : all(type_id::Effects)) {
      if (!e->is_destroyed() && value(*e, E::type) == kind) out.push_back(static_cast<Sprite*>(e));
    }
    return out;
  }
  std::vector<Sprite*> pieces() { return effects(isle_effect::wall_piece); }
};

// Room 20: the first way down raises the story to 14; 22 starts the scene at the visit's start.
TEST(WallRooms, Room20sStoryStepsAndScene) {
  {
    WallRoom t("20+", 5);
    t.mother->set_position(600, 644);
    t.pass();
    EXPECT_EQ(t.story().get_number("vesh"), 5) << "not yet down";
    t.mother->set_position(600, 645);
    t.pass();
    EXPECT_EQ(t.story().get_number("vesh"), 14);
  }
  WallRoom t("20+", 22, 0);
  t.pass();
  EXPECT_EQ(t.story().get_number("vesh"), 23);
  EXPECT_EQ(t.mother->exact_x, 1278);
  EXPECT_EQ(t.first(type_id::Scroll).exact_x, 640);
}

// "white" raises fourteen pieces from x 1160 leftward, their start delays 4, 8, .. 40; a second
// "white" raises fourteen more. The pieces grow once their delay runs out.
TEST(WallRooms, EachWhiteRaisesAWallWithRisingDelays) {
  WallRoom t("20+", 23);
  t.scene().set_double_if_absent("white", 1);
  t.pass();
  std::vector<Sprite*> pieces = t.pieces();
  ASSERT_EQ(pieces.size(), 14u);
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_NEAR(pieces[i]->exact_x, 1160 - 80.0 * static_cast<double>(i), 3) << i;
    EXPECT_EQ(t.value(*pieces[i], E::WallPiece::start_delay), std::min(4.0 + 4 * static_cast<double>(i), 40.0)) << i;
  }
  EXPECT_EQ(pieces[0]->get_width(), 0);
  t.pass(4);
  EXPECT_GT(pieces[0]->get_width(), 0) << "the first piece grows after 4 ticks";
  EXPECT_EQ(pieces[1]->get_width(), 0);
  // The scene's HUD piece goes on "white2".
  t.scene().set_double_if_absent("white2", 1);
  t.pass();
  t.commit();
  EXPECT_FALSE(t.scene().has("white2"));
  for (FrameObject* p : t.all(type_id::HudPiece)) EXPECT_TRUE(p->is_destroyed());
  // A second "white" raises a second wall beside the first, which stays.
  t.scene().set_double_if_absent("white", 1);
  t.pass();
  EXPECT_EQ(t.pieces().size(), 28u);
}

// "white5" arms every piece with 80 ticks plus one per 18 pixels from White, the room's boxes go,
// and the pieces break nearest first; the key goes in the same update.
TEST(WallRooms, TheWallBreaksNearestWhiteFirst) {
  WallRoom t("20+", 23);
  t.place(type_id::N_White, 1200, 1344);
  Sprite* box = t.place(type_id::ObstacleBox, 0, 0, level_layer::collisions);
  t.value(*box, alt::ObstacleBox::wall_id) = 36;
  t.scene().set_double_if_absent("white", 1);
  t.pass();
  std::vector<Sprite*> pieces = t.pieces();
  t.scene().set_double_if_absent("white5", 1);
  t.pass();
  EXPECT_FALSE(t.scene().has("white5"));
  EXPECT_TRUE(box->is_destroyed());
  const float expected = std::fabs(1200.0f - static_cast<float>(pieces[0]->exact_x)) / 18.0f + 80.0f - 1;
  EXPECT_FLOAT_EQ(static_cast<float>(t.value(*pieces[0], E::WallPiece::break_delay)), expected);
  const int first_break = static_cast<int>(std::ceil(expected));
  t.pass(first_break);
  EXPECT_TRUE(pieces[0]->is_destroyed());
  EXPECT_FALSE(pieces[1]->is_destroyed());
  t.pass(200);
  EXPECT_TRUE(t.pieces().empty());
}

// The gunfire: six shots at 100, 195, ...; the sixth starts cutscene 2 once. A shot without an
// aiming White takes whatever the shared scratch angle holds.
TEST(WallRooms, TheGunfireFiresSixShotsOnTheScratchAngle) {
  WallRoom t("20+", 23);
  t.story().set_double("vesh", 23);
  Sprite* white = t.place(type_id::N_White, 1000, 1344);
  white->set_animation("Aim");
  t.scene().set_double_if_absent("white3", 0);
  t.pass();
  EXPECT_EQ(t.story().get_number("vesh"), 24);
  EXPECT_EQ(t.scene().get_number("white4"), 0);
  t.pass(98);
  EXPECT_EQ(t.effects(isle_effect::scene_bullet).size(), 0u);
  t.pass();
  ASSERT_EQ(t.effects(isle_effect::scene_bullet).size(), 1u);
  EXPECT_EQ(t.value(*t.effects(isle_effect::scene_bullet)[0], E::movedir), 180);
  // White stops aiming; another event leaves a stale angle behind.
  white->set_animation("Default");
  t.global(global_value::scratch_counter) = 37;
  t.pass(95);
  std::vector<Sprite*> bullets = t.effects(isle_effect::scene_bullet);
  ASSERT_EQ(bullets.size(), 2u);
  EXPECT_EQ(t.value(*bullets[1], E::movedir), 37);
  t.pass(95 * 4);
  EXPECT_EQ(t.scene().get_number("white4"), 7);
  EXPECT_EQ(t.value(*t.mother, alt::Mother::cutscene), -1);
  t.pass(200);
  EXPECT_EQ(t.scene().get_number("white4"), 7) << "six shots, one cutscene";
}

// Room 28: 19 starts the scene (a checkpoint outside challenge mode), each "white" raises 43
// pieces, "white3" sends him to room 27, and the left end (x below 544) moves the story to 21.
TEST(WallRooms, Room28sSceneWallAndWayOn) {
  WallRoom t("28+", 19, 0);
  t.place(type_id::N_White, 3700, 640);
  t.pass();
  EXPECT_EQ(t.story().get_number("vesh"), 20);
  EXPECT_EQ(try_again_slot(t.f), -1);
  EXPECT_EQ(t.first(type_id::Scroll).exact_x, 3200);
  t.global(global_value::level_started) = 1;
  for (int i = 0; i < 2; ++i) {
    t.scene().set_double_if_absent("white", 1);
    t.pass();
  }
  EXPECT_EQ(t.pieces().size(), 86u);
  t.scene().set_double_if_absent("white3", 1);
  t.pass();
  EXPECT_EQ(t.text(t.first(type_id::LocationObject), alt::LocationObject::room_change_request), "99,vesh,27+,1,1");
  for (double x : {544.0, 543.0}) {
    t.mother->set_position(x, 640);
    t.pass();
    EXPECT_EQ(t.story().get_number("vesh"), x == 544 ? 20 : 21) << x;
  }
  EXPECT_EQ(t.value(*t.mother, alt::Mother::multix), 1);
}

}  // namespace
