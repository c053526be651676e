// The first brawler fight's shaft of three storeys: the floor rip over the protagonist's head, the
// jump from storey to storey and its landing; and the jump machinery every move shares (the
// guarded reset of the move keys, the start of a jump, the step along its curved path).

#include <algorithm>
#include <cmath>

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_group_flags.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

namespace brawler {

bool brawler_guard(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         veldraneb_section_on(f) && f.state<Area09State>().brawler_boss;
}

void reset_brawler_moves(GameFrame& f) {
  f.params.count = 0;
  if (!brawler_guard(f)) return;
  for (Key k : {Key::move1, Key::move2, Key::move3, Key::move4, Key::move5, Key::move6, Key::lerp}) set(f, k, 0);
}

void start_brawler_bezier(GameFrame& f, double mode, double speed, double sx, double sy, double gx, double gy, double px,
                          double py) {
  const double numbers[] = {mode, speed, sx, sy, gx, gy, px, py};
  for (int k = 1; k <= 8; ++k) set_param(f, k, numbers[k - 1]);
  f.params.count = 8;
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  if (!brawler_guard(f)) return;
  each_boss(f, [](FrameObject& n) { value(n, N::enabled) = 0; });
  set(f, Key::lerp, 0);
  set(f, Key::bezier, param(f, 2));
  set(f, Key::wasx, param(f, 3));
  set(f, Key::wasy, param(f, 4));
  set(f, Key::gox, param(f, 5));
  set(f, Key::goy, param(f, 6));
  if (param(f, 1) == 0) {
    set(f, Key::peakx, param(f, 7));
    set(f, Key::peaky, param(f, 8));
    return;
  }
  set(f, Key::peakx, static_cast<double>((static_cast<float>(param(f, 5)) + static_cast<float>(param(f, 3))) * 0.5f));
  set(f, Key::peaky, std::max(param(f, 6), param(f, 4)) - 500);
}

}  // namespace brawler

namespace {

using namespace brawler;

// The rip starts after this many units of the protagonist under a panel with the boss above.
constexpr double kRipAfter = 20;
// The openings lie this far left and right of the centre line, storeys alternating.
constexpr double kOpening = 128;
// The storey jump: its speed (progress per second) and its peak above the higher end.
constexpr double kStoreyJumpSpeed = 0.9, kStoreyJumpRise = 1200;
// The storey-change clock: the jump at 10, set to 20 by it, the landing pose held until 40.
constexpr double kJumpAt = 10, kJumped = 20, kLandingHeld = 40;
// The jump's animation: its first frame is skipped from this speed on.
constexpr double kFastJump = 0.75;

void pick_stairs(GameFrame& f) {
  const int storey = trunc_i32(get(f, Key::floor));
  const double centre = get(f, Key::center), side = (storey % 2) * 2 * kOpening;
  each_boss(f, [&](FrameObject& n) {
    if (get(f, Key::floorx) == 1) value(n, N::x) = side + centre - kOpening;
    if (get(f, Key::floorx) == -1) value(n, N::x) = centre + kOpening - side;
    value(n, N::direction) = sign(value(n, N::x) - centre);
    value(n, N::moving) = 0;
    value(n, N::speed) = 0;
  });
}

void jump_storey(GameFrame& f) {
  const double clock = get(f, Key::behave2);
  if (clock >= kJumpAt && clock < kJumped) {
    FrameObject& b = boss(f);
    const double bx = value(b, N::x), by = value(b, N::y);
    const int a = trunc_i32(sign(protagonist(f).exact_y - by));
    const std::string& floors = f.scene_variables()->get_string_cached(HT_SLOT(), "me-floors");
    const double floor_y = string_to_int(get_token_default(floors, trunc_i32(get(f, Key::floor)) + a));
    start_brawler_bezier(f, 0, kStoreyJumpSpeed, bx, by, bx, floor_y, bx, std::max(floor_y, by) - kStoreyJumpRise);
    play_sound_call(f, sound_id::gong, 1.4, bx, -3);
    each_body(f, [](Sprite& s) { s.set_layer(level_layer::collisions); });
    set(f, Key::behave2, kJumped);
  }
  if (get(f, Key::behave2) < kLandingHeld) {
    each_body(f, [](Sprite& s) {
      if (s.animation_is("Fury Land") && s.get_frame() > 4) s.force_frame(4);
    });
    return;
  }
  each_body(f, [](Sprite& s) {
    if (s.animation_is("Fury Land") && s.get_frame() == 4) {
      s.force_frame(5);
      s.resume_animation();
    }
  });
  bool landed = false;
  each_body(f, [&](Sprite& s) { landed = landed || (s.animation_is("Fury Land") && s.get_frame() == 6); });
  if (!landed) return;
  set_behaviour(f, Behaviour::chase);
  set(f, Key::behave2, 0);  // not a state: a clock
  if (get(f, Key::abovetavik) == 1) set(f, Key::ripfloor, 15);
}

}  // namespace

