// The brawler's arena: the shaft's storeys and the jump machinery every move shares, the electric
// bolts and the glass panel, and the ally who fights beside the protagonist.

#include <algorithm>
#include <cmath>

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_group_flags.h"
#include "game/objects/move_states.h"
#include "game/world/enemies.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

// The first brawler fight's shaft of three storeys: the floor rip over the protagonist's head, the
// jump from storey to storey and its landing; and the jump machinery every move shares (the
// guarded reset of the move keys, the start of a jump, the step along its curved path).

namespace brawler {

bool brawler_guard(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         veldraneb_section_on(f) && f.state<Area09State>().brawler_boss;
}

void reset_brawler_moves(GameFrame& f) {
  f.params.count = 0;
  if (!brawler_guard(f)) return;
  for (Key k : {Key::move1, Key::move2, Key::move3, Key::move4, Key::move5, Key::move6, Key::along}) set(f, k, 0);
}

void start_brawler_bezier(GameFrame& f, curve_jump::Peak peak, double speed, const curve_jump::Path& path) {
  curve_jump::set_jump_params(f, peak, speed, path);
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  if (!brawler_guard(f)) return;
  each_boss(f, [](FrameObject& n) { value(n, N::enabled) = 0; });
  curve_jump::start<Key>(f, peak, speed, path);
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
    start_brawler_bezier(f, curve_jump::Peak::given, kStoreyJumpSpeed,
                         {.from_x = bx,
                          .from_y = by,
                          .to_x = bx,
                          .to_y = floor_y,
                          .peak_x = bx,
                          .peak_y = std::max(floor_y, by) - kStoreyJumpRise});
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
  if (get(f, Key::leap_rate) != 0) return;
  add(f, Key::behave2, dt() * 60);
  jump_storey(f);
}

void brawler_jump_animations(GameFrame& f) {
  if (get(f, Key::leap_rate) > 0 && get(f, Key::along) < 1) {
    const bool fast = get(f, Key::leap_rate) >= kFastJump;
    each_body(f, [&](Sprite& s) {
      if (!s.animation_is("Fury Jump")) s.set_animation("Fury Jump");
      if (fast && s.get_frame() == 1) {
        s.force_frame(2);
        s.resume_animation();
      }
    });
  }
  if (get(f, Key::along) != 1) return;
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Land"); });
  const double bx = value(boss(f), N::x), by = value(boss(f), N::y);
  play_sound_call(f, sound_id::thump, 0.8, bx, 3);
  play_sound_call(f, sound_id::from_number(92), 2, bx, 3);
  spawn_random_call(f, "Sprites", bx, by, "#Value2,3", {type_id::NPC});
  shake_view(f, 5);
}

void brawler_bezier_step(GameFrame& f) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  const bool any_boss = keep_selected(f.instances(type_id::NPC), is_boss) > 0;
  if (get(f, Key::along) == 1 && any_boss) {
    set(f, Key::along, 0);
    set(f, Key::leap_rate, 0);
    each_boss(f, [](FrameObject& n) { value(n, N::enabled) = 1; });
    each_body(f, [&](Sprite& s) { body_behind_protagonist(f, s); });
  }
  if (get(f, Key::leap_rate) <= 0) return;
  add(f, Key::along, get(f, Key::leap_rate) * dt());
  if (get(f, Key::along) > 1) set(f, Key::along, 1);
  if (!any_boss) return;
  const curve_jump::Point at = curve_jump::point<Key>(f);
  each_boss(f, [&](FrameObject& n) {
    value(n, N::x) = at.x;
    value(n, N::y) = at.y;
  });
}

}  // namespace brawler

// The brawler arena's own effects: the electric bolts that the slam makes flare settle back to
// their resting length, flicker and throw sparks; the glass panel of the second fight shatters
// once, with sounds, a flash, dust and twelve shards.

