// The grabbed brawler (second fight only): the protagonist, held in place, punches him; the punch
// plants a seed and knocks him away; with 3 to 5 seeds a second, heavier hit follows and sticks
// appear on him; then he goes back to his recovery, at the heal or at the run to the glass.

#include "game/areas/area09/brawler.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace brawler;
namespace E = alt::Effects;

// The clock: the punch lands at 200; the second hit at 260 (to 270, on to the hand-over at 340),
// otherwise the hand-over at 300; back to the recovery from 450, at its heal (310) or its run to
// the glass (180).
enum class GrabStep : int { hit = 200, second_hit = 260, second_hit_done = 270, plain_end = 300, second_end = 340, hand_over = 450 };
constexpr double at(GrabStep s) { return static_cast<double>(s); }
constexpr double kBackToHeal = 310, kBackToRun = 180;
constexpr int kDownFrame = 10, kPunchHitFrame = 5, kPunchDoneFrame = 9;
constexpr double kPunchKnock = 800, kSecondKnock = 100;

Sprite& tavik(GameFrame& f) { return sprite_of(*first_of(f, type_id::Tavik)); }

void clear_grab_leftovers(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (!e.is_destroyed() && value(e, E::type) == effect_kind::rocket) e.destroy();
  });
  for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
    if (is_heal_aura(r)) r.destroy();
  });
}

void await_grab_punch(GameFrame& f) {
  hold_pose(f, kDownFrame);
  if (tavik(f).get_frame() == kPunchHitFrame) set(f, Key::move2, at(GrabStep::hit));
}

void grab_punch_hit(GameFrame& f) {
  add(f, Key::seeds, 1);
  set(f, Key::noseed, 1);
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Back", view.exact_x, view.exact_y,
                    property_text({"AnimFrame,23,Width,1280,Height,720,Opacity,60,#Opacity,60,Filter,255,#SubOpacity,100,#Type,16"}),
                    {type_id::NPC});
  const FrameObject& b = boss(f);
  const double bx = b.exact_x, by = b.exact_y;
  spawn_random_call(f, "Front", bx, by - 40, property_text({"#Value2,21,#Value4,2,#Value5,1"}), {type_id::NPC});
  play_sound_call(f, sound_id::heavy_hit, 0.7, 0, -5, {type_id::NPC});
  play_sound_call(f, sound_id::crumble, 0.8, bx, -7, {type_id::NPC});
  each_body(f, [](Sprite& s) { show_from_start(s, "Fury Hurt"); });
  global_number(f, global_value::slow_motion_timer) = 40;
  const double facing = value(protagonist(f), alt::Mother::direction);
  each_boss(f, [&](FrameObject& n) {
    value(n, N::direction) = -facing;
    value(n, N::speed) = value(n, N::direction) * -kPunchKnock;
  });
}

// A stick hung on the brawler (placed by the sticks' own step), just behind his first body.
Sprite& new_stick(GameFrame& f, int frame, double dx, double dy, double swing, double decay, double angle) {
  Sprite& s = *make_effect(f, 0, 0, level_layer::sprites);
  value(s, E::type) = beast_effect::brawler_stick;
  value(s, E::variable) = dx;
  value(s, E::variable2) = dy;
  value(s, E::variable4) = angle;
  value(s, E::variable8) = swing;
  value(s, E::variable9) = decay;
  s.set_animation("Default3");
  s.force_frame(frame);
  s.move_behind(*first_of(f, type_id::N_Black2));
  return s;
}

bool is_stick(const FrameObject& e) { return !e.is_destroyed() && value(e, E::type) == beast_effect::brawler_stick; }

