#pragma once
// The contact-rate tests of the section's fights: a stage at a given update rate with a long floor,
// the protagonist standing at x, and a kind of the section far off, which keeps the section's key
// on in the room.

#include "game/areas/contact_rate_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/kinds.h"
#include "game/player/player_test_support.h"

namespace area09_test {

inline void open_section9_rate_room(player_test::Stage& level, double x) {
  constexpr double kFeet = player_test::kFloorTop;
  level.global(global_value::challenge_level) = 0;
  level.solid(-4000, kFeet, 8000, 32);
  Sprite* swinger = level.place(type_id::NPC, -3000, kFeet - 40);
  value(*swinger, alt::NPC::type) = npc_kind::fireball_swinger;
  level.put(x, kFeet);
  level.step();
}

}  // namespace area09_test
