// The beast's root: the phases, the climbing body on request, the set-up, the body's animation, the
// shockwave, the bubbles, the attacks, the effects, the elevator, the skeleton, the cores, the bar,
// the thunder and the ally, in that order on every pass; the set-up itself; the phases of
// "me-behave1" with the attack chooser; and the fight's developer keys.

#include <SDL_keycode.h>
#include <string>

#include "game/areas/area09/beast_boss.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/player/protagonist_states.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"

// The beast's root: the phases, the climbing body on request, the set-up, the body's animation, the
// shockwave, the bubbles, the attacks, the effects, the elevator, the skeleton, the cores, the bar,
// the thunder and the ally, in that order on every pass; and the set-up itself.

using namespace beast;

namespace {

namespace N = alt::NPC;
namespace C = alt::Gadget::BeastCore;

double phase(GameFrame& f) { return keys(f).get_number_cached(HT_SLOT(), "me-behave1"); }

bool in_group(const FrameObject& p, int group) { return value(p, P::phase_group) == group; }

// Runs `group` with the BossParts of the phase group selected, when there are any.
void on_phase_parts(GameFrame& f, int group, void (*step)(GameFrame&)) {
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [group](FrameObject& p) { return in_group(p, group); },
      [&](InstanceList&) { step(f); });
}

bool bar_piece(const FrameObject& p) {
  const double kind = value(p, alt::HudPiece::kind);
  return kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame;
}

void init_beast_anim_keys(Hashtable& k) {
  k.set_int_if_absent_cached(HT_SLOT(), "from_x", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "from_y", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "from_a", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_new", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_add", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_sine", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_sine2", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_goop", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_twitch", 50);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_val", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "anim_lerp", 0);
}

