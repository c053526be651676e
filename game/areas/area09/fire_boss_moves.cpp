// The fire boss's move dispatcher: the developer keys, the move of the moment ("me-move1"), the
// burning state on every pass, and the protagonist's and companion's release once a grab is over.
// The moves come with their own files (fire_boss_ignite.cpp, fire_boss_hops.cpp, ...).

#include <SDL_keycode.h>

#include "game/areas/area09/fire_boss_internal.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/player/protagonist_states.h"
#include "runtime/platform/keys.h"

namespace fire_boss {

namespace {

// The one value of offy that run_fire_boss_moves puts back to 0 once the grab is over; another
// offset is left as it is.
constexpr double kHiddenOffset = 720;

bool move_is(GameFrame& f, Move m) { return get(f, Key::move1) == static_cast<int>(m); }

void fire_boss_debug_move_keys(GameFrame& f) {
  for (int digit = 1; digit <= 9; ++digit) {
    if (!is_key_pressed(SDLK_0 + digit)) continue;
    if (digit == 8) {
      insert(f, Key::behave1, 0);
      continue;
    }
    // The reset comes before the new number is written, so it cannot wipe the move just chosen.
    // Digit 8 leaves the running move alone.
    reset_boss_moves(f);
    set(f, Key::move1, digit);
  }
}

void fire_boss_debug_keys(GameFrame& f) {
  const bool shift = is_key_down(SDLK_LSHIFT);
  if (shift) fire_boss_debug_move_keys(f);
  // Without Shift, N swaps 1 and -1 and leaves 0 alone. With Shift it takes 1 minus the state: 0
  // becomes 1, 1 becomes 0, and -1 becomes 2, which the clamp below brings back to 1.
  if (!shift && is_key_pressed(SDLK_n)) set(f, Key::ignited, get(f, Key::ignited) * -1);
  if (shift && is_key_pressed(SDLK_n)) set(f, Key::ignited, 1 - get(f, Key::ignited));
  if (get(f, Key::ignited) > 1) set(f, Key::ignited, 1);
  if (get(f, Key::ignited) < -1) set(f, Key::ignited, -1);
  InstanceList& npcs = f.instances(type_id::NPC);
  if (!shift && is_key_down(SDLK_m)) {
    for_each_selected(npcs, [&](FrameObject& n) {
      value(n, alt::NPC::x) = f.get_mouse_x();
      value(n, alt::NPC::y) = f.get_mouse_y();
    });
  }
  if (shift && is_key_down(SDLK_m)) {
    FrameObject* scroll = first_of(f, type_id::Scroll);
    const double scroll_x = scroll != nullptr ? scroll->exact_x : 0;
    auto sign = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
    const double center = get(f, Key::center);
    // Places him 448 from the centre on the side of the scroll where he already is. With centre
    // and scroll both at 1280, a boss at 1500 goes to 1728 and gets direction -1, facing the
    // middle.
    for_each_selected(npcs, [&](FrameObject& n) { value(n, alt::NPC::x) = center + 448 * sign(n.exact_x - scroll_x); });
    for_each_selected(npcs, [](FrameObject& n) { value(n, alt::NPC::y) = 576; });
    for_each_selected(npcs, [&](FrameObject& n) { value(n, alt::NPC::direction) = sign(scroll_x - n.exact_x); });
  }
}

bool grabbed_companion(FrameObject& c) {
  return !c.is_destroyed() && static_cast<Sprite&>(c).animation_is("Grabbed");
}

void release_companion(GameFrame& f) {
  if (move_is(f, Move::grab)) return;
  with_kept(f, type_id::N_Yeska, SelectionStart::select_all, grabbed_companion, [&](InstanceList&) {
    f.params.count = 0;
    SelectionGuard all(f, {type_id::NPC, type_id::N_Yeska, type_id::N_Bluvanek}, SelectionStart::select_all);
    player::unlock_player_now(f);
  });
}

}  // namespace

// Each test reads move1 afresh, so a move started by an earlier handler can run later in the same
// pass. The debug keys come first for that reason, and ignite can hand over to the grab without
// losing a pass.
void run_fire_boss_moves(GameFrame& f) {
  if (global_number(f, global_value::debug_mode) == 1) fire_boss_debug_keys(f);
  if (move_is(f, Move::ignite)) {
    // Advances the clock before the handler reads it, by 1 for a pass of 1/60 second.
    add(f, Key::move2, dt() * 60);
    fire_boss_ignite(f);
  }
  // Must follow ignite, so that a fire lit in this pass already has its burning state updated in
  // it.
  update_fire_boss_burning(f);
  if (move_is(f, Move::hops)) fire_boss_hops(f);
  if (move_is(f, Move::flips)) fire_boss_flips(f);
  if (get(f, Key::ignited) < 1 && move_is(f, Move::grab)) fire_boss_grab(f);
  FrameObject* tavik = first_of(f, type_id::Tavik);
  // Waits for the grab to end, because the offset may still be in use while it lasts.
  if (!move_is(f, Move::grab) && tavik != nullptr && value(*tavik, alt::Tavik::offy) == kHiddenOffset) {
    value(*tavik, alt::Tavik::offy) = 0;
  }
  release_companion(f);
  if (get(f, Key::ignited) >= 1 && move_is(f, Move::grab)) fire_boss_burning_walk(f);
  if (move_is(f, Move::grab)) fire_boss_retreat_leap(f);
  if (move_is(f, Move::dive)) fire_boss_dive(f);
  if (move_is(f, Move::wall_kick)) fire_boss_wall_kick(f);
  if (move_is(f, Move::knock_down)) fire_boss_knock_down(f);
  if (move_is(f, Move::leap)) fire_boss_leap(f);
}

}  // namespace fire_boss
