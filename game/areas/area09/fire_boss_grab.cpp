// Move 4, Grab, while the fire boss is not burning: he dashes along the floor at the protagonist
// at 1100 px/s, as long as a side marker lies one body width ahead of him and he touches no solid
// (else he breaks off into the retreat leap). Reaching the protagonist he catches him: a hit stop,
// the protagonist locked and held at his hand, the companion's "Grabbed" pose. Mashing the
// direction controls pushes the ignition back; nine presses or more free the protagonist, fewer
// and the boss ignites while holding him. Also the probe ahead that the burning walk shares.

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/object_groups.h"
#include "game/player/protagonist_states.h"

namespace fire_boss {

namespace {

namespace N = alt::NPC;
namespace M = alt::Mother;

// "me-move2": the grab's steps; from `retreat` on the retreat leap (fire_boss_burning_walk.cpp).
enum class GrabStep : int { start = 0, dash = 1, caught = 5, holding = 6, retreat = 31 };

constexpr double kDashSpeed = 1100, kProbeDrop = 2, kHandReach = 32, kHiddenOffset = 720;
// The hold's clocks: he ignites at `kIgniteAt` on "me-move3"; the protagonist is thrown free at
// `kFreeAt` on "me-move4". Each press made while "me-move3" is above `kMashFloor` takes
// `kMashStep` off it, never below the floor.
constexpr double kIgniteAt = 80, kFreeAt = 120, kMashFloor = 30, kMashStep = 5, kMashShake = 8;
// The Ignite move's step at which it ignites on its next pass and then hands back to the retreat.
constexpr double kIgniteHandOver = 180;
constexpr int kDashFrame = 1, kCaughtFrame = 2, kIgnitionFrame = 9;
constexpr double kThrowSpeed = -300;
constexpr const char* kImmune = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
constexpr const char* kWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";

bool step_is(GameFrame& f, GrabStep s) { return get(f, Key::move2) == static_cast<int>(s); }
void set_step(GameFrame& f, GrabStep s) { set(f, Key::move2, static_cast<int>(s)); }
double& scratch(GameFrame& f) { return global_number(f, global_value::scratch_counter); }

void set_weaknesses(GameFrame& f, const char* list) {
  each_box(f, [&](FrameObject& n) { text(n, N::weaknesses) = list; });
}

void set_offset(GameFrame& f, double offy) {
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) value(*tavik, alt::Tavik::offy) = offy;
}

bool overlaps_any(GameFrame& f, const FrameObject& o, int list_id) {
  return count_where(f, list_id, SelectionStart::select_all, [&](const FrameObject& other) { return o.overlaps(other); }) > 0;
}

void start_grab(GameFrame& f) {
  set_step(f, GrabStep::dash);
  FrameObject& n = boss_box(f);
  set(f, Key::gox, n.exact_x);
  set(f, Key::goy, n.exact_y);
  set(f, Key::trail, 1);
  boss_random(f, "Sprites", n.exact_x, n.exact_y, "#Value2,3");
  boss_sound(f, sound_id::pillar_start, 1.3, -4);
  boss_sound(f, sound_id::egg_crack, 1.2, -5);
  const FrameObject* mother = first_of(f, type_id::Mother);
  each_box(f, [&](FrameObject& b) { value(b, N::direction) = sign((mother != nullptr ? mother->exact_x : b.exact_x) - b.exact_x); });
}

void fire_boss_grab_probe_test(GameFrame& f) {
  if (!probe_marker_ahead(f)) return;
  const int touching = count_where(f, type_id::NPC, SelectionStart::keep,
                                   [&](const FrameObject& n) { return overlaps_any(f, n, type_id::Mother); });
  if (touching == 0) return;
  set_step(f, GrabStep::caught);
  shake_view(f, 8);
}

// The protagonist held inside a wall goes back to his last safe x; that x is his safe x afterwards.
void push_mover_out_of_solids(GameFrame& f, FrameObject& mother) {
  if (overlaps_any(f, mother, group_id::Solids)) mother.set_x(round_half_up(value(mother, M::x)));
  value(mother, M::x) = mother.exact_x;
}

void fire_boss_grab_catch(GameFrame& f) {
  each_body(f, [](Sprite& b) {
    b.force_frame(kCaughtFrame);
    b.resume_animation();
  });
  boss_sound(f, sound_id::target_crack, 0.65, -4);
  boss_sound(f, sound_id::crawl_step, 0.7, 4);
  global_number(f, global_value::hit_stop_timer) = 8;
  {
    f.params.count = 0;
    SelectionGuard all(f, kBossLists, SelectionStart::select_all);
    player::reset_and_lock_player(f);
  }
  FrameObject* mother = first_of(f, type_id::Mother);
  const FrameObject& n = boss_box(f);
  const double facing = value(n, N::direction);
  if (mother != nullptr) value(*mother, M::direction) = -facing;
  set(f, Key::trail, 0);
  set_offset(f, kHiddenOffset);
  if (mother != nullptr) {
    mother->set_x(n.exact_x + facing * kHandReach);
    value(*mother, M::y) = n.exact_y;
  }
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { sprite_of(y).set_animation("Grabbed"); });
  set_weaknesses(f, kImmune);
  if (mother != nullptr) push_mover_out_of_solids(f, *mother);
}