void insert_fight_keys(GameFrame& f, Hashtable& k) {
  k.set_int_if_absent_cached(HT_SLOT(), "me-start", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-lessrepeat", -1);
  k.set_int_if_absent_cached(HT_SLOT(), "me-forceadds", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-thornvary", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-center", 1856);
  k.set_int_if_absent_cached(HT_SLOT(), "me-ground", 576);
  k.set_int_if_absent_cached(HT_SLOT(), "me-scroll", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-move1", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-move2", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-move3", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-move4", 0);
  k.set_string_if_absent_cached(HT_SLOT(), "me-string", "");
  k.set_int_if_absent_cached(HT_SLOT(), "me-bodx", 1986);
  k.set_int_if_absent_cached(HT_SLOT(), "me-body", 560);
  k.set_int_if_absent_cached(HT_SLOT(), "me-bodx2", 2246);
  k.set_int_if_absent_cached(HT_SLOT(), "me-body2", 200);
  k.set_int_if_absent_cached(HT_SLOT(), "me-handx", 2350);
  k.set_int_if_absent_cached(HT_SLOT(), "me-handy", 420);
  k.set_int_if_absent_cached(HT_SLOT(), "me-handsound1", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-handsound2", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "me-throb", 480);
  k.set_int_if_absent_cached(HT_SLOT(), "me-climbspeed", 80);
  // The draw is made whether or not the key stands already.
  k.set_int_if_absent_cached(HT_SLOT(), "thundar", 100 + random_int(100));
  k.set_int_if_absent_cached(HT_SLOT(), "me-pickweakones", 0);
  (void)f;
}

void set_npc_box(Sprite& n, double maxhealth, double width, double height) {
  value(n, N::enabled) = 0;
  value(n, N::deathstyle) = 2;
  value(n, N::maxhealth) = maxhealth;
  value(n, N::drop) = 0;
  value(n, N::quads) = 0;
  value(n, N::width) = width;
  value(n, N::height) = height;
  value(n, N::usurper) = 0;
}

void size_npc_box(Sprite& n) {
  value(n, N::health) = value(n, N::maxhealth);
  n.set_width(static_cast<float>(value(n, N::width)));
  n.set_height(static_cast<float>(value(n, N::height)));
}

// The attach values of the fourteen parts by id: radius, attach angle, parent, order, kind.
struct PartPlace {
  int id;
  double radius, angle;
  int parent, order, kind;
};
constexpr PartPlace kPlaces[] = {
    {3, 133, -60, 13, 2, beast_part_kind::hung_on_13},
    {4, 115, -140, beast_part::body, 0, 0},
    {5, 89, -67, beast_part::body, 0, 0},
    {7, 397, -66, beast_part::body, 0, 0},
    {8, 14, -180, beast_part::body, 0, 0},
    {9, 53, 70, beast_part::body, 0, 0},
    {10, 57, -115, 13, 3, beast_part_kind::hung_on_13},
    {11, 325, -50, beast_part::body, 0, beast_part_kind::carrier},
    {12, 115, -78, 13, 1, beast_part_kind::hung_on_13},
    {13, 325, -50, beast_part::body, 0, beast_part_kind::carrier},
    {14, 0, 0, beast_part::body, 0, beast_part_kind::hand_and_arm},
    {15, 277, -61, beast_part::body, 0, 0},
};
// Part 8 carries the protagonist's sprite just in front of it.
constexpr int kPartBeforeProtagonist = 8;
constexpr double kOffView = -1200;

void place_beast_part(GameFrame& f, Sprite& p, int n) {
  Hashtable& k = keys(f);
  if (n == beast_part::hand || n == beast_part::body) {
    const double y = n == beast_part::hand ? k.get_number_cached(HT_SLOT(), "me-handy")
                                           : k.get_number_cached(HT_SLOT(), "me-body");
    p.set_position(kOffView, trunc_i32(y));
    value(p, P::target_x) = p.exact_x;
    value(p, P::target_y) = p.exact_y;
    if (n == beast_part::hand) value(p, P::kind) = beast_part_kind::hand_and_arm;
    return;
  }
  for (const PartPlace& row : kPlaces) {
    if (row.id != n) continue;
    value(p, P::attach_radius) = row.radius;
    value(p, P::attach_angle) = row.angle;
    value(p, P::parent_id) = row.parent;
    value(p, P::attach_order) = row.order;
    value(p, P::kind) = row.kind;
  }
  if (n == kPartBeforeProtagonist) first_of(f, type_id::Tavik)->move_in_front(p);
}

struct CorePlace {
  const char* weakmulti;  // null: as created
  double maxhealth, seeme, size;
  const char* animation;
  double host, angle, radius, pulse;
};
constexpr CorePlace kCores[] = {
    {nullptr, 800, 1, 120, "Beast Spot", beast_part::body, -135, 160, 120},
    {"0,0,0,1,0,0,0,0,0,0,-0.3", 350, 0, 120, "Beast Spot", 5, -70, 190, 240},
    {"0,0,0,1,0,0,0,0,0,0,-0.3", 200, 1, 60, "Beast Spot 2", 11, -55, 220, 0},
};

void create_beast_cores(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  for (int i = 0; i < 3; ++i) {
    counter += 1;
    const int n = trunc_i32(counter);
    const CorePlace& c = kCores[static_cast<size_t>((n - 1) % 3)];
    Sprite& core = new_sprite(f, type_id::Gadget, 0, 0, level_layer::back);
    value(core, alt::Gadget::kind) = beast_gadget::core;
    value(core, C::number) = n;
    core.set_animation("Beast Spot");
    core.move_to_back();
    Sprite& npc = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
    value(npc, N::type) = beast_box::core;
    set_npc_box(npc, 800, 120, 120);
    value(npc, N::variable) = n;
    value(npc, N::seeme) = 1;
    text(npc, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
    text(npc, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0,-0.4";
    if (c.weakmulti != nullptr) text(npc, N::weakmulti) = c.weakmulti;
    value(npc, N::maxhealth) = c.maxhealth;
    value(npc, N::seeme) = c.seeme;
    value(npc, N::width) = c.size;
    value(npc, N::height) = c.size;
    core.set_animation(c.animation);
    value(core, C::host_part) = c.host;
    value(core, C::orbit_angle) = c.angle;
    value(core, C::orbit_radius) = c.radius;
    value(core, C::pulse) = c.pulse;
    size_npc_box(npc);
  }
}

}  // namespace

void beast_fight_start(GameFrame& f) {
  show_boss_health_bar_call(f, 3, 0);
  Hashtable& k = keys(f);
  insert_fight_keys(f, k);
  init_beast_anim_keys(k);
  double& counter = global_number(f, global_value::scratch_counter);
  counter = 1;
  const double center = k.get_number_cached(HT_SLOT(), "me-center");
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, trunc_i32(center),
                            trunc_i32(first_of(f, type_id::ViewAnchor)->exact_y), level_layer::collisions);
  value(wall, alt::ObstacleBox::wall_id) = 66;
  value(wall, alt::ObstacleBox::group_id) = 433;
  wall.set_width(128);
  wall.set_height(720);
  value(wall, alt::ObstacleBox::home_x) = wall.exact_x;
  value(wall, alt::ObstacleBox::home_y) = wall.exact_y;

  Sprite& body = new_sprite(f, type_id::NPC, trunc_i32(center + 64),
                            trunc_i32(k.get_number_cached(HT_SLOT(), "me-ground")), level_layer::collisions);
  value(body, N::type) = beast_box::body;
  set_npc_box(body, 1000, 128, 520);
  text(body, N::weaknesses) = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
  text(body, N::weakmulti) = "0,0,0,0,0,0,0,0,0,0,-0.3";
  size_npc_box(body);

  for (int i = 0; i < 14; ++i) {
    counter += 1;
    const int n = trunc_i32(counter);
    Sprite& part = new_sprite(f, type_id::BossPart, -600, 360, level_layer::sprites);
    part.set_animation("Seltrine Beast");
    part.force_frame(n);
    value(part, P::part_id) = n;
    value(part, P::parent_id) = beast_part::body;
    value(part, P::phase_group) = beast_phase_group::body;
    place_beast_part(f, part, n);
  }
  counter = 0;
  create_beast_cores(f);
}

void run_section9_beast_boss_group(GameFrame& f) {
  Hashtable& k = keys(f);
  run_beast_phases(f);
  if (k.has_cached(HT_SLOT(), "brainslug")) {
    k.remove("brainslug");
    create_beast_climber(f);
  }
  if (!k.has_cached(HT_SLOT(), "me-start")) beast_fight_start(f);
  if (phase(f) < 10) on_phase_parts(f, beast_phase_group::body, run_beast_body_anim);
  if (phase(f) >= 10) on_phase_parts(f, beast_phase_group::climbing, run_beast_climb_anim);
  if (k.has_cached(HT_SLOT(), "me-boom")) {
    k.remove("me-boom");
    run_ground_boom(f);
  }
  anchor_fight_bubbles(f);
  if (phase(f) < 10) run_beast_moves(f);
  run_beast_effects(f);
  if (k.has_cached(HT_SLOT(), "elevatin") && phase(f) < 12) run_beast_elevator(f);
  if (global_number(f, global_value::debug_mode) == 1) run_beast_debug_keys(f);
  if (phase(f) < 10) on_phase_parts(f, beast_phase_group::body, place_phase_one_body);
  if (phase(f) >= 10) on_phase_parts(f, beast_phase_group::climbing, place_climbing_body);
  beast_core_events(f);
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, bar_piece, [&](InstanceList&) {
    beast_health_bar(f);
  });
  if (k.has_cached(HT_SLOT(), "thundar")) {
    k.sub_double_cached(HT_SLOT(), "thundar", frame_units());
    beast_thunder(f);
  }
  if (k.has_cached(HT_SLOT(), "pimstuff")) {
    with_kept(
        f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == 1; },
        [&](InstanceList&) { run_ally_summons(f); });
  }
}

