// The last phase's second boss, the rider: its frame (the set-up of the keys, the wall and the body,
// the display glued to the body, the hurt shake, the touch, the death key, the afterimages and the
// health bar), its callable groups, and the hand-over to the end of the battle once it dies; the
// act scheduler with its jumps and camera, the developer keys, and the end of the battle.

#include <SDL_keycode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/final_rider.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/story_flag_names.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace rider_kit {

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::cocktrail, "cocktrail"},
    {Key::cockdeath, "cockdeath"},
    {Key::cocktavik, "cocktavik"},
    {Key::bossmax, "bossmax"},
    {Key::cockturn, "cockturn"},
    {Key::cheatwrench, "cheatwrench"},
    {Key::cockrocks, "cockrocks"},
    {Key::cockact1, "cockact1"},
    {Key::cockact2, "cockact2"},
    {Key::cockb1, "cockb1"},
    {Key::cockscroll, "cockscroll"},
    {Key::bossrushend, "bossrushend"},
    {Key::birdrush, "birdrush"},
    {Key::cockphase, "cockphase"},
    {Key::cockcharge, "cockcharge"},
    {Key::cockjump, "cockjump"},
    {Key::cockact3, "cockact3"},
    {Key::jumpjumps, "jumpjumps"},
    {Key::cockact4, "cockact4"},
    {Key::cockgrounded, "cockgrounded"},
    {Key::bezierx, "bezierx"},
    {Key::beziery, "beziery"},
    {Key::cockb2, "cockb2"},
    {Key::cockb3, "cockb3"},
    {Key::cockblue, "cockblue"},
    {Key::no_cockturn, "no_cockturn"},
    {Key::cocka, "cocka"},
    {Key::cockanim, "cockanim"},
    {Key::me_bezier, "me-bezier"},
    {Key::me_lerp, "me-lerp"},
    {Key::me_wasx, "me-wasx"},
    {Key::me_wasy, "me-wasy"},
    {Key::me_peakx, "me-peakx"},
    {Key::me_peaky, "me-peaky"},
    {Key::me_gox, "me-gox"},
    {Key::me_goy, "me-goy"},
    {Key::preventmusic, "PreventMusic"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

}  // namespace rider_kit

using rider_kit::Key;
using namespace fight_keys::verbs;

