// The cave boss's silver creature: the body (`Demo`) walks after the core on the cave floor, sheds
// drops, raises dust, holds a blade out and swipes, and counts down to its next attack. Its hit
// box (kind -696) brought to 1000 or below stuns it (silver_stun.cpp), and a stun in which the
// boss's orbit box has no health left ends in its defeat.

#include <cmath>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using mountain_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

// The drops: one every 8 ticks, 72 pixels above the sprite.
constexpr double kDropEvery = 8, kDropRise = 72, kDropSpread = 8;
constexpr int kDropSpeedRange = 41, kDropRiseRange = 12, kDropSideRange = 17;
constexpr double kDropSpeedBase = 40;
// The dust: one puff every 3 ticks while the body moves more than 2 pixels in an update.
constexpr double kDustEvery = 3, kMoveSlack = 2, kDustSpread = 8, kDustRise = 2, kDustSpeedBase = 40;
constexpr int kDustSpeedRange = 61, kDustRiseRange = 5, kDustSideRange = 17;
constexpr double kFollowRate = 2;
// The marker 128 pixels over the sprite; the rings 40 pixels over the body; the swipes at half its
// height plus 32, the second one 32 pixels per "e_silverdir" behind.
constexpr double kMarkerRise = 128, kRingRise = 40, kSwipeDrop = 32, kSwipeBehind = 32;
// The blade: a 100 by 100 box 60 pixels in front of the body, 50 above its feet, 10 damage.
constexpr double kBladeReach = 60, kBladeRise = 50, kBladeSize = 100, kBladeDamage = 10;
constexpr int kSwipeFrame1 = 2, kSwipeFrame2 = 6, kDefeatFrame = 17;
constexpr double kSwipeTurn = 900;
constexpr int kAttackChoices = 3;



bool is_core(const FrameObject& p) { return value(p, B::piece_index) == mountain_piece::core; }
bool is_silver_box(const FrameObject& n) { return value(n, N::type) == mountain_boss_box::silver; }
bool sheds_drops(const FrameObject& s) {
  const Sprite& sp = static_cast<const Sprite&>(s);
  return !sp.animation_is("Eye Flip") && !sp.animation_is("Eye Slashdown");
}
bool before_eye_alone(GameFrame& f) { return get(f, Key::active) < mountain_boss_phase::eye_alone; }

void set_all_animations(GameFrame& f, const char* name) {
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& s) { sprite_of(s).set_animation(name); });
}

// --- every update ---

void silver_drops(GameFrame& f, FrameObject& sprite) {
  if (get(f, Key::silverdrops) < 0) return;
  add(f, Key::silverdrops, -kDropEvery);
  const int r1 = random_int(kDropSpeedRange);
  const int r2 = random_int(kDropRiseRange);
  const int r3 = random_int(kDropSideRange);
  std::string list = "Animation,Default2,AnimFrame,63,#Angle,150,#Resize,-15,Opacity,50,Width*,0.5,Height*,0.5,"
                     "#MoveDir,-90,#MoveSpeed,";
  list += number_to_string(kDropSpeedBase + r1);
  spawn_effect_call_t17(f, "Sprites", sprite.exact_x - kDropSpread + r3, sprite.exact_y - kDropRise - r2, list);
}

void silver_drag_dust(GameFrame& f) {
  if (get(f, Key::silverdrag2) < 0) return;
  add(f, Key::silverdrag2, -kDustEvery);
  const int r1 = random_int(kDustSpeedRange);
  const int r2 = random_int(kDustRiseRange);
  const int r3 = random_int(kDustSideRange);
  FrameObject& b = silver_body(f);
  spawn_effect_call(f, "Sprites", b.exact_x - kDustSpread + r3, b.exact_y - kDustRise + r2,
                    "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed," + number_to_string(kDustSpeedBase + r1),
                    {type_id::BossPart});
}

void silver_drag_check(GameFrame& f) {
  if (in_silver_state(f, SilverState::idle)) set(f, Key::silverdrag, 1);
  if (get(f, Key::silverdrag) == 1 &&
      std::fabs(silver_body(f).exact_x - get(f, Key::silverdistance)) > kMoveSlack) {
    add(f, Key::silverdrag2, frame_units());
    silver_drag_dust(f);
  }
}

