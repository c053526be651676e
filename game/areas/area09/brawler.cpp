// The brawler fight's root: the set-up, the behaviour, the bolts, the moves, the punch's release,
// life, the jump step, the death, the speech, the glass, the bar and the ally, in that order on
// every pass; the set-up itself (the boss's box, his character, the bar and the keys); his
// behaviour when he is not in a move; and his life and death.

#include <array>
#include <cmath>

#include "game/areas/area09/brawler.h"
#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/player/protagonist_states.h"
#include "runtime/platform/log.h"

// The brawler fight's root: the set-up, the behaviour, the bolts, the moves, the punch's release,
// life, the jump step, the death, the speech, the glass, the bar and the ally, in that order on
// every pass; and the set-up itself (the boss's box, his character, the bar and the keys).

namespace brawler {

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::behave1, "me-behave1"},
    {Key::behave2, "me-behave2"},
    {Key::behave3, "me-behave3"},
    {Key::start, "me-start"},
    {Key::center, "me-center"},
    {Key::scroll, "me-scroll"},
    {Key::move1, "me-move1"},
    {Key::move2, "me-move2"},
    {Key::move3, "me-move3"},
    {Key::move4, "me-move4"},
    {Key::move5, "me-move5"},
    {Key::move6, "me-move6"},
    {Key::abovetavik, "me-abovetavik"},
    {Key::ripfloor, "me-ripfloor"},
    {Key::from_x, "me-wasx"},
    {Key::from_y, "me-wasy"},
    {Key::to_x, "me-gox"},
    {Key::to_y, "me-goy"},
    {Key::peak_x, "me-peakx"},
    {Key::peak_y, "me-peaky"},
    {Key::along, "me-lerp"},
    {Key::leap_rate, "me-bezier"},
    {Key::floor, "me-floor"},
    {Key::floorx, "me-floorx"},
    {Key::phase, "me-phase"},
    {Key::targetx, "me-targetx"},
    {Key::targety, "me-targety"},
    {Key::targetdist, "me-targetdist"},
    {Key::seeds, "me-seeds"},
    {Key::seeds2, "me-seeds2"},
    {Key::texts, "me-texts"},
    {Key::sticks, "me-sticks"},
    {Key::noseed, "me-noseed"},
    {Key::glass, "me-glass"},
    {Key::seedfull, "me-seedfull"},
    {Key::death, "me-death"},
    {Key::pimbrelbang, "pimbrelbang"},
    {Key::secondfight, "secondfight"},
    {Key::charged_vator, "charged_vator"},
    {Key::point_x, "bezierx"},
    {Key::point_y, "beziery"},
    {Key::makedark, "makedark"},
    {Key::blackbodydead, "blackbodydead"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

int with_boss(GameFrame& f, void (*fn)(GameFrame&)) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
  const int count = keep_selected(f.instances(type_id::NPC), is_boss);
  if (count > 0) fn(f);
  return count;
}

FrameObject& boss(GameFrame& f) { return selected_or_first(f, type_id::NPC); }

void body_behind_protagonist(GameFrame& f, Sprite& body) {
  body.set_layer(level_layer::sprites);
  body.move_behind(*first_of(f, type_id::Tavik));
}

}  // namespace brawler

