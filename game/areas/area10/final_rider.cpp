// The last phase's second boss, the rider: its frame (the set-up of the keys, the wall and the body,
// the display glued to the body, the hurt shake, the touch, the death key, the afterimages and the
// health bar), its callable groups, and the hand-over to the end of the battle once it dies.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <SDL_keycode.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/final_rider.h"
#include "game/areas/area10/final_rider_kit.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using final_boss_kit::each_npc_of;
using final_boss_kit::key;
using final_boss_kit::set;
using rider_kit::is_display;
namespace N = alt::NPC;
namespace R = alt::R_Oduzereze;

constexpr double kBodyWidth = 192, kBodyHeight = 224, kTallHeight = 320, kMaxHealth = 2650, kTouchDamage = 7;
constexpr double kWallX = 464, kWallY = 720, kRiderWallWidth = 64, kWallHeight = kViewHeight, kWallId = 70;
constexpr double kTrailStart = 120, kTrailFade = 300, kTrailOn = 10, kTrailEvery = 20, kTrailStep = 8;
constexpr double kJumpRise = 700;
constexpr const char* kWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
constexpr const char* kWeakMulti = "0,-0.3,0.2,0,-0.5,0,0,0,0,0,-0.6";
constexpr const char* kTallAnimations[] = {"Stand", "Button", "Stomp", "Leg Up"};


std::vector<FrameObject*>& displays(GameFrame& f, std::vector<FrameObject*>& out) {
  out.clear();
  for_each_instance(f, type_id::R_Oduzereze, [&out](FrameObject& r) {
    if (is_display(r)) out.push_back(&r);
  });
  return out;
}

std::vector<FrameObject*>& bodies(GameFrame& f, std::vector<FrameObject*>& out) {
  out.clear();
  each_npc_of(f, npc_kind::final_rider, [&out](FrameObject& n) { out.push_back(&n); });
  return out;
}

// The frame's lists, kept between passes so a settled pass allocates nothing.
struct RiderLists {
  std::vector<FrameObject*> displays, bodies;
};

void init_final_rider_keys(GameFrame& f, Hashtable& s) {
  if (story_has(f, HT_SLOT(), "yeska_extrapoint")) set_level_flag(f, level_flag::final_ally, true);
  for (const char* k : {"me-wasx", "me-wasy", "me-gox", "me-goy", "me-peakx", "me-peaky", "me-lerp", "me-bezier", "jumpjumps"}) {
    s.set_int_if_absent(k, 0);
  }
  show_boss_health_bar_call(f, 3, 0);
  for (const char* k : {"cockb1", "cockb2", "cockb3", "cocka", "cocktrail", "cockanim"}) s.set_int_if_absent(k, 0);
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, kWallX, kWallY, level_layer::collisions);
  value(wall, alt::ObstacleBox::wall_id) = kWallId;
  value(wall, alt::ObstacleBox::home_x) = wall.exact_x;
  value(wall, alt::ObstacleBox::home_y) = wall.exact_y;
  wall.set_width(static_cast<float>(kRiderWallWidth));
  wall.set_height(static_cast<float>(kWallHeight));
}

void setup_final_rider_npc(FrameObject& body) {
  value(body, N::width) = kBodyWidth;
  value(body, N::height) = kBodyHeight;
  value(body, N::enabled) = 0;
  value(body, N::maxhealth) = kMaxHealth;
  value(body, N::health) = kMaxHealth;
  value(body, N::deathstyle) = 2;
  value(body, N::vulnerable) = 1;
  value(body, N::usurper) = 0;
  value(body, N::drop) = 0;
  value(body, N::direction) = -1;
  value(body, N::quads) = 0;
  Sprite& sp = sprite_of(body);
  sp.set_width(static_cast<float>(kBodyWidth));
  sp.set_height(static_cast<float>(kBodyHeight));
  text(body, N::weaknesses) = kWeaknesses;
  text(body, N::weakmulti) = kWeakMulti;
}