namespace beast {

void reset_pose(GameFrame& f) {
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
  beast_anim_reset(f);
}

void knock_down(GameFrame& f, double hold) {
  player::reset_and_lock_player(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::move1) = special_state::balancing;
  value(mother, alt::Mother::move3) = hold;
}

void sway(GameFrame& f, double rate) {
  Hashtable& k = keys(f);
  k.add_double_cached(HT_SLOT(), "anim_sine", dt() * rate);
  if (k.get_number_cached(HT_SLOT(), "anim_sine") >= kFullTurn) k.sub_int_cached(HT_SLOT(), "anim_sine", kFullTurn);
}

bool clamp_lerp(GameFrame& f) {
  Hashtable& k = keys(f);
  if (k.get_number_cached(HT_SLOT(), "anim_lerp") >= 1) k.set_int_cached(HT_SLOT(), "anim_lerp", 1);
  return k.get_number_cached(HT_SLOT(), "anim_lerp") == 1;
}

}  // namespace beast

// The beast's phases ("me-behave1"), each a step: the opening (rise, slams, shake), the body fight
// with its attack timer, the core loss, the transition to the climbing body, the climbing fight's
// rain and the defeat.

using namespace beast;

namespace {

namespace E = alt::Effects;

double behave(GameFrame& f) { return keys(f).get_number_cached(HT_SLOT(), "me-behave1"); }
bool in_phase(GameFrame& f, BeastPhase p) { return behave(f) == as_number(p); }
void set_phase(GameFrame& f, BeastPhase p) { keys(f).set_int_cached(HT_SLOT(), "me-behave1", static_cast<int>(p)); }
void set_anim(GameFrame& f, BeastAnim a) { keys(f).set_int_cached(HT_SLOT(), "anim", static_cast<int>(a)); }

Sprite& effect_at(GameFrame& f, double x, double y, int layer, double kind) {
  Sprite& e = *make_effect(f, trunc_i32(x), trunc_i32(y), layer);
  value(e, E::type) = kind;
  return e;
}

void beast_opening_rise(GameFrame& f) {
  if (any_part(f, beast_part::body) == nullptr) return;
  Hashtable& k = keys(f);
  set_anim(f, BeastAnim::rise);
  k.set_int_if_absent_cached(HT_SLOT(), "me-boom", 0);
  k.remove("goopey");
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (part_id(p) != beast_part::body) return;
    p.set_position(k.get_number_cached(HT_SLOT(), "me-bodx"), k.get_number_cached(HT_SLOT(), "me-body"));
    value(p, P::target_x) = p.exact_x;
    value(p, P::target_y) = p.exact_y;
  });
  Sprite& front = effect_at(f, 2380, 820, level_layer::front, beast_effect::growth);
  front.set_animation("Mother Tree");
  front.force_frame(8);
  value(front, alt::Effects::BeastGrowth::width_factor) = 1;
  player::set_colour_keeping_alpha(front, 143, 219, 255);
  Sprite& far = effect_at(f, 1740, 750, level_layer::far, beast_effect::growth);
  value(far, alt::Effects::BeastGrowth::sway) = 110;
  value(far, alt::Effects::BeastGrowth::width_factor) = -1;
  player::set_colour_keeping_alpha(far, 153, 168, 196);
  far.set_animation("Mother Tree");
  far.force_frame(8);
  sound(f, sound_id::big_explosion, 0.8, 0, -8);
  sound(f, sound_id::boom, 1.2, 0, -3);
  global_number(f, global_value::slow_motion_timer) = 35;
  shake_view(f, 15, 40);
}

