#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "runtime/scene/sprite.h"

namespace contact_marks_test {

using level_test::LevelFixture;

TEST(ContactMarks, ALastingContactCountsOnEveryOtherPass) {
  LevelFixture level{level_test::LevelStart::game};
  level.step();
  // The room-less Level lays its placeholder ground in the view: out of the way, only these walls count.
  for (FrameObject* o : level.all(group_id::Solids)) o->set_position(-5000, -5000);
  Sprite* shot = level.place(type_id::Effects, 400, 300, 2);
  Sprite* far_shot = level.place(type_id::Effects, 3000, 300, 2);
  Sprite* wall = level.place(type_id::SolidWall, 380, 280, 6);
  wall->set_width(128);
  wall->set_height(128);
  Sprite* other_wall = level.place(type_id::SolidWall, 5000, 300, 6);
  other_wall->contact_marks = contact_mark::rocket_bomb_walls;
  GameFrame& f = level.f;
  InstanceList& effects = f.instances(type_id::Effects);
  InstanceList& solids = f.instances(group_id::Solids);

  std::vector<int> counted;
  for (int pass = 0; pass < 4; ++pass) {
    SelectionGuard guard(f, {type_id::Effects, group_id::Solids}, SelectionStart::keep);
    keep_selected(effects, [&](FrameObject* o) { return o == shot || o == far_shot; });
    const int kept = keep_new_contacts(f, effects, group_id::Solids, contact_mark::rocket_bomb_walls);
    counted.push_back(kept);
    if (kept > 0) {
      EXPECT_EQ(effects.get_nth_selected(0), shot);
      EXPECT_EQ(solids.selected_count(), 1) << "the contacted walls stay selected";
      EXPECT_EQ(solids.get_nth_selected(0), wall);
    }
  }
  EXPECT_EQ(counted, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(other_wall->contact_marks & contact_mark::rocket_bomb_walls, 0u) << "touched by nothing: unmarked";
  EXPECT_EQ(far_shot->contact_marks, 0u);
  EXPECT_TRUE(effects.any_selected());
  EXPECT_EQ(shot->contact_marks & ~contact_mark::rocket_bomb_walls, 0u) << "only its own bit";
}

// A test whose two sides carry different bits (the rocks' bombs test: 16 on the rocks, 1 on the
// hit boxes) sets and reads each side's own bit, and leaves the other bit alone.
TEST(ContactMarks, EachSideCanCarryABitOfItsOwn) {
  LevelFixture level{level_test::LevelStart::bare};
  Sprite* rock = level.place(type_id::Gadget, 400, 300, 2);
  Sprite* hitbox = level.place(type_id::Randoms, 400, 300, 2);
  hitbox->contact_marks = contact_mark::rock_bomb;  // the rock's bit on the hit box counts for nothing
  std::vector<int> counted;
  for (int pass = 0; pass < 3; ++pass) {
    SelectionGuard guard(level.f, {type_id::Gadget, type_id::Randoms}, SelectionStart::keep);
    counted.push_back(keep_new_contacts(level.f, level.f.instances(type_id::Gadget), type_id::Randoms,
                                        contact_mark::rock_bomb, contact_mark::rock_ricochet));
    if (pass == 0) {
      EXPECT_EQ(rock->contact_marks, contact_mark::rock_bomb);
      EXPECT_EQ(hitbox->contact_marks, contact_mark::rock_bomb | contact_mark::rock_ricochet);
    }
  }
  EXPECT_EQ(counted, (std::vector<int>{1, 0, 1}));
}

// A new contact marks both sides at once: a rock without its bit that overlaps two shots carrying
// theirs makes a new contact with the first only, since it carries its bit when the second is
// tested.
TEST(ContactMarks, ANewContactMarksBothSidesAtOnce) {
  LevelFixture level{level_test::LevelStart::bare};
  Sprite* rock = level.place(type_id::Gadget, 400, 300, 2);
  Sprite* first = level.place(type_id::PlayerShot, 400, 300, 2);
  Sprite* second = level.place(type_id::PlayerShot, 400, 300, 2);
  for (Sprite* shot : {first, second}) shot->contact_marks = contact_mark::rock_ricochet;
  InstanceList& shots = level.f.instances(type_id::PlayerShot);
  SelectionGuard guard(level.f, {type_id::Gadget, type_id::PlayerShot}, SelectionStart::select_all);
  keep_selected(level.f.instances(type_id::Gadget), [&](FrameObject* o) { return o == rock; });
  EXPECT_EQ(keep_new_contacts(level.f, level.f.instances(type_id::Gadget), type_id::PlayerShot,
                              contact_mark::rock_ricochet),
            1);
  EXPECT_EQ(shots.selected_count(), 1);
  EXPECT_EQ(shots.get_nth_selected(0), first);
}

}  // namespace