namespace {

using namespace brawler;
namespace E = alt::Effects;

// The keys of the set-up in their order, with the first fight's values ("me-floors" is text and
// goes in between "me-floor" and "me-floorx").
constexpr KeyDefault<Key> kKeysBeforeFloors[] = {
    {Key::behave1, 0}, {Key::start, 0},      {Key::center, 992},   {Key::scroll, 0},  {Key::move1, 0},
    {Key::move2, 0},   {Key::move3, 0},      {Key::move4, 0},      {Key::move5, 0},   {Key::move6, 0},
    {Key::abovetavik, 0}, {Key::ripfloor, 0}, {Key::from_x, 0},      {Key::from_y, 0},    {Key::to_x, 0},
    {Key::to_y, 0},     {Key::peak_x, 0},      {Key::peak_y, 0},      {Key::along, 0},    {Key::leap_rate, 0},
    {Key::floor, 1},
};
constexpr KeyDefault<Key> kKeysAfterFloors[] = {
    {Key::floorx, 1}, {Key::phase, 0}, {Key::targetx, 0}, {Key::targety, 0}, {Key::targetdist, 400},
};
constexpr KeyDefault<Key> kSecondFightKeys[] = {
    {Key::seeds, 0}, {Key::seeds2, 3}, {Key::texts, -1}, {Key::sticks, 0}, {Key::noseed, 0}, {Key::glass, 0},
};

// Where the boss stands when the room placed no character for him: the centre line on the top
// storey (first fight) or on the storm's one floor, level with the shaft's top storey and with the
// ground line of the beast that follows him there (second fight).
constexpr double kFirstFightStart[] = {992, 512}, kSecondFightStart[] = {3200, 512};

void create_boss(GameFrame& f) {
  double x = 0, y = 0;
  if (f.instances(type_id::N_Black2).empty()) {
    const double* at = second_fight(f) ? kSecondFightStart : kFirstFightStart;
    x = at[0];
    y = at[1];
    log_write_cstring("The brawler's room placed no N_Black2: the boss starts on the centre line\n");
  } else {
    FrameObject& placed = *first_of(f, type_id::N_Black2);
    x = placed.exact_x;
    y = placed.exact_y;
  }
  Sprite& n = new_sprite(f, type_id::NPC, x, y, level_layer::collisions);
  value(n, N::type) = npc_kind::section_boss;
  value(n, N::health) = value(n, N::maxhealth) = 750;
  value(n, N::maxspeed) = value(*first_of(f, type_id::Mother), alt::Mother::maxspeed) + 200;
  value(n, N::decelerate) = 6000;
  value(n, N::width) = 22;
  value(n, N::height) = 100;
  n.set_width(22);
  n.set_height(100);
  value(n, N::direction) = 1;
  value(n, N::deathstyle) = 2;
  value(n, N::enabled) = 1;
  value(n, N::drop) = 0;
  value(n, N::quads) = 30;
  value(n, N::seeme) = 1;
  value(n, N::usurper) = 0;
  value(n, N::usurperlive) = 1;
  text(n, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  text(n, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0,-0.2";

  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) { b.destroy(); });
  Sprite& body = new_sprite(f, type_id::N_Black2, n.exact_x, n.exact_y, level_layer::sprites);
  body.move_behind(*first_of(f, type_id::Tavik));
  if (second_fight(f)) {
    value(n, N::maxhealth) = 500;
    value(n, N::health) = value(n, N::maxhealth);
  }
}

void start_brawler_fight(GameFrame& f) {
  create_boss(f);
  show_boss_health_bar_call(f, 0, 1);
  insert_all(f, kKeysBeforeFloors);
  f.scene_variables()->set_string_if_absent_cached(HT_SLOT(), "me-floors", kFloors);
  insert_all(f, kKeysAfterFloors);
  if (!second_fight(f)) return;
  insert_all(f, kSecondFightKeys);
  set(f, Key::center, 3200);
  set(f, Key::floor, 3);
  set(f, Key::floorx, 0);
  set(f, Key::targetdist, 300);
}

// The protagonist lets go once his punch reaches its ninth frame, unless the boss holds him.
void punch_release(GameFrame& f) {
  if (move_is(f, Move::grabbed)) return;
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  if (!tavik.animation_is("Punch") || tavik.get_frame() != 9) return;
  f.params.count = 0;
  player::unlock_player_now(f);
}

void boss_bar(GameFrame& f) {
  update_boss_health_bar(f);
}

// A scene actor with id 1 becomes the ally's box where the ally's sprite stands.
void ally_from_actor(GameFrame& f) {
  FrameObject& sprite = *first_of(f, type_id::N_Pimbrel);
  Sprite& ally = new_sprite(f, type_id::NPC, sprite.exact_x, sprite.exact_y, level_layer::sprites);
  value(ally, N::type) = npc_kind::bomb_ally;
  value(ally, N::direction) = -1;
  value(ally, N::notenemy) = 1;
  for_each_selected(f.instances(type_id::Demo), [](FrameObject& d) { d.destroy(); });
  insert(f, Key::pimbrelbang, 0);
}

bool is_ally(const FrameObject& n) { return value(n, N::type) == npc_kind::bomb_ally; }

void ally_events(GameFrame& f) {
  if (has(f, Key::death)) {
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (is_ally(n)) n.destroy();
    });
    return;
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_ally, [&](InstanceList&) {
    // The ally's mode key ("mode" and the ally's kind, which the filter fixes) is held at 0 while
    // he fights.
    Hashtable& story = *f.story_flags();
    if (story.has_cached(HT_SLOT(), "mode101")) story.set_double_cached(HT_SLOT(), "mode101", 0);
    const bool charged = has(f, Key::charged_vator);
    if (get(f, Key::floor) == 3 && !charged) {
      brawler_ally_fight(f);
    }
    if (charged) brawler_ally_exit(f);
  });
}

}  // namespace

