// The summoner's act cycle: it waits, walks to and fro in steps with its animation, chooses at
// random between walking, pausing and summoning, counts down once it has been hurt, collapses when
// the creature is nearly beaten, and hurts a protagonist who comes close while the creature fights.

#include <cmath>

#include "game/areas/extra/summoner_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "game/objects/sounds.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace N = alt::NPC;

constexpr double kFirstWalkAfter = 50, kFirstPause = 100, kSummonPause = 100, kForcedPause = 200;
constexpr double kLimitBefore = 1660, kLimitAfter = 2560;
constexpr double kStepSpeed = 50, kStepBack = 40;
constexpr double kContactReach = 96, kSummonerTouchDamage = 10, kHitCost = 0.4;

void insert_summoner_keys(GameFrame& f) {
  for (Key k : {Key::zact, Key::zact2, Key::zact3, Key::zrand, Key::zmove, Key::zattack, Key::zattack2}) insert(f, k, 0);
  insert(f, Key::ztimer, 50);
  for (Key k : {Key::zsummon, Key::zsummona, Key::zsummonwarning}) insert(f, k, 0);
  insert(f, Key::zflashing, -1);
}

// A walk stops at x 1660 before the creature exists and at 2560 after, whatever its direction.
void walk_limits(GameFrame& f) {
  const bool made = get(f, Key::rmake) > 0;
  const double limit = made ? kLimitAfter : kLimitBefore;
  bool reached = false;
  for_each_selected(f.instances(type_id::Demo), [&](FrameObject& d) { reached = reached || d.exact_x >= limit; });
  if (reached) set(f, Key::zmove, 0);
}

// A new summon: 1..5 a strike, 6..10 a calling.
void begin_summon_draw(GameFrame& f) { set(f, Key::zsummon, 1 + random_int(10)); }

// Resets the summoner with the given lists saved and fully selected around the call.
void reset_with(GameFrame& f, std::initializer_list<int> lists) {
  SelectionGuard guard(f, lists, SelectionStart::select_all);
  reset_summoner_state(f);
}

void waiting_step(GameFrame& f) {
  add(f, Key::zact2, 60 * dt());
  if (get(f, Key::zact2) < kFirstWalkAfter) return;
  set(f, Key::zact, static_cast<double>(ActState::choosing));
  set(f, Key::zact2, 0);
  set(f, Key::zact3, kFirstPause);
  set(f, Key::zmove, 1);
}

bool mid_step(GameFrame& f) {
  bool stepping = false;
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    stepping = stepping || (sprite_of(o).animation_is("Walk") && sprite_of(o).get_frame() != 1);
  });
  return stepping;
}

void choosing_step(GameFrame& f) {
  if (get(f, Key::zact3) > 0) {
    add(f, Key::zact3, -60 * dt());
    if (get(f, Key::zact3) < 0) set(f, Key::zact3, 0);
  }
  if (get(f, Key::zact3) == 0) add(f, Key::zact2, 60 * dt());
  if (mid_step(f) || get(f, Key::zact3) != 0 || get(f, Key::zact2) < 0) return;
  set(f, Key::zrand, random_int(10));
  set(f, Key::zact2, 0);
  const double drawn = get(f, Key::zrand);
  if (drawn <= 1) {
    set(f, Key::zmove, 1 - get(f, Key::zmove));
    set(f, Key::zact3, 30 + random_int(100));
    walk_limits(f);
  } else if (drawn == 5) {
    set(f, Key::zact, static_cast<double>(ActState::summoning));
    set(f, Key::zmove, 0);
    set(f, Key::zact3, kSummonPause);
    begin_summon_draw(f);
  }
}

using ActStep = void (*)(GameFrame&);
constexpr StateStep<ActState, ActStep> kActSteps[] = {
    {ActState::waiting, waiting_step},
    {ActState::choosing, choosing_step},
};

void summoner_collapse(GameFrame& f) {
  const double x = first_obrenn(f).exact_x;
  play_sound_call(f, sound_id::explosion, 0.6, x, -4, {type_id::NPC, type_id::Demo});
  play_sound_call(f, sound_id::boom, 0.8, x, -2, {type_id::NPC, type_id::Demo});
  play_sound_call(f, sound_id::stalk_burst, 0.4, x, -2, {type_id::NPC, type_id::Demo});
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "HUD", anchor.exact_x, anchor.exact_y,
                    property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,100,#SubOpacity,100"}),
                    {type_id::NPC, type_id::Demo});
  for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) {
    if (sprite_of(o).animation_is("Stand")) show_from_start(sprite_of(o), "Stand Fall");
  });
  for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) {
    if (!sprite_of(o).animation_is("Stand")) show_from_start(sprite_of(o), "Sit Fall");
  });
}

bool any_box(GameFrame& f, double kind, bool (*test)(const FrameObject&)) {
  bool found = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) { found = found || (!n.is_destroyed() && value(n, N::type) == kind && test(n)); });
  return found;
}

