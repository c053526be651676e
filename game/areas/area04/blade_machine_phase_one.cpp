// The blade machine's blades and body: the blades' spin toward a target, running down or turning
// home; the weak point open only while a blade stands between 45 and 248 degrees; the blade loop
// and blur; the hits of melee boxes, shots and explosives on the blades; the fast blades' touch;
// and the body that throws the protagonist outside the safe band ahead of its front, with the
// health bar fed from the machine's NPC.

#include <cmath>

#include "game/areas/area04/blade_machine.h"

#include "game/areas/owner_bodies.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

const char* const kOpenWeaknesses = "1,1,1,1,1,1,0,1,1,1";
constexpr double kWindowFrom = 45, kWindowTo = 248;
constexpr double kBladeTouchDamage = 15;
constexpr double kBodyDamage = 10, kBodyDamageChallenge = 15;

double distance(const FrameObject& a, double x, double y) { return std::hypot(a.exact_x - x, a.exact_y - y); }
double box_middle_x(const FrameObject& o) {
  return (static_cast<float>(o.get_box_edge(BoxEdge::left)) + static_cast<float>(o.get_box_edge(BoxEdge::right))) / 2.0f;
}
double box_middle_y(const FrameObject& o) {
  return (static_cast<float>(o.get_box_edge(BoxEdge::top)) + static_cast<float>(o.get_box_edge(BoxEdge::bottom))) / 2.0f;
}
bool is_hit_box(const FrameObject& r) { return value(r, alt::Randoms::type) == random_type::hitbox; }

// An explosion thrown from the first selected blade toward a point.
void struck_side_explosion(GameFrame& f, double cx, double cy, int saved_list) {
  FrameObject* blade = first_selected(f.instances(type_id::BossPart));
  if (blade == nullptr) return;
  const double d = direction_between(blade->exact_x, blade->exact_y, cx, cy);
  const int r1 = random_int(65);
  const int r2 = random_int(65);
  spawn_effect_call(f, "Front", blade->exact_x + 70 * cos_deg(d) - 32 + r2, blade->exact_y + 70 * sin_deg(d) - 32 + r1,
                    "Animation,Explosion 1", {type_id::BossPart, saved_list});
}

// Returns the spin the blades are struck to (0 when nothing struck them).
double melee_blade_hit(GameFrame& f) {
  const hunt::Keys k = keys(f);
  InstanceList& boxes = f.instances(type_id::Randoms);
  FrameObject* typed = nullptr;
  FrameObject* parry = nullptr;
  double spin = 0;
  for_each_selected(boxes, [&](FrameObject& r) {
    const double type = value(r, alt::Randoms::damagetype);
    const double attack = value(r, alt::Randoms::HitBox::attack);
    if (typed == nullptr && type >= damage_type::charged && type <= damage_type::rocket_bomb) typed = &r;
    if (parry == nullptr && attack >= attack_kind::wrench_spin && attack <= attack_kind::wrench_swing) parry = &r;
  });
  if (typed != nullptr) {
    k.set("bladeshitable", 20);
    struck_side_explosion(f, box_middle_x(*typed), box_middle_y(*typed), type_id::Randoms);
    spin = 600;
    k.set("bladesacc", 2400);
  }
  if (parry != nullptr) {
    k.set("bladeshitable", 15);
    struck_side_explosion(f, box_middle_x(*parry), box_middle_y(*parry), type_id::Randoms);
    spin = 420;
    k.set("bladesacc", 2400);
  }
  return spin;
}

// Whether some selected blade lies within `reach` of its paired object among those `keep` keeps.
template <class Keep>
bool blade_near_paired(GameFrame& f, int list_id, Keep keep, double reach) {
  SelectionGuard guard(f, list_id, SelectionStart::select_all);
  if (keep_selected(f.instances(list_id), keep) == 0) return false;
  bool near = false;
  int n = 0;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& blade) {
    FrameObject* other = partner(f, list_id, n++);
    if (other != nullptr && distance(blade, other->exact_x, other->exact_y) <= reach) near = true;
  });
  return near;
}