namespace {

using namespace brawler;
namespace E = alt::Effects;

// A bolt rests at this many times its image's height and shrinks back to it at 800 pixels a second.
constexpr double kRestingHeight = 2.5, kSettleSpeed = 800;
constexpr int kFlicker = 32;
constexpr double kSparkEvery = 0.1;
constexpr int kShards = 12;

double resting(const Sprite& bolt) { return kRestingHeight * bolt.image_height(); }

void settle_bolts(GameFrame& f) {
  InstanceList& bolts = f.instances(type_id::Effects);
  for_each_selected(bolts, [](FrameObject& e) {
    Sprite& bolt = sprite_of(e);
    if (bolt.get_height() <= resting(bolt)) return;
    bolt.set_height(static_cast<float>(bolt.get_height() - dt() * kSettleSpeed));
    if (bolt.get_height() < resting(bolt)) bolt.set_height(static_cast<float>(resting(bolt)));
  });
  for_each_selected(bolts, [](FrameObject& e) {
    Sprite& bolt = sprite_of(e);
    if (bolt.get_height() <= resting(bolt)) bolt.set_height(static_cast<float>(resting(bolt) - random_int(kFlicker)));
  });
}

void bolt_sparks(GameFrame& f) {
  SelectionGuard guard(f, type_id::Effects, SelectionStart::keep);
  InstanceList& bolts = f.instances(type_id::Effects);
  keep_selected(bolts, [](FrameObject& e) { return e.is_visible() && e.layer != nullptr; });
  FrameObject* chosen = select_random_one(bolts);
  if (chosen == nullptr || !f.state<Area09State>().bolt_spark.due(f.total_time, kSparkEvery)) return;
  shake_view(f, 2);
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const int width = trunc_i32(global_number(f, global_value::view_width));
  const int gravity = -200 - random_int(300);
  const int dir = random_int(600) - 300;
  const int dy = random_int(32);
  const int dx = random_int(width);
  spawn_effect_call(f, "Front", view.exact_x + dx, chosen->exact_y + 8 - dy,
                    property_text({"AnimFrame,76,Width*,0.5,Height*,0.5,#Resize,-150,#MoveDir,", int_to_string(dir),
                                   ",#MoveSpeed,-2000,#Gravity,", int_to_string(gravity)}),
                    {type_id::Effects});
  const int speed = 800 + random_int(1000);
  const int puff_dy = random_int(32);
  const int puff_dx = random_int(width);
  spawn_effect_call(f, "Back", view.exact_x + puff_dx, chosen->exact_y + 40 - puff_dy,
                    property_text({"Animation,Blue Puff,#MoveDir,-90,AnimSpeed,20,#MoveSpeed,", int_to_string(speed)}),
                    {type_id::Effects});
}

void glass_debris(GameFrame& f, double x, double y) {
  double side = 1;
  for (int i = 0; i < kShards; ++i) {
    side = -side;
    const int dy = random_int(64);
    const int dx = random_int(64);
    Sprite& shard = *make_effect(f, x + dx * side, y - 32 - dy, level_layer::front);
    shard.set_animation("Default3");
    shard.force_frame(2 + random_int(2));
    value(shard, E::movedir) = (random_int(800) + 400) * side;
    value(shard, E::movespeed) = -2000;
    value(shard, E::opacity) = 800;
    value(shard, E::subopacity) = 500;
    value(shard, E::angle) = random_int(4000) - 2000;
    value(shard, E::gravity) = -random_int(650) - 400;
  }
}

}  // namespace

