// The mass-attack boss: the driver of the fight, run once per update while its group byte is set
// (by the extra section in home room "27+", and by the boss rush in house "25+"). It sets the
// fight up, runs each fighter, starts the together attack, moves the bodies, ends the fight when the
// pool is spent, holds the camera on the arena and keeps the two health boxes on one pool. Below
// it: the set-up (keys, health boxes, links), the developer keys, and the bodies (arcs, landing
// pose, arena walls, the health boxes on their bodies with the hurt tint, the shared pool).

#include "game/areas/extra/mass_fighter.h"

#include <SDL2/SDL_keycode.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "game/objects/sounds.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace mass_attack {

namespace {

namespace N = alt::NPC;
namespace C = alt::N_Corner;
namespace E = alt::Effects;

void mass_attack_boss_health_bar(GameFrame& f) {
  double shown = 0;
  double most = 0;
  FrameObject* box = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (box == nullptr && v(n, N::type) == npc_kind::fighter1_health_box) box = &n;
  });
  if (box != nullptr) {
    shown += std::clamp(v(*box, N::health) - kHealthFloor, 0.0, std::max(0.0, v(*box, N::maxhealth) - kHealthFloor));
    most += v(*box, N::maxhealth) - kHealthFloor;
  }
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (!scene->has_cached(HT_SLOT(), "bossmax")) scene->set_double_if_absent_cached(HT_SLOT(), "bossmax", most);
  const double bar_max = scene->get_number_cached(HT_SLOT(), "bossmax");
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    if (!is_boss_bar_piece(h)) return;
    v(h, alt::HudPiece::BossBar::health) = shown;
    v(h, alt::HudPiece::BossBar::max_health) = bar_max;
  });
}

bool any_bar_piece(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    any = any || is_boss_bar_piece(h);
  });
  return any;
}

// Each afterimage's alpha follows its opacity; then they fade.
void afterimage_opacity(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::actor_id) != kAfterimageId) return;
    any = true;
    c.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(static_cast<float>(v(c, C::opacity)) / 100 * 255), 0, 255));
  });
  if (any) fade_afterimages(f);
}

void run_afterimage_clocks(GameFrame& f) {
  bool any = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::afterimage_clock) <= 0) return;
    v(c, C::afterimage_clock) += 60 * dt();
    any = true;
  });
  if (any) fighter_afterimages(f);
}

void run_projectiles(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (v(e, E::type) == effect_type::thrown_sword) thrown_sword_step(f, e);
  });
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (v(e, E::type) == effect_type::energy_wave) energy_wave_step(f, e);
  });
  bool trails = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (v(e, E::type) != effect_type::wave_trail) return;
    v(e, E::variable2) += 60 * dt();
    trails = true;
  });
  if (trails) energy_wave_trail_fade(f);
}

}  // namespace

void send_both_to_together_attack(GameFrame& f) {
  fighter_reset(f, 1);
  fighter_reset(f, 2);
  const double side = random_int(2) * 2 - 1;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    v(c, C::behaviour_state) = static_cast<int>(FighterState::together);
    v(c, C::together_side) = side;
  });
}

void set_fight_on(GameFrame& f, bool on) {
  f.state<ExtraSectionState>().mass_attack_boss = on;
  set_level_flag(f, level_flag::extra_room_events, on);
}

void run_fight(GameFrame& f) {
  if (global_number(f, global_value::debug_mode) == 1) mass_attack_debug_keys(f);
  if (!has(f, Key::cbehave)) mass_attack_boss_init(f);
  if (get(f, Key::cbehave) < static_cast<int>(Phase::won)) {
    for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
      if (v(c, C::actor_id) != kAfterimageId) fighter_pair_select(f, c);
    });
  }
  if (state_is(f, Key::ctogether2, Together::due)) {
    send_both_to_together_attack(f);
    set_state(f, Key::ctogether2, Together::armed);
  }
  if (has(f, Key::cmassattack)) mass_attack_impact(f);
  fighter_bodies_update(f);
  mass_attack_boss_end_check(f);
  run_afterimage_clocks(f);
  afterimage_opacity(f);
  if (get(f, Key::cbehave) >= static_cast<int>(Phase::fight) && has(f, Key::cscroll)) {
    v(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
    v(*first_of(f, type_id::Scroll), alt::Scroll::slidex) = get(f, Key::ccenter);
  }
  run_projectiles(f);
  share_fighter_health(f);
  if (any_bar_piece(f)) mass_attack_boss_health_bar(f);
}

}  // namespace mass_attack

