// The brawler's punch sends a shock wave that drags a hurt box along on every pass while it
// lasts; the protagonist's invincibility after a hit must absorb the extra boxes of a fast frame
// rate, so the punch costs the same health at any rate.

#include <gtest/gtest.h>

#include "game/areas/area09/area09.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"

namespace brawler_contact_rate_test {

void set_key(Hashtable& scene, const char* key, double v) {
  scene.set_double_if_absent(key, v);
  scene.set_double(key, v);
}

double health_lost_to_the_punch(int fps) {
  constexpr double kFeet = player_test::kFloorTop;
  area_test::RateStage level(fps, 4000, 1160);
  // A kind of the section far off keeps the section's key on in this room.
  Sprite* swinger = level.place(type_id::NPC, -3000, kFeet - 40);
  value(*swinger, alt::NPC::type) = npc_kind::fireball_swinger;
  level.place(type_id::N_Black2, 1000, kFeet);
  level.step();
  set_brawler_boss_on(level.f, true);
  level.step();
  EXPECT_TRUE(level.scene().has("me-start")) << "the fight ran";
  // The punch at its hit frame, facing the protagonist on the boss's storey.
  Hashtable& scene = level.scene();
  set_key(scene, "me-floorx", 0);
  set_key(scene, "me-behave1", 3);
  set_key(scene, "me-move1", 4);
  set_key(scene, "me-move2", 150);
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (value(*n, alt::NPC::type) == npc_kind::section_boss) value(*n, alt::NPC::direction) = 1;
  }
  // (The set-up replaced the room's character by the boss's own; both are told.)
  for (FrameObject* b : level.all(type_id::N_Black2)) {
    static_cast<Sprite*>(b)->set_animation("Fury Punch");
    static_cast<Sprite*>(b)->force_frame(5);
  }
  const double lost = area_test::health_lost_over(level, fps, 1);
  EXPECT_EQ(scene.get_number("me-move1"), 4) << "the punch still runs";
  return lost;
}

TEST(BrawlerContact, ThePunchsWaveCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_to_the_punch);
}

}  // namespace