void beast_opening(GameFrame& f) {
  Hashtable& k = keys(f);
  auto timer = [&] { return k.get_number_cached(HT_SLOT(), "me-behave2"); };
  if (timer() >= -10 && timer() < 0) {
    ::set_state(value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode), CameraMode::slide);
    k.set_int_cached(HT_SLOT(), "me-behave2", 0);
    FrameObject& tavik = *first_of(f, type_id::Tavik);
    for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& a) { a.move_behind(tavik); });
    beast_opening_rise(f);
  }
  k.add_double_cached(HT_SLOT(), "me-behave2", frame_units());
  if (timer() >= 60 && timer() < 70) {
    k.set_int_cached(HT_SLOT(), "me-behave2", 70);
    reset_pose(f);
    set_anim(f, BeastAnim::double_slam);
  }
  if (timer() >= 150 && timer() < 210) {
    k.set_int_cached(HT_SLOT(), "me-behave2", 210);
    reset_pose(f);
    set_anim(f, BeastAnim::shake);
  }
  if (timer() >= 350) {
    set_phase(f, BeastPhase::body_fight);
    k.set_int_cached(HT_SLOT(), "me-behave2", -100);
    show_boss_health_bar_call(f, 0, 0);
    k.set_int_if_absent_cached(HT_SLOT(), "pimstuff", -200);
    if (!story_has(f, HT_SLOT(), "bossrush")) {
      Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
      value(box, alt::MenuElement::text_id) = beast_line::first_ally;
    }
  }
}