namespace {

using final_boss_kit::each_npc_of;
using rider_kit::is_display;
namespace N = alt::NPC;
namespace R = alt::R_Oduzereze;

constexpr double kBodyWidth = 192, kBodyHeight = 224, kTallHeight = 320, kMaxHealth = 2650, kTouchDamage = 7;
constexpr double kWallX = 464, kWallY = 720, kRiderWallWidth = 64, kWallHeight = kViewHeight, kWallId = 70;
constexpr double kTrailStart = 120, kTrailFade = 300, kRiderTrailOn = 10, kTrailEvery = 20, kTrailStep = 8;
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

void init_final_rider_keys(GameFrame& f) {
  if (story_has(f, HT_SLOT(), "yeska_extrapoint")) set_level_flag(f, level_flag::final_ally, true);
  for (Key k : {Key::me_wasx, Key::me_wasy, Key::me_gox, Key::me_goy, Key::me_peakx, Key::me_peaky, Key::me_lerp,
                Key::me_bezier, Key::jumpjumps}) {
    insert(f, k, 0);
  }
  show_boss_health_bar_call(f, 3, 0);
  for (Key k : {Key::cockb1, Key::cockb2, Key::cockb3, Key::cocka, Key::cocktrail, Key::cockanim}) insert(f, k, 0);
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

void update_final_rider_body(GameFrame& f, RiderLists& lists) {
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
    if (value(*b, N::health) <= 0 && !has(f, Key::cockdeath)) insert(f, Key::cockdeath, 0);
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

void glue_displays(GameFrame& f, RiderLists& lists) {
  for (size_t i = 0; i < lists.displays.size(); ++i) {
    FrameObject& d = *lists.displays[i];
    const FrameObject& b = *lists.bodies[i % lists.bodies.size()];
    d.set_position(round_half_up(value(b, N::x)), round_half_up(value(b, N::y)));
    Sprite& sp = sprite_of(d);
    sp.set_width(static_cast<float>(sp.image_width() * 2 * value(b, N::direction)));
    d.color = Color{255, 255, 255, d.color.a};
  }
  for (FrameObject* b : lists.bodies) value(*b, N::height) = kBodyHeight;
  update_final_rider_body(f, lists);
}

void fade_afterimages(GameFrame& f) {
  for_each_instance(f, type_id::R_Oduzereze, [](FrameObject& r) {
    if (value(r, R::role) != 1) return;
    r.color.a = static_cast<uint8_t>(trunc_i32(std::clamp(value(r, R::opacity_clock) / 100 * 255, 0.0, 255.0)));
    value(r, R::opacity_clock) -= dt() * kTrailFade;
    if (value(r, R::opacity_clock) <= 0) r.destroy();
  });
}

void update_final_rider_health_bar(GameFrame& f, RiderLists& lists) {
  bool bar = false;
  for_each_instance(f, type_id::HudPiece, [&bar](FrameObject& h) {
    const double k = value(h, alt::HudPiece::kind);
    bar = bar || (k >= 7 && k <= 10);
  });
  if (!bar || !has(f, Key::cocktavik)) return;
  double shown = 0, most = 0;
  if (!lists.bodies.empty()) {
    const FrameObject& b = *lists.bodies.front();
    shown += std::clamp(value(b, N::health), 0.0, std::max(0.0, value(b, N::maxhealth)));
    most += value(b, N::maxhealth);
  }
  global_number(f, global_value::scratch_counter) = shown;
  global_number(f, global_value::scratch_angle) = most;
  insert(f, Key::bossmax, most);
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& h) {
    const double k = value(h, alt::HudPiece::kind);
    if (k < 7 || k > 10) return;
    value(h, alt::HudPiece::value10) = shown;
    value(h, alt::HudPiece::value11) = get(f, Key::bossmax);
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
    if (value(*b, N::direction) == away) insert(f, Key::cockturn, 0);
  }
}

}  // namespace

void reset_rider_attack_keys(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  for (Key k : {Key::cockb1, Key::cockb2, Key::cockb3, Key::cocka}) set(f, k, 0);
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
  set(f, Key::me_lerp, 0);
  set(f, Key::me_bezier, rate);
  set(f, Key::me_wasx, from_x);
  set(f, Key::me_wasy, from_y);
  set(f, Key::me_gox, to_x);
  set(f, Key::me_goy, to_y);
  set(f, Key::me_peakx, mode == 1 ? (from_x + to_x) / 2 : peak_x);
  set(f, Key::me_peaky, mode == 1 ? std::max(from_y, to_y) - kJumpRise : peak_y);
}

void run_final_rider_group(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  RiderLists& lists = f.state<RiderLists>();
  if (!has(f, Key::cocktavik)) {
    insert(f, Key::cocktavik, 0);
    insert(f, Key::cheatwrench, 0);
    init_final_rider_keys(f);
  }
  each_npc_of(f, npc_kind::final_rider, [](FrameObject& n) {
    if (!npc_is_new(n)) return;
    set_state(value(n, N::set), NpcSetup::set_up);
    setup_final_rider_npc(n);
  });
  const bool rocks = has(f, Key::cockrocks);
  each_npc_of(f, npc_kind::final_rider, [rocks](FrameObject& n) {
    text(n, N::weaknesses) = rocks ? "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1" : kWeaknesses;
  });
  if (rocks) rider_kit::glow_while_rocks_lie(f);
  if (rocks) {
    bool any_rock = false;
    for_each_instance(f, type_id::Gadget, [&any_rock](FrameObject& g) {
      any_rock = any_rock || value(g, alt::Gadget::kind) == gadget_kind::bashable_rock;
    });
    if (!any_rock) remove(f, Key::cockrocks);
  }
  if (global_number(f, global_value::debug_mode) == 1 && !is_key_down(SDLK_LSHIFT) && is_key_down(SDLK_RCTRL)) {
    run_final_rider_debug_keys(f);
  }
  if (has(f, Key::cockact1) && !has(f, Key::cockact2)) init_final_rider_act_keys(f);
  if (!has(f, Key::cockdeath) && has(f, Key::cockact2)) run_final_rider_acts(f);
  displays(f, lists.displays);
  bodies(f, lists.bodies);
  if (!has(f, Key::cockdeath) && has(f, Key::cockb1) && !lists.displays.empty() && !lists.bodies.empty()) {
    run_final_rider_attacks(f);
  }
  if (get(f, Key::me_bezier) > 0 && !lists.displays.empty()) run_final_rider_jump(f);
  land_displays(f, lists);
  for (FrameObject* b : lists.bodies) b->set_position(round_half_up(value(*b, N::x)), round_half_up(value(*b, N::y)));
  const bool dead = has(f, Key::cockdeath);
  if (!dead && !lists.bodies.empty() && !lists.displays.empty()) glue_displays(f, lists);
  if (has(f, Key::cockdeath)) {
    set(f, final_boss_kit::Key::wshakes, (random_int(10) + 1) / 100.0);
    run_final_rider_death(f);
  }
  if (has(f, Key::cocktrail) && get(f, Key::cocktrail) > kRiderTrailOn) {
    add(f, Key::cocktrail, frame_units());
    if (get(f, Key::cocktrail) >= kTrailEvery) {
      add(f, Key::cocktrail, -kTrailStep);
      spawn_trail_image_from_display(f, lists);
    }
  }
  fade_afterimages(f);
  if (!has(f, Key::cockdeath)) rider_kit::run_final_rider_hazards(f);
  if (!has(f, Key::cockdeath) && rider_kit::first_display(f) != nullptr) rider_kit::run_blue_mode(f);
  FrameObject* box = f.instances(type_id::Mother).empty() ? nullptr : first_of(f, type_id::Mother);
  if (!has(f, Key::cockdeath) && has(f, Key::cockscroll) && box != nullptr &&
      value(*box, alt::Mother::cutscene) != 1) {
    run_final_rider_scroll(f);
  }
  update_final_rider_health_bar(f, lists);
}

// The rider's act scheduler and its jumps: between two attacks the rider waits out a pause (faster
// in the later phases), hops toward the protagonist now and then (at most twice), jumps back from
// a side wall, turns to face him, and draws its next attack by phase and health. Its jumps follow
// a quadratic curve and leave afterimages; the camera follows the fight.
namespace {

using final_boss_kit::each_npc_of;
using rider_kit::first_body;
using rider_kit::first_display;
using rider_kit::is_display;
namespace N = alt::NPC;

// The scheduler's step of the pause, "cockact3".
enum class ActStep : int { pausing = 0, ready = 1 };
// The roll at the end of a pause, "cockact4": 1 asks for a hop.
constexpr double kHopRoll = 1;
constexpr double kOpeningPause = 50, kHopPause = -20, kWallJumpFrom = -10, kWallReach = 300;
constexpr double kPauseRate[] = {70, 50, 55, 45};
constexpr double kActsTrailOn = 20, kHopRate = 1.0, kHopRateHard = 1.15, kWallJumpRate = 1.3;
constexpr int kMostHops = 2, kChargeEvery = 3;


bool faces_away(const FrameObject& body, const FrameObject& box) {
  return value(body, N::direction) == sign(body.exact_x - box.exact_x);
}

bool any_rock(GameFrame& f) {
  bool found = false;
  for_each_instance(f, type_id::Gadget, [&found](FrameObject& g) {
    found = found || value(g, alt::Gadget::kind) == gadget_kind::bashable_rock;
  });
  return found;
}

void jump_back_from_wall(GameFrame& f, FrameObject& body, const FrameObject& box) {
  const double clock = get(f, Key::cockact2), cx = get(f, final_boss_kit::Key::wcenter), d = value(body, N::direction);
  if (clock < kWallJumpFrom || clock >= 0 || d != sign(box.exact_x - body.exact_x)) return;
  const bool at_wall = (d == 1 && body.exact_x >= cx + kWallReach) || (d == -1 && body.exact_x < cx - kWallReach);
  if (!at_wall) return;
  start_rider_jump(f, 1, kWallJumpRate, body.exact_x, body.exact_y, cx, get(f, final_boss_kit::Key::wfloor), 0, 0);
  FrameObject* display = first_display(f);
  play_sound_call(f, sound_id::swing, 0.65, display != nullptr ? display->exact_x : 0, -5);
}

void count_down_act_pause(GameFrame& f, FrameObject* body, const FrameObject& box) {
  const int phase = std::clamp(trunc_i32(get(f, Key::cockphase)), 0, 3);
  add(f, Key::cockact2, dt() * kPauseRate[phase]);
  if (get(f, Key::cockact2) >= 0) {
    set(f, Key::cockact3, as_number(ActStep::ready));
    set(f, Key::cockact2, 0);
    set(f, Key::cockact4, random_int(3));
  }
  if (get(f, Key::cockact2) <= 0 && get(f, Key::me_bezier) == 0 && body != nullptr) jump_back_from_wall(f, *body, box);
}

// The hop turns the rider's body toward the protagonist and starts from it (not from whatever NPC
// is first in the list); "dunmo_choice" 0 gives no jump.
void hop_at_protagonist(GameFrame& f, const FrameObject& box) {
  set(f, Key::jumpjumps, 0);
  set(f, Key::cockact2, kHopPause);
  set(f, Key::cockact3, as_number(ActStep::pausing));
  FrameObject* display = first_display(f);
  play_sound_call(f, sound_id::gong, 0.65, display != nullptr ? display->exact_x : 0, -5);
  FrameObject* body = first_body(f);
  if (body == nullptr) return;
  value(*body, N::direction) = sign(box.exact_x - body->exact_x);
  const double choice = story_number(f, HT_SLOT(), story_flag::dunmo_choice);
  if (choice != -1 && choice != 1) return;
  start_rider_jump(f, 1, choice == 1 ? kHopRateHard : kHopRate, body->exact_x, body->exact_y, box.exact_x, get(f, final_boss_kit::Key::wfloor), 0, 0);
}

void advance_final_rider_phase(GameFrame& f, const FrameObject& body) {
  const double health = value(body, N::health), most = value(body, N::maxhealth);
  if (get(f, Key::cockphase) == as_number(RiderPhase::opening) && health <= 0.8 * most) {
    set(f, Key::cockphase, as_number(RiderPhase::second));
    set(f, Key::cockjump, 2);
  }
  if (get(f, Key::cockphase) == as_number(RiderPhase::second) && health <= 0.55 * most) {
    set(f, Key::cockphase, as_number(RiderPhase::third));
    set(f, Key::cockjump, 0);
  }
  if (get(f, Key::cockphase) == as_number(RiderPhase::third) && health <= 0.25 * most) {
    set(f, Key::cockphase, as_number(RiderPhase::last));
    set(f, Key::cockjump, 0);
  }
}

void choose_attack(GameFrame& f, RiderAttack attack, double variant = 0) {
  set(f, Key::cockb1, static_cast<int>(attack));
  set(f, Key::cockb2, variant);
}

// A draw of 0..3: punch, spin 0, spin 1, leg stomp (the dive in phase 3).
void choose_by_draw(GameFrame& f, int draw, RiderAttack fourth) {
  if (draw == 0) choose_attack(f, RiderAttack::punch);
  if (draw == 1 || draw == 2) choose_attack(f, RiderAttack::spin, draw - 1);
  if (draw == 3) choose_attack(f, fourth);
  if (draw == 4) choose_attack(f, RiderAttack::dive);
}

void count_charge(GameFrame& f) {
  add(f, Key::cockcharge, 1);
  if (get(f, Key::cockcharge) == kChargeEvery) choose_attack(f, RiderAttack::spin, 1);
}

void clear_rocks_with_smoke(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [&f](FrameObject& rock) {
    if (value(rock, alt::Gadget::kind) != gadget_kind::bashable_rock) return;
    const int layer = rock.layer != nullptr ? rock.layer->index : level_layer::sprites;
    Sprite& smoke = new_sprite(f, type_id::Effects, rock.exact_x, rock.exact_y, layer);
    smoke.set_animation("Smoke 2");
    smoke.move_behind(rock);
    rock.destroy();
  });
}

void choose_final_rider_attack(GameFrame& f) {
  remove(f, Key::no_cockturn);
  set(f, Key::cockgrounded, 0);
  set(f, Key::cockact3, as_number(ActStep::pausing));
  f.params.count = 0;
  reset_rider_attack_keys(f);
  if (FrameObject* body = first_body(f)) advance_final_rider_phase(f, *body);
  const bool charged = has(f, Key::cockblue);
  if (charged) set(f, Key::cockcharge, 0);
  double draw = 0;
  const int phase = trunc_i32(get(f, Key::cockphase));
  if (phase == 0 || phase == 1) {
    draw = random_int(4);
    choose_by_draw(f, trunc_i32(draw), RiderAttack::leg_stomp);
    add(f, Key::cockjump, 1);
    const double special = phase == 0 ? 4 : 3;
    if (get(f, Key::cockjump) == special && phase == 0) choose_attack(f, RiderAttack::dive);
    if (get(f, Key::cockjump) == special && phase == 1) {
      choose_attack(f, RiderAttack::button, 1);
      set(f, Key::cockb3, random_int(4));
    }
    if (!charged && get(f, Key::cockjump) != special) count_charge(f);
  }
  if (phase == 2) {
    draw = random_int(5);
    if (any_rock(f)) draw = random_int(4);  // the dive is never drawn while rocks lie
    choose_by_draw(f, trunc_i32(draw), RiderAttack::leg_stomp);
    if (!charged) count_charge(f);
    if (get(f, Key::cockjump) == 0) {
      add(f, Key::cockjump, 1);
      choose_attack(f, RiderAttack::button, 0);
      const double choice = story_number(f, HT_SLOT(), story_flag::dunmo_choice);
      if (choice == -1) set(f, Key::cockb3, 1);
      if (choice == 1) set(f, Key::cockb3, 0);
    }
  }
  if (phase == 3) {
    draw = random_int(4);
    choose_by_draw(f, trunc_i32(draw), RiderAttack::dive);
    if (get(f, Key::cockjump) == 0) {
      add(f, Key::cockjump, 1);
      choose_attack(f, RiderAttack::button, 2);
      clear_rocks_with_smoke(f);
    }
  }
}

void run_final_rider_act_cycle(GameFrame& f) {
  FrameObject* box = first_of(f, type_id::Mother);
  if (box == nullptr) return;
  FrameObject* body = first_body(f);
  const auto ready = [&f] { return get(f, Key::cockact3) == as_number(ActStep::ready); };
  if (!ready()) count_down_act_pause(f, body, *box);
  if (get(f, Key::jumpjumps) == 0 && ready() && get(f, Key::cockact4) == kHopRoll && get(f, Key::cockgrounded) < kMostHops &&
      get(f, Key::me_bezier) == 0 && !has(f, Key::cockturn)) {
    set(f, Key::cockact4, 0);
    if (!has(f, Key::cockrocks)) {
      set(f, Key::jumpjumps, 1);
      add(f, Key::cockgrounded, 1);
    }
  }
  if (get(f, Key::jumpjumps) == 1) hop_at_protagonist(f, *box);
  if (ready() && get(f, Key::cockact4) == kHopRoll && get(f, Key::cockgrounded) >= kMostHops) set(f, Key::cockact4, 0);
  if (ready() && get(f, Key::cockact4) != kHopRoll && get(f, Key::me_bezier) == 0 && !has(f, Key::cockturn)) {
    if (!has(f, Key::no_cockturn) && body != nullptr && faces_away(*body, *box)) {
      insert(f, Key::cockturn, 0);
      insert(f, Key::no_cockturn, 0);
    }
    if (!has(f, Key::cockturn)) choose_final_rider_attack(f);
  }
}

}  // namespace

