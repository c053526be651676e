// The function groups through which one gadget acts on the others that share a number with it: a
// generator or a door reddens the stills wired to it, an elevator switches off its breakable
// pieces, a pushed blow-block steers its whole chain, a polarity nut looks for a still in front
// of it, and a padlock marks the gadgets at its spot. The caller writes the number (or the
// point) into the scratch globals and selects every Gadget; comparisons are exact.

#include "game/gadgets/gadget_steps.h"
#include "game/world/world.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/world_objects.h"

using gadget_steps::is_kind;
using gadget_steps::kSwitchedRed;
using gadget_steps::tint;

namespace {

// Runs body only while the gadgets' function groups are on.
template <class Body>
void guarded(GameFrame& f, Body body) {
  if (gadget_functions_on(f)) body();
}

// Acts on the selected gadgets of a kind that pass `keep`.
template <class Keep, class Fn>
void on_selected_kind(GameFrame& f, int kind, Keep keep, Fn fn) {
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep, [&](FrameObject& g) { return is_kind(g, kind) && keep(g); }, fn);
}

// Blow-block texts: token 4 is 1 for a block with a fixed direction, token 6 that direction.
constexpr int kFixedDirectionToken = 4;
constexpr int kDirectionToken = 6;

}  // namespace

void tint_linked_stills(GameFrame& f) {
  guarded(f, [&] {
    const double link = global_number(f, global_value::scratch_counter);
    on_selected_kind(
        f, gadget_kind::pulley, [&](FrameObject& g) { return value(g, alt::Gadget::Pulley::link) == link; },
        [](FrameObject& g) { tint(g, kSwitchedRed); });
  });
}

void switch_off_linked_pieces(GameFrame& f) {
  guarded(f, [&] {
    const double link = global_number(f, global_value::scratch_counter);
    on_selected_kind(
        f, gadget_kind::door_opener,
        [&](FrameObject& g) { return value(g, alt::Gadget::DoorOpener::elevator_number) == link; },
        [](FrameObject& g) {
          tint(g, kSwitchedRed);
          value(g, alt::Gadget::DoorOpener::marked) = 1;
        });
  });
}

void probe_still_at_point(GameFrame& f) {
  guarded(f, [&] {
    const double x = global_number(f, global_value::scratch_angle);
    const double y = global_number(f, global_value::scratch_index);
    const int found = count_where(f, type_id::Gadget, SelectionStart::keep, [&](FrameObject& g) {
      return is_kind(g, gadget_kind::pulley) && g.exact_x == x && g.exact_y == y;
    });
    if (found > 0) global_number(f, global_value::scratch_state) = 0;
  });
}

void steer_linked_blow_blocks(GameFrame& f) {
  guarded(f, [&] {
    namespace B = alt::Gadget::BlowBlock;
    const double chain = global_number(f, global_value::scratch_counter);
    const double direction = global_number(f, global_value::scratch_angle);
    SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
    InstanceList& gadgets = f.instances(type_id::Gadget);
    keep_selected(gadgets, [&](FrameObject& g) {
      return is_kind(g, gadget_kind::blow_block) && value(g, B::group) == chain;
    });
    for_each_selected(gadgets, [&](FrameObject& g) {
      value(g, B::speed) = value(g, B::launch_speed);
      value(g, B::direction) = direction;
    });
    for_each_selected(gadgets, [](FrameObject& g) {
      const std::string& params = text(g, alt::Gadget::params);
      if (string_to_int(get_token_default(params, kFixedDirectionToken)) != 1) return;
      const int fixed = string_to_int(get_token_default(params, kDirectionToken));
      if (value(g, B::direction) == fixed) return;
      value(g, B::speed) = 0;
      value(g, B::direction) = fixed;
    });
  });
}

void mark_gadgets_at_same_spot(GameFrame& f) {
  guarded(f, [&] {
    const double spot = global_number(f, global_value::scratch_counter);
    auto at_spot = [spot](FrameObject& g) { return g.exact_x * g.exact_y == spot; };
    on_selected_kind(f, gadget_kind::pulley, at_spot, [](FrameObject& g) { value(g, alt::Gadget::Pulley::marked) = 1; });
    on_selected_kind(f, gadget_kind::door_opener, at_spot,
                     [](FrameObject& g) { value(g, alt::Gadget::DoorOpener::marked) = 1; });
  });
}

void power_green_lights(GameFrame& f) {
  if (!level_flag_on(f, level_flag::world) || !f.state<WorldState>().world_gadgets_on) return;
  const double link = global_number(f, global_value::scratch_angle);
  on_selected_kind(
      f, gadget_kind::green_light, [&](FrameObject& g) { return value(g, alt::Gadget::GreenLight::link) == link; },
      [](FrameObject& g) { value(g, alt::Gadget::GreenLight::powered) = 1; });
}