void beast_drop_parts(GameFrame& f) {
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  const double bottom = view.exact_y + global_number(f, global_value::view_height);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (p.is_destroyed() || value(p, P::phase_group) != beast_phase_group::detached) return;
    value(p, P::target_y) += dt() * 150;
    p.set_position(p.exact_x + value(p, P::offset_x) * dt(), p.exact_y + value(p, P::target_y) * dt());
  });
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (p.is_destroyed() || value(p, P::phase_group) != beast_phase_group::detached) return;
    if (p.exact_y >= bottom + sprite_of(p).get_height() / 2 + 100) p.destroy();
  });
}

void beast_climb_pose(GameFrame& f, FrameObject& p, double t) {
  Hashtable& k = keys(f);
  const double id = part_id(p);
  if (id == beast_part::body) {
    const double mx = k.get_number_cached(HT_SLOT(), "me-move2"), my = k.get_number_cached(HT_SLOT(), "me-move3");
    value(p, P::target_x) = mx + (k.get_number_cached(HT_SLOT(), "me-bodx2") - mx) * t;
    value(p, P::target_y) = my + (k.get_number_cached(HT_SLOT(), "me-body2") - my) * t;
    value(p, P::target_angle) = 80 - 80 * t;
  } else if (id == 10) {
    value(p, P::target_y) = 50 * t - 50;
  } else if (id == 4) {
    value(p, P::angle_offset) = 60 - 60 * t;
  } else if (id >= 11 && id <= 15) {
    value(p, P::angle_offset) = 60 * t - 60;
  } else if (id == 9) {
    value(p, P::angle_offset) = 80 * t - 80;
  } else if (id == 3) {
    value(p, P::angle_offset) = 80 - 80 * t;
  } else if (id == 1 || id == 7) {
    value(p, P::radius_add) = 50 * t - 50;
  }
}

void beast_climb_transition(GameFrame& f) {
  Hashtable& k = keys(f);
  if (k.get_number_cached(HT_SLOT(), "me-behave2") < 10) {
    k.add_double_cached(HT_SLOT(), "me-behave2", dt() * 1.5);
    if (k.get_number_cached(HT_SLOT(), "me-behave2") > 1) k.set_int_cached(HT_SLOT(), "me-behave2", 1);
    const double t = k.get_number_cached(HT_SLOT(), "me-behave2");
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (value(p, P::phase_group) == beast_phase_group::climbing) beast_climb_pose(f, p, t);
    });
  }
  if (k.get_number_cached(HT_SLOT(), "me-behave2") == 1) {  // not a state: the pose's progress, 0 to 1
    set_phase(f, BeastPhase::climbing);
    k.set_int_cached(HT_SLOT(), "me-behave2", 0);
    set_anim(f, BeastAnim::climbing);
    k.set_int_if_absent_cached(HT_SLOT(), "hardrain", 0);
    k.set_int_if_absent_cached(HT_SLOT(), "elevatin", -70);
    play_sound_call(f, sound_id::heavy_slam, 0.8, first_of(f, type_id::BossPart)->exact_x, -4);
    show_boss_health_bar_call(f, 0, 0);
    player::unlock_player_now(f);
    shake_view(f, 15, 20);
  }
}

