/*
 * Runs each routine on a bare level that holds just the objects it needs, then reads back tables,
 * scene variables and created sprites. Parameters come in through a call wrapper or through the
 * credit fixture's line(). The smoke test depends on the order of random draws, so reordering them
 * in the routine breaks it even if the ranges stay the same.
 */
#include "game/common/landmark_tweaks_credits.h"

#include <gtest/gtest.h>

#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace landmark_tweaks_credits_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(LandmarkFlag, MarksTheTruncatedCellWhileSpawnGroupsRun) {
  LevelFixture t(LevelStart::bare);
  auto* landmarks = t.place<Array>(type_id::LandmarkTable, 0, 0, 0);
  set_level_flag(t.f, level_flag::spawn_groups_active, true);
  // Cutting the fractions gives cell (2, 3); rounding would give (3, 3).
  t.call([&] { set_array_cell_flag_call(t.f, 2.9, 3.1); });
  EXPECT_EQ(landmarks->get2(2, 3).number(), 1);
  set_level_flag(t.f, level_flag::spawn_groups_active, false);
  // Aims at a cell not marked before, so the 1 left by the first call cannot hide a write.
  t.call([&] { set_array_cell_flag_call(t.f, 4, 4); });
  EXPECT_EQ(landmarks->get2(4, 4).number(), 0);
}

TEST(TweakTable, WritesItsFixedCellsAndNothingElse) {
  LevelFixture t(LevelStart::bare);
  auto* tweaks = t.place<Array>(type_id::TweakTable, 0, 0, 0);
  tweaks->set_int2(1, 5, 1);   // a tweak switched on
  tweaks->set_int2(6, 1, 7);   // header columns 6..9 are kept
  tweaks->set_int2(10, 3, 9);  // column 10 is never written
  t.call(fill_tweak_table);
  // The second run must leave the same cells as the first.
  t.call(fill_tweak_table);
  struct Cell {
    int x, y, v;
  } cells[] = {{1, 1, 3}, {2, 1, 3512}, {3, 1, 3513}, {6, 1, 7}, {1, 5, 0}, {6, 5, 2},
               {8, 4, 4}, {2, 17, 3653}, {8, 17, 1}, {10, 3, 9}, {7, 11, 4}};
  for (const Cell& c : cells) EXPECT_EQ(tweaks->get2(c.x, c.y).number(), c.v) << c.x << "," << c.y;
}

// Starts in the right room with a table in place, so a test changes only the condition it checks.
// "credit_create" is not set here; a test that wants a counter adds it.
struct Credits : LevelFixture {
  Credits() : LevelFixture(LevelStart::bare) {
    credits = place<Array>(type_id::CreditsTable, 0, 0, 0);
    credits->resize(10, 4, 1);
    location = place(type_id::LocationObject, 0, 0);
    text(*location, alt::LocationObject::area) = "house";
    text(*location, alt::LocationObject::room) = "25+";
  }
  // Six consecutive numbers, line(10) giving 10..15, make a swapped or shifted column show up.
  void line(double first) {
    for (int k = 1; k <= 6; ++k) set_param(f, k, first + k - 1);
  }
  Array* credits;
  FrameObject* location;
};

TEST(CreditLines, AppendOneRowPerCall) {
  Credits t;
  t.line(10);
  t.call(add_credit_line);  // no "credit_create": nothing, row 0 is outside
  EXPECT_FALSE(t.scene().has("credit_create"));
  EXPECT_EQ(t.credits->get2(1, 1).number(), 0);

  t.scene().set_double_if_absent("credit_create", 0);
  t.call(add_credit_line);
  t.line(20);
  t.call(add_credit_line);
  for (int column = 1; column <= 6; ++column) {
    // Column 1 holds 10 and column 6 holds 15 in the first row; the second row is ten higher.
    EXPECT_EQ(t.credits->get2(column, 1).number(), 9 + column);
    EXPECT_EQ(t.credits->get2(column, 2).number(), 19 + column);
  }
  EXPECT_EQ(t.scene().get_number("credit_create"), 2);
}

TEST(CreditLines, RoomCheckNeedsTheCreditsRoomAndItsFlag) {
  struct Case {
    const char* area;
    const char* room;
    bool flag;
    double lines;
  } cases[] = {{"house", "25+", true, 1}, {"forest", "25+", true, 0}, {"house", "25+", false, 0},
               {"house", "25", true, 0}};
  // Each case after the first breaks one condition. A new fixture per case starts the counter at
  // 0, so it equals the number of lines added.
  for (const Case& c : cases) {
    Credits t;
    t.scene().set_double_if_absent("credit_create", 0);
    text(*t.location, alt::LocationObject::area) = c.area;
    text(*t.location, alt::LocationObject::room) = c.room;
    set_level_flag(t.f, level_flag::credits, c.flag);
    t.call(credits_room_check);
    EXPECT_EQ(t.scene().get_number("credit_create"), c.lines) << c.area << c.room << c.flag;
  }
}

TEST(SmokeCluster, ThreeFarEffectsFromNineDraws) {
  LevelFixture t(LevelStart::bare);
  t.global(global_value::view_width) = 960;
  t.global(global_value::screen_height) = 720;
  // A copy taken before the call; the expectations draw from it in the routine's own order, sprite
  // by sprite.
  uint32_t seed = random_seed();
  t.call(spawn_smoke_cluster);
  const auto smoke = t.created(type_id::Effects);
  ASSERT_EQ(smoke.size(), 3u);
  for (Sprite* s : smoke) {
    using namespace alt::Effects;
    EXPECT_EQ(s->layer, &t.f.layer(0));
    EXPECT_EQ(value(*s, variable), random_int(seed, s->image_width() + 960));
    EXPECT_EQ(value(*s, variable2), random_int(seed, 720));
    EXPECT_EQ(value(*s, variable3), 300 + random_int(seed, 200));
    EXPECT_EQ(value(*s, type), effect_kind::cloud);
    EXPECT_EQ(s->color.a, 153);
  }
  // Three sprites with three draws each advance both seeds equally; an extra or missing draw in
  // the routine would leave them apart.
  EXPECT_EQ(seed, random_seed());
}

}  // namespace