void init_final_rider_act_keys(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  for (Key k : {Key::cockact2, Key::cockact3, Key::cockact4, Key::cockphase, Key::cockcharge}) insert(f, k, 0);
  insert(f, Key::cockjump, -random_int(2));
  insert(f, Key::cockscroll, 0);
  insert(f, Key::cockgrounded, 0);
}

void run_final_rider_acts(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  if (get(f, Key::cockact1) == 0) {
    add(f, Key::cockact2, frame_units());
    if (get(f, Key::cockact2) >= kOpeningPause) {
      set(f, Key::cockact1, 1);
      set(f, Key::cockact2, 0);
    }
  }
  if (get(f, Key::cockact1) == 1 && get(f, Key::cockb1) == as_number(RiderAttack::none) && get(f, Key::me_bezier) == 0) {
    run_final_rider_act_cycle(f);
  }
}

void run_final_rider_jump(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  FrameObject* display = first_display(f);
  if (display == nullptr || get(f, Key::me_bezier) <= 0) return;
  if (get(f, Key::me_lerp) == 1) {
    for (Key k : {Key::me_lerp, Key::me_bezier, Key::cocktrail}) set(f, k, 0);
    for_each_instance(f, type_id::R_Oduzereze, [](FrameObject& r) {
      if (!is_display(r)) return;
      sprite_of(r).set_animation("Land");
      sprite_of(r).restart_animation();
    });
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
      shake_view(*scroll, 10, 8);
    }
    spawn_random_call(f, "Sprites", display->exact_x, display->exact_y, "#Value2,3");
    play_sound_call(f, sound_id::heavy_stomp, (110 + random_int(11)) / 100.0, display->exact_x, 0);
    global_number(f, global_value::scratch_index) = -1;
  }
  if (get(f, Key::me_bezier) <= 0) return;
  add(f, Key::me_lerp, get(f, Key::me_bezier) * dt());
  if (get(f, Key::cocktrail) == 0) set(f, Key::cocktrail, kActsTrailOn);
  if (get(f, Key::me_lerp) > 1) set(f, Key::me_lerp, 1);
  compute_bezier_point_call(f, get(f, Key::me_lerp), get(f, Key::me_wasx), get(f, Key::me_wasy), get(f, Key::me_peakx),
                            get(f, Key::me_peaky), get(f, Key::me_gox), get(f, Key::me_goy));
  const double x = get(f, Key::bezierx), y = get(f, Key::beziery);
  for_each_instance(f, type_id::R_Oduzereze, [x, y](FrameObject& r) {
    if (is_display(r)) r.set_position(x, y);
  });
  each_npc_of(f, npc_kind::final_rider, [x, y](FrameObject& n) {
    value(n, N::x) = x;
    value(n, N::y) = y;
  });
}