void beast_rain(GameFrame& f) {
  start_rolling_loop(f, beast_sound::storm_rain);
  Area09State& a = f.state<Area09State>();
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  if (a.rain_drop.due(f.total_time, 0.9)) {
    const int d1 = random_int(100);
    const int d2 = random_int(700);
    Sprite& drop = effect_at(f, view.exact_x + 200 + d2, view.exact_y - 48 - d1, level_layer::sprites,
                             effect_kind::swaying_drop);
    value(drop, alt::Effects::BeastRain::from_storm) = 1;
  }
  if (a.rain_pillar.due(f.total_time, 5)) {
    const double mx = first_of(f, type_id::Mother)->exact_x;
    Sprite& pillar = effect_at(f, mx - 160 + random_int(320),
                               view.exact_y + global_number(f, global_value::view_height) + 150, level_layer::front,
                               beast_effect::pillar);
    pillar.set_angle(90);
    value(pillar, alt::Effects::BeastPillar::countdown) = 80;
    value(pillar, alt::Effects::BeastPillar::sweep) = 1;
    value(pillar, alt::Effects::BeastPillar::released) = 1;
    value(pillar, E::x) = pillar.exact_x;
    value(pillar, E::y) = pillar.exact_y;
    pillar.set_animation("Default3");
    pillar.force_frame(7);
    play_sound_call(f, sound_id::pillar_start, 1.4, pillar.exact_x, -2);
  }
}

void beast_rain_delay(GameFrame& f) {
  Hashtable& k = keys(f);
  if (k.get_number_cached(HT_SLOT(), "me-move4") < 200) k.add_double_cached(HT_SLOT(), "me-move4", frame_units());
  if (k.get_number_cached(HT_SLOT(), "me-move4") >= 200) beast_rain(f);
}

void destroy_effects_of(GameFrame& f, double kind) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) == kind) e.destroy();
  });
}

void beast_defeat(GameFrame& f) {
  const bool rush = story_has(f, HT_SLOT(), "bossrush");
  if (!rush) pause_all_channels();
  if (rush) {
    pause_channel(beast_sound::storm_rain);
    if (global_number(f, global_value::boss_rush_state) == as_number(BossRushCourse::first)) {
      pause_all_channels();
      keys(f).set_int_if_absent_cached(HT_SLOT(), "bossrushend", 0);
    }
  }
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  static const std::string kFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,200,#SubOpacity,200,Filter,255,Back";
  spawn_effect_call(f, "HUD", view.exact_x, view.exact_y, kFlash);
  play_sound_call(f, sound_id::discovery, 2, 0, -6);
  play_sound_call(f, sound_id::enemy_burst, 0.5, 0, -4);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { easing(p, 0, 0); });
  player::reset_and_lock_player(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  value(mother, alt::Mother::x) = 0.5 * global_number(f, global_value::view_width) + view.exact_x;
  value(mother, alt::Mother::direction) = 1;
  destroy_effects_of(f, beast_effect::pillar);
  destroy_effects_of(f, effect_kind::swaying_drop);
  // The fight runs on in its defeat: in the boss rush the storm room hands on to the hub once the
  // closing scene that "mad_black3" 4 starts has run a while ("blackrush").
}

void beast_defeated(GameFrame& f) {
  Sprite* tavik = as_sprite(first_of(f, type_id::Tavik));
  if (tavik != nullptr && !tavik->animation_is("Relax") &&
      count_where(f, type_id::NPC, SelectionStart::select_all,
                  [](FrameObject& n) { return value(n, alt::NPC::air) == air_state::grounded; }) > 0) {
    tavik->set_animation("Relax");
    tavik->restart_animation();
  }
  destroy_effects_of(f, effect_kind::swaying_drop);
}

bool all_cores_dead(Hashtable& k) {
  return k.has_cached(HT_SLOT(), "me-deadcore1") && k.has_cached(HT_SLOT(), "me-deadcore2") &&
         k.has_cached(HT_SLOT(), "me-deadcore3");
}