namespace brawler {

void charged_bolt_effects(GameFrame& f) {
  settle_bolts(f);
  bolt_sparks(f);
}

void brawler_glass_break(GameFrame& f) {
  namespace G = alt::Gadget::GlassPanel;
  InstanceList& panels = f.instances(type_id::Gadget);
  if (keep_selected(panels, [](FrameObject& g) { return value(g, G::shattered) == 0; }) == 0) return;
  for_each_selected(panels, [](FrameObject& g) { value(g, G::shattered) = 1; });
  const FrameObject& panel = *first_selected(panels);
  const double x = panel.exact_x, y = panel.exact_y;
  const SavedLists gadgets = {type_id::Gadget};
  play_sound_call(f, sound_id::egg_crack, 0.6, 0, -7, gadgets);
  play_sound_call(f, sound_id::shine, 0.4, 0, -8, gadgets);
  play_sound_call(f, sound_id::shine, 0.8, 0, -8, gadgets);
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Collisions", view.exact_x, view.exact_y,
                    property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Death,1"}), gadgets);
  spawn_random_call(f, "Back", x, y - 64, property_text({"#Value2,21,#Value4,2,#Value5,2"}), gadgets);
  spawn_effect_call(f, "Front", x, y - 64, property_text({"AnimFrame,12,#Opacity,110,#SubOpacity,1500"}), gadgets);
  global_number(f, global_value::slow_motion_timer) = 60;
  glass_debris(f, x, y);
}

}  // namespace brawler

// The ally beside the protagonist in the brawler fights: he keeps his distance from the boss,
// walks up to him on his own clock ("pimbrelbang"), summons a blow that hits the boss for 40, is
// thrown up by the boss's slam, and runs off to the left once the shaft's elevator is charged.

namespace {

using namespace brawler;
namespace E = alt::Effects;

// The attack clock: held at 130 while far, the run-up from 150, the summon at 300 (pose from
// 310), the blow at 450 (to 550), the rest from 580 (to -200).
enum class AllyStep : int { held = 130, ready = 150, summon = 300, pose = 310, blow = 450, after_blow = 550, rest = 580, rested = 600 };
constexpr double kRestart = -200;
// He backs away from the boss within 256, walks up from 300, and strikes within 300.
constexpr double kTooClose = 256, kReach = 300;
// Below the camera by more than this he only stands.
constexpr double kBelowCamera = 400;
constexpr double kProbeStep = 8;
constexpr double kSparkleEvery = 0.111;
// Where he is gone when running off.
constexpr double kGoneX = -40;

double clock(GameFrame& f) { return get(f, Key::pimbrelbang); }
InstanceList& allies(GameFrame& f) { return f.instances(type_id::NPC); }

// The boss's character paired with the n-th selected ally.
FrameObject& boss_body(GameFrame& f, int n) { return *partner(f, type_id::N_Black2, n); }
double distance_to_boss(GameFrame& f, const FrameObject& a, int n) {
  const FrameObject& b = boss_body(f, n);
  return std::hypot(b.exact_x - a.exact_x, b.exact_y - a.exact_y);
}
void face_boss(GameFrame& f, FrameObject& a, int n) { value(a, N::direction) = sign(boss_body(f, n).exact_x - a.exact_x); }

bool any_on_ground(GameFrame& f) {
  bool ground = false;
  for_each_selected(allies(f), [&](FrameObject& a) { ground = ground || value(a, N::air) == air_state::grounded; });
  return ground;
}

// Every N_Pimbrel shows `animation` from its start, unless it is one of `unless`, when an ally
// stands on the ground.
void pose(GameFrame& f, const char* animation, const char* unless = nullptr) {
  if (!any_on_ground(f)) return;
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    if (s.animation_is(animation) || (unless != nullptr && s.animation_is(unless))) return;
    show_from_start(s, animation);
  });
}
void rest_pose(GameFrame& f) { pose(f, "Action Idle"); }

void sparkles(GameFrame& f) {
  if (!f.state<Area09State>().ally_sparkle.due(f.total_time, kSparkleEvery)) return;
  const FrameObject& ally = *first_of(f, type_id::N_Pimbrel);
  const int dy = random_int(96);
  const int dx = random_int(48);
  Sprite& e = *make_effect(f, ally.exact_x - 24 + dx, ally.exact_y - dy, level_layer::sprites);
  e.force_frame(56);
  value(e, E::movedir) = -90;
  value(e, E::movespeed) = 100;
  value(e, E::subopacity) = 100;
  value(e, E::angle) = random_int(100) + 200;
  e.set_width(static_cast<float>(0.75 * e.image_width()));
  e.set_height(static_cast<float>(0.75 * e.image_height()));
}

