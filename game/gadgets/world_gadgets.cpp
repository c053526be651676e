#include "game/frames/event_kit.h"
#include "game/gadgets/gadgets.h"

namespace {

// Runs a kind's group with the Gadget selection narrowed to that kind, while one exists.
void run_kind(GameFrame& f, int32_t kind, void (*group)(GameFrame&)) {
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all, [kind](FrameObject& g) { return value(g, alt::Gadget::kind) == kind; },
      [&](InstanceList&) { group(f); });
}

}  // namespace

// Least body: only the workbench and the schematics react. The full behaviour (the dispatcher's
// set-up and its order of kinds) comes with the world gadgets.
void world_gadget_events(GameFrame& f) {
  run_kind(f, gadget_kind::workbench, workbench_group);
  run_kind(f, gadget_kind::schematic, schematic_group);
}
