// The root of the city's section: the two enemy kinds (the dasher and the spring trap), then the
// creature fight behind its byte (its root is in creature.cpp).

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/kinds.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::CityCreature;

bool npc_of(const FrameObject& n, int32_t kind) { return value(n, N::type) == kind; }

}  // namespace

bool city_body_part(const FrameObject& p) {
  const double kind = value(p, B::kind);
  return kind < creature_part::ball && kind != creature_part::scene;
}

bool creature_fight_on(GameFrame& f) { return f.state<Area08State>().creature_fight; }
void set_creature_fight_on(GameFrame& f, bool on) { f.state<Area08State>().creature_fight = on; }

bool city_section_on(GameFrame& f) { return scene_number(f, HT_SLOT(), "sh_lomburvin") == 1; }

void run_section8_events(GameFrame& f) {
  Area08State& area = f.state<Area08State>();
  if (area.kind36_on) {
    with_kept(
        f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return npc_of(n, npc_kind::city_dasher); },
        [&](InstanceList&) { run_npc_kind36(f); });
  }
  if (area.kind37_on) {
    with_kept(
        f, type_id::NPC, SelectionStart::select_all,
        [](FrameObject& n) { return npc_of(n, npc_kind::city_spring_trap); }, [&](InstanceList&) { run_npc_kind37(f); });
  }
  // The fight ends with the room it was started in: every room load starts with `level_started`
  // 0, and the room side switches it on again.
  if (global_number(f, global_value::level_started) == 0) area.creature_fight = false;
  if (!area.creature_fight || f.scene_variables() == nullptr) return;
  trace_world(f, "run_creature_fight");
  run_creature_fight(f);
}