void run_section9_brawler_group(GameFrame& f) {
  if (!has(f, Key::start)) start_brawler_fight(f);
  if (!has(f, Key::death) && has(f, Key::behave1)) with_boss(f, select_brawler_behaviour);
  with_kept(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, E::type) == effect_kind::inert_24; },
      [&](InstanceList&) { charged_bolt_effects(f); });
  if (behaviour_is(f, Behaviour::move)) with_boss(f, run_brawler_moves);
  punch_release(f);
  with_boss(f, brawler_life);
  if (get(f, Key::leap_rate) > 0) brawler_bezier_step(f);
  if (has(f, Key::death)) brawler_death_sequence(f);
  with_boss(f, brawler_anchor_speech);
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [](FrameObject& g) { return value(g, alt::Gadget::kind) == brawler_gadget::glass_panel; },
      [&](InstanceList&) { brawler_glass_break(f); });
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, is_boss_bar_piece, [&](InstanceList&) { boss_bar(f); });
  with_kept(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == 1; },
      [&](InstanceList&) { ally_from_actor(f); });
  ally_events(f);
}

// The brawler's behaviour when he is not in a move: the chase that stops at a distance, the chase
// clock that leads to a move, the lurching chase of a boss full of seeds, the choice of the move,
// the half-health move, and the chase's animations.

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

void chase_step(GameFrame& f) {
  if (!has(f, Key::seedfull)) brawler_chase(f);
}
void sick_chase_step(GameFrame& f) {
  if (has(f, Key::seedfull)) brawler_sick_chase(f);
}
void change_storey_step(GameFrame& f) {
  if (!second_fight(f)) brawler_change_storey(f);
}

// The behaviour's steps, each row on the behaviour read just before it (the key is there and
// whole while the behaviour runs), so a chase that ends in a storey change jumps in the same
// pass, and a move chosen ends the pass's chase and jump poses.
using BehaviourStep = void (*)(GameFrame&);
constexpr StateStep<Behaviour, BehaviourStep> kMovingSteps[] = {
    {Behaviour::chase, chase_step},
    {Behaviour::chase, sick_chase_step},
    {Behaviour::change_storey, change_storey_step},
};
constexpr StateStep<Behaviour, BehaviourStep> kChoiceAndPoseSteps[] = {
    {Behaviour::choose_move, brawler_pick_move},
    {Behaviour::chase, brawler_chase_animations},
    {Behaviour::change_storey, brawler_jump_animations},
};

}  // namespace

namespace brawler {

void select_brawler_behaviour(GameFrame& f) {
  if (!has(f, Key::behave2)) {
    insert(f, Key::behave2, 0);  // not a state: a clock
    insert(f, Key::behave3, 0);  // not a state: a clock
  }
  if (!behaviour_is(f, Behaviour::change_storey) && !second_fight(f)) check_brawler_floor_rip(f);
  run_steps_in_order(kMovingSteps, [&f] { return behaviour(f); }, f);
  if (!second_fight(f) && !behaviour_is(f, Behaviour::move) && at_half_health(f, false)) {
    // The first fight's boss starts his recovery once he stands on the ground.
    if (value(boss(f), N::air) == air_state::grounded) start_recovery(f);
  }
  if (!has(f, Key::seedfull) && second_fight(f) && !move_is(f, Move::recovery) && !move_is(f, Move::jump_fire) &&
      !move_is(f, Move::grabbed) && get(f, Key::noseed) == 0 && at_half_health(f, true)) {
    start_recovery(f);
  }
  run_steps_in_order(kChoiceAndPoseSteps, [&f] { return behaviour(f); }, f);
}

}  // namespace brawler