// Returns the spin the blades are struck to.
double struck_by_shot(GameFrame& f, double spin) {
  const hunt::Keys k = keys(f);
  k.set("bladeshitable", 6);
  // The explosion flies toward the first Randoms of the frame, or the list's default object when
  // there is none.
  const FrameObject& first_random = *first_of(f, type_id::Randoms);
  struck_side_explosion(f, box_middle_x(first_random), box_middle_y(first_random), type_id::PlayerShot);
  k.set("bladesacc", 2400);
  return spin;
}

bool is_plain_shot(const FrameObject& s) {
  return value(s, alt::PlayerShot::kind) >= player_shot_kind::charged_shot &&
         value(s, alt::PlayerShot::kind) <= player_shot_kind::standard_shot;
}
bool is_missile(const FrameObject& s) { return value(s, alt::PlayerShot::kind) == player_shot_kind::missile; }
bool is_thrown_explosive(const FrameObject& e) { return value(e, alt::ExplosiveBody::body_class) == 2; }

}  // namespace

void blade_hit_tests(GameFrame& f) {
  const hunt::Keys k = keys(f);
  InstanceList& blades = f.instances(type_id::BossPart);
  double spin = 0;  // the spin a hit sets, the last hit's
  // Melee: the blades near their paired hit box, then every hit box.
  if (k.get("bladeshitable") == 1 &&
      count_where(f, type_id::Randoms, SelectionStart::select_all, [](FrameObject& r) { return is_hit_box(r); }) > 0) {
    SelectionGuard guard(f, {type_id::BossPart, type_id::Randoms}, SelectionStart::keep);
    InstanceList& boxes = f.instances(type_id::Randoms);
    keep_selected(boxes, [](FrameObject& r) { return is_hit_box(r); });
    int n = 0;
    const int near = keep_selected(blades, [&](FrameObject& blade) {
      FrameObject* box = partner(f, type_id::Randoms, n++);
      return distance(blade, box_middle_x(*box), box_middle_y(*box)) <= 180;
    });
    if (near > 0) {
      if (const double struck = melee_blade_hit(f); struck != 0) spin = struck;
    }
  }
  if (blade_near_paired(f, type_id::ExplosiveBody, [](FrameObject& e) { return is_thrown_explosive(e); }, 130)) {
    for_each_instance(f, type_id::ExplosiveBody, [](FrameObject& e) {
      if (is_thrown_explosive(e)) value(e, alt::ExplosiveBody::value25) = 0;
    });
  }
  if (k.get("bladeshitable") == 1 && blade_near_paired(f, type_id::PlayerShot, [](FrameObject& s) { return is_plain_shot(s); }, 130)) {
    for_each_instance(f, type_id::PlayerShot, [](FrameObject& s) {
      if (is_plain_shot(s)) value(s, alt::PlayerShot::life) = 0;
    });
    spin = struck_by_shot(f, 350);
    for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
      if (is_hit_box(r) && value(r, alt::Randoms::HitBox::target) == hit_target::enemies) r.destroy();
    });
  }
  if (k.get("bladeshitable") == 1 && blade_near_paired(f, type_id::PlayerShot, [](FrameObject& s) { return is_missile(s); }, 160)) {
    bool armed = false;
    for_each_instance(f, type_id::PlayerShot, [&](FrameObject& s) {
      if (!is_missile(s) || value(s, alt::PlayerShot::kind_state_b) <= 0) return;
      value(s, alt::PlayerShot::life) = 0;
      armed = true;
    });
    if (armed) spin = struck_by_shot(f, 400);
    for_each_instance(f, type_id::PlayerShot, [](FrameObject& s) {
      if (is_missile(s) && value(s, alt::PlayerShot::kind_state_b) == 0) value(s, alt::PlayerShot::kind_state_b) = -1;
    });
  }
  if (spin != 0) {
    const double pitch = static_cast<float>(random_int(201) + 1800) / 1000.0f;
    FrameObject* blade = first_selected(blades);
    play_sound_call(f, sound_id::clink, pitch, blade != nullptr ? blade->exact_x : 0, -2, {type_id::BossPart});
    k.set("blades", spin);
  }
}

