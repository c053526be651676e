// Least bodies: the section's enemy kinds 38 and 39, its gas and sword bosses, the boss bar's
// update and the rooms that open the gas and sword fights have no behaviour yet. The full behaviour of each comes with that kind or
// fight, which replaces its body here in place.

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_rooms.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/kinds.h"

void run_fireball_swinger_group(GameFrame&) {}
void run_walker_enemy_group(GameFrame&) {}
void run_section9_gas_boss_group(GameFrame&) {}
void run_section9_sword_boss_group(GameFrame&) {}
void area9_gas_challenge_room_events(GameFrame&) {}
void area9_lunch_room_events(GameFrame&) {}
void area9_sword_boss_room_events(GameFrame&) {}

// Least body of the boss bar's update: the bar pieces take the health and maximum of the first of
// the section's boss boxes.
void update_boss_health_bar(GameFrame& f) {
  FrameObject* boss = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (boss == nullptr && value(n, alt::NPC::type) == npc_kind::section_boss) boss = &n;
  });
  if (boss == nullptr) return;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& p) {
    const double kind = value(p, alt::HudPiece::kind);
    if (kind < hud_piece_kind::boss_bar_trail || kind > 10) return;
    value(p, alt::HudPiece::BossBar::health) = value(*boss, alt::NPC::health);
    value(p, alt::HudPiece::BossBar::max_health) = value(*boss, alt::NPC::maxhealth);
  });
}