void update_final_rider_body(GameFrame& f, Hashtable& s, RiderLists& lists) {
  for (const char* animation : kTallAnimations) {
    bool plays = false;
    for (FrameObject* d : lists.displays) plays = plays || sprite_of(*d).animation_is(animation);
    if (plays) {
      for (FrameObject* b : lists.bodies) value(*b, N::height) = kTallHeight;
    }
  }
  for (FrameObject* b : lists.bodies) sprite_of(*b).set_height(static_cast<float>(value(*b, N::height)));
  for (FrameObject* b : lists.bodies) {
    const double hurt = value(*b, N::vulnerable);
    if (hurt <= -25 || hurt > -10) continue;
    for (FrameObject* d : lists.displays) {
      const double dy = random_int(7) - 3;
      const double dx = random_int(13) - 6;
      d->set_position(round_half_up(value(*b, N::x)) + dx, round_half_up(value(*b, N::y)) + dy);
      d->color = Color{255, 0, 0, d->color.a};
    }
  }
  for (FrameObject* b : lists.bodies) {
    if (value(*b, N::health) <= 0 && !s.has_cached(HT_SLOT(), "cockdeath")) s.set_int_if_absent_cached(HT_SLOT(), "cockdeath", 0);
  }
  FrameObject* box = first_of(f, type_id::Mother);
  if (box == nullptr) return;
  for (FrameObject* b : lists.bodies) {
    const double w = value(*b, N::width), h = value(*b, N::height);
    if (std::abs(box->exact_x - b->exact_x) <= w / 2 && std::abs(box->exact_y - (b->exact_y - h / 2)) <= h / 2) {
      final_boss_kit::drop_hurt_box(f, *box, kTouchDamage);
    }
  }
}

void glue_displays(GameFrame& f, Hashtable& s, RiderLists& lists) {
  for (size_t i = 0; i < lists.displays.size(); ++i) {
    FrameObject& d = *lists.displays[i];
    const FrameObject& b = *lists.bodies[i % lists.bodies.size()];
    d.set_position(round_half_up(value(b, N::x)), round_half_up(value(b, N::y)));
    Sprite& sp = sprite_of(d);
    sp.set_width(static_cast<float>(sp.image_width() * 2 * value(b, N::direction)));
    d.color = Color{255, 255, 255, d.color.a};
  }
  for (FrameObject* b : lists.bodies) value(*b, N::height) = kBodyHeight;
  update_final_rider_body(f, s, lists);
}

void fade_afterimages(GameFrame& f) {
  for_each_instance(f, type_id::R_Oduzereze, [](FrameObject& r) {
    if (r.is_destroyed() || value(r, R::role) != 1) return;
    r.color.a = static_cast<uint8_t>(trunc_i32(std::clamp(value(r, R::opacity_clock) / 100 * 255, 0.0, 255.0)));
    value(r, R::opacity_clock) -= dt() * kTrailFade;
    if (value(r, R::opacity_clock) <= 0) r.destroy();
  });
}

void update_final_rider_health_bar(GameFrame& f, Hashtable& s, RiderLists& lists) {
  bool bar = false;
  for_each_instance(f, type_id::HudPiece, [&bar](FrameObject& h) {
    const double k = value(h, alt::HudPiece::kind);
    bar = bar || (!h.is_destroyed() && k >= 7 && k <= 10);
  });
  if (!bar || !s.has_cached(HT_SLOT(), "cocktavik")) return;
  double shown = 0, most = 0;
  if (!lists.bodies.empty()) {
    const FrameObject& b = *lists.bodies.front();
    shown += std::clamp(value(b, N::health), 0.0, std::max(0.0, value(b, N::maxhealth)));
    most += value(b, N::maxhealth);
  }
  global_number(f, global_value::scratch_counter) = shown;
  global_number(f, global_value::scratch_angle) = most;
  s.set_double_if_absent_cached(HT_SLOT(), "bossmax", most);
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    const double k = value(h, alt::HudPiece::kind);
    if (h.is_destroyed() || k < 7 || k > 10) return;
    value(h, alt::HudPiece::value10) = shown;
    value(h, alt::HudPiece::value11) = key(s, "bossmax");
  });
}

