#pragma once
// What the thrown explosives and the skull bombs share: an explosive is an invisible NPC box with
// one visible ExplosiveBody (type 100) that names it by its `id`; these find, claim, place and
// remove the bodies of one explosive. Defined in thrown_explosives.cpp.

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"

namespace explosive {

// An EMP the wrench has just struck flies straight up while its NPC's "maxspeed" holds this mark;
// any other "maxspeed" of a struck EMP is its flight direction in degrees (the helicopter fight
// aims them so).
inline constexpr double kStruckEmpMark = -999;

// Whether a body belongs to the explosive.
inline bool owns(const FrameObject& npc, const FrameObject& body) {
  return value(body, alt::ExplosiveBody::npc_id) == value(npc, alt::NPC::id);
}

// Calls fn(body) for each body of the explosive in list order; returns how many there were.
template <class Fn>
int each_body(GameFrame& f, const FrameObject& npc, Fn fn) {
  int n = 0;
  for_each_instance(f, type_id::ExplosiveBody, [&](FrameObject& body) {
    if (!owns(npc, body)) return;
    ++n;
    fn(body);
  });
  return n;
}

// The first body of the explosive for which keep(body) holds, or null.
template <class Keep>
FrameObject* first_body(GameFrame& f, const FrameObject& npc, Keep keep) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::ExplosiveBody, [&](FrameObject& body) {
    if (found == nullptr && owns(npc, body) && keep(body)) found = &body;
  });
  return found;
}

// The explosive's bodies get `orphan_frames` 0; returns how many it has.
int claim_bodies(GameFrame& f, FrameObject& npc);
// The explosive and its bodies are destroyed.
void remove(GameFrame& f, FrameObject& npc);
// Every body is put at the explosive's `x` and `y` rounded (halves up), half the NPC sprite's
// height higher, and sized from its image in the proportion of the NPC sprite to its box.
void place_bodies(GameFrame& f, FrameObject& npc);
// A new body at the explosive's `x` and `y` values on `layer`, linked to it.
Sprite& make_body(GameFrame& f, FrameObject& npc, int layer);
// The deflect flash (Effects kind 20) of an explosive: at the NPC, half its sprite's width up,
// just behind the body, linked by the body's `npc_id`.
void add_deflect_flash(GameFrame& f, FrameObject& npc, Sprite& body);
// Half the NPC sprite's width or height.
double half_width(FrameObject& npc);
double half_height(FrameObject& npc);
// Token k (from 1) of the NPC's `data`, as an integer; a missing token reads 0.
int token(const FrameObject& npc, int k);
// A sound panned at x, through the call that saves the bodies and the NPCs.
inline constexpr auto sound = kind_sound<type_id::ExplosiveBody, type_id::NPC>;
// The pitch of a bounce or a wall hit: 1.5 to 1.75.
double knock_pitch();

}  // namespace explosive