namespace {

void machine_open_window(GameFrame& f, InstanceList& npcs) {
  const hunt::Keys k = keys(f);
  bool hurt = false;
  for_each_selected(npcs, [&](FrameObject& n) { hurt = hurt || value(n, alt::NPC::vulnerable) < 0; });
  if (hurt) k.set("bladeshitable", 16);
  for_each_selected(npcs, [](FrameObject& n) {
    if (value(n, alt::NPC::vulnerable) != 1) return;
    value(n, alt::NPC::vulnerable) = 0;
    text(n, alt::NPC::weaknesses).clear();
  });
  bool in_window = false;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& b) {
    in_window = in_window || (value(b, blade_angle) >= kWindowFrom && value(b, blade_angle) < kWindowTo);
  });
  if (!in_window) return;
  for_each_selected(npcs, [](FrameObject& n) {
    if (value(n, alt::NPC::vulnerable) != 0) return;
    value(n, alt::NPC::vulnerable) = 1;
    text(n, alt::NPC::weaknesses) = kOpenWeaknesses;
  });
}

void machine_guard_events(GameFrame& f) {
  InstanceList& npcs = f.instances(type_id::NPC);
  for_each_selected(npcs, [](FrameObject& n) {
    if (value(n, alt::NPC::vulnerable) != 1) return;
    value(n, alt::NPC::vulnerable) = 0;
    text(n, alt::NPC::weaknesses).clear();
  });
  if (keys(f).get("bladeshitable") >= 1) machine_open_window(f, npcs);
  if (f.state<BladeMachineState>().weak_point_glow.due(f.total_time, 0.5)) {
    FrameObject* open = nullptr;
    for_each_selected(npcs, [&](FrameObject& n) {
      if (open == nullptr && value(n, alt::NPC::vulnerable) == 1) open = &n;
    });
    if (open != nullptr) {
      const double x = open->exact_x, y = open->exact_y - sprite_of(*open).get_height() * 0.5;
      spawn_effect_call(f, "Front", x, y, "AnimFrame,12,Width*,0.4,Height*,0.4,#Opacity,50,#SubOpacity,300,#Type,-62",
                        {type_id::BossPart, type_id::NPC});
      spawn_effect_call(f, "Front", x, y, "AnimFrame,7,Width*,0.3,Height*,0.3,#SubOpacity,400,#Resize,240,Filter,255,#Type,-62",
                        {type_id::BossPart, type_id::NPC});
    }
  }
  int n = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != machine_kind::weak_point_glow) return;
    FrameObject* npc = partner(f, type_id::NPC, n++);
    e.set_position(npc->exact_x, npc->exact_y - sprite_of(*npc).get_height() * 0.5);
  });
}

void blade_blur(GameFrame& f) {
  const hunt::Keys k = keys(f);
  if (k.get("wheelspin") < 12) return;
  k.add("wheelspin", -8);
  FrameObject* blade = first_selected(f.instances(type_id::BossPart));
  std::string& angle = f.state<BladeMachineState>().number_text;
  number_to_string_into(random_int(kFullTurn), angle);
  spawn_effect_call(f, "Front", blade->exact_x, blade->exact_y,
                    property_text({"Animation,Default2,AnimFrame,28,#Type,-61,Filter,5766399,Width*,0.8,Height*,0.8,"
                                   "#Resize,800,#Opacity,150,#SubOpacity,1500,Back,Angle,",
                                   angle}),
                    {type_id::BossPart});
}

void blade_sound_update(GameFrame& f, double frequency) {
  const hunt::Keys k = keys(f);
  set_channel_frequency(forest_sound::machine_blade_loop, frequency);
  FrameObject* blade = first_selected(f.instances(type_id::BossPart));
  const FrameObject& edge = *first_of(f, type_id::ViewEdgeLeft);
  const double zoom = global_number(f, global_value::view_zoom);
  // A view without a zoom plays the blades unpanned.
  float pan = 0;
  if (zoom != 0 && blade != nullptr) {
    pan = static_cast<float>(blade->exact_x - edge.get_box_edge(BoxEdge::right) -
                             global_number(f, global_value::view_width) * 0.5) /
          22.0f / static_cast<float>(zoom);
  }
  set_channel_pan(forest_sound::machine_blade_loop, pan);
  if (k.get("blades") == 0) {
    k.remove("trainy2");
    pause_channel(forest_sound::machine_blade_loop);
  }
}