void mass_attack_boss_events(GameFrame& f) { mass_attack::run_fight(f); }
// The boss rush's copy runs the same steps: its reset, pair selection and end check act alike.
void rush_mass_attack_boss_events(GameFrame& f) { mass_attack::run_fight(f); }

// --- the set-up ---
//
// The mass-attack boss's set-up: the fight's keys, the two health boxes and each N_Corner's link
// to its body, run on the fight's first update.

namespace mass_attack {

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::cbehave, "cbehave"},
    {Key::cbehave2, "cbehave2"},
    {Key::cbadd, "cbadd"},
    {Key::cscroll, "cscroll"},
    {Key::ccenter, "ccenter"},
    {Key::cground, "cground"},
    {Key::ctogether, "ctogether"},
    {Key::ctogether2, "ctogether2"},
    {Key::ctagout, "ctagout"},
    {Key::cmassattack, "cmassattack"},
};
const KeyEntry& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

namespace {

namespace N = alt::NPC;
namespace C = alt::N_Corner;

constexpr double kBoxOffset = 400, kHealthBoxWidth = 32, kHealthBoxHeight = 96, kBoxMaxSpeed = 800, kBoxDecelerate = 5000;

void create_fighter_health_boxes(GameFrame& f) {
  double counter = 0;
  for (int round = 0; round < 2; ++round) {
    counter += 1;
    Sprite& box = new_sprite(f, type_id::NPC, std::trunc(get(f, Key::ccenter) + kBoxOffset), std::trunc(get(f, Key::cground)),
                             level_layer::collisions);
    v(box, N::type) = box_kind(counter);
    v(box, N::health) = kFighterHealth;
    v(box, N::maxhealth) = kFighterHealth;
    v(box, N::vulnerable) = 1;
    v(box, N::maxspeed) = kBoxMaxSpeed;
    v(box, N::decelerate) = kBoxDecelerate;
    v(box, N::width) = kHealthBoxWidth;
    v(box, N::height) = kHealthBoxHeight;
    for (alt::ValueSlot slot : {N::seeme, N::drop, N::deathpause, N::usurper}) v(box, slot) = 0;
    box.set_width(static_cast<float>(kHealthBoxWidth));
    box.set_height(static_cast<float>(v(box, N::height)));
    text(box, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
    text(box, N::weakmulti) = "1,1,1,1,-0.5,1,0,1,1,1,-0.4";
    if (v(box, N::type) == npc_kind::fighter1_health_box) box.set_x(box.exact_x - 2 * kBoxOffset);
  }
}

// The N_Corner takes the id of the body that names it, its first idle time and its suffix.
void link_fighter(GameFrame& f, FrameObject& corner) {
  const double identity = corner.get_identity_value();
  FrameObject* body = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (body == nullptr && v(d, alt::Demo::uid) == identity) body = &d;
  });
  if (body == nullptr) return;
  v(corner, C::actor_id) = v(*body, alt::Demo::id);
  v(corner, C::idle_timer) = random_int(30) + 100;
  text(corner, C::anim_suffix) = v(corner, C::actor_id) == 2 ? " B" : "";
}

// --- the developer keys ---

void debug_set_low_health(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (v(n, N::type) == npc_kind::fighter1_health_box || v(n, N::type) == npc_kind::fighter2_health_box) v(n, N::health) = 1010;
  });
}

void debug_start_fight(GameFrame& f) {
  if (get(f, Key::cbehave) == as_number(Phase::intro)) show_boss_health_bar_call(f, 3, 0);
  if (get(f, Key::cbehave) < 0) return;
  set_state(f, Key::cbehave, Phase::fight);
  set(f, Key::cbehave2, 0);  // the tagged fighter's id, not a state
}