namespace brawler {

bool protagonist_below_a_panel(GameFrame& f) {
  return count_where(f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) {
           return value(g, alt::Gadget::kind) == gadget_kind::knock_loose_block &&
                  value(g, alt::Gadget::FloorPanel::below_panel) == 1;
         }) > 0;
}

void check_brawler_floor_rip(GameFrame& f) {
  if (get(f, Key::abovetavik) == 1) {
    double under = 0;
    if (protagonist_below_a_panel(f)) under = 1;
    if (under == 0 && get(f, Key::ripfloor) > 0) set(f, Key::ripfloor, 0);
    if (under == 1) add(f, Key::ripfloor, dt() * 60);
  }
  if (get(f, Key::ripfloor) < kRipAfter || get(f, Key::floorx) != 0 || !move_is(f, Move::none)) return;
  reset_brawler_moves(f);
  set(f, Key::ripfloor, -random_int(50));
  set_move(f, Move::leap_pull);
  set_behaviour(f, Behaviour::move);
  set(f, Key::behave2, 0);  // not a state: a clock
  set(f, Key::behave3, 0);  // not a state: a clock
  each_boss(f, [](FrameObject& n) {
    value(n, N::speed) = 0;
    value(n, N::moving) = 0;
  });
}

void brawler_change_storey(GameFrame& f) {
  if (get(f, Key::behave2) == 0) pick_stairs(f);  // not a state: a clock
  if (get(f, Key::bezier) != 0) return;
  add(f, Key::behave2, dt() * 60);
  jump_storey(f);
}

void brawler_jump_animations(GameFrame& f) {
  if (get(f, Key::bezier) > 0 && get(f, Key::lerp) < 1) {
    const bool fast = get(f, Key::bezier) >= kFastJump;
    each_body(f, [&](Sprite& s) {
      if (!s.animation_is("Fury Jump")) s.set_animation("Fury Jump");
      if (fast && s.get_frame() == 1) {
        s.force_frame(2);
        s.resume_animation();
      }
    });
  }
  if (get(f, Key::lerp) != 1) return;
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Land"); });
  const double bx = value(boss(f), N::x), by = value(boss(f), N::y);
  play_sound_call(f, sound_id::thump, 0.8, bx, 3);
  play_sound_call(f, sound_id::from_number(92), 2, bx, 3);
  spawn_random_call(f, "Sprites", bx, by, "#Value2,3", {type_id::NPC});
  value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = 5;
}

void brawler_bezier_step(GameFrame& f) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  const bool any_boss = keep_selected(f.instances(type_id::NPC), is_boss) > 0;
  if (get(f, Key::lerp) == 1 && any_boss) {
    set(f, Key::lerp, 0);
    set(f, Key::bezier, 0);
    each_boss(f, [](FrameObject& n) { value(n, N::enabled) = 1; });
    each_body(f, [&](Sprite& s) { body_behind_protagonist(f, s); });
  }
  if (get(f, Key::bezier) <= 0) return;
  add(f, Key::lerp, get(f, Key::bezier) * dt());
  if (get(f, Key::lerp) > 1) set(f, Key::lerp, 1);
  if (!any_boss) return;
  compute_bezier_point_call(f, get(f, Key::lerp), get(f, Key::wasx), get(f, Key::wasy), get(f, Key::peakx), get(f, Key::peaky),
                            get(f, Key::gox), get(f, Key::goy));
  const double x = get(f, Key::bezierx), y = get(f, Key::beziery);
  each_boss(f, [&](FrameObject& n) {
    value(n, N::x) = x;
    value(n, N::y) = y;
  });
}

}  // namespace brawler
