#pragma once
// The skeleton of an enemy kind: an invisible NPC box (the owner) and bodies of a sprite type of
// the kind's own, each naming its owner by the owner's `id` in the body's value 3. A kind's pass
// starts its new NPCs (`start_new_npcs`: `set` registered, the kind's init, which sets it up) and
// then runs its steps on each body with its owner (`each_body_with_owner`).
//
//   void hopper_init(GameFrame& f, FrameObject& npc);  // ends with set_state(value(npc, N::set), NpcSetup::set_up)
//   void hopper_events(GameFrame& f) {
//     start_new_npcs(f, hopper_init);
//     each_body_with_owner(f, type_id::FirstAreaHopperBody, [&](FrameObject& body, FrameObject& owner) { ... });
//   }

#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/npc_setup.h"

// Whether the NPC has been registered and waits for its kind's init.
inline bool npc_is_new(const FrameObject& npc) { return value(npc, alt::NPC::set) == as_number(NpcSetup::registered); }

// Runs init(f, npc) on each selected NPC that is new; the init sets `set` to NpcSetup::set_up.
template <class Init>
void start_new_npcs(GameFrame& f, Init init) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (npc_is_new(n)) init(f, n);
  });
}

// Runs fn(body, owner) with the NPC list narrowed to the body's owner among the NPCs the caller
// selected; without an owner nothing runs. The caller's NPC selection comes back as it was.
// Returns whether it ran.
template <class Fn>
bool run_with_owner_npc(GameFrame& f, FrameObject& body, Fn fn) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  const double id = value(body, alt::EnemyBody::npc_id);
  if (keep_selected(f.instances(type_id::NPC),
                    [id](FrameObject& n) { return value(n, alt::NPC::id) == id; }) == 0) {
    return false;
  }
  fn(body, *first_selected(f.instances(type_id::NPC)));
  return true;
}

// Runs fn(body, owner) on every body of `body_type` that has its owner among the selected NPCs
// (as run_with_owner_npc); a body without an owner is passed over.
template <class Fn>
void each_body_with_owner(GameFrame& f, int body_type, Fn fn) {
  for_each_instance(f, body_type, [&](FrameObject& b) { run_with_owner_npc(f, b, fn); });
}

// The other way round, for a kind whose steps go owner by owner: fn(owner, body) for each selected
// NPC in selection order and, within it, each live body of `body_type` that names it, in list
// order. The NPC selection is left as it is.
template <class Fn>
void each_owner_with_bodies(GameFrame& f, int body_type, Fn fn) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    const double id = value(n, alt::NPC::id);
    for_each_instance(f, body_type, [&](FrameObject& b) {
      if (!b.is_destroyed() && value(b, alt::EnemyBody::npc_id) == id) fn(n, b);
    });
  });
}
