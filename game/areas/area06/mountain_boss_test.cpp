#include <gtest/gtest.h>

#include <string>

#include "game/areas/area06/area06_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"

namespace mountain_boss_test {

using area06_test::Mountain;
namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

struct Boss : Mountain {
  Boss() {
    demo = place(type_id::Demo, 1500, 540);
    place(type_id::N_Silver, 1500, 540);
  }
  Sprite* demo = nullptr;
};

// The section's root clears the boss's byte while a room starts, before the boss would run; the
// walkers' `enabled` is cleared before their group, the other kinds keep theirs.
TEST(MountainSection, RoomStartSwitchesTheBossOffAndWalkersAreHeld) {
  Boss m;
  Sprite* walker = m.npc(npc_kind::mountain_walker, 100, 100, 1);
  Sprite* eye = m.npc(npc_kind::eye_pounder, 300, 100, 2);
  m.global(global_value::level_started) = 0;
  set_mountain_boss_on(m.f, true);
  m.f.state<Area06State>().boat_ride = true;
  m.scene().set_double_if_absent("make_klonderb", 0);
  m.pass();
  EXPECT_FALSE(mountain_boss_on(m.f));
  EXPECT_TRUE(m.f.state<Area06State>().boat_ride) << "the ride keeps its own byte";
  EXPECT_TRUE(m.scene().has("make_klonderb")) << "the boss group did not run";
  EXPECT_EQ(m.value(*walker, N::enabled), 0);
  EXPECT_EQ(m.value(*eye, N::enabled), 1) << "set up by its own group";
  m.value(*eye, N::enabled) = 5;
  m.global(global_value::level_started) = 1;
  m.pass();
  EXPECT_EQ(m.value(*eye, N::enabled), 5);
}

// The build: four boxes at the first Demo, the bar, eleven pieces with their frames, and every key
// inserted only where it is absent; a second request while the boss stands builds a second set and
// resets no key.
TEST(MountainBoss, BuildsOnceAndKeepsExistingKeys) {
  for (double level : {0.0, 1.0}) {
    Boss m;
    m.global(global_value::challenge_level) = level;
    m.scene().set_double_if_absent("e_dir", 1);
    m.build_boss();
    EXPECT_FALSE(m.scene().has("make_klonderb"));
    EXPECT_EQ(m.all(type_id::BossPart).size(), 11u);
    const int frames[] = {6, 3, 1, 2, 7, 4, 4, 4, 5, 9, 8};
    for (int i = 0; i < 11; ++i) {
      ASSERT_NE(m.piece(i), nullptr) << i;
      EXPECT_EQ(m.piece(i)->get_frame(), frames[i]) << i;
    }
    EXPECT_EQ(m.value(*m.piece(2), B::came_from), 180);
    EXPECT_EQ(m.value(*m.piece(4), B::piece_group), 1);
    EXPECT_EQ(m.scene().get_number("e_dir"), 1) << "kept";
    EXPECT_EQ(m.scene().get_number("e_armbottomy"), 558);
    EXPECT_EQ(m.scene().get_number("e_silvery"), 540);
    EXPECT_EQ(m.value(*m.box(-696), N::maxhealth), level > 0 ? 1450 : 1300);
    EXPECT_EQ(m.value(*m.box(-698), N::health), 660);
    EXPECT_EQ(m.value(*m.box(-699), N::light), 1);
    EXPECT_EQ(m.text(*m.box(-698), N::weakmulti), "0,1,0,0,1,0,0,0,0,0,-0.5");
    int bar = 0;
    for (FrameObject* p : m.all(type_id::HudPiece)) bar += m.value(*p, alt::HudPiece::kind) <= -796 ? 1 : 0;
    EXPECT_EQ(bar, 2);
    EXPECT_FALSE(m.scene().has("redeye1x")) << "the core joins its list after the build's pass";
    m.pass();
    EXPECT_TRUE(m.scene().has("redeye1x")) << "the red eyes are kept once the core exists";
    m.scene().set_double("e_armbottomy", 600);
    m.scene().set_double_if_absent("make_klonderb", 0);
    m.pass();
    EXPECT_EQ(m.all(type_id::BossPart).size(), 22u) << "a second set of pieces";
    int boxes = 0;
    for (FrameObject* n : m.all(type_id::NPC)) boxes += m.value(*n, N::type) <= -696 ? 1 : 0;
    EXPECT_EQ(boxes, 8) << "a second set of hit boxes";
    EXPECT_EQ(m.scene().get_number("e_armbottomy"), 600) << "no key reset";
    EXPECT_FALSE(m.scene().has("make_klonderb"));
  }
}

// The walls come once with the fight's camera, which looks between the protagonist and the core,
// at most 512 pixels from him and never past the room's limits; a free camera holds both back.
TEST(MountainBoss, WallsAndCameraFollowTheFight) {
  Boss m;
  m.build_boss();
  m.scene().set_double("e_scroll", 1);
  m.global(global_value::debug_scroll_override) = 2;
  m.pass();
  EXPECT_EQ(m.scene().get_number("e_walls"), 1);
  m.global(global_value::debug_scroll_override) = 0;
  m.mother->set_position(1700, 500);
  m.pass();
  EXPECT_EQ(m.scene().get_number("e_walls"), 2);
  int walls = 0;
  for (FrameObject* w : m.all(type_id::ObstacleBox)) walls += m.value(*w, alt::ObstacleBox::wall_id) == 2 ? 1 : 0;
  EXPECT_EQ(walls, 2);
  EXPECT_EQ(m.value(m.first(type_id::ViewAnchor), alt::ViewAnchor::camera_mode), camera_control::slide);
  const double core_x = m.piece(2)->exact_x;
  EXPECT_EQ(m.value(m.first(type_id::Scroll), alt::Scroll::slidex), std::floor((1700 + core_x) * 0.5 + 0.5));
  m.scene().set_double("e_scrolll", 2300);  // the limit wins over the reach (1700 + 512)
  m.pass();
  EXPECT_EQ(m.value(m.first(type_id::Scroll), alt::Scroll::slidex), 2300);
  m.commit();
  walls = 0;
  for (FrameObject* w : m.all(type_id::ObstacleBox)) walls += m.value(*w, alt::ObstacleBox::wall_id) == 2 ? 1 : 0;
  EXPECT_EQ(walls, 2) << "built once";
}

// The bar counts the first orbit box and the first eye box, each clamped to 0 .. its maximum; its
// maximum is kept once.
TEST(MountainBoss, BarShowsTheOrbitAndTheEye) {
  Boss m;
  m.build_boss();
  Sprite* bar = m.place_boss_bar(level_layer::hud);
  m.value(*m.box(-698), N::health) = 700;
  m.value(*m.box(-699), N::health) = -5;
  m.pass();
  EXPECT_EQ(m.bar_health(*bar), 660);
  EXPECT_EQ(m.bar_max(*bar), 880);
  m.box(-698)->destroy();
  m.f.flush_destroyed();
  m.scene().remove("bossmax");
  m.value(*m.box(-699), N::health) = 100;
  m.pass();
  EXPECT_EQ(m.bar_health(*bar), 100);
  EXPECT_EQ(m.scene().get_number("bossmax"), 220);
}

// The queries answer only in the fight and only for a piece that exists: otherwise the scratch
// values keep what they held, and the caller knows.
TEST(MountainBoss, PartQueries) {
  Boss m;
  m.build_boss();
  Sprite* core = m.piece(2);
  m.global(global_value::scratch_counter) = -1;
  m.global(global_value::scratch_angle) = -2;
  EXPECT_FALSE(get_boss_part_point_call(m.f, 42, 0));
  EXPECT_EQ(m.global(global_value::scratch_counter), -1);
  EXPECT_EQ(m.global(global_value::scratch_angle), -2);
  EXPECT_TRUE(get_boss_part_point_call(m.f, 2, 0.5));
  EXPECT_EQ(m.global(global_value::scratch_counter), core->exact_x);
  EXPECT_EQ(m.global(global_value::scratch_angle), core->exact_y);
  EXPECT_TRUE(get_boss_part_point_call(m.f, 2, 1.5));
  EXPECT_EQ(m.global(global_value::scratch_counter), core->action_point_x(1));
  EXPECT_TRUE(get_boss_part_point_call(m.f, 2, 3));
  EXPECT_EQ(m.global(global_value::scratch_angle), core->action_point_y(3));
  m.value(*core, B::angle) = 33;
  EXPECT_TRUE(get_boss_part_angle_call(m.f, 2, 0));
  EXPECT_EQ(m.global(global_value::scratch_index), 33);
  m.scene().set_double("sh_mountain", 0);
  m.global(global_value::scratch_index) = 7;
  EXPECT_FALSE(get_boss_part_angle_call(m.f, 2, 0));
  EXPECT_EQ(m.global(global_value::scratch_index), 7);
}

// Facing left mirrors every piece but the tendon, and the chain's angles become 180 - base + core
// angle; a link whose angle is 90 hangs straight under its anchor.
TEST(MountainBoss, RigMirrorsAndHangsTheChain) {
  Boss m;
  m.build_boss();
  m.pass();
  for (int i = 0; i < 11; ++i) {
    if (i == 9) continue;
    EXPECT_LT(m.piece(i)->get_width(), 0) << i;
  }
  Sprite* link = m.piece(5);
  m.value(*m.piece(2), B::angle) = 0;
  m.value(*link, B::base_angle) = 90;
  m.scene().set_double("e_dir", -1);
  m.call(place_mountain_boss_pieces);
  EXPECT_EQ(m.value(*link, B::target_x), m.piece(2)->exact_x) << "cos 90 is exactly 0";
  EXPECT_EQ(m.value(*link, B::target_y), m.piece(2)->exact_y + 150);
  m.scene().set_double("e_dir", 1);
  m.value(*link, B::base_angle) = 0;
  m.call(place_mountain_boss_pieces);
  EXPECT_EQ(m.value(*link, B::target_x), m.piece(2)->exact_x + 150);
}

// Without its core the rig attaches nothing to stale scratch values.
TEST(MountainBoss, RigWithoutTheCoreLeavesThePiecesWhereTheyAre) {
  Boss m;
  m.build_boss();
  m.piece(2)->destroy();
  m.f.flush_destroyed();
  m.global(global_value::scratch_counter) = 5;
  m.global(global_value::scratch_angle) = 5;
  Sprite* attachment = m.piece(1);
  m.value(*attachment, B::target_x) = 1234;
  m.call(place_mountain_boss_pieces);
  EXPECT_EQ(m.value(*attachment, B::target_x), 1234);
}

// An arm past an edge is held on it; it knocks once per contact, and only while the boss moves.
TEST(MountainBoss, ArmsAreHeldInTheArenaAndKnockOnce) {
  Boss m;
  m.build_boss();
  Sprite* arm = m.piece(0);
  // Each knock shakes the view; the test takes the shake back after each.
  int count = 0;
  const auto knocks = [&] {
    double& shake = m.value(m.first(type_id::Scroll), alt::Scroll::shake);
    count += shake == 5 ? 1 : 0;
    shake = 0;
    return count;
  };
  m.scene().set_double("e_active", 400);  // the arms are no longer re-targeted
  m.value(*m.piece(4), B::ease_flag) = 0;  // the other arm well inside
  m.value(*m.piece(4), B::target_x) = 1000;
  m.value(*m.piece(4), B::target_y) = 300;
  m.value(*arm, B::ease_flag) = 0;
  m.value(*arm, B::target_x) = 100;
  m.value(*arm, B::target_y) = 900;
  m.call(place_mountain_boss_pieces);
  EXPECT_EQ(arm->exact_y, 558);
  EXPECT_EQ(arm->exact_x, 590);
  EXPECT_EQ(m.value(*arm, B::impact_latch), 0) << "standing still: no knock";
  EXPECT_EQ(knocks(), 0);
  m.scene().set_double("e_speed", 100);
  m.call(place_mountain_boss_pieces);
  EXPECT_EQ(knocks(), 1);
  EXPECT_EQ(m.value(*arm, B::impact_latch), 1);
  m.call(place_mountain_boss_pieces);
  EXPECT_EQ(knocks(), 1) << "pressed on: no second knock";
  m.value(*arm, B::target_x) = 1000;
  m.value(*arm, B::target_y) = 300;
  m.call(place_mountain_boss_pieces);
  m.value(*arm, B::target_y) = 900;
  m.call(place_mountain_boss_pieces);
  EXPECT_EQ(knocks(), 2) << "free for a pass, then a new knock";
}

// The silver creature's bar fills 44 pixels for its health above 1000; the eye comes into reach
// only with the eye alone and the core level; the orbit piece only while exposed.
TEST(MountainBoss, HitBoxesFollowThePhase) {
  Boss m;
  m.build_boss();
  Sprite* silver = m.box(-696);
  Sprite* fill = nullptr;
  for (FrameObject* p : m.all(type_id::HudPiece)) {
    if (m.value(*p, alt::HudPiece::kind) == -797) fill = static_cast<Sprite*>(p);
  }
  ASSERT_NE(fill, nullptr);
  m.scene().set_double("e_active", 100);
  struct Case {
    double health, max, width;
  };
  for (const Case& c : {Case{1000, 1300, 0}, Case{1300, 1450, 44.0f * 300 / 450}}) {
    m.value(*silver, N::health) = c.health;
    m.value(*silver, N::maxhealth) = c.max;
    m.call(place_mountain_boss_pieces);
    EXPECT_NEAR(fill->get_width(), c.width, 1e-3) << c.health;
  }
  EXPECT_EQ(silver->exact_x, 1500) << "on its Demo";
  Sprite* eye = m.box(-699);
  Sprite* orbit = m.box(-698);
  m.call(place_mountain_boss_pieces);
  EXPECT_EQ(eye->exact_x, -200);
  EXPECT_EQ(orbit->exact_x, -200);
  EXPECT_EQ(m.text(*eye, N::weaknesses), "0,0,0,0,0,0,0,0,0,0,0");
  m.scene().set_double("e_active", 300);
  m.scene().set_double("e_hurtable", 1);
  m.value(*m.piece(2), B::angle) = 0;
  m.value(*m.piece(2), B::angle_offset) = 0;
  m.value(*eye, N::light) = 2;
  m.call(place_mountain_boss_pieces);
  EXPECT_NE(eye->exact_x, -200);
  EXPECT_NE(orbit->exact_x, -200);
  EXPECT_EQ(m.text(*eye, N::weaknesses), "1,1,1,1,1,1,1,0,1,1,1");
  EXPECT_EQ(m.value(*eye, N::variable), 20) << "the open eye's effects, once";
  EXPECT_EQ(m.box(-697)->get_width(), 8) << "the armour shrinks with the eye alone";
}

}  // namespace
