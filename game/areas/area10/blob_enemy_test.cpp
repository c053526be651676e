#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/npc_setup.h"

namespace blob_enemy_test {

using area10_test::FinaleStage;
namespace N = alt::NPC;
namespace B = alt::IsleBlobBody;

int hurt_boxes(FinaleStage& s) {
  int n = 0;
  for (FrameObject* r : s.all(type_id::Randoms)) n += !r->is_destroyed() && s.value(*r, alt::Randoms::HitBox::damage) == 10 ? 1 : 0;
  return n;
}

// A marker is set up once as a harmless 64 x 64 box; later passes leave it alone.
TEST(FinaleBlob, AMarkerIsSetUpOnce) {
  FinaleStage s(false);
  Sprite* m = s.npc(npc_kind::marker_41, 300, 300);
  set_state(s.value(*m, N::set), NpcSetup::registered);
  s.pass();
  EXPECT_EQ(s.value(*m, N::set), as_number(NpcSetup::set_up));
  EXPECT_EQ(s.value(*m, N::width), 64);
  EXPECT_EQ(s.value(*m, N::notenemy), 1);
  EXPECT_EQ(m->get_width(), 64);
  s.value(*m, N::width) = 10;
  s.pass();
  EXPECT_EQ(s.value(*m, N::width), 10);
}

// The blob sleeps thin while in the air; on the ground it wakes toward the protagonist with six
// splashes, and hurts him only once half a second awake.
TEST(FinaleBlob, TheBlobWakesOnTheGroundAndHurtsHalfASecondLater) {
  FinaleStage s(false);
  s.set_key("wfloor", 600);
  s.mother->set_position(420, 600);
  Sprite* blob = s.npc(npc_kind::blob_enemy, 400, 600);
  s.value(*blob, N::air) = air_state::falling;
  const int effects_before = static_cast<int>(s.all(type_id::Effects).size());
  s.pass(3);
  Sprite* body = s.body(type_id::IsleBlobBody);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(s.value(*body, B::npc_id), s.value(*blob, N::id));
  EXPECT_EQ(s.value(*blob, N::maxhealth), 80);
  EXPECT_EQ(s.value(*body, B::wake_timer), 0);
  EXPECT_EQ(body->get_width(), 24);
  EXPECT_EQ(body->get_height(), 64);
  s.value(*blob, N::air) = air_state::grounded;
  s.pass();
  EXPECT_GE(s.value(*body, B::wake_timer), 100);
  EXPECT_EQ(s.value(*blob, N::moving), 1);
  EXPECT_EQ(s.value(*blob, N::direction), 1);
  EXPECT_GE(static_cast<int>(s.all(type_id::Effects).size()) - effects_before, 6);
  int first_hurt = 0;
  for (int i = 1; i <= 40 && first_hurt == 0; ++i) {
    s.pass();
    if (hurt_boxes(s) > 0) first_hurt = i;
  }
  EXPECT_EQ(first_hurt, 29) << "the wake timer counts in the waking pass too, and reaches 130 on the 29th after";
}

// Two blobs keep their own bodies, each on its own NPC; a dead blob's body goes.
TEST(FinaleBlob, EachBlobKeepsItsOwnBody) {
  FinaleStage s(false);
  Sprite* a = s.npc(npc_kind::blob_enemy, 200, 600, 7);
  Sprite* b = s.npc(npc_kind::blob_enemy, 900, 600, 8);
  s.pass(2);
  ASSERT_EQ(s.all(type_id::IsleBlobBody).size(), 2u);
  for (FrameObject* body : s.all(type_id::IsleBlobBody)) {
    FrameObject* owner = s.value(*body, B::npc_id) == 7 ? a : b;
    EXPECT_EQ(body->exact_x, owner->exact_x);
  }
  s.value(*a, N::health) = 0;
  s.pass();
  int standing = 0;
  for (FrameObject* body : s.all(type_id::IsleBlobBody)) standing += body->is_destroyed() ? 0 : 1;
  EXPECT_EQ(standing, 1);
}

// Two hurt blobs: each body shakes red within 8 pixels of its own NPC.
TEST(FinaleBlob, EachHurtBlobShakesAroundItsOwnNpc) {
  FinaleStage s(false);
  Sprite* a = s.npc(npc_kind::blob_enemy, 200, 600, 7);
  Sprite* b = s.npc(npc_kind::blob_enemy, 900, 600, 8);
  s.pass(2);
  s.value(*a, N::vulnerable) = -12;
  s.value(*b, N::vulnerable) = -12;
  s.pass();
  for (FrameObject* body : s.all(type_id::IsleBlobBody)) {
    const FrameObject* owner = s.value(*body, B::npc_id) == 7 ? a : b;
    EXPECT_LE(std::abs(body->exact_x - owner->exact_x), 8) << s.value(*body, B::npc_id);
    EXPECT_EQ(body->color.g, 0) << "red";
  }
}

}  // namespace