// The fast blades hurt the protagonist within reach of his chest.
void blade_touch(GameFrame& f) {
  const hunt::Keys k = keys(f);
  FrameObject& m = protagonist(f);
  if (k.get("blades") < 400 || k.get("act") >= act::defeat || value(m, alt::Mother::invincible) > 0) return;
  bool near = false;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& b) {
    near = near || distance(b, m.exact_x, m.exact_y - 48) <= sprite_of(b).image_width() + 30;
  });
  if (near) protagonist_hit(f, kBladeTouchDamage);
}

}  // namespace

void machine_blade_events(GameFrame& f) {
  const hunt::Keys k = keys(f);
  InstanceList& blades = f.instances(type_id::BossPart);
  for_each_selected(blades, [](FrameObject& b) {
    if (value(b, blade_angle) >= kFullTurn) value(b, blade_angle) -= kFullTurn;
    if (value(b, blade_angle) < 0) value(b, blade_angle) += kFullTurn;
  });
  if (count_where(f, type_id::NPC, SelectionStart::select_all,
                  [](FrameObject& n) { return is_machine_npc(n) && value(n, alt::NPC::vulnerable) < 0; }) > 0) {
    k.set("bladeshitwait", 20);
  }
  if (k.get("behave") >= 1) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return is_machine_npc(n); },
              [&](InstanceList&) { machine_guard_events(f); });
  }
  if (k.get("bladeshitable") >= 1) {
    if (k.get("bladeshitable") > 1) {
      k.add("bladeshitable", -frame_units());
      if (k.get("bladeshitable") < 1) k.set("bladeshitable", 1);
    }
    if (k.get("bladeshitwait") <= 0) blade_hit_tests(f);
  }
  if (const double target = k.get("bladespeed"); target != 0) {
    k.add("blades", k.get("bladesacc") * dt() * sign(target));
    if (target > 0 && k.get("blades") > target) k.set("blades", target);
    if (target < 0 && k.get("blades") < target) k.set("blades", target);
  }
  if (k.get("bladespeed") == 0) {
    const double was = sign(k.get("blades"));
    k.add("blades", -k.get("bladesacc") * dt() * was);
    // The spin runs down to exactly 0 without passing it.
    if (was == 1 && k.get("blades") < 0) k.set("blades", 0);
    if (was == -1 && k.get("blades") > 0) k.set("blades", 0);
  }
  if (k.get("blades0") == 0) {
    const double turn = k.get("blades") * dt();
    for_each_selected(blades, [turn](FrameObject& b) { value(b, blade_angle) += turn; });
  }
  if (k.get("blades0") == 1) {
    bool home = false;
    for_each_selected(blades, [&](FrameObject& b) {
      const double a = value(b, blade_angle);
      value(b, blade_angle) = rotate_towards(a, 0, angle_between(a, 0) * dt() * 2.5);
      home = home || round_half_up(value(b, blade_angle)) == 0;
    });
    if (home) k.set("blades0", 0);
    if (k.get("bladeshitable") > 1 && k.get("act") < act::breakdown) k.set("blades0", 0);
  }
  if (k.get("blades") >= 400) {
    k.add("wheelspin", k.get("blades") * dt());
    blade_blur(f);
  }
  const bool sound_on = scene_number(f, HT_SLOT(), "basefx_vol") > 0;
  if (k.get("blades") != 0 && sound_on && !is_channel_playing(forest_sound::machine_blade_loop)) {
    play_sound_by_index(sound_id::machine_blades, forest_sound::machine_blade_loop, true);
    mark_channel(forest_sound::machine_blade_loop);
    set_effects_volume(f, forest_sound::machine_blade_loop, -5);
    k.insert("trainy2", 0);
  }
  if (k.has("trainy2") && sound_on) {
    blade_sound_update(f, static_cast<float>(std::fabs(k.get("blades"))) / 2000.0f);
  }
  int n = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != machine_kind::blade_blur) return;
    FrameObject* blade = partner(f, type_id::BossPart, n++);
    e.set_position(blade->exact_x, blade->exact_y);
  });
  blade_touch(f);
}

