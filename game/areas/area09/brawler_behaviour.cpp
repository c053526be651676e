// The brawler's behaviour when he is not in a move: the chase that stops at a distance, the chase
// clock that leads to a move, the lurching chase of a boss full of seeds, the choice of the move,
// the half-health move, and the chase's animations.

#include <cmath>

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/fight_tools.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/kit/spawners.h"

namespace {

using namespace brawler;

// The chase aims this far above the protagonist's feet.
constexpr double kTargetRise = 48;
// The boss counts as higher than the protagonist this far above his feet.
constexpr double kAboveMargin = 8;
// The chase stops within the target distance and walks again beyond it plus this.
constexpr double kWalkAgain = 80;
// The chase clock's units at which a move is chosen; the floor-change clock's at which he jumps.
constexpr double kChooseAt = 40, kChangeStoreyAt = 15;
// The rip clock is capped here while the boss is not above the protagonist.
constexpr double kRipCap = 15;
// The line a boss full of seeds says once.
constexpr int kSickLine = 3185;

bool boss_onscreen(GameFrame& f) {
  bool on = false;
  each_boss(f, [&](FrameObject& n) { on = on || value(n, N::onscreen) == 1; });
  return on;
}

void aim_at_protagonist(GameFrame& f) {
  FrameObject& m = protagonist(f);
  set(f, Key::targetx, m.exact_x);
  set(f, Key::targety, m.exact_y - kTargetRise);
}

void to_choice(GameFrame& f) {
  set_behaviour(f, Behaviour::choose_move);
  set(f, Key::behave2, 0);  // not a state: a clock
  set(f, Key::behave3, 0);  // not a state: a clock
  each_boss(f, [](FrameObject& n) { value(n, N::moving) = 0; });
}

// The storey of a height: ceil(y / view height), or nothing while the view has no height.
bool storey_of(GameFrame& f, double y, double& storey) {
  const double h = global_number(f, global_value::view_height);
  if (h <= 0) return false;
  storey = std::ceil(y / h);
  return true;
}

void brawler_chase(GameFrame& f) {
  set(f, Key::targetdist, 350);
  aim_at_protagonist(f);
  set(f, Key::abovetavik, 0);
  FrameObject& m = protagonist(f);
  FrameObject& b = boss(f);
  if (value(b, N::y) < m.exact_y - kAboveMargin) {
    set(f, Key::abovetavik, 1);
    set(f, Key::targetdist, 70);
  } else if (get(f, Key::ripfloor) >= kRipCap) {
    set(f, Key::ripfloor, kRipCap);
  }
  const double tx = get(f, Key::targetx), dist = get(f, Key::targetdist);
  each_boss(f, [&](FrameObject& n) {
    const double gap = std::abs(value(n, N::x) - tx);
    if (gap <= dist) {
      value(n, N::moving) = 0;
      value(n, N::direction) = sign(tx - value(n, N::x));
    }
    if (gap > dist + kWalkAgain) {
      value(n, N::direction) = sign(tx - value(n, N::x));
      if (value(n, N::moving) == 0) value(n, N::moving) = 1;
    }
  });
  add(f, Key::behave3, dt() * 60);
  double below = 0;
  if (second_fight(f)) add(f, Key::behave3, dt() * 20);
  if (protagonist_below_a_panel(f)) below = 1;
  if (below == 0 && get(f, Key::behave3) >= kChooseAt && boss_onscreen(f)) to_choice(f);
  double boss_storey = 0, target_storey = 0;
  if (!second_fight(f) && storey_of(f, value(b, N::y), boss_storey) && storey_of(f, get(f, Key::targety), target_storey)) {
    set(f, Key::floor, boss_storey);
    set(f, Key::floorx, sign(boss_storey - target_storey));
  }
  if (get(f, Key::floorx) == 0) {
    set(f, Key::behave2, 0);  // not a state: a clock
    return;
  }
  add(f, Key::behave2, dt() * 60);
  if (get(f, Key::behave2) < kChangeStoreyAt) return;
  each_boss(f, [](FrameObject& n) { value(n, N::moving) = 0; });
  reset_brawler_moves(f);
  set_behaviour(f, Behaviour::change_storey);
  set(f, Key::behave2, 0);  // not a state: a clock
}

void brawler_sick_chase(GameFrame& f) {
  if (get(f, Key::texts) < 10) {
    set(f, Key::texts, 10);
    Sprite& line = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
    value(line, alt::MenuElement::text_id) = kSickLine;
  }
  set(f, Key::targetdist, 64);
  aim_at_protagonist(f);
  each_boss(f, [](FrameObject& n) {
    value(n, N::moving) = 1;
    value(n, N::maxspeed) = 80;
  });
  bool lurch = false;
  each_body(f, [&](Sprite& s) { lurch = lurch || (s.animation_is("Fury Sick Walk") && s.get_frame() >= 5); });
  const double tx = get(f, Key::targetx), dist = get(f, Key::targetdist);
  each_boss(f, [&](FrameObject& n) {
    if (lurch) value(n, N::moving) = 0;
    if (std::abs(value(n, N::x) - tx) > dist) value(n, N::direction) = sign(tx - value(n, N::x));
  });
  add(f, Key::behave3, dt() * 15);
  if (get(f, Key::behave3) >= kChooseAt && boss_onscreen(f)) to_choice(f);
}

bool at_half_health(GameFrame& f, bool on_ground) {
  bool half = false;
  each_boss(f, [&](FrameObject& n) {
    if (on_ground && value(n, N::air) != air_state::grounded) return;
    half = half || value(n, N::health) <= 0.5 * value(n, N::maxhealth);
  });
  return half;
}

void start_recovery(GameFrame& f) {
  reset_brawler_moves(f);
  set_behaviour(f, Behaviour::move);
  set(f, Key::behave2, 0);  // not a state: a clock
  set(f, Key::behave3, 0);  // not a state: a clock
  set_move(f, Move::recovery);
}

void brawler_pick_move(GameFrame& f) {
  set(f, Key::behave3, random_int(6));
  if (second_fight(f) && get(f, Key::seeds) >= 2) set(f, Key::behave3, random_int(8));
  set_behaviour(f, Behaviour::move);
  each_boss(f, [](FrameObject& n) { value(n, N::speed) = 0; });
  reset_brawler_moves(f);
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Idle"); });
  static constexpr Move kByDraw[] = {Move::fire, Move::fire,      Move::slam,      Move::run_punch,
                                     Move::run_punch, Move::run_punch, Move::jump_fire, Move::jump_fire};
  const int draw = trunc_i32(get(f, Key::behave3));
  if (draw >= 0 && draw < 8) set_move(f, kByDraw[draw]);
  if (value(protagonist(f), alt::Mother::move1) == special_state::ladder) set_move(f, Move::fire);
  if (get(f, Key::abovetavik) == 1) set_move(f, Move::fire);
  if (second_fight(f) && has(f, Key::seedfull)) set_move(f, Move::fire);
}

void show_unless_playing(Sprite& s, const char* animation) {
  if (!s.animation_is(animation)) show_from_start(s, animation);
}

void brawler_chase_animations(GameFrame& f) {
  const bool sick = has(f, Key::seedfull);
  const bool moving = value(boss(f), N::moving) == 1;
  each_body(f, [&](Sprite& s) {
    if (sick) {
      show_unless_playing(s, "Fury Sick Walk");
    } else {
      show_unless_playing(s, moving ? "Fury Run" : "Fury Idle");
    }
  });
}

}  // namespace