void spawn_trail_image_from_display(GameFrame& f, RiderLists& lists) {
  if (lists.displays.empty() || lists.bodies.empty()) return;
  Sprite& d = sprite_of(*lists.displays.front());
  const FrameObject& b = *lists.bodies.front();
  Sprite& image = new_sprite(f, type_id::R_Oduzereze, b.exact_x, b.exact_y, level_layer::back);
  image.flags |= kFlagShaderOff;
  value(image, R::role) = 1;
  value(image, R::opacity_clock) = kTrailStart;
  image.set_animation(d.get_animation_name());
  image.force_frame(d.get_frame());
  image.set_width(static_cast<float>(d.get_width()));
  image.set_height(static_cast<float>(d.get_height()));
  image.set_angle(static_cast<float>(d.get_angle()));
}

// A landing's "Land" back to "Default" at its fourth frame, with a turn when the rider landed
// facing away from the protagonist.
void land_displays(GameFrame& f, RiderLists& lists) {
  bool landed = false;
  for (FrameObject* d : lists.displays) {
    Sprite& sp = sprite_of(*d);
    if (!sp.animation_is("Land") || sp.get_frame() < 4) continue;
    sp.set_animation("Default");
    sp.restart_animation();
    landed = true;
  }
  if (!landed || f.instances(type_id::Mother).empty()) return;
  const FrameObject& box = *first_of(f, type_id::Mother);
  for (FrameObject* b : lists.bodies) {
    const double away = b->exact_x > box.exact_x ? 1 : (b->exact_x < box.exact_x ? -1 : 0);
    if (value(*b, N::direction) == away) f.scene_variables()->set_int_if_absent_cached(HT_SLOT(), "cockturn", 0);
  }
}

}  // namespace

void reset_rider_attack_keys(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  for (const char* k : {"cockb1", "cockb2", "cockb3", "cocka"}) s->set_double(k, 0);
}

void kill_summoned_enemies(GameFrame& f) {
  for (int k : {npc_kind::first_area_charger, npc_kind::forest_critter, npc_kind::spit_hopper, npc_kind::spin_charger,
                npc_kind::desert_launcher, npc_kind::enemy_controller}) {
    each_npc_of(f, k, [](FrameObject& n) {
      value(n, N::health) = 0;
      value(n, N::deathpause) = 0;
    });
  }
}

void start_rider_jump(GameFrame& f, double mode, double rate, double from_x, double from_y, double to_x, double to_y,
                      double peak_x, double peak_y) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr || !level_flag_on(f, level_flag::final_rider) || !finale_section_on(f)) return;
  bool any = false;
  for_each_instance(f, type_id::R_Oduzereze, [&any](FrameObject& r) {
    if (!is_display(r)) return;
    any = true;
    Sprite& sp = sprite_of(r);
    if (!sp.animation_is("Jump")) {
      sp.set_animation("Jump");
      sp.restart_animation();
    }
  });
  if (!any) return;
  s->set_double("me-lerp", 0);
  s->set_double("me-bezier", rate);
  s->set_double("me-wasx", from_x);
  s->set_double("me-wasy", from_y);
  s->set_double("me-gox", to_x);
  s->set_double("me-goy", to_y);
  s->set_double("me-peakx", mode == 1 ? (from_x + to_x) / 2 : peak_x);
  s->set_double("me-peaky", mode == 1 ? std::max(from_y, to_y) - kJumpRise : peak_y);
}

