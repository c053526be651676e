// Key boxes: liftable boxes (their NPC's `variable` is 100) that unlock a locked chest (kind 11
// showing frame 8). The protagonist carrying one presses down or interact beside the chest, or the
// box itself comes to lie within the chest's box. Either way the box's `variable` becomes 101,
// which its own events (liftable_boxes.cpp) record and destroy it for, and the chest's state
// becomes -2, which the chest events unlock it for. A key box's body glitters every 0.35 s.

#include "game/common/player_hold.h"
#include "game/gadgets/gadget_steps.h"
#include "game/kit/spawners.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The NPC `variable` of a key box: usable, then used (its box records it and goes).
enum class KeyBoxState : int { usable = 100, used = 101 };
// A locked chest shows this frame; its state -2 asks the chest events to unlock it.
constexpr int kLockedChestFrame = 8;
constexpr double kChestUnlockPending = -2;
// A press counts while down or interact has been held for more than 0 and less than 10 ticks; a
// used press is set to the end of that window.
constexpr double kPressWindow = 10;

// The sparkle: a shrunken glint up to 64 pixels above the body and 16 to either side.
constexpr int kSparkleRise = 64, kSparkleSpread = 33, kSparkleLeft = 16;
using gadget_steps::kGlintFrame;
constexpr double kSparkleResize = -250, kSparkleSpin = 600;
constexpr float kSparkleShrink = 5;
constexpr uint8_t kSparkleAlpha = 204;

bool locked_chest(FrameObject& g) {
  return gadget_steps::is_kind(g, gadget_kind::chest) && sprite_of(g).get_frame() == kLockedChestFrame;
}

void mark_used(FrameObject& npc) { value(npc, alt::NPC::variable) = static_cast<int>(KeyBoxState::used); }

// One locked chest of the room, chosen at random among them (null when there is none); the Gadget
// selection holds it until the caller's guard ends.
FrameObject* pick_locked_chest(GameFrame& f) {
  InstanceList& gadgets = f.instances(type_id::Gadget);
  if (keep_selected(gadgets, locked_chest) == 0) return nullptr;
  return select_random_one(gadgets);
}

bool pressing(double hold) { return hold > 0 && hold < kPressWindow; }

// Frees the protagonist after an unlock by pressing, with its carry and shot states cleared.
void key_box_release_player(GameFrame& f) {
  f.params.count = 0;
  call_group(f, unlock_player, {type_id::NPC, type_id::Gadget});
  FrameObject& mother = gadget_steps::movement_box(f);
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  value(mother, alt::Mother::move1) = special_state::normal;
  value(mother, alt::Mother::move2) = 0;
  value(mother, alt::Mother::move3) = 0;
  value(tavik, alt::Tavik::shooting) = 0;
  value(mother, alt::Mother::liftbox) = 0;
  value(tavik, alt::Tavik::land) = 0;
}

// One glint around a key box's body.
void key_box_sparkle(GameFrame& f, FrameObject& body) {
  const int ry = random_int(kSparkleRise);
  const int rx = random_int(kSparkleSpread);
  Sprite* e = make_effect(f, body.get_x() - kSparkleLeft + rx, body.get_y() - ry, level_layer::sprites);
  value(*e, alt::Effects::resize) = kSparkleResize;
  value(*e, alt::Effects::angle) = kSparkleSpin;
  e->force_frame(kGlintFrame);
  e->set_width(static_cast<float>(e->get_width()) / kSparkleShrink);
  e->set_height(static_cast<float>(e->get_height()) / kSparkleShrink);
  e->color.a = kSparkleAlpha;
  e->move_behind(*first_of(f, type_id::Tavik));
}

}  // namespace

void key_box_use(GameFrame& f) {
  FrameObject& control = *first_of(f, type_id::ControlState);
  double& hold_down = value(control, alt::ControlState::hold_vertical);
  double& hold_interact = value(control, alt::ControlState::Play::hold_interact);
  double& toggle = global_number(f, global_value::scratch_toggle);
  toggle = pressing(hold_down) || pressing(hold_interact) ? 1 : 0;
  if (toggle != 1) return;
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::select_all);
  FrameObject* chest = pick_locked_chest(f);
  if (chest == nullptr) return;
  // Positions are whole pixels: the movement box must stand on the chest's own line.
  FrameObject& mother = gadget_steps::movement_box(f);
  if (mother.get_y() != chest->get_y()) return;
  const float centre = static_cast<float>(chest->get_box_edge(BoxEdge::left) + chest->get_box_edge(BoxEdge::right)) * 0.5f;
  const float reach = static_cast<float>(sprite_of(*chest).image_width());
  const double x = mother.get_x();
  if (x < centre - reach || x > centre + reach) return;
  hold_down = kPressWindow;
  hold_interact = kPressWindow;
  for_each_selected(f.instances(type_id::NPC), mark_used);
  value(*chest, alt::Gadget::Chest::state) = kChestUnlockPending;
  key_box_release_player(f);
}

void key_box_touch_chest(GameFrame& f) {
  InstanceList& boxes = f.instances(type_id::NPC);
  bool carried = false;
  for_each_selected(boxes, [&](FrameObject& n) { carried = carried || value(n, alt::NPC::liftable) == lift_state::carried; });
  if (carried) {
    if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent("lifted_boxkey", 0);
  }
  const double move1 = value(gadget_steps::movement_box(f), alt::Mother::move1);
  if (move1 == special_state::lift || move1 == special_state::carry) return;
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::select_all);
  FrameObject* chest = pick_locked_chest(f);
  if (chest == nullptr) return;
  const double left = chest->get_box_edge(BoxEdge::left), right = chest->get_box_edge(BoxEdge::right);
  const float top = static_cast<float>(chest->get_box_edge(BoxEdge::top));
  const float bottom = static_cast<float>(chest->get_box_edge(BoxEdge::bottom));
  bool any = false;
  for_each_selected(boxes, [&](FrameObject& n) {
    const float half = static_cast<float>(sprite_of(n).get_height()) * 0.5f;
    const double x = n.get_x(), y = n.get_y();
    if (x > right || x < left || y > bottom + half || y < top + half) return;
    mark_used(n);
    any = true;
  });
  if (any) value(*chest, alt::Gadget::Chest::state) = kChestUnlockPending;
}

void key_box_sparkles(GameFrame& f) {
  for_each_selected(f.instances(type_id::Gadget), [&](FrameObject& body) { key_box_sparkle(f, body); });
}