namespace brawler {

void select_brawler_behaviour(GameFrame& f) {
  if (!has(f, Key::behave2)) {
    insert(f, Key::behave2, 0);  // not a state: a clock
    insert(f, Key::behave3, 0);  // not a state: a clock
  }
  if (!behaviour_is(f, Behaviour::change_storey) && !second_fight(f)) check_brawler_floor_rip(f);
  if (behaviour_is(f, Behaviour::chase) && !has(f, Key::seedfull)) brawler_chase(f);
  if (behaviour_is(f, Behaviour::chase) && has(f, Key::seedfull)) brawler_sick_chase(f);
  if (behaviour_is(f, Behaviour::change_storey) && !second_fight(f)) brawler_change_storey(f);
  if (!second_fight(f) && !behaviour_is(f, Behaviour::move) && at_half_health(f, false)) {
    // The first fight's boss starts his recovery once he stands on the ground.
    if (value(boss(f), N::air) == air_state::grounded) start_recovery(f);
  }
  if (!has(f, Key::seedfull) && second_fight(f) && !move_is(f, Move::recovery) && !move_is(f, Move::jump_fire) &&
      !move_is(f, Move::grabbed) && get(f, Key::noseed) == 0 && at_half_health(f, true)) {
    start_recovery(f);
  }
  if (behaviour_is(f, Behaviour::choose_move)) brawler_pick_move(f);
  if (behaviour_is(f, Behaviour::chase)) brawler_chase_animations(f);
  if (behaviour_is(f, Behaviour::change_storey)) brawler_jump_animations(f);
}

}  // namespace brawler