void run_final_rider_scroll(GameFrame& f) {
  Hashtable* sp = f.scene_variables();
  FrameObject* body = first_body(f);
  if (sp == nullptr || body == nullptr || f.instances(type_id::Mother).empty()) return;
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) value(*anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  FrameObject* scroll = first_of(f, type_id::Scroll);
  if (scroll == nullptr) return;
  const double cx = get(f, final_boss_kit::Key::wcenter);
  const double px = first_of(f, type_id::Mother)->exact_x;
  double& slide = value(*scroll, alt::Scroll::slidex);
  slide = std::clamp((body->exact_x + px) / 2, cx - kFightCameraCentreReach, cx + kFightCameraCentreReach);
  if (px >= scroll->exact_x + kFightCameraViewReach) slide = px - kFightCameraViewReach;
  if (px <= scroll->exact_x - kFightCameraViewReach) slide = px + kFightCameraViewReach;
}

// The rider's developer keys, while `debug_mode` is 1, right ctrl is held, left shift is not and
// the rider's body stands (run_final_rider_group checks these): 1 jumps onto the protagonist and
// faces him; 2 to 9 restart an attack variant at once (no key starts the dive; 5 reaches it through
// the spin). Several digits pressed together act one after another.
namespace {


constexpr double kJumpOnRate = 1.5;

// A digit's attack: the attack, then its variant and repeat keys (negative: left as reset).
struct DebugAttack {
  int digit;
  RiderAttack attack;
  double variant, repeat;
};
constexpr DebugAttack kAttacks[] = {
    {2, RiderAttack::punch, -1, -1},  {3, RiderAttack::spin, 0, -1},      {4, RiderAttack::spin, 1, -1},
    {5, RiderAttack::spin, 2, -1},    {6, RiderAttack::leg_stomp, -1, -1}, {7, RiderAttack::button, -1, 1},
    {8, RiderAttack::button, 1, -2},  {9, RiderAttack::button, 2, -1},
};
// The repeat key drawn as random(5) (a falling object of kind 0..3, or the summoned enemy).
constexpr double kDrawnRepeat = -2;
constexpr int kFallingKinds = 5;

}  // namespace

