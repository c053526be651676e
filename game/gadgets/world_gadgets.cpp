#include "game/gadgets/gadgets.h"

#include "game/frames/event_kit.h"
#include "runtime/scene/hashtable.h"

namespace {

// Generic set-up stage at which a kind's own set-up is due.
constexpr double kKindSetupDue = 2;

template <class Group>
void run_kind(GameFrame& f, double kind, Group group) {
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all, [&](FrameObject& g) { return value(g, alt::Gadget::kind) == kind; },
      [&](InstanceList&) { group(f); });
}

}  // namespace

// Least body: only hearts and keys react yet, and a new key goes straight to its own set-up.
// The full behaviour (registration with ids, every kind in its fixed order, the cue sounds) comes
// with the world gadgets' dispatcher, which replaces this body in place.
void world_gadget_events(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::key && value(g, alt::Gadget::setup_stage) < kKindSetupDue) {
      value(g, alt::Gadget::setup_stage) = kKindSetupDue;
    }
  });
  run_kind(f, gadget_kind::heart, heart_events);
  if (Hashtable* scene = f.scene_variables()) scene->remove("keyget");
  run_kind(f, gadget_kind::key, key_events);
}
