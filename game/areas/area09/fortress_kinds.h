#pragma once
// What the second fortress's two enemy kinds (the fireball swinger and the walker) share: one
// pass that sets up their placed boxes, runs each box unless "swingdom" freezes them, then keeps
// every body on its box; and the box a body belongs to.

#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/scene/hashtable.h"

namespace fortress_kinds {

// The box whose `id` is the body's owner link (the first such NPC), or null.
inline FrameObject* owner_of(GameFrame& f, const FrameObject& body, alt::ValueSlot npc_id) {
  FrameObject* owner = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (owner == nullptr && value(n, alt::NPC::id) == value(body, npc_id)) owner = &n;
  });
  return owner;
}

// The box and its body at the box's `x` and `y`, each rounded to whole pixels (halves up); the
// rounded point.
inline void place_on_rounded_owner(FrameObject& owner, FrameObject& body, double& x, double& y) {
  x = round_half_up(value(owner, alt::NPC::x));
  y = round_half_up(value(owner, alt::NPC::y));
  owner.set_position(x, y);
  body.set_position(x, y);
}

// The kind's pass: each new box of `kind` is marked set up and set up; unless "swingdom" stands,
// each box of the kind runs `update`; then every living body of `body_type` runs `follow`.
template <class SetUp, class Update, class Follow>
void run_kind_group(GameFrame& f, int32_t kind, int body_type, SetUp set_up, Update update, Follow follow) {
  const bool frozen = f.scene_variables()->has_cached(HT_SLOT(), "swingdom");
  with_kept(
      f, type_id::NPC, SelectionStart::select_all, [kind](FrameObject& n) { return value(n, alt::NPC::type) == kind; },
      [&](InstanceList& boxes) {
        start_new_npcs(f, [&](GameFrame& g, FrameObject& n) {
          set_state(value(n, alt::NPC::set), NpcSetup::set_up);
          set_up(g, n);
        });
        if (!frozen) for_each_selected(boxes, [&](FrameObject& n) { update(f, n); });
      });
  for_each_instance(f, body_type, [&](FrameObject& b) { follow(f, b); });
}

}  // namespace fortress_kinds
