// The blocker's body and damage: the room's trap, which hurts it once per contact and staggers it;
// the push that keeps the protagonist 100 px from its body; the health bar fed from its box.

#include <gtest/gtest.h>

#include "game/areas/area07/fortress_test_support.h"
#include "game/areas/owner_bodies.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace blocker_damage_test {

using fortress_test::Arena;
namespace N = alt::NPC;

int trap_hits(Arena& s) {
  int n = 0;
  for (FrameObject* r : s.all(type_id::Randoms))
    n += !r->is_destroyed() && s.value(*r, alt::Randoms::damagetype) == damage_type::shockwave;
  return n;
}

// Fallen into the pit (below y 490), the blocker touching a trap piece at frame 7 is hurt: a hit
// stop of 25, 90 damage of type 8, turned to the protagonist and staggered from "add" 300. One
// unbroken contact hurts once; the next hit needs a pass without contact.
TEST(BlockerDamage, TheTrapHurtsItOncePerContact) {
  Arena s({}, false);
  s.walking();
  s.value(*s.blocker(), N::direction) = 1;
  s.pass(2);
  ASSERT_GT(s.blocker()->exact_y, 490);
  Sprite* trap = s.place(type_id::RoomProp, 0, 495);
  show_at_frame(*trap, "a", 7, false);
  trap->set_width(3840);
  trap->set_height(100000);
  trap->set_collision_type(collision_type::box);
  s.pass();
  EXPECT_EQ(s.global(global_value::hit_stop_timer), 25);
  EXPECT_EQ(trap_hits(s), 1);
  EXPECT_EQ(s.key("behave"), static_cast<double>(blocker::Behave::stagger));
  EXPECT_EQ(s.key("add"), 300);
  EXPECT_EQ(s.key("waithit"), 1);
  EXPECT_EQ(s.value(*s.blocker(), N::direction), -1) << "turned to the protagonist";
  EXPECT_TRUE(s.body_sprite()->animation_is("Hurt"));
  s.global(global_value::hit_stop_timer) = 0;
  s.pass(3);
  EXPECT_EQ(trap_hits(s), 1) << "the same contact hurts once";
  trap->set_y(200000);
  s.pass();
  EXPECT_EQ(s.key("waithit"), 0);
  trap->set_y(495);
  s.pass();
  EXPECT_EQ(trap_hits(s), 2);
}

// The protagonist cannot come closer than 100 px to the body's middle; during the defeat he is
// not pushed.
TEST(BlockerDamage, TheBodyKeepsTheProtagonistAway) {
  Arena s;
  s.walking();
  s.value(*s.blocker(), N::direction) = 1;
  s.pass();
  Sprite& b = *s.body_sprite();
  const float middle =
      (static_cast<float>(b.get_box_edge(BoxEdge::left)) + static_cast<float>(b.get_box_edge(BoxEdge::right))) / 2.0f;
  s.mother->set_x(middle + 60);
  s.pass();
  EXPECT_EQ(s.value(*s.mother, alt::Mother::x), middle + sign(s.mother->exact_x - b.exact_x) * 100);
  s.value(*s.blocker(), N::health) = 0;
  s.pass();
  s.value(*s.mother, alt::Mother::x) = 0;
  s.pass();
  EXPECT_EQ(s.value(*s.mother, alt::Mother::x), 0) << "not pushed once defeated";
}

// The trap's blow that empties the blocker's health is dealt once its hit stop is over, and the
// common death code then holds the game a little longer and removes the box (its death style 2)
// in the first pass after: the defeat starts in that pass all the same, and plays on without it.
TEST(BlockerDamage, AKillingTrapHitStartsTheDefeatAsTheBoxIsRemoved) {
  Arena s;
  s.walking();
  s.pass();
  FrameObject& box = *s.blocker();
  s.value(box, N::health) = -80;
  s.value(box, N::vulnerable) = -100;  // burst by the death code, which removes it next
  s.call(run_npc_hit_group);
  ASSERT_TRUE(box.is_destroyed());
  s.pass();
  EXPECT_EQ(s.key("behave"), static_cast<double>(blocker::Behave::defeat));
  s.f.flush_destroyed();
  s.pass(60);
  EXPECT_EQ(s.key("behave"), static_cast<double>(blocker::Behave::defeat));
  EXPECT_GT(s.key("add"), 55) << "the defeat's clock runs on without the box";
}

// The boss bar's pieces show the blocker box's health and maximum.
TEST(BlockerDamage, TheHealthBarShowsTheBlockersHealth) {
  Arena s;
  s.walking();
  Sprite* piece = s.place_boss_bar();
  s.value(*s.blocker(), N::health) = 420;
  s.pass();
  EXPECT_EQ(s.bar_health(*piece), 420);
  EXPECT_EQ(s.bar_max(*piece), 550);
}

}  // namespace