// Fighter `id` jumps from its body's place to the protagonist's x on the floor, every N_Corner
// showing `animation`.
void debug_jump(GameFrame& f, double id, const char* animation) {
  FrameObject* body = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (body == nullptr && v(d, alt::Demo::id) == id) body = &d;
  });
  if (body == nullptr) return;
  const double r = random_int(400), floor = get(f, Key::cground), px = protagonist(f).exact_x;
  const double cx = static_cast<float>((body->exact_x + px) * 0.5);
  const double cy = static_cast<float>((floor + body->exact_y) * 0.5) - 200 - r;
  arc_call(f, id, 2, body->exact_x, body->exact_y, px, floor, cx, cy, 0, {type_id::Demo});
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) { sprite_of(c).set_animation(animation); });
}

// K, L, M, N, O and U put fighter `id` into a behaviour, whatever the phase.
void debug_behaviour_keys(GameFrame& f, double id) {
  constexpr std::pair<int, FighterState> kKeys[] = {{SDLK_k, FighterState::flip_dive},   {SDLK_l, FighterState::vault_slam},
                                                    {SDLK_m, FighterState::shockwave_slam}, {SDLK_n, FighterState::sword_throw},
                                                    {SDLK_o, FighterState::sword_swing}, {SDLK_u, FighterState::charged_swing}};
  for (const auto& [key, wanted] : kKeys) {
    const FighterState state = wanted;  // a copy the lambdas below can capture
    if (!is_key_pressed(key)) continue;
    bool any = false;
    for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) { any = any || v(c, C::actor_id) == id; });
    if (!any) continue;
    fighter_reset(f, id);
    for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
      if (v(c, C::actor_id) == id) v(c, C::behaviour_state) = static_cast<int>(state);
    });
  }
}

void fighter1_debug_keys(GameFrame& f) {
  if (is_key_pressed(SDLK_p)) send_both_to_together_attack(f);
  if (is_key_pressed(SDLK_y)) debug_set_low_health(f);
  if (is_key_pressed(SDLK_j)) debug_jump(f, 1, "Sideflip");
  debug_behaviour_keys(f, 1);
}

void fighter2_debug_keys(GameFrame& f) {
  if (is_key_pressed(SDLK_y)) debug_start_fight(f);
  if (is_key_pressed(SDLK_j)) debug_jump(f, 2, "Buttflip");
  debug_behaviour_keys(f, 2);
}

}  // namespace

void mass_attack_debug_keys(GameFrame& f) {
  if (!is_key_down(SDLK_h)) fighter1_debug_keys(f);
  if (is_key_down(SDLK_h)) fighter2_debug_keys(f);
}

void mass_attack_boss_init(GameFrame& f) {
  for (Key k : {Key::cbehave, Key::cbehave2, Key::cbadd, Key::cscroll}) insert(f, k, 0);
  insert(f, Key::ccenter, 1600);
  insert(f, Key::cground, 592);
  insert(f, Key::ctogether, 0);
  insert(f, Key::ctogether2, as_number(Together::off));
  const double tag_out = random_int(7) + 2;  // drawn whether or not the key is there
  insert(f, Key::ctagout, tag_out);
  create_fighter_health_boxes(f);
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) { link_fighter(f, c); });
}

// --- the bodies ---
//
// The mass-attack boss's bodies: each fighter's flight along its arc, the landing pose after a
// flip, the arena's walls, the health boxes kept on their bodies with the hurt tint, and the one
// pool of health the two boxes share.


namespace {

namespace N = alt::NPC;
namespace C = alt::N_Corner;
namespace D = alt::Demo;

void landing_pose(GameFrame& f) {
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::landed) != 1) return;
    if (first == nullptr) first = &c;
    show_from_start(sprite_of(c), fighter_animation(c, "Land").c_str());
    v(c, C::landed) = 0;
  });
  if (first != nullptr) play_sound_call(f, sound_id::thump, 1.15, first->exact_x, 0, {type_id::N_Corner});
}