void run_final_rider_debug_keys(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  FrameObject* body = final_boss_kit::first_npc_of(f, npc_kind::final_rider);
  if (s == nullptr || body == nullptr || f.instances(type_id::Mother).empty()) return;
  const FrameObject& box = *first_of(f, type_id::Mother);
  if (is_key_pressed(SDLK_1)) {
    start_rider_jump(f, 1, kJumpOnRate, body->exact_x, body->exact_y, box.exact_x, box.exact_y, 0, 0);
    final_boss_kit::each_npc_of(f, npc_kind::final_rider, [&box](FrameObject& b) {
      const double d = box.exact_x - b.exact_x;
      value(b, alt::NPC::direction) = d > 0 ? 1 : (d < 0 ? -1 : 0);
    });
  }
  for (const DebugAttack& a : kAttacks) {
    if (!is_key_pressed(SDLK_0 + a.digit)) continue;
    f.params.count = 0;
    reset_rider_attack_keys(f);
    set(f, Key::cockb1, static_cast<int>(a.attack));
    if (a.variant >= 0) set(f, Key::cockb2, a.variant);
    if (a.repeat >= 0) set(f, Key::cockb3, a.repeat);
    if (a.repeat == kDrawnRepeat) set(f, Key::cockb3, random_int(kFallingKinds));
  }
}

