// The section's boss bar: the pieces the caller selected show the health of the first boss box
// (NPC of kind section_boss) among its selected NPCs, held to 0 .. its maximum, and the maximum
// that "bossmax" keeps for the whole bar from the first call on.

#include <algorithm>

#include "game/areas/area09/area09.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"

void update_boss_health_bar(GameFrame& f) {
  namespace N = alt::NPC;
  double shown = 0, most = 0;
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::type) == npc_kind::section_boss; },
      [&](InstanceList& bosses) {
        const FrameObject& boss = *first_selected(bosses);
        const double max = value(boss, N::maxhealth);
        shown += std::min(std::max(value(boss, N::health), 0.0), max);
        most += max;
      });
  // The sums stay behind for the events that come after.
  global_number(f, global_value::scratch_counter) = shown;
  global_number(f, global_value::scratch_angle) = most;
  Hashtable& s = *f.scene_variables();
  // The first call after the bar is shown fixes its maximum, even at 0 when no boss box stands yet
  // (the boss and its bar are made in one event, so in play the box is always counted).
  if (!s.has_cached(HT_SLOT(), "bossmax")) s.set_double_if_absent("bossmax", most);
  const double max_shown = s.get_number_cached(HT_SLOT(), "bossmax");
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& p) {
    value(p, alt::HudPiece::BossBar::health) = shown;
    value(p, alt::HudPiece::BossBar::max_health) = max_shown;
  });
}