// Stage 1 at the threshold (one stick), stage 2 one seed on (two more), stage 3 two on (the
// sticks still at frame 5 show frame 4).
void add_boss_sticks(GameFrame& f) {
  const double seeds = get(f, Key::seeds), needed = get(f, Key::seeds2);
  if (get(f, Key::sticks) == 0 && seeds == needed) {
    add(f, Key::sticks, 1);
    new_stick(f, 5, 0, 0, 1, 0.5, 0);
  }
  if (get(f, Key::sticks) == 2 && seeds == needed + 2) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (is_stick(e) && sprite_of(e).get_frame() == 5) sprite_of(e).force_frame(4);
    });
    add(f, Key::sticks, 1);
  }
  if (get(f, Key::sticks) == 1 && seeds == needed + 1) {
    add(f, Key::sticks, 1);
    new_stick(f, 6, 6, -6, 1, 0.2, 20);
    new_stick(f, 6, -2, 6, 1, 0.3, -100);
  }
}

void second_grab_hit(GameFrame& f) {
  const double c = get(f, Key::move2);
  if (c >= at(GrabStep::second_hit) && c < at(GrabStep::second_hit_done)) {
    each_boss(f, [](FrameObject& n) { value(n, N::speed) = value(n, N::direction) * kSecondKnock; });
    set(f, Key::move2, at(GrabStep::second_hit_done));
    each_body(f, [](Sprite& s) { show_from_start(s, "Fury Hurt"); });
    global_number(f, global_value::hit_stop_timer) = 10;
    const FrameObject& b = boss(f);
    const double bx = b.exact_x, by = b.exact_y;
    play_sound_call(f, sound_id::goop, 1.35, bx, 0, {type_id::NPC});
    play_sound_call(f, sound_id::target_crack, 0.6, bx, -3, {type_id::NPC});
    spawn_effect_call(f, "Back", bx, by - 40, property_text({"AnimFrame,12,#Death,2,Filter,255"}), {type_id::NPC});
    spawn_random_call(f, "Back", bx, by - 40, property_text({"#Value2,21,#Value4,1,#Value5,1"}), {type_id::NPC});
    add_boss_sticks(f);
  }
  if (get(f, Key::move2) >= at(GrabStep::second_end)) set(f, Key::move2, at(GrabStep::hand_over));
}

void finish_grabbed(GameFrame& f) {
  if (get(f, Key::texts) == -1) {
    add(f, Key::texts, 1);
    Sprite& m = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
    value(m, alt::MenuElement::text_id) = brawler_line::first_grab;
  }
  const double back_to = get(f, Key::seeds) < get(f, Key::seeds2) ? kBackToHeal : kBackToRun;
  f.params.count = 0;
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    reset_brawler_moves(f);
  }
  set_move(f, Move::recovery);
  set(f, Key::move2, back_to);
}

}  // namespace

namespace brawler {

void brawler_move_grabbed(GameFrame& f) {
  bool& landed = f.state<Area09State>().grab_punch_landed;
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    landed = false;
    each_body(f, [](Sprite& s) {
      s.set_animation("Fury Hurt");
      s.force_frame(kDownFrame);
    });
    show_from_start(tavik(f), "Punch");
    clear_grab_leftovers(f);
  }
  add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) < at(GrabStep::hit)) await_grab_punch(f);
  // The punch lands once per grab, even if a pass without time keeps the clock on its step.
  if (get(f, Key::move2) == at(GrabStep::hit) && !landed) {
    landed = true;
    grab_punch_hit(f);
  }
  double window = 0;
  if (get(f, Key::move2) < at(GrabStep::hand_over)) {
    const double seeds = get(f, Key::seeds), needed = get(f, Key::seeds2);
    if (seeds >= needed && seeds <= needed + 2) window = 1;
    if (window == 1) second_grab_hit(f);
  }
  if (get(f, Key::move2) >= at(GrabStep::hit)) hold_pose(f, kDownFrame);
  if (get(f, Key::move2) >= at(GrabStep::hit) && tavik(f).animation_is("Punch") && tavik(f).get_frame() == kPunchDoneFrame) {
    f.params.count = 0;
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    unlock_player(f);
  }
  if (window == 0 && get(f, Key::move2) >= at(GrabStep::plain_end) && get(f, Key::move2) < at(GrabStep::hand_over))
    set(f, Key::move2, at(GrabStep::hand_over));
  if (get(f, Key::move2) >= at(GrabStep::hand_over)) finish_grabbed(f);
}

}  // namespace brawler