void fighter_arc_step(GameFrame& f, FrameObject& body) {
  const double id = v(body, D::id);
  bool any = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) { any = any || (v(c, C::actor_id) == id && v(c, C::arc_speed) > 0); });
  if (!any) return;
  // The arc's end, seen on the update after the body reached it: a flip lands.
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::actor_id) != id || v(c, C::arc_speed) <= 0 || v(c, C::arc_progress) != 1) return;
    v(c, C::arc_progress) = 0;
    v(c, C::arc_speed) = 0;
    if (shows(c, "Sideflip") || shows(c, "Buttflip") || shows(c, "Flip")) v(c, C::landed) = 1;
  });
  FrameObject* flying = nullptr;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::actor_id) != id || v(c, C::arc_speed) <= 0) return;
    v(c, C::arc_progress) += v(c, C::arc_speed) * dt() * 0.75;
    if (v(c, C::arc_progress) > 1) v(c, C::arc_progress) = 1;
    if (flying == nullptr) flying = &c;
  });
  if (flying == nullptr) return;
  FrameObject& c = *flying;
  compute_bezier_point_call(f, v(c, C::arc_progress), v(c, C::arc_start_x), v(c, C::arc_start_y), v(c, C::arc_control_x),
                            v(c, C::arc_control_y), v(c, C::arc_end_x), v(c, C::arc_end_y), {type_id::N_Corner});
  body.set_position(scene_number(f, HT_SLOT(), "bezierx"), scene_number(f, HT_SLOT(), "beziery"));
}

void fighter_health_box_step(GameFrame& f, FrameObject& box) {
  const double id = std::abs(v(box, N::type)) - 2000;
  FrameObject* body = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (body == nullptr && v(d, D::id) == id) body = &d;
  });
  if (body == nullptr) return;
  bool flying = false, waiting_hidden = false, linked = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    if (v(c, C::actor_id) != id) return;
    linked = true;
    flying = flying || v(c, C::arc_speed) > 0;
    waiting_hidden = waiting_hidden || (v(c, C::behaviour_state) == static_cast<int>(FighterState::tag_out) && v(c, C::hidden_waiting) == 1);
  });
  if (!linked) return;
  if (flying) v(box, N::speed) = v(box, N::speed2) = 0;
  if (v(box, N::enabled) == 0) {
    v(box, N::x) = body->exact_x;
    v(box, N::y) = body->exact_y;
    place_at(box, v(box, N::x), v(box, N::y));
    if (waiting_hidden) {
      v(box, N::y) = global_number(f, global_value::screen_height);
      place_at(box, v(box, N::x), v(box, N::y));
    }
  }
  const bool hurt = v(box, N::vulnerable) <= -10 && v(box, N::vulnerable) > -25;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (v(d, D::id) != id) return;
    if (v(box, N::enabled) == 1) place_at(d, v(box, N::x), v(box, N::y));
    v(d, D::shake) = 0;
  });
  bool tinted = false;
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    const double state = v(c, C::behaviour_state);
    if (v(c, C::actor_id) != id || state == static_cast<int>(FighterState::tag_out) || state == static_cast<int>(FighterState::tag_in)) return;
    c.color = Color{255, 255, 255, c.color.a};
    if (hurt) c.color = Color{255, 0, 0, c.color.a};
    tinted = true;
  });
  if (!tinted || !hurt) return;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (v(d, D::id) == id) v(d, D::shake) = 4;
  });
}

// The boxes of `from` that were hit give their health (the first's) to every box of `to` that has
// more. Returns the health given, 0 when no box of `from` was hit.
double pass_health(GameFrame& f, double from, double to) {
  double given = 0;
  bool first = true;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (v(n, N::type) != from || v(n, N::hitby) == 0) return;
    if (first) given = v(n, N::health);
    first = false;
    v(n, N::hitby) = 0;
  });
  if (given <= 0) return given;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (v(n, N::type) == to && v(n, N::health) > given) v(n, N::health) = given;
  });
  return given;
}

}  // namespace

void fighter_bodies_update(GameFrame& f) {
  if (get(f, Key::cbehave) < static_cast<int>(Phase::won)) landing_pose(f);
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) { fighter_arc_step(f, d); });
  const double centre = get(f, Key::ccenter);
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (d.exact_x > centre + kArenaHalfWidth) d.set_x(centre + kArenaHalfWidth);
  });
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (d.exact_x <= centre - kArenaHalfWidth) d.set_x(centre - kArenaHalfWidth);
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    const double kind = v(n, N::type);
    if (kind >= npc_kind::fighter2_health_box && kind <= npc_kind::fighter1_health_box) fighter_health_box_step(f, n);
  });
}

void share_fighter_health(GameFrame& f) {
  if (pass_health(f, npc_kind::fighter1_health_box, npc_kind::fighter2_health_box) == 0) {
    pass_health(f, npc_kind::fighter2_health_box, npc_kind::fighter1_health_box);
  }
}

}  // namespace mass_attack
