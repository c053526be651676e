// The shock machine's pilot box: the invisible NPC box (type -16) under the body that takes the
// pilot's damage. Each unpaused update it rides 128 below the body and the fight's mode decides what
// hurts it: in the opening mode nothing (every type blocked while the electrified machine stands in
// the middle), in the side mode every damage type, each hit flashing the machine red and adding its
// damage to the side counter once; used up, it moves the fight on to its next mode.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/kit/fight_keys.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using fight_keys::add;
using fight_keys::get;
using fight_keys::set;
using shock_keys::Key;

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;


constexpr double kBelowBody = 128, kDeathStyle = 2;
// A hit shows while the box's hurt counter is in (-15, -10].
constexpr double kHurtShownAbove = -15, kHurtShownFrom = -10;
constexpr int kSpentMarkerFrame = 109;
const std::string kBlocksEverything = "0,0,0,0,0,0,0,0,0";
const std::string kTakesEverything = "1,1,1,1,1,1,1,1,1,1,1";

// The first-hit memo: a hit's damage counts once for its run of hurt updates.
struct PilotBoxState {
  PassMemo hurt_shown;
};

bool is_pilot_box(FrameObject& n) { return value(n, N::type) == isle_box::pilot_box; }
bool is_marker(FrameObject& e) { return value(e, E::type) == isle_effect::machine_marker; }

void tint_machine(GameFrame& f, uint8_t r, uint8_t g, uint8_t b) {
  for (int type : {type_id::BossPart, type_id::N_Controller}) {
    for_each_instance(f, type, [&](FrameObject& o) { tint_isle_body(o, r, g, b); });
  }
}

// The i-th box at the i-th body (the bodies cycle), 128 below its origin; none: the boxes stay.
void ride_on_body(GameFrame& f, InstanceList& boxes) {
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all,
      [](FrameObject& p) { return !p.is_destroyed() && value(p, alt::BossPart::ShockMachine::part) == shock_part::core; },
      [&](InstanceList&) {
        for_each_selected(boxes, [&](FrameObject& box, int i) {
          FrameObject* body = partner(f, type_id::BossPart, i);
          box.set_position(body->exact_x, body->exact_y + kBelowBody);
        });
      });
}

void set_weaknesses(InstanceList& boxes, const std::string& list) {
  for_each_selected(boxes, [&](FrameObject& box) { text(box, N::weaknesses) = list; });
}

void opening_mode(GameFrame& f, InstanceList& boxes) {
  ride_on_body(f, boxes);
  const double shock = get(f, Key::shock);
  if (shock > 0) set_weaknesses(boxes, "");
  if (shock > 0 && get(f, Key::inmiddle) == 1) set_weaknesses(boxes, kBlocksEverything);
}

void sides_mode(GameFrame& f, InstanceList& boxes) {
  set_weaknesses(boxes, kTakesEverything);
  tint_machine(f, 255, 255, 255);
  with_kept(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& box) {
        const double hurt = value(box, N::vulnerable);
        return hurt > kHurtShownAbove && hurt <= kHurtShownFrom;
      },
      [&](InstanceList& hurt) {
        tint_machine(f, 255, 0, 0);
        for_each_instance(f, type_id::Effects, [](FrameObject& e) {
          if (!e.is_destroyed() && is_marker(e)) tint_isle_body(e, 255, 0, 0);
        });
        if (f.state<PilotBoxState>().hurt_shown.starts_run(f.frame_counter)) {
          add(f, Key::sides, value(*first_selected(hurt), N::lastdamage));
        }
      });
  if (count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& box) { return value(box, N::health) <= 0; }) > 0) {
    fight_keys::set_state(f, Key::mode, ShockStage::pilot_beaten);
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (!e.is_destroyed() && is_marker(e)) sprite_of(e).force_frame(kSpentMarkerFrame);
    });
  }
  ride_on_body(f, boxes);
}

using PilotBoxStep = void (*)(GameFrame&, InstanceList&);
constexpr StateStep<ShockStage, PilotBoxStep> kPilotBoxSteps[] = {
    {ShockStage::machine, opening_mode},
    {ShockStage::pilot_box, sides_mode},
};

}  // namespace

void pilot_box_events(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_pilot_box, [&](InstanceList& boxes) {
    set_weaknesses(boxes, "");
    for_each_selected(boxes, [](FrameObject& box) { value(box, N::deathstyle) = kDeathStyle; });
    global_number(f, global_value::scratch_counter) = 0;
    run_state_step(kPilotBoxSteps, fight_keys::state<ShockStage>(f, Key::mode), f, boxes);
  });
}