void run_final_rider_group(GameFrame& f) {
  Hashtable* sp = f.scene_variables();
  if (sp == nullptr) return;
  Hashtable& s = *sp;
  RiderLists& lists = f.state<RiderLists>();
  if (!s.has_cached(HT_SLOT(), "cocktavik")) {
    s.set_int_if_absent_cached(HT_SLOT(), "cocktavik", 0);
    s.set_int_if_absent_cached(HT_SLOT(), "cheatwrench", 0);
    init_final_rider_keys(f, s);
  }
  each_npc_of(f, npc_kind::final_rider, [](FrameObject& n) {
    if (!npc_is_new(n)) return;
    set_state(value(n, N::set), NpcSetup::set_up);
    setup_final_rider_npc(n);
  });
  const bool rocks = s.has_cached(HT_SLOT(), "cockrocks");
  each_npc_of(f, npc_kind::final_rider, [rocks](FrameObject& n) {
    text(n, N::weaknesses) = rocks ? "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1" : kWeaknesses;
  });
  if (rocks) rider_kit::glow_while_rocks_lie(f);
  if (rocks) {
    bool any_rock = false;
    for_each_instance(f, type_id::Gadget, [&any_rock](FrameObject& g) {
      any_rock = any_rock || (!g.is_destroyed() && value(g, alt::Gadget::kind) == gadget_kind::bashable_rock);
    });
    if (!any_rock) s.remove("cockRocks");
  }
  if (global_number(f, global_value::debug_mode) == 1 && !is_key_down(SDLK_LSHIFT) && is_key_down(SDLK_RCTRL)) {
    run_final_rider_debug_keys(f);
  }
  if (s.has_cached(HT_SLOT(), "cockact1") && !s.has_cached(HT_SLOT(), "cockact2")) init_final_rider_act_keys(f);
  if (!s.has_cached(HT_SLOT(), "cockdeath") && s.has_cached(HT_SLOT(), "cockact2")) run_final_rider_acts(f);
  displays(f, lists.displays);
  bodies(f, lists.bodies);
  if (!s.has_cached(HT_SLOT(), "cockdeath") && s.has_cached(HT_SLOT(), "cockb1") && !lists.displays.empty() && !lists.bodies.empty()) {
    run_final_rider_attacks(f);
  }
  if (key(s, "me-bezier") > 0 && !lists.displays.empty()) run_final_rider_jump(f);
  land_displays(f, lists);
  for (FrameObject* b : lists.bodies) b->set_position(round_half_up(value(*b, N::x)), round_half_up(value(*b, N::y)));
  const bool dead = s.has_cached(HT_SLOT(), "cockdeath");
  if (!dead && !lists.bodies.empty() && !lists.displays.empty()) glue_displays(f, s, lists);
  if (s.has_cached(HT_SLOT(), "cockdeath")) {
    set(s, "wshakes", (random_int(10) + 1) / 100.0);
    run_final_rider_death(f);
  }
  if (s.has_cached(HT_SLOT(), "cocktrail") && key(s, "cocktrail") > kTrailOn) {
    s.add_double_cached(HT_SLOT(), "cocktrail", frame_units());
    if (key(s, "cocktrail") >= kTrailEvery) {
      s.sub_double_cached(HT_SLOT(), "cocktrail", kTrailStep);
      spawn_trail_image_from_display(f, lists);
    }
  }
  fade_afterimages(f);
  if (!s.has_cached(HT_SLOT(), "cockdeath")) rider_kit::run_final_rider_hazards(f);
  if (!s.has_cached(HT_SLOT(), "cockdeath") && rider_kit::first_display(f) != nullptr) rider_kit::run_blue_mode(f);
  FrameObject* box = f.instances(type_id::Mother).empty() ? nullptr : first_of(f, type_id::Mother);
  if (!s.has_cached(HT_SLOT(), "cockdeath") && s.has_cached(HT_SLOT(), "cockscroll") && box != nullptr &&
      value(*box, alt::Mother::cutscene) != 1) {
    run_final_rider_scroll(f);
  }
  update_final_rider_health_bar(f, s, lists);
}