void damage_countdown(GameFrame& f) {
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (n.is_destroyed() || value(n, N::type) != npc_kind::summoner_life_box || value(n, N::health) >= value(n, N::maxhealth)) return;
    if (value(n, N::hitby) == 0) return;
    add(f, Key::ztimer, -kHitCost);
    value(n, N::hitby) = 0;
  });
  if (get(f, Key::ztimer) > 0) return;
  set(f, Key::ztimer, kForcedSummon);
  reset_with(f, {type_id::NPC, type_id::Demo});
  set(f, Key::zact, static_cast<double>(ActState::summoning));
  set(f, Key::zmove, 0);
  set(f, Key::zact3, kForcedPause);
  begin_summon_draw(f);
}

void summoner_act_cycle(GameFrame& f) {
  run_state_step(kActSteps, state_in<ActState>(get(f, Key::zact)), f);
  if (get(f, Key::zact) < static_cast<double>(ActState::collapsed) &&
      any_box(f, npc_kind::creature_life_box, [](const FrameObject& n) { return value(n, N::health) <= 0.2 * value(n, N::maxhealth); })) {
    reset_with(f, {type_id::NPC, type_id::Demo});
    set(f, Key::zact, static_cast<double>(ActState::collapsed));
    set(f, Key::zact3, 0);
    set(f, Key::rbehave, static_cast<double>(FightState::collapsed));
    summoner_collapse(f);
  }
  if (get(f, Key::rmake) == 0 && get(f, Key::ztimer) > kForcedSummon &&
      any_box(f, npc_kind::summoner_life_box, [](const FrameObject& n) { return value(n, N::health) < value(n, N::maxhealth); })) {
    add(f, Key::ztimer, -dt());
    damage_countdown(f);
  }
}

void summoner_walk(GameFrame& f) {
  for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) {
    if (!sprite_of(o).animation_is("Walk")) show_from_start(sprite_of(o), "Walk");
  });
  walk_limits(f);
  bool stepping = false, easing = false;
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    const int frame = sprite_of(o).get_frame();
    if (frame >= 2 && frame <= 7) {
      stepping = true;
      easing = easing || frame > 6;
    }
  });
  if (!stepping) return;
  InstanceList& demos = f.instances(type_id::Demo);
  for_each_selected(demos, [](FrameObject& d) { d.set_x(d.exact_x + kStepSpeed * dt() * value(d, alt::Demo::direction)); });
  if (easing) {
    for_each_selected(demos, [](FrameObject& d) { d.set_x(d.exact_x - kStepBack * dt() * value(d, alt::Demo::direction)); });
  }
  set(f, Key::rxbase, first_selected(demos)->exact_x);
}

// While the creature fights, the protagonist within 96 px of the summoner is hit on every update;
// his invincibility after a hit keeps the damage the same at any frame rate.
void contact_hit(GameFrame& f) {
  FrameObject& box = *first_of(f, type_id::Mother);
  bool near = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject*, int n) {
    FrameObject* o = partner(f, type_id::N_Obrenn, n);
    near = near || (o != nullptr && std::abs(o->exact_x - box.exact_x) <= kContactReach);
  });
  if (near) hit_protagonist(f, kSummonerTouchDamage);
}

}  // namespace

void hit_protagonist(GameFrame& f, double damage) {
  FrameObject& box = *first_of(f, type_id::Mother);
  Sprite* hit = make_random(f, box.exact_x, box.exact_y - sprite_of(box).get_height() / 2, level_layer::sprites);
  hit->set_width(8);
  hit->set_height(8);
  value(*hit, alt::Randoms::HitBox::damage) = damage;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}

void summoner_events(GameFrame& f, FightCopy copy) {
  insert_summoner_keys(f);
  summoner_act_cycle(f);
  if (get(f, Key::zmove) == 0) {
    for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) {
      if (sprite_of(o).animation_is("Walk")) show_from_start(sprite_of(o), "Default");
    });
  }
  if (get(f, Key::zmove) == 1) summoner_walk(f);
  if (get(f, Key::zsummon) >= 1) {
    begin_summon_draw(f);
    summoner_summon(f, copy);
  }
  summoner_fall_splash(f);
  bool woke = false;
  for_each_instance(f, type_id::N_Obrenn, [&](FrameObject& o) {
    if (!sprite_of(o).animation_is("Wake") || sprite_of(o).get_frame() <= 5) return;
    show_from_start(sprite_of(o), "Default");
    woke = true;
  });
  if (woke) reset_with(f, {type_id::Demo, type_id::N_Obrenn});
  if (fight_state(f) >= static_cast<double>(FightState::rising)) {
    add(f, Key::zflashing, 720 * dt());
    summoner_flashing(f, copy);
  }
  if (state_is(f, FightState::summoner)) {
    summoner_sparkles(f, copy, random_int(20));
  }
  if (state_is(f, FightState::creature)) contact_hit(f);
}

}  // namespace summoner
