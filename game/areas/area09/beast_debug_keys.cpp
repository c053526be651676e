// The beast fight's developer keys, while `debug_mode` is 1: N drags the body to the mouse, M
// rests the animation, K shows the bar, J kills the cores and the climbing body, left shift with a
// digit forces an animation state and right ctrl with a digit an attack (only while none runs).

#include "game/areas/area09/beast_boss.h"

#include <SDL_keycode.h>

#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/platform/keys.h"

using namespace beast;

namespace {

// Which digit table the modifiers choose; with both held, neither.
enum class DebugTable { none, animation, attack };

DebugTable table(GameFrame& f) {
  const bool shift = is_key_down(SDLK_LSHIFT), ctrl = is_key_down(SDLK_RCTRL);
  if (shift && !ctrl) return DebugTable::animation;
  if (ctrl && !shift && keys(f).get_number_cached(HT_SLOT(), "me-move1") == 0) return DebugTable::attack;
  return DebugTable::none;
}

void kill_boxes(GameFrame& f, double kind) {
  for_each_instance(f, type_id::NPC, [kind](FrameObject& n) {
    if (!n.is_destroyed() && value(n, alt::NPC::type) == kind) value(n, alt::NPC::health) = 0;
  });
}

void debug_pick_animation(GameFrame& f) {
  for (int digit = 1; digit <= 7; ++digit) {
    if (is_key_pressed(SDLK_0 + digit)) keys(f).set_int_cached(HT_SLOT(), "anim", digit + 1);
  }
}

void debug_pick_attack(GameFrame& f) {
  if (is_key_pressed(SDLK_1)) {
    reset_pose(f);
    SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
    beast_move_keys_reset(f);
  }
  for (int digit = 2; digit <= 8; ++digit) {
    if (is_key_pressed(SDLK_0 + digit)) keys(f).set_int_cached(HT_SLOT(), "me-move1", digit == 8 ? 7 : digit - 1);
  }
}

}  // namespace

void run_beast_debug_keys(GameFrame& f) {
  if (is_key_down(SDLK_n)) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (part_id(p) == beast_part::body) p.set_position(f.get_mouse_x(), f.get_mouse_y());
    });
  }
  if (is_key_pressed(SDLK_m)) keys(f).set_int_cached(HT_SLOT(), "anim", static_cast<int>(BeastAnim::idle));
  if (is_key_pressed(SDLK_k)) show_boss_health_bar_call(f, 0, 0);
  if (is_key_pressed(SDLK_j)) kill_boxes(f, beast_box::core);
  if (is_key_pressed(SDLK_j)) kill_boxes(f, beast_box::climber);
  const DebugTable t = table(f);
  if (t == DebugTable::animation) debug_pick_animation(f);
  if (t == DebugTable::attack) debug_pick_attack(f);
}