// The end of the final battle: the rider's death stops the fight in one update (the display to the
// floor, the music reset, the summoned enemies killed, a red flash, the protagonist locked, the
// final boss's state and stage reset, the rocks, the ally and every projectile cleared, the ally's
// actor placed), and two seconds later the protagonist and the rider take their end places and the
// end scene starts, its script chosen by the shotgun ally's score. The death clock ("cockdeath",
// 60 a second) stays at 1000 once the end has started.
namespace {

using final_boss_kit::each_npc_of;

// The death clock's steps.
enum class RiderDeath : int { fallen = 0, end_places = 120, end_started = 1000 };
constexpr double clock_of(RiderDeath d) { return static_cast<double>(d); }

constexpr double kAllyActorX = 1700, kAllyEquipFrame = 6, kEndWalk = 320, kEndJumpRate = 0.75;
constexpr int kAllyWinningScore = 7;

void whiten(FrameObject& o) { o.color = Color{255, 255, 255, o.color.a}; }

void clear_arena_after_death(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [&f](FrameObject& rock) {
    if (value(rock, alt::Gadget::kind) != gadget_kind::bashable_rock) return;
    rock.destroy();
    const double id = value(rock, alt::Gadget::id);
    for_each_instance(f, type_id::ObstacleBox, [id](FrameObject& box) {
      if (value(box, alt::ObstacleBox::wall_id) == 1 && value(box, alt::ObstacleBox::link_id) == id) box.destroy();
    });
  });
  if (story_has(f, HT_SLOT(), story_flag::bossrush)) insert(f, Key::bossrushend, 0);
  each_npc_of(f, npc_kind::final_ally, [](FrameObject& n) { n.destroy(); });
  set_level_flag(f, level_flag::final_ally, false);
  const double floor = get(f, final_boss_kit::Key::wfloor);
  for_each_instance(f, type_id::Demo, [floor](FrameObject& d) {
    if (value(d, alt::Demo::id) != kAllyActorId) return;
    d.set_position(kAllyActorX, floor);
    text(d, alt::Demo::animwas) = "";
    text(d, alt::Demo::animation) = "Equip";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 0;
    value(d, alt::Demo::forceframe) = kAllyEquipFrame;
    value(d, alt::Demo::direction) = -1;
  });
  for (int kind : {effect_kind::final_rider_shot, effect_kind::final_boss_held_orb, effect_kind::final_boss_thrown_orb,
                   effect_kind::final_boss_eye_orb}) {
    for_each_instance(f, type_id::Effects, [kind](FrameObject& e) {
      if (value(e, alt::Effects::type) == kind) e.destroy();
    });
  }
}