// --- the body's contact and the health bar ---

namespace {

void throw_protagonist(GameFrame& f, double angle) {
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::x) = 732 * cos_deg(angle) + kTrackX;
  value(m, alt::Mother::y) = 732 * sin_deg(angle) + kTrackY + 48;
  value(m, alt::Mother::speed2) = -300;
  if (value(m, alt::Mother::y) - m.exact_y > 0) value(m, alt::Mother::speed2) = 300;
  if (value(m, alt::Mother::speed2) == -300 && value(m, alt::Mother::move1) == special_state::hurt) {
    value(m, alt::Mother::speed2) = 600;
  }
}

void body_hit_far(GameFrame& f, double angle) {
  throw_protagonist(f, angle + 302);
  FrameObject& m = protagonist(f);
  m.set_position(round_half_up(value(m, alt::Mother::x)), round_half_up(value(m, alt::Mother::y)));
  if (value(m, alt::Mother::invincible) <= 0) protagonist_hit(f, kBodyDamage);
}

void body_hit_near(GameFrame& f, double angle) {
  throw_protagonist(f, angle - 13);
  FrameObject& m = protagonist(f);
  const double was_x = m.exact_x, was_y = m.exact_y;
  m.set_position(round_half_up(value(m, alt::Mother::x)), round_half_up(value(m, alt::Mother::y)));
  if (projectile::overlaps_any(f, m, group_id::Solids)) {
    m.set_position(was_x, was_y);
    value(m, alt::Mother::x) = m.exact_x;
    value(m, alt::Mother::y) = m.exact_y;
  }
  if (value(m, alt::Mother::invincible) <= 0) {
    Sprite& hit = protagonist_hit(f, kBodyDamage);
    if (global_number(f, global_value::challenge_level) > 0) value(hit, alt::Randoms::HitBox::damage) = kBodyDamageChallenge;
  }
}

// Safe only between 8 and 63 degrees ahead of the front; thrown ahead of it elsewhere.
void machine_body_hit(GameFrame& f) {
  const hunt::Keys k = keys(f);
  double player = k.get("playerangle");
  if (player >= kFullTurn) player -= kFullTurn;
  if (player < 0) player += kFullTurn;
  k.set("playerangle", player);
  double d = k.get("angle") - k.get("playerangle");
  if (d >= kFullTurn) d -= kFullTurn;
  if (d < 0) d += kFullTurn;
  const double angle = k.get("angle");
  if (d >= 63 && d < 215) body_hit_far(f, angle);
  if (d >= 215 || d <= 8) body_hit_near(f, angle);
}

}  // namespace

void machine_contact_events(GameFrame& f) {
  const hunt::Keys k = keys(f);
  const bool alive = count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
                       return is_machine_npc(n) && value(n, alt::NPC::health) > 0;
                     }) > 0;
  if (value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) > 0 && k.get("circle") == 1 && alive &&
      k.get("hurtyou") == 1) {
    const FrameObject& m = protagonist(f);
    k.set("playerangle", direction_between(kTrackX, kTrackY, m.exact_x, m.exact_y - 48));
    machine_body_hit(f);
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return is_machine_npc(n); }, [&](InstanceList&) {
    with_kept(f, type_id::HudPiece, SelectionStart::select_all,
              [](FrameObject& h) {
                return value(h, alt::HudPiece::kind) >= hud_piece_kind::boss_bar_trail &&
                       value(h, alt::HudPiece::kind) <= hud_piece_kind::boss_bar_frame;
              },
              [&](InstanceList& pieces) {
                int n = 0;
                for_each_selected(pieces, [&](FrameObject& h) {
                  value(h, alt::HudPiece::BossBar::health) = value(*partner(f, type_id::NPC, n++), alt::NPC::health);
                });
                n = 0;
                for_each_selected(pieces, [&](FrameObject& h) {
                  value(h, alt::HudPiece::BossBar::max_health) = value(*partner(f, type_id::NPC, n++), alt::NPC::maxhealth);
                });
              });
  });
}

}  // namespace machine