// With the cores selected: each body eases towards its paired core at twice the distance a second.
void silver_follow_part(GameFrame& f) {
  if (get(f, Key::silverfollow) != 1) return;
  set(f, Key::silverdistance, silver_body(f).exact_x);
  for_each_instance(f, type_id::Demo, [&](FrameObject& d, int i) {
    const FrameObject& core = *partner(f, type_id::BossPart, i);
    d.set_x(d.exact_x + (core.exact_x - d.exact_x) * dt() * kFollowRate);
  });
  silver_drag_check(f);
}

// Each effect of a kind is paired with the instance of another list at its own position among them.
template <class Place>
void attach_kind(GameFrame& f, int32_t kind, int other, Place place) {
  int i = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) != kind) return;
    place(e, *f.instances(other).paired(i++));
  });
}

void silver_attach_effects(GameFrame& f) {
  if (before_eye_alone(f)) {
    attach_kind(f, effect_kind::alert_mark, type_id::N_Silver, [](FrameObject& e, FrameObject& s) {
      value(e, alt::Effects::x) = s.exact_x;
      value(e, alt::Effects::y) = s.exact_y - kMarkerRise;
      e.set_position(round_half_up(value(e, alt::Effects::x)), round_half_up(value(e, alt::Effects::y)));
    });
  }
  attach_kind(f, silver_effect_kind::slash_ring, type_id::Demo,
              [](FrameObject& e, FrameObject& d) { e.set_position(d.exact_x, d.exact_y - kRingRise); });
  attach_kind(f, silver_effect_kind::swipe_front, type_id::Demo, [](FrameObject& e, FrameObject& d) {
    e.set_position(d.exact_x, d.exact_y - sprite_of(d).get_height() * 0.5 + kSwipeDrop);
  });
  const double behind = get(f, Key::silverdir) * kSwipeBehind;
  attach_kind(f, silver_effect_kind::swipe_back, type_id::Demo, [&](FrameObject& e, FrameObject& d) {
    e.set_position(d.exact_x - behind, d.exact_y - sprite_of(d).get_height() * 0.5 + kSwipeDrop);
  });
}

// The orbit box's health for this update; 0 when it is gone.
double silver_watch_npc_698(GameFrame& f) {
  double health = 0;
  bool found = false;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (found || value(n, N::type) != mountain_boss_box::orbit) return;
    found = true;
    health = value(n, N::health);
  });
  return health;
}

// --- state 0: idle ---

void silver_choose_attack(GameFrame& f) {
  if (get(f, Key::active) != mountain_boss_phase::fight) return;
  if (count_where(f, type_id::BossPart, SelectionStart::select_all, is_core) == 0) return;
  const bool on_screen = count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
                           return is_silver_box(n) && value(n, N::onscreen) == 1;
                         }) > 0;
  if (!on_screen) return;
  add(f, Key::silverattack, -frame_units());
  if (get(f, Key::silverattack) <= 0) {
    set(f, Key::silverbehave, 1 + random_int(kAttackChoices));
  }
}

void silver_walk_animation(GameFrame& f) {
  const double eye_dir = get(f, Key::dir);
  for (double facing : {1.0, -1.0}) {
    const bool any = count_where(f, type_id::Demo, SelectionStart::select_all, [&](FrameObject& d) {
                       return value(d, alt::Demo::direction) == facing;
                     }) > 0;
    if (!any || (eye_dir != 1 && eye_dir != -1)) continue;
    set_all_animations(f, eye_dir == facing ? "Eye SlashB" : "Eye SlashF");
  }
}

void silver_swipe(GameFrame& f, double pitch1, double pitch2, double behind, const char* list) {
  FrameObject& b = silver_body(f);
  play_sound_call(f, sound_id::gong, pitch1, b.exact_x, -9, {type_id::N_Silver});
  play_sound_call(f, sound_id::electric, pitch2, b.exact_x, -10, {type_id::N_Silver});
  std::string props = list;
  props += number_to_string(value(b, alt::Demo::direction) * kSwipeTurn);
  spawn_effect_call_t17(f, "Sprites", b.exact_x - behind, b.exact_y - sprite_of(b).get_height() * 0.5 + kSwipeDrop,
                        props);
}