// The brawler's life: his character kept on his box with the hurt shake, the health floor until he
// is full of seeds, the second fight's grab zones and actor kept on him, his death (stagger, the
// protagonist locked and relaxed, the music, then the fight's keys wiped or the boss rush moved
// on) and his lines anchored above his head.

namespace {

using namespace brawler;
namespace M = alt::MenuElement;

// The arena's floor line where the dying boss, his actor and the ally stand.
constexpr double kGroundY = 576;
// The dying boss's "Fury Hurt" is held on this frame.
constexpr int kStaggerFrame = 10;
// The death clock's units at which the boss rush moves on, and at which the fight ends.
constexpr double kRushAfter = 50, kEndAfter = 100;
// The protagonist is pushed back to this distance from the dying boss.
constexpr double kPushBack = 160;
// The grab zones wait this far below the view's top edge.
constexpr double kZonesWait = 800;
// The hurt shake: `vulnerable` in (-25, -10], up to 8 pixels each way.
constexpr int kHurtShake = 8;

FrameObject& view(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

bool grab_zone(const FrameObject& z) { return value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot; }

void keep_grab_zones(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  const double wait_y = view(f).exact_y + kZonesWait;
  const bool coming_down = get(f, Key::noseed) == 0 && move_is(f, Move::recovery) && get(f, Key::move2) >= 30 &&
                           get(f, Key::move2) < 800;
  int k = 0;
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
    if (!grab_zone(z)) return;
    FrameObject& b = *npcs.paired(k++);
    z.set_position(trunc_i32(b.exact_x), trunc_i32(coming_down ? b.exact_y : wait_y));
  });
}

void place_sprite(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  each_boss(f, [](FrameObject& n) {
    if (value(n, N::direction) == 0) value(n, N::direction) = 1;
    n.set_position(round_half_up(value(n, N::x)), round_half_up(value(n, N::y)));
  });
  int k = 0;
  each_body(f, [&](Sprite& s) {
    FrameObject& b = *npcs.paired(k++);
    s.set_position(b.exact_x, b.exact_y);
    s.set_width(static_cast<float>(s.image_width() * 2 * value(b, N::direction)));
  });
  each_boss(f, [&](FrameObject& n) {
    if (!npc_hurt(n)) return;
    each_body(f, [&](Sprite& s) {
      jitter_body(s, n.exact_x, n.exact_y, kHurtShake);
      player::set_colour_keeping_alpha(s, 255, 0, 0);
    });
  });
}

void death_actor(GameFrame& f) {
  InstanceList& bodies = f.instances(type_id::N_Black2);
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != 2) return;
    FrameObject& b = *bodies.paired(k++);
    d.set_position(b.exact_x, kGroundY);
  });
}

void death_start(GameFrame& f) {
  play_sound_call(f, sound_id::discovery, 0.8, 0, -8);
  global_number(f, global_value::slow_motion_timer) = 200;
  const double centre = get(f, Key::center);
  each_body(f, [&](Sprite& s) {
    s.set_width(static_cast<float>(s.image_width() * sign(centre - s.exact_x) * 2));
    show_from_start(s, "Fury Hurt");
    s.set_position(s.exact_x, kGroundY);
    s.set_visible(true);
  });
  for (FunctionGroup hold : {release_menu_elements, zero_player_state, lock_player}) {
    f.params.count = 0;
    call_group(f, hold, {type_id::NPC});
  }
  FrameObject& v = view(f);
  spawn_effect_call(f, "Back", v.exact_x, v.exact_y, "AnimFrame,23,Width,1280,Height,720,#Opacity,110,#SubOpacity,5000,#Type,16");
  FrameObject& m = protagonist(f);
  FrameObject& body = *first_of(f, type_id::N_Black2);
  value(m, alt::Mother::direction) = sign(body.exact_x - m.exact_x);
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& a) {
    Sprite& s = sprite_of(a);
    show_from_start(s, "Default");
    s.set_width(static_cast<float>(s.image_width() * sign(npcs.paired(k++)->exact_x - s.exact_x) * 2));
    s.set_position(s.exact_x, kGroundY);
  });
  // The push back writes the box's `x`, which his movement works from; the box is put there too,
  // or he would stand in reach of the fallen boss until his next step jumped him back.
  each_boss(f, [&](FrameObject& n) {
    if (std::abs(value(n, N::x) - m.exact_x) > kPushBack) return;
    value(m, alt::Mother::direction) = sign(value(n, N::x) - m.exact_x);
    value(m, alt::Mother::x) = value(n, N::x) - value(m, alt::Mother::direction) * kPushBack;
    m.set_position(value(m, alt::Mother::x), m.exact_y);
  });
}

}  // namespace