void stop_the_fight(GameFrame& f) {
  const double floor = get(f, final_boss_kit::Key::wfloor);
  for_each_instance(f, type_id::R_Oduzereze, [floor](FrameObject& r) {
    r.set_position(r.exact_x, floor);
    whiten(r);
    r.flags |= kFlagShaderOff;
    sprite_of(r).set_animation("Default");
    sprite_of(r).restart_animation();
  });
  remove(f, Key::preventmusic);
  change_music_call(f, 0, 1, 0.5, 0);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, -2);
  play_sound_call(f, sound_id::energy_end, 0.6, 0, 0);
  reset_rider_attack_keys(f);
  kill_summoned_enemies(f);
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "HUD", anchor->exact_x, anchor->exact_y,
                      "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,400,#SubOpacity,145,Filter,255,Back");
  }
  zero_player_state(f);
  lock_player(f);
  if (FrameObject* box = first_of(f, type_id::Mother)) value(*box, alt::Mother::anilock) = 0;
  f.params.count = 0;
  section10_animate_boss_parts(f);
  set(f, final_boss_kit::Key::wanim, as_number(FinalBossState::idle));
  reset_final_battle_stage(f);
  remove(f, final_boss_kit::Key::wb);
  remove(f, final_boss_kit::Key::wb2);
  insert(f, Key::birdrush, 0);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { whiten(p); });
  clear_arena_after_death(f);
}