// Each selected ally takes a step along its facing; fn(ally, n) sees it there; it steps back.
template <class Fn>
void probe_step(GameFrame& f, Fn fn) {
  for_each_selected(allies(f), [&](FrameObject& a, int n) {
    const double x = a.exact_x;
    a.set_x(x + kProbeStep * value(a, N::direction));
    fn(a, n);
    a.set_x(x);
  });
}

void keep_distance(GameFrame& f) {
  double go = 0;
  const double half_view = global_number(f, global_value::view_width) * 0.5 - 64;
  const double camera_x = first_of(f, type_id::Scroll)->exact_x;
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    int n = 0;
    const int close = keep_selected(allies(f), [&](FrameObject& a) { return distance_to_boss(f, a, n++) <= kTooClose; });
    if (close > 0) {
      for_each_selected(allies(f), [&](FrameObject& a, int i) { value(a, N::direction) = -sign(boss_body(f, i).exact_x - a.exact_x); });
      go = 1;
      probe_step(f, [&](FrameObject& a, int i) {
        if (overlaps_wall(f, a)) {
          go = 0;
          face_boss(f, a, i);
        }
        if (second_fight(f) && std::abs(camera_x - a.exact_x) >= half_view) {
          go = 0;
          face_boss(f, a, i);
          value(a, N::moving) = 0;
        }
      });
    }
  }
  if (go == 1) for_each_selected(allies(f), [](FrameObject& a) { value(a, N::moving) = 1; });
  if (has(f, Key::seedfull) && go == 0) for_each_selected(allies(f), [&](FrameObject& a, int i) { face_boss(f, a, i); });
  go = 0;
  if (has(f, Key::seedfull)) return;
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    int n = 0;
    if (keep_selected(allies(f), [&](FrameObject& a) { return distance_to_boss(f, a, n++) >= kReach; }) > 0) {
      for_each_selected(allies(f), [&](FrameObject& a, int i) { face_boss(f, a, i); });
      go = 1;
      probe_step(f, [&](FrameObject& a, int) {
        if (overlaps_wall(f, a)) go = 0;
      });
    }
  }
  if (go == 1) for_each_selected(allies(f), [](FrameObject& a) { value(a, N::moving) = 1; });
}

// fn on the selected allies that pass keep (keep(ally, n) with the ally's place in the selection).
template <class Keep, class Fn>
int with_allies(GameFrame& f, Keep keep, Fn fn) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  int n = 0;
  const int kept = keep_selected(allies(f), [&](FrameObject& a) { return keep(a, n++); });
  if (kept > 0) fn();
  return kept;
}

void blow(GameFrame& f) {
  set(f, Key::pimbrelbang, as_number(AllyStep::after_blow));
  const double bx = first_of(f, type_id::N_Black2)->exact_x, ay = first_of(f, type_id::N_Pimbrel)->exact_y;
  Sprite& r = *make_random(f, bx, ay, level_layer::back);
  value(r, alt::Randoms::type) = random_type::generator;
  value(r, alt::Randoms::value2) = 12;
  spawn_hitbox_call(f, "Collisions", bx, ay - 52, property_text({"HitEnemy,Damage,40,Width,128,Height,128"}), {type_id::NPC});
}

}  // namespace

