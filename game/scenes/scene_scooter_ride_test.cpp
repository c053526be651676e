#include <gtest/gtest.h>

#include <vector>

#include "game/objects/alterable_names/bosses.h"
#include "game/objects/move_states.h"
#include "game/scenes/room_scene_parts.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/scene/hashtable.h"

namespace scene_scooter_ride_test {

using scenes_test::driver;
using scenes_test::SceneStage;
using scenes_test::texts;

constexpr double kCompanionId = 100;

FrameObject& box(SceneStage& s) { return s.level.first(type_id::Mother); }

// After the fight: a companion already at the view's middle stands facing right; once she has
// joined, the walls right of the protagonist go, the gates there take the number in their row,
// and a checkpoint is asked for.
TEST(ScooterRide, CompanionJoinsAndTheArenaOpens) {
  SceneStage s("blocky", "12+", 2);
  value(box(s), alt::Mother::x) = 600;
  const double middle = s.level.global(global_value::view_width) * 0.5 + s.anchor().exact_x;
  s.level.place(type_id::N_Yeska, middle - 64, 700);
  FrameObject* wall_left = s.level.place(type_id::ObstacleBox, 384, -32, level_layer::collisions);
  FrameObject* wall_right = s.level.place(type_id::ObstacleBox, 1344, -32, level_layer::collisions);
  for (FrameObject* w : {wall_left, wall_right}) s.level.value(*w, alt::ObstacleBox::wall_id) = scene_kind::arena_wall;
  FrameObject* gate = s.level.place(type_id::Gadget, 1300, 600);
  s.level.value(*gate, alt::Gadget::kind) = gadget_kind::roadblock;
  s.level.text(*gate, alt::Gadget::params) = "5,37,1";
  s.level.scene().remove("make_checkpoint");
  s.update();
  EXPECT_TRUE(wall_right->is_destroyed());
  EXPECT_FALSE(wall_left->is_destroyed());
  s.update_until([&] { return s.clock() >= 51; });
  FrameObject& d = *driver(s.level, kCompanionId);
  EXPECT_EQ(s.level.value(d, alt::Demo::direction), 1);
  EXPECT_EQ(s.level.value(d, alt::Demo::speedx), 0);
  value(box(s), alt::Mother::move1) = special_state::normal;  // the walk is over
  s.update();
  EXPECT_EQ(texts(s.level), (std::vector<double>{225}));
  s.update_until([&] { return s.clock() >= 456; });
  s.level.value(d, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.level.value(*gate, alt::Gadget::value7), 37);
  EXPECT_TRUE(s.level.scene().has("make_checkpoint"));
  EXPECT_EQ(s.level.value(d, alt::Demo::destroy), 1);
}

// A companion the room lost after she set off for the protagonist does not hold him: once the
// clock passes 1000 the scene ends as her arrival would.
TEST(ScooterRide, WithoutTheCompanionTheJoinEndsPastItsLastTick) {
  SceneStage s("blocky", "12+", 2);
  s.level.place(type_id::N_Yeska, 600, 700);
  value(box(s), alt::Mother::cutscene) = 1;
  s.update_until([&] { return s.clock() >= 51; });
  value(box(s), alt::Mother::move1) = special_state::normal;
  s.update_until([&] { return s.clock() >= 456; });
  driver(s.level, kCompanionId)->destroy();
  s.level.f.flush_destroyed();
  ASSERT_EQ(driver(s.level, kCompanionId), nullptr);
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 700);
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.level.value(s.anchor(), alt::ViewAnchor::scene_step), 0);
  EXPECT_EQ(value(box(s), alt::Mother::cutscene), 0);
}

struct RideStage : SceneStage {
  FrameObject* scooter;
  RideStage() : SceneStage("blocky", "12+", 3) {
    count_passes = true;
    value(level.first(type_id::Mother), alt::Mother::cutscene) = 1;
    value(level.first(type_id::Mother), alt::Mother::x) = 1710;
    value(level.first(type_id::Mother), alt::Mother::y) = 740;
    scooter = level.place(type_id::Effects, 1920, 640);
    level.value(*scooter, alt::Effects::type) = effect_kind::cloud;
    level.place(type_id::BossPart, 1000, 300);
  }
};

// The ride: the companion mounts at exactly 200 and the protagonist at 240 (each a bump of the
// scooter), the soldier rises and throws, the blast, the fade and the room 13+.
TEST(ScooterRide, RideThrowBlastAndTheNextRoom) {
  RideStage s;
  s.update();
  FrameObject& d = *driver(s.level, kCompanionId);
  s.level.value(d, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_EQ(texts(s.level), (std::vector<double>{229}));
  s.update_until([&] { return s.clock() >= 161; });
  s.level.value(d, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_EQ(s.level.text(d, alt::Demo::animation), "Scooter");
  EXPECT_FALSE(static_cast<Sprite*>(s.scooter)->is_visible());
  s.update_until([&] { return s.clock() >= 241; });
  EXPECT_EQ(s.level.value(*s.scooter, alt::Effects::variable2), 16);
  EXPECT_FALSE(s.hero().is_visible());
  s.update_until([&] { return s.clock() >= 566; });
  EXPECT_EQ(texts(s.level), (std::vector<double>{229, 231, 232, 233, 234}));
  int sparks = 0;
  for (FrameObject* e : s.level.all(type_id::Effects)) sparks += s.level.value(*e, alt::Effects::movespeed) == -1200;
  EXPECT_GT(sparks, 5);
  Sprite& soldier = static_cast<Sprite&>(s.level.first(type_id::N_Soldier));
  EXPECT_TRUE(soldier.is_visible());
  soldier.set_animation("Throw");
  soldier.force_frame(6);
  s.update();
  int grenades = 0;
  for (FrameObject* e : s.level.all(type_id::Effects)) grenades += s.level.value(*e, alt::Effects::type) == scene_kind::thrown_grenade;
  EXPECT_EQ(grenades, 1);
  s.update_until([&] { return s.clock() >= 771; });
  int blasts = 0;
  for (FrameObject* r : s.level.all(type_id::Randoms)) blasts += s.level.value(*r, alt::Randoms::type) == random_type::generator;
  EXPECT_EQ(blasts, 4);
  for (FrameObject* p : s.level.all(type_id::BossPart)) EXPECT_TRUE(p->is_destroyed());
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 400);
  EXPECT_EQ(s.request(), "99,blocky,13+,1,1");
  EXPECT_EQ(s.level.value(box(s), alt::Mother::cutscene), 1);  // held for the next room
}

// The skip repeats while the prompt says so; the end comes 20 ticks after the prompt is gone.
TEST(ScooterRide, SkipEndsAfterThePromptIsGone) {
  RideStage s;
  s.update();
  s.level.value(*s.level.place(type_id::HudPiece, 0, 0), alt::HudPiece::kind) = hud_piece_kind::skip_prompt;
  s.set_skip_state(1);
  s.update();
  s.update();
  EXPECT_GE(s.clock(), 1075);
  EXPECT_LT(s.clock(), 1077);
  s.set_skip_state(2);
  const int n = s.update_until([&] { return !s.request().empty(); }, 100);
  EXPECT_GE(n, 18);
  EXPECT_LE(n, 21);
}

}  // namespace