// The climbing fight: the rain once its delay has passed, and the defeat once the climbing body
// is dead ("me-deadall").
void beast_climbing(GameFrame& f) {
  beast_rain_delay(f);
  Hashtable& k = keys(f);
  if (!k.has_cached(HT_SLOT(), "me-deadall")) return;
  set_phase(f, BeastPhase::defeated);
  k.set_int_cached(HT_SLOT(), "me-behave2", 0);
  set_anim(f, BeastAnim::climbing_defeat);
  k.set_int_cached(HT_SLOT(), "anim_sine", 0);
  if (Hashtable* story = f.story_flags(); story != nullptr) story->set_int_cached(HT_SLOT(), "mad_black3", 4);
  k.set_int_if_absent_cached(HT_SLOT(), "blackrush", 1);
  beast_defeat(f);
}

// The body fight: its clock and the attack timer.
void beast_body_fight(GameFrame& f) {
  keys(f).add_double_cached(HT_SLOT(), "me-behave2", frame_units());
  beast_attack_timer(f);
}

// The phases from the transition on, and the body fight, in the order of the pass: a transition
// that ends starts the climbing fight at once, and a climbing fight that is won runs the defeat's
// first pass at once. (The phase is always stored whole, so its whole part is the phase itself.)
using PhaseStep = void (*)(GameFrame&);
constexpr StateStep<BeastPhase, PhaseStep> kLatePhaseSteps[] = {
    {BeastPhase::transition, beast_climb_transition},
    {BeastPhase::climbing, beast_climbing},
    {BeastPhase::defeated, beast_defeated},
    {BeastPhase::body_fight, beast_body_fight},
};

}  // namespace

void run_beast_phases(GameFrame& f) {
  Hashtable& k = keys(f);
  if (!k.has_cached(HT_SLOT(), "me-behave1") && k.has_cached(HT_SLOT(), "me-start")) {
    k.set_int_if_absent_cached(HT_SLOT(), "me-behave1", 0);
    k.set_int_if_absent_cached(HT_SLOT(), "me-behave2", -50);
  }
  if (in_phase(f, BeastPhase::opening)) beast_opening(f);
  if (behave(f) < as_number(BeastPhase::core_loss) && all_cores_dead(k)) {
    set_phase(f, BeastPhase::core_loss);
    k.set_int_cached(HT_SLOT(), "me-behave2", 0);
    reset_pose(f);
    {
      SelectionGuard guard(f, type_id::BossPart, SelectionStart::select_all);
      beast_move_keys_reset(f);
    }
    set_anim(f, BeastAnim::idle);
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (sprite_of(e).animation_is("Alien Controller")) e.destroy();
    });
  }
  if (in_phase(f, BeastPhase::core_loss)) beast_core_loss(f);
  if (behave(f) >= as_number(BeastPhase::transition)) beast_drop_parts(f);
  run_steps_in_order(kLatePhaseSteps, [&f] { return state_in<BeastPhase>(behave(f)); }, f);
}

// --- the attack chooser ---

namespace {

double move1(Hashtable& k) { return k.get_number_cached(HT_SLOT(), "me-move1"); }
void set_move1(Hashtable& k, double n) { k.set_double_cached(HT_SLOT(), "me-move1", n); }
double less_repeat(Hashtable& k) { return k.get_number_cached(HT_SLOT(), "me-lessrepeat"); }
void set_less_repeat(Hashtable& k, double n) { k.set_double_cached(HT_SLOT(), "me-lessrepeat", n); }
constexpr double kNoMemory = -1;
constexpr double kRepeatDrawn = 0;
constexpr double kSwipeNear = as_number(BeastAttack::swipe_near);
constexpr double kSwipeFar = as_number(BeastAttack::swipe_far);

void beast_pick_core1_lost(GameFrame& f, Hashtable& k) {
  double& side = global_number(f, global_value::scratch_counter);
  const bool core2 = k.has_cached(HT_SLOT(), "me-deadcore2"), core3 = k.has_cached(HT_SLOT(), "me-deadcore3");
  const bool weak_ones = k.get_number_cached(HT_SLOT(), "me-pickweakones") == 1;
  if (!core2 && !core3) {
    side = random_int(5);
    if (side == 1) set_move1(k, kSwipeNear);
    if (side == 2) set_move1(k, kSwipeFar);
    if (weak_ones) set_move1(k, kSwipeNear + random_int(2));
  }
  if (core2 && !core3) {
    side = random_int(4);
    if (side == 1) set_move1(k, kSwipeFar);
    if (move1(k) == kSwipeNear) set_move1(k, kSwipeFar);
    if (weak_ones) set_move1(k, kSwipeFar);
  }
  if (core3 && !core2) {
    side = random_int(4);
    if (side == 1) set_move1(k, kSwipeNear);
    if (move1(k) == kSwipeFar) set_move1(k, kSwipeNear);
    if (weak_ones) set_move1(k, kSwipeNear);
  }
  if (k.get_number_cached(HT_SLOT(), "me-pickweakones") == 1) k.set_int_cached(HT_SLOT(), "me-pickweakones", 0);
  k.add_int_cached(HT_SLOT(), "me-pickweakones", 1);
}

bool spray_or_rain(double m) {
  return m == as_number(BeastAttack::goop_spray) || m == as_number(BeastAttack::goop_rain);
}

}  // namespace