namespace brawler {

void brawler_life(GameFrame& f) {
  if (second_fight(f) && !has(f, Key::seedfull)) keep_grab_zones(f);
  each_body(f, [](Sprite& s) { player::set_colour_keeping_alpha(s, 255, 255, 255); });
  bool dead = false;
  each_boss(f, [&](FrameObject& n) { dead = dead || value(n, N::health) <= 0; });
  if (dead && !has(f, Key::death)) {
    insert(f, Key::death, 0);  // not a state: a clock
    death_start(f);
  }
  // The health floor comes after the death test: a hit that falls below it only leaves him at 200,
  // but one that takes him from 200 or more to 0 or less in one pass still starts his death.
  if (!has(f, Key::seedfull) && !has(f, Key::death)) {
    each_boss(f, [](FrameObject& n) {
      if (value(n, N::health) < kHealthFloor) value(n, N::health) = kHealthFloor;
    });
  }
  bool alive = false;
  each_boss(f, [&](FrameObject& n) { alive = alive || value(n, N::health) > 0; });
  if (alive && !has(f, Key::death)) {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
    keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return value(n, N::health) > 0; });
    place_sprite(f);
  }
  if (!second_fight(f)) return;
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != 2) return;
    FrameObject& b = *npcs.paired(k++);
    d.set_position(b.exact_x, b.exact_y);
  });
}

void brawler_death_sequence(GameFrame& f) {
  if (value(protagonist(f), alt::Mother::air) == air_state::grounded && get(f, Key::death) == 0) {  // not a state: a clock
    add(f, Key::death, 1);
    show_from_start(sprite_of(*first_of(f, type_id::Tavik)), "Relax");
    InstanceList& bodies = f.instances(type_id::N_Black2);
    int k = 0;
    for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& a) {
      if (!bodies.empty()) a.move_behind(*bodies.paired(k++));
    });
    change_music_call(f, 0, 1, 0.5, 0);
    death_actor(f);
  }
  each_body(f, [](Sprite& s) {
    if (s.get_frame() > kStaggerFrame) s.force_frame(kStaggerFrame);
  });
  if (get(f, Key::death) > 0) add(f, Key::death, dt() * 60);
  if (get(f, Key::death) > kRushAfter && end_fight_for_boss_rush(f, f.state<Area09State>().brawler_boss, false)) return;
  if (get(f, Key::death) <= kEndAfter) return;
  f.scene_variables()->clear();
  insert(f, Key::makedark, 1);
  insert(f, Key::blackbodydead, 0);
  f.state<Area09State>().brawler_boss = false;
  death_actor(f);
}

void brawler_anchor_speech(GameFrame& f) {
  FrameObject& v = view(f);
  InstanceList& npcs = f.instances(type_id::NPC);
  int k = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& m) {
    if (value(m, M::element_id) <= 0 || value(m, M::text_id) < 3182) return;
    FrameObject& b = *npcs.paired(k++);
    value(m, M::offset_x) = b.exact_x - value(m, M::width) * 0.5 - v.exact_x;
    value(m, M::offset_y) = b.exact_y - 2 * static_cast<Sprite&>(b).get_height() - v.exact_y;
  });
}

}  // namespace brawler