void start_final_end_scene(GameFrame& f) {
  double& which = global_number(f, global_value::scratch_toggle);
  which = 0;
  if (story_number(f, HT_SLOT(), story_flag::yeska_score) == kAllyWinningScore && story_has(f, HT_SLOT(), story_flag::yeska_score)) {
    which = 1;
    load_cutscene_scripts_call(f, "endbattle2_alt");
  }
  if (which == 0) load_cutscene_scripts_call(f, "endbattle2");
  start_cutscene_call_flag(f, 1, 0);
}

void take_end_places(GameFrame& f) {
  set(f, Key::cockdeath, clock_of(RiderDeath::end_started));
  for_each_instance(f, type_id::R_Oduzereze, [](FrameObject& r) { sprite_of(r).set_width(static_cast<float>(sprite_of(r).image_width() * 2)); });
  remove(f, Key::cockscroll);
  const double cx = get(f, final_boss_kit::Key::wcenter), floor = get(f, final_boss_kit::Key::wfloor);
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::forcex) = cx;
    value(*scroll, alt::Scroll::skiproom) = 1;
  }
  if (FrameObject* box = first_of(f, type_id::Mother)) {
    value(*box, alt::Mother::x) = cx;
    value(*box, alt::Mother::y) = floor;
    value(*box, alt::Mother::move1) = special_state::walk_to_place;
    value(*box, alt::Mother::move3) = cx + kEndWalk;
  }
  start_rider_jump(f, 1, kEndJumpRate, cx, floor, cx - kEndWalk, floor, 0, 0);
  start_final_end_scene(f);
}

}  // namespace

void run_final_rider_death(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  if (get(f, Key::cockdeath) == clock_of(RiderDeath::fallen)) stop_the_fight(f);
  if (get(f, Key::cockdeath) != clock_of(RiderDeath::end_started)) add(f, Key::cockdeath, frame_units());
  const double clock = get(f, Key::cockdeath);
  if (clock >= clock_of(RiderDeath::end_places) && clock < clock_of(RiderDeath::end_started)) take_end_places(f);
}