void beast_pick_attack(GameFrame& f) {
  Hashtable& k = keys(f);
  constexpr double kRise = as_number(BeastAttack::pillar_rise), kSweep = as_number(BeastAttack::pillar_sweep);
  set_move1(k, random_int(7) + 1);
  if (k.has_cached(HT_SLOT(), "me-deadcore1")) beast_pick_core1_lost(f, k);
  if (move1(k) > 0 && !spray_or_rain(move1(k))) set_less_repeat(k, kNoMemory);
  if (less_repeat(k) == kRepeatDrawn) set_less_repeat(k, kNoMemory);
  if (spray_or_rain(move1(k))) {
    k.set_int_cached(HT_SLOT(), "me-forceadds", 0);
    if (less_repeat(k) != kNoMemory) {
      set_less_repeat(k, kRepeatDrawn);
      set_move1(k, random_int(5) + 1);
      if (move1(k) == as_number(BeastAttack::goop_spray)) set_move1(k, kSwipeNear);
    }
    if (less_repeat(k) == kNoMemory) set_less_repeat(k, move1(k));
  }
  if (move1(k) == kRise || move1(k) == kSweep) {
    const double last = k.get_number_cached(HT_SLOT(), "me-thornvary");
    if (last == move1(k)) set_move1(k, last == kSweep ? kRise : kSweep);
    k.set_double_cached(HT_SLOT(), "me-thornvary", move1(k));
  }
  if (value(*first_of(f, type_id::Mother), alt::Mother::move1) == special_state::balancing) {
    double& side = global_number(f, global_value::scratch_counter);
    side = random_int(4);
    if (side == 1) {
      set_move1(k, kSwipeNear);
      set_less_repeat(k, kNoMemory);
    } else if (side == 2) {
      set_move1(k, kSwipeFar);
      set_less_repeat(k, kNoMemory);
    } else if (side == 3 && less_repeat(k) == kNoMemory) {
      set_move1(k, static_cast<int>(BeastAttack::goop_spray));
    }
  }
  if (!k.has_cached(HT_SLOT(), "me-deadcore1") && less_repeat(k) == kNoMemory) {
    k.add_int_cached(HT_SLOT(), "me-forceadds", 1);
    // Every third counted choice draws a forced attack (2 or 5) that never replaces the choice:
    // the draw is kept so that seeded runs stay in step.
    if (k.get_number_cached(HT_SLOT(), "me-forceadds") == 3) {
      (void)random_int(2);
      k.set_int_cached(HT_SLOT(), "me-forceadds", 0);
    }
  }
}

void beast_attack_timer(GameFrame& f) {
  Hashtable& k = keys(f);
  if (k.get_number_cached(HT_SLOT(), "me-behave2") < 60 || move1(k) != 0) return;
  k.set_int_cached(HT_SLOT(), "me-behave2", 0);
  reset_pose(f);
  beast_pick_attack(f);
}

// The beast fight's developer keys, while `debug_mode` is 1: N drags the body to the mouse, M
// rests the animation, K shows the bar, J kills the cores and the climbing body, left shift with a
// digit forces an animation state and right ctrl with a digit an attack (only while none runs).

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
