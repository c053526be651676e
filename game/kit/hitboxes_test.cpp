#include "game/kit/hitboxes.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/world_objects.h"

namespace hitboxes_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// The hit-box values a test looks at, in one row: target, damage, damage type, weapon,
// post-hit invincibility, life.
using HitValues = std::array<double, 6>;

HitValues hit_values(const Sprite& box) {
  using namespace alt::Randoms;
  return {value(box, value3), value(box, value2), value(box, damagetype),
          value(box, value6), value(box, value4), value(box, value1)};
}

Sprite* spawn(LevelFixture& level, const std::string& list, double x = 100, double y = 200) {
  set_param(level.f, 1, 2);
  set_param(level.f, 2, x);
  set_param(level.f, 3, y);
  set_text_param(level.f, 4, list);
  level.call(spawn_hitbox);
  const std::vector<Sprite*> made = level.created(type_id::Randoms);
  return made.empty() ? nullptr : made.back();
}

TEST(HitboxLists, ListsWriteTheDamageValues) {
  // What a Randoms object starts with, so that every row can say what it leaves alone.
  HitValues initial{};
  bool initially_visible = false;
  {
    LevelFixture level(LevelStart::bare);
    Sprite* box = spawn(level, "");
    initial = hit_values(*box);
    initially_visible = box->is_visible();
  }
  struct Case {
    const char* list;
    HitValues expected;  // -999: the initial value
    int width, height;   // 0: unchanged
    bool shown = false;  // the list makes the box visible
  };
  constexpr double k = -999;
  const Case cases[] = {
      {"HitPlayer,Damage,10,Width,8,Height,8", {2, 10, k, k, k, k}, 8, 8},
      {"Width,30,Height,30,HitEnemy,Damage,90,DamageType,8", {0, 90, 8, k, k, k}, 30, 30},
      {"HitEnemy,Damage,50,DamageType,10,Width,80,Height,80,PostInvincible,10", {0, 50, 10, k, 10, k}, 80, 80},
      {"HitAll,Life,3,Bomb", {1, k, k, 100, k, 3}, 0, 0},
      {"Visible,HitAll", {1, k, k, k, k, k}, 0, 0, true},
      {"WrenchSwing,ManualType,7", {k, k, k, 7, k, k}, 0, 0},  // the later key wins
      {"ManualType,7,WrenchSpin", {k, k, k, 101, k, k}, 0, 0},
      {"ChargeShot", {k, k, k, -1, k, k}, 0, 0},
      {"Missile,Damage,2.9", {k, 2, k, 120, k, k}, 0, 0},  // integer values
      // Not in this vocabulary: Opacity is ignored with its value; the valueless Invisible swallows
      // "Damage" and 5 is then read as a key.
      {"Opacity,50,Invisible,Damage,5", {k, k, k, k, k, k}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    LevelFixture level(LevelStart::bare);
    Sprite* box = spawn(level, c.list);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(value(*box, alt::Randoms::type), random_type::hitbox);
    HitValues expected = c.expected;
    for (size_t i = 0; i < expected.size(); ++i) {
      if (expected[i] == k) expected[i] = initial[i];
    }
    EXPECT_EQ(hit_values(*box), expected);
    if (c.width != 0) {
      EXPECT_EQ(box->width, c.width);
    }
    if (c.height != 0) {
      EXPECT_EQ(box->height, c.height);
    }
    EXPECT_EQ(box->is_visible(), c.shown || initially_visible);
  }
}

TEST(HitboxLists, PlacementAndTheKeysThatMoveOrTurnTheBox) {
  LevelFixture level(LevelStart::bare);
  Sprite* plain = spawn(level, "", 100.9, -20.9);
  EXPECT_EQ(plain->x, 100);  // truncated toward zero before the factory
  EXPECT_EQ(plain->y, -20);
  EXPECT_EQ(plain->layer, &level.f.layer(2));

  Sprite* turned = spawn(level, "X,5,Y,6,Per Pixel,Angle,45");
  EXPECT_EQ(turned->x, 5);
  EXPECT_EQ(turned->y, 6);
  EXPECT_EQ(turned->get_angle(), 45.0);
  EXPECT_EQ(level.scene().get_string("token1"), "Angle");

  // Numbers that are no integer still give a position and a layer, never undefined behaviour.
  set_param(level.f, 1, std::numeric_limits<double>::quiet_NaN());
  set_param(level.f, 2, std::numeric_limits<double>::infinity());
  set_text_param(level.f, 4, "");
  level.call(spawn_hitbox);
  Sprite* odd = level.created(type_id::Randoms).back();
  EXPECT_EQ(odd->layer, &level.f.layer(0));
  EXPECT_EQ(odd->x, std::numeric_limits<int32_t>::min());
}

TEST(HitboxLists, ClosedGateCreatesNothing) {
  LevelFixture level(LevelStart::bare);
  level.f.group_flags.level[level_flag::spawn_groups_active] = 0;
  EXPECT_EQ(spawn(level, "HitPlayer"), nullptr);
}

}  // namespace