void silver_slash_swipe_1(GameFrame& f) {
  silver_swipe(f, 0.5, 0.8, 0,
               "#Type,-53,Animation,Default2,AnimFrame,39,Width*,0.9,Height*,0.6,#Opacity,200,#SubOpacity,1200,"
               "Filter,16621823,#Resize,200,Angle,-130,#Angle,");
}

void silver_slash_swipe_2(GameFrame& f) {
  silver_swipe(f, 0.7, 2.2, get(f, Key::silverdir) * kSwipeBehind,
               "#Type,-54,Animation,Default2,AnimFrame,39,Width*,0.7,Height*,0.6,#Opacity,200,#SubOpacity,1200,"
               "Filter,16621823,#Resize,200,Angle,-140,#Angle,");
}

bool some_silver_on_frame(GameFrame& f, int frame) {
  bool any = false;
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& s) { any = any || sprite_of(s).get_frame() == frame; });
  return any;
}

void silver_idle_events(GameFrame& f) {
  FrameObject& b = silver_body(f);
  if (std::fabs(b.exact_x - get(f, Key::silverdistance)) <= kMoveSlack) {
    set_all_animations(f, "Eye Slash");
  } else {
    silver_walk_animation(f);
  }
  Sprite* blade = make_random(f, trunc_i32(b.exact_x + value(b, alt::Demo::direction) * kBladeReach),
                              trunc_i32(b.exact_y - kBladeRise), level_layer::sprites);
  blade->set_width(static_cast<float>(kBladeSize));
  blade->set_height(static_cast<float>(kBladeSize));
  value(*blade, alt::Randoms::type) = random_type::hitbox;
  value(*blade, alt::Randoms::HitBox::damage) = kBladeDamage;
  value(*blade, alt::Randoms::HitBox::target) = hit_target::protagonist;
  Area06State& area = f.state<Area06State>();
  if (some_silver_on_frame(f, kSwipeFrame1) && area.silver_swipe1.starts_run(f.frame_counter)) silver_slash_swipe_1(f);
  if (some_silver_on_frame(f, kSwipeFrame2) && area.silver_swipe2.starts_run(f.frame_counter)) silver_slash_swipe_2(f);
}

using SilverStep = void (*)(GameFrame&);
constexpr StateStep<SilverState, SilverStep> kSilverSteps[] = {
    {SilverState::idle, silver_idle_events},
    {SilverState::flip, silver_flip_attack},
    {SilverState::slash_down, silver_slashdown_attack},
    {SilverState::energy_ball, silver_energy_ball_attack},
};

}  // namespace

void run_silver_creature_group(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  // 1. the drops, while some sprite walks, stands or slashes.
  FrameObject* shedding = nullptr;
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& n) {
    if (shedding == nullptr && sheds_drops(n)) shedding = &n;
  });
  if (shedding != nullptr && before_eye_alone(f) && !in_silver_state(f, SilverState::stunned)) {
    add(f, Key::silverdrops, frame_units());
    silver_drops(f, *shedding);
  }
  // 2. the attack choice.
  if (in_silver_state(f, SilverState::idle)) silver_choose_attack(f);
  // 3. the facing, towards the protagonist.
  if (get(f, Key::silverdirlock) == 0 && before_eye_alone(f)) {
    const double mx = protagonist(f).exact_x;
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      value(d, alt::Demo::direction) = mx > d.exact_x ? 1 : mx < d.exact_x ? -1 : 0;
    });
  }
  // 4. the following, after the core.
  if (before_eye_alone(f)) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all, is_core, [&](InstanceList&) { silver_follow_part(f); });
  }
  // 5. the state's group.
  run_state_step(kSilverSteps, state_in<SilverState>(get(f, Key::silverbehave)), f);
  silver_attach_effects(f);
  // 7. the defeat.
  if (in_silver_state(f, SilverState::defeat)) {
    for_each_instance(f, type_id::N_Silver, [](FrameObject& n) { sprite_of(n).force_frame(kDefeatFrame); });
    silver_defeat_events(f);
  }
  // 8. the orbit box's health; 9. the stun on the creature's boxes.
  const double orbit_health = silver_watch_npc_698(f);
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_silver_box, [&](InstanceList&) { silver_stun_events(f, orbit_health); });
}