// Each direction pressed on this pass counts once; two on one pass count twice.
void fire_boss_grab_struggle(GameFrame& f) {
  const FrameObject* controls = first_of(f, type_id::ControlState);
  if (controls == nullptr) return;
  const double pressed = frame_units();
  const double h = value(*controls, alt::ControlState::hold_horizontal);
  const double v = value(*controls, alt::ControlState::hold_vertical);
  for (bool press : {h == pressed, h == -pressed, v == pressed, v == -pressed}) {
    if (!press) continue;
    add(f, Key::move3, -kMashStep);
    set(f, Key::move6, kMashShake);
  }
  if (get(f, Key::move3) < kMashFloor) set(f, Key::move3, kMashFloor);
}

void unlock_protagonist(GameFrame& f) {
  f.params.count = 0;
  SelectionGuard all(f, kBossLists, SelectionStart::select_all);
  player::unlock_player_now(f);
}

void ignite_holding(GameFrame& f) {
  unlock_protagonist(f);
  reset_boss_moves(f);
  set_move(f, Move::ignite);
  set(f, Key::move5, 1);
  set(f, Key::move2, kIgniteHandOver);
  set_weaknesses(f, kWeaknesses);
  shake_view(f, 40);
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) value(*scroll, alt::Scroll::shakevel) = 20;
  set_offset(f, 0);
  each_body(f, [](Sprite& b) {
    b.set_animation("Ignite");
    b.force_frame(kIgnitionFrame);
    b.resume_animation();
  });
}

void throw_free(GameFrame& f) {
  shake_view(f, 8);
  if (FrameObject* mother = first_of(f, type_id::Mother)) {
    value(*mother, M::speed2) = kThrowSpeed;
    value(*mother, M::lockjump) = 1;
  }
  set_offset(f, 0);
  boss_sound(f, sound_id::crumble, 1.25, -5);
  unlock_protagonist(f);
  set_step(f, GrabStep::retreat);
  set_weaknesses(f, kWeaknesses);
}

void fire_boss_grab_hold(GameFrame& f) {
  if (get(f, Key::move3) > kMashFloor) fire_boss_grab_struggle(f);
  if (get(f, Key::move3) >= kIgniteAt) ignite_holding(f);
  if (get(f, Key::move4) >= kFreeAt) throw_free(f);
}

}  // namespace

void take_marker_x(GameFrame& f) {
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
  InstanceList& gadgets = f.instances(type_id::Gadget);
  keep_selected(gadgets, is_side_marker);
  FrameObject* first = first_selected(gadgets);
  if (first == nullptr) return;
  scratch(f) = 1;
  set(f, Key::gox, first->exact_x);
}

bool probe_marker_ahead(GameFrame& f) {
  scratch(f) = 0;
  each_box(f, [](FrameObject& n) { n.set_x(round_half_up(value(n, N::x)) + value(n, N::direction) * value(n, N::width)); });
  each_box(f, [](FrameObject& n) { n.set_y(n.exact_y + kProbeDrop); });
  {
    SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
    InstanceList& gadgets = f.instances(type_id::Gadget);
    each_box(f, [&](FrameObject& n) {
      gadgets.select_all();
      keep_selected(gadgets, [&](const FrameObject& g) { return !g.is_destroyed() && n.overlaps(g); });
      if (first_selected(gadgets) != nullptr) take_marker_x(f);
    });
  }
  each_box(f, [](FrameObject& n) { n.set_x(round_half_up(value(n, N::x))); });
  each_box(f, [](FrameObject& n) { n.set_y(n.exact_y - kProbeDrop); });
  if (scratch(f) == 1) {
    each_box(f, [&](FrameObject& n) {
      if (overlaps_any(f, n, group_id::Solids)) scratch(f) = 0;
    });
  }
  if (scratch(f) == 0) set(f, Key::move2, static_cast<int>(GrabStep::retreat));
  return scratch(f) == 1;
}

void fire_boss_grab(GameFrame& f) {
  if (step_is(f, GrabStep::start)) start_grab(f);
  if (step_is(f, GrabStep::dash)) {
    each_box(f, [](FrameObject& n) { value(n, N::x) += value(n, N::direction) * kDashSpeed * dt(); });
    each_body(f, [](Sprite& b) {
      b.set_animation("Grab");
      b.force_frame(kDashFrame);
    });
    fire_boss_grab_probe_test(f);
  }
  if (step_is(f, GrabStep::caught)) {
    set_step(f, GrabStep::holding);
    fire_boss_grab_catch(f);
  }
  if (step_is(f, GrabStep::holding)) {
    add(f, Key::move3, frame_units());
    add(f, Key::move4, frame_units());
    fire_boss_grab_hold(f);
  }
}

}  // namespace fire_boss