namespace brawler {

void brawler_ally_fight(GameFrame& f) {
  const double camera_y = first_of(f, type_id::Scroll)->exact_y;
  add(f, Key::pimbrelbang, dt() * 60);
  if (clock(f) < as_number(AllyStep::summon)) {
    const int still = for_each_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& a) { return value(a, N::moving) == 0; },
                                     [&](FrameObject& a, int n) { face_boss(f, a, n); });
    if (still > 0) pose(f, "Action Idle");
  }
  bool summoning = false;
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& o) { summoning = summoning || sprite_of(o).animation_is("Summon"); });
  if (summoning) sparkles(f);
  for_each_selected(allies(f), [](FrameObject& a) { value(a, N::moving) = 0; });
  if (!behaviour_is(f, Behaviour::change_storey) && clock(f) < as_number(AllyStep::summon)) {
    with_allies(
        f, [&](FrameObject& a, int) { return value(a, N::air) == air_state::grounded && a.exact_y <= camera_y + kBelowCamera; },
        [&] { keep_distance(f); });
  }
  with_allies(
      f, [&](FrameObject& a, int) { return a.exact_y > camera_y + kBelowCamera; },
      [&] {
        for_each_selected(allies(f), [](FrameObject& a) { value(a, N::moving) = 0; });
        for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& o) { show_from_start(sprite_of(o), "Action Idle"); });
      });
  for_each_selected(allies(f), [](FrameObject& a) {
    if (value(a, N::air) == air_state::grounded) return;
    value(a, N::speed) = 0;
    value(a, N::maxfall) = 500;
  });
  if (move_is(f, Move::slam) && get(f, Key::move2) == as_number(SlamStep::impact)) {
    for_each_selected(allies(f), [](FrameObject& a) { value(a, N::speed2) = -950; });
    for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& o) {
      show_from_start(sprite_of(o), "Fall");
      sprite_of(o).set_animation_speed(9);
    });
  }
  with_allies(
      f, [&](FrameObject& a, int n) { return distance_to_boss(f, a, n) > kReach; },
      [&] {
        if (clock(f) >= as_number(AllyStep::ready) && clock(f) < as_number(AllyStep::summon)) set(f, Key::pimbrelbang, as_number(AllyStep::held));
        if (clock(f) >= as_number(AllyStep::summon) && clock(f) < as_number(AllyStep::after_blow)) {
          set(f, Key::pimbrelbang, as_number(AllyStep::held));
          rest_pose(f);
        }
      });
  if (clock(f) >= as_number(AllyStep::summon) && clock(f) < as_number(AllyStep::after_blow) &&
      (move_is(f, Move::recovery) || move_is(f, Move::grabbed))) {
    set(f, Key::pimbrelbang, as_number(AllyStep::held));
    rest_pose(f);
  }
  with_allies(
      f, [&](FrameObject& a, int n) { return distance_to_boss(f, a, n) <= kReach; },
      [&] {
        bool airborne = false;
        for_each_selected(allies(f), [&](FrameObject& a) { airborne = airborne || value(a, N::air) != air_state::grounded; });
        if (airborne) set(f, Key::pimbrelbang, kRestart);
        if (clock(f) >= as_number(AllyStep::ready) && clock(f) < as_number(AllyStep::summon)) set(f, Key::pimbrelbang, as_number(AllyStep::summon));
      });
  if (clock(f) >= as_number(AllyStep::summon)) {
    for_each_selected(allies(f), [&](FrameObject& a, int n) { face_boss(f, a, n); });
    if (clock(f) >= as_number(AllyStep::pose)) pose(f, "Summon", "Fall");
  }
  if (clock(f) >= as_number(AllyStep::blow) && clock(f) < as_number(AllyStep::after_blow)) blow(f);
  if (clock(f) >= as_number(AllyStep::rest) && clock(f) < as_number(AllyStep::rested)) {
    set(f, Key::pimbrelbang, kRestart);
    rest_pose(f);
  }
}

void brawler_ally_exit(GameFrame& f) {
  for_each_selected(allies(f), [](FrameObject& a) {
    if (value(a, N::air) != air_state::grounded) return;
    value(a, N::moving) = 1;
    value(a, N::direction) = -1;
  });
  for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& o) {
    if (!sprite_of(o).animation_is("Run")) show_from_start(sprite_of(o), "Run");
  });
  for_each_selected(allies(f), [](FrameObject& a) {
    if (a.exact_x <= kGoneX) a.destroy();
  });
}

}  // namespace brawler
