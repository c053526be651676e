// The watchman duel: a baton-wielding duellist fought three times in the tower. The boss is two
// objects, an invisible NPC box of kind -159 that the common enemy damage handling hits, and the
// N_Silver sprite that this file puts on it every pass, mirrors and animates. The first and second
// fights keep nearly all their state in the scene table's "silver_" keys, which the set-up inserts
// whenever they are gone; the boss stands or walks, picks one of three attacks on its clock
// (the dash strike, the overhead dash, the stab), answers the protagonist's attacks with a
// dodge-swing, is staggered by a parry (and, in the second fight, by a hit that gets through its
// guard), loses a life per hit while staggered, and dashes off when its lives are gone.
//
// The boss moves between places by dashes: the effects' dash trail runs the "silverdash_" path
// that set_boss_dash_path seeds and reports its end point in "silverdash_donex"/"silverdash_doney"
// for exactly one of the duel's passes; the fight acts on it in that pass.

#include <cmath>
#include <string>
#include <string_view>

#include "game/areas/area05/area05.h"
#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_motion.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;
namespace M = alt::Mother;
namespace R = alt::Randoms;

using Behaviour = WatchmanBehaviour;
using Attack = WatchmanAttack;
using Fight = WatchmanFight;

constexpr double n(auto state) { return static_cast<double>(state); }

// --- tuning of the fight ---
constexpr double kStartPause = -90;  // "silver_atk1" at the set-up: 1.5 s of standing
constexpr double kSwitchAfter = 20, kSwitchDraw = 400, kSwitchOn = 20;
constexpr double kAttackAt = 100, kAttackRestart = 100, kAttackSpread = 200;
constexpr double kForcedOverheadAfter = 3;
constexpr double kBackTurnedRate = 400;
constexpr double kWalkSpeed = 30;
constexpr float kWalkAnimationSpeed = 8, kFastAnimationSpeed = 20;
constexpr double kFirstLeftWall = 2208, kRightWall = 3168, kSecondLeftWall = 2320;
constexpr int kFirstLives = 4, kChallengeLives = 5, kSecondLives = 5, kSecondChallengeLives = 6;
constexpr double kBoxWidth = 40, kBoxHeight = 70, kBoxHealth = 850;
constexpr double kHurtFrom = -25, kHurtTo = -10;  // `vulnerable` of a damaging hit, counting down
constexpr int kShake = 8;
constexpr double kNear = 64;
constexpr double kDodgeDash = 70, kCloseSwing = 500;
constexpr double kParryReachY = 72, kParryBehind = 96, kParryAhead = 150;
constexpr double kBlockLoopUntil = 100, kBlockRaiseAt = 20, kBlockRaised = 200;
constexpr double kBlockWindow = 15;
// The dash strike.
constexpr double kStrikeHold = 70, kStrikeParked = 80, kStrikeBehind = 112, kDashRise = 56;
constexpr double kSafeDodgesMax = 8;
constexpr double kChestHeight = 52;
constexpr double kStrikeReach = 80;
// The overhead dash.
constexpr double kOverheadArrived = 300, kOverheadSide = 96, kOverheadMargin = 128;
constexpr double kOverheadGuardFrom = 320, kOverheadSkipFrom = 325, kOverheadSkipTo = 345;
constexpr double kOverheadSwingFrom = 365, kOverheadSwung = 410, kOverheadLoopUntil = 400;
// The stab.
constexpr double kStabFrom = 40, kStabStarted = 50, kStabImpact = 200, kStabRelease = 310, kStabDone = 600;
constexpr double kStabReach = 22;
constexpr int kStabDebris = 8;
// The stagger.
constexpr double kStaggerHit = 65, kDashAwayFrom = 100, kDashAwayTo = 200, kHitbombFrom = 20;
constexpr double kDashBackFrom = 235, kDashBackAt = 245, kDashAwayReach = 1380;
constexpr double kBatonBehind = 48, kBatonRise = 112;
constexpr double kReelFast = 300, kReelSlow = 50;
constexpr int kReelFastUntil = 5, kReelSlowUntil = 8;
constexpr double kDefeatDashFrom = 340, kDefeatDashAt = 350, kDefeatMusicFrom = 440, kDefeatEnd = 450;
constexpr double kDefeatRise = 200;
constexpr double kDefeatedLife = -300;
constexpr double kThrowReachY = 60;

constexpr const char* kFirstWeaknesses = "0,0,-1,0,0,0,-1,-1,-1,-1";
constexpr const char* kGuardedWeaknesses = "-1,-1,-1,1,1,1,-1,-1,-1,-1";
constexpr const char* kSecondWeaknesses = "0,0,-1,1,1,1,0,0,0,0";
constexpr const char* kNoWeaknesses = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
constexpr const char* kHitWeaknesses = "-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
constexpr const char* kOpenWeaknesses = "1,1,1,1,1,1,1,1,1,1";
constexpr const char* kBlindWeaknesses = "0,0,0,0,0,0,0,0,0,0";
constexpr const char* kFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,100";

// The fight's keys with their start values, inserted by the set-up ("silver_y" and "silver_life"
// are inserted apart).
struct StartKey {
  std::string_view key;
  double start;
};
constexpr StartKey kStartKeys[] = {
    {"silver_behave", 0},      {"silver_atk1", kStartPause}, {"silver_atk2", 0},       {"silver_attack", 0},
    {"silver_forceattack", 0}, {"silver_leftwall", 0},       {"silver_rightwall", 0},  {"silver_nododge", 0},
    {"silver_hasdodged", 0},   {"silver_blockable", 0},      {"silver_noheadblock", 0}, {"silver_gothurt", 0},
    {"silver_gothurt2", 0},    {"silver_safedodges", 0},     {"silver_lifemax", kFirstLives},
};

Hashtable& scene(GameFrame& f) { return *f.scene_variables(); }
double key(GameFrame& f, std::string_view k) { return scene(f).get_number(k); }
bool has(GameFrame& f, std::string_view k) { return scene(f).has(k); }
void put(GameFrame& f, std::string_view k, double v) { scene(f).set_double(k, v); }
void add(GameFrame& f, std::string_view k, double v) { scene(f).add_double(k, v); }
double behave(GameFrame& f) { return key(f, "silver_behave"); }
void behave_is(GameFrame& f, Behaviour b) { put(f, "silver_behave", n(b)); }
double atk1(GameFrame& f) { return key(f, "silver_atk1"); }
double timer(GameFrame& f) { return key(f, "silver_atk2"); }
void set_timer(GameFrame& f, double t) { put(f, "silver_atk2", t); }

Fight fight(GameFrame& f) {
  return static_cast<Fight>(trunc_i32(story_number(f, HT_SLOT(), "watchman_battle")));
}
bool second_fight(GameFrame& f) { return story_number(f, HT_SLOT(), "watchman_battle") == n(Fight::second); }
bool first_fight(GameFrame& f) { return story_number(f, HT_SLOT(), "watchman_battle") == n(Fight::first); }

Area05State& area(GameFrame& f) { return f.state<Area05State>(); }
bool once(PassMemo& memo, GameFrame& f) { return memo.starts_run(f.frame_counter); }

bool boss_box(const FrameObject& o) { return value(o, N::type) == tower::watchman_box; }
FrameObject& the_boss(GameFrame& f) {
  FrameObject* b = first_selected(f.instances(type_id::NPC));
  return b != nullptr ? *b : *f.instances(type_id::NPC).first();
}
FrameObject& first_silver(GameFrame& f) { return *first_of(f, type_id::N_Silver); }
double sprite_height(GameFrame& f) { return sprite_of(first_silver(f)).get_height(); }
FrameObject& mother_box(GameFrame& f) { return mother(f); }
double mother_x(GameFrame& f) { return mother_box(f).exact_x; }

template <class Fn>
void each_silver(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& o) { fn(sprite_of(o)); });
}
// The silver sprites that pass: acted on; true when some did.
template <class Keep, class Fn>
bool silver_where(GameFrame& f, Keep keep, Fn fn) {
  return for_each_where(f, type_id::N_Silver, SelectionStart::select_all,
                        [&](FrameObject& o) { return keep(sprite_of(o)); },
                        [&](FrameObject& o) { fn(sprite_of(o)); }) > 0;
}
bool any_silver(GameFrame& f, auto keep) {
  return count_where(f, type_id::N_Silver, SelectionStart::select_all,
                     [&](FrameObject& o) { return keep(sprite_of(o)); }) > 0;
}
template <class Fn>
void each_boss(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::NPC), fn);
}
bool shown(const FrameObject& o) { return o.is_visible() && o.layer != nullptr && o.layer->visible; }
bool some_silver_visible(GameFrame& f) { return any_silver(f, [](Sprite& s) { return shown(s); }); }
void silver_visible(GameFrame& f, bool on) {
  each_silver(f, [&](Sprite& s) { s.set_visible(on); });
}
void play_all(GameFrame& f, const char* animation) {
  each_silver(f, [&](Sprite& s) { show_from_start(s, animation); });
}
bool at_frame(Sprite& s, int frame) { return s.get_frame() == frame; }

void turn_to_protagonist_by_value(GameFrame& f) {
  each_boss(f, [&](FrameObject& b) { value(b, N::direction) = sign(mother_x(f) - value(b, N::x)); });
}
void turn_to_protagonist(GameFrame& f) {
  each_boss(f, [&](FrameObject& b) { value(b, N::direction) = sign(mother_x(f) - b.exact_x); });
}
void weaknesses(GameFrame& f, const char* list) {
  each_boss(f, [&](FrameObject& b) { text(b, N::weaknesses) = list; });
}
void shake(GameFrame& f, double amount) { value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = amount; }
void shake_hard(GameFrame& f, double amount, double speed) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::shake) = amount;
  value(scroll, alt::Scroll::shakevel) = speed;
}
void hit_stop(GameFrame& f, double t) { global_number(f, global_value::hit_stop_timer) = t; }
void sound(GameFrame& f, sound_id::SoundId id, double pitch, double x, double volume) {
  play_sound_call(f, id, pitch, x, volume, {type_id::NPC});
}
void sound_t86_17(GameFrame& f, sound_id::SoundId id, double pitch, double x, double volume) {
  play_sound_call(f, id, pitch, x, volume, {type_id::NPC, type_id::N_Silver});
}
void effect(GameFrame& f, const char* layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::NPC});
}
// A list written out in the code goes through the kit's kept buffer: made into a text on each
// spawn, a list longer than the short-text room would allocate on every strike.
void effect(GameFrame& f, const char* layer, double x, double y, const char* list) {
  effect(f, layer, x, y, property_text({list}));
}
void dash(GameFrame& f, double x1, double y1, double x2, double y2, bool fast, SavedLists saved = {type_id::NPC}) {
  numbers_call(f, set_boss_dash_path, saved, {x1, y1, x2, y2, fast ? 1.0 : 0.0}, 5);
}
// Standing again: idle, its counter and its timer from 0.
void stand(GameFrame& f) {
  behave_is(f, Behaviour::idle);
  put(f, "silver_atk1", 0);
  set_timer(f, 0);
}
void reset_attack_keys(GameFrame& f) {
  put(f, "silver_noheadblock", 0);
  put(f, "silver_blockable", 0);
  stand(f);
}
void remove_effects_kind_20(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == effect_kind::deflect_flash) e.destroy();
  });
}
// Number i of a property list as text, in a buffer of the state that keeps its capacity.
const std::string& number_text(GameFrame& f, double v, size_t i = 0) {
  return number_to_string_into(v, area(f).numbers[i]);
}
const std::string& with_number(GameFrame& f, std::string_view head, double v) {
  return property_text({head, number_text(f, v)});
}
void full_screen_flash(GameFrame& f) {
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  effect(f, "Text", view.exact_x, view.exact_y, kFlash);
}
void clear_view_text(GameFrame& f) { text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::newsong).clear(); }

// --- the set-up and the choice of behaviour ---

void watchman_life_by_challenge(GameFrame& f) {
  const bool challenge = global_number(f, global_value::challenge_level) > 0;
  auto lives = [&](int lives) {
    put(f, "silver_lifemax", lives);
    put(f, "silver_life", key(f, "silver_lifemax"));
  };
  if (challenge) lives(kChallengeLives);
  if (second_fight(f)) {
    lives(kSecondLives);
    if (challenge) lives(kSecondChallengeLives);
  }
}

void watchman_duel_setup(GameFrame& f) {
  FrameObject& sprite = *first_selected(f.instances(type_id::N_Silver));
  Hashtable& s = scene(f);
  s.set_double_if_absent("silver_y", sprite.exact_y);
  for (const StartKey& k : kStartKeys) s.set_double_if_absent(k.key, k.start);
  s.set_double_if_absent("silver_life", s.get_number("silver_lifemax"));
  watchman_life_by_challenge(f);
  Sprite& box = new_sprite(f, type_id::NPC, sprite.exact_x, sprite.exact_y, level_layer::collisions);
  value(box, N::type) = tower::watchman_box;
  value(box, N::width) = kBoxWidth;
  value(box, N::height) = kBoxHeight;
  value(box, N::deathstyle) = 2;
  value(box, N::health) = kBoxHealth;
  value(box, N::maxhealth) = kBoxHealth;
  value(box, N::vulnerable) = 1;
  value(box, N::stompable) = -1;
  box.set_width(static_cast<float>(kBoxWidth));
  box.set_height(static_cast<float>(kBoxHeight));
  value(box, N::seeme) = 1;
  // The numbering gives the box its id when it joins; its place is known now, so that the body
  // does not jump before then.
  value(box, N::x) = box.exact_x;
  value(box, N::y) = box.exact_y;
  text(box, N::weaknesses) = kFirstWeaknesses;
  if (second_fight(f)) text(box, N::weaknesses) = kGuardedWeaknesses;
}

void watchman_idle(GameFrame& f) {
  if (silver_where(f, [](Sprite& s) { return !s.animation_is("Default"); },
                   [](Sprite& s) { show_from_start(s, "Default"); })) {
    add(f, "silver_attack", frame_units());
  }
  if (atk1(f) >= kSwitchAfter) {
    set_timer(f, random_int(trunc_i32(kSwitchDraw)));
    if (timer(f) == kSwitchOn) {
      behave_is(f, Behaviour::walking);
      put(f, "silver_atk1", 0);
      set_timer(f, 0);
    }
  }
}

void watchman_walk(GameFrame& f) {
  silver_where(f, [](Sprite& s) { return !s.animation_is("Walk"); },
               [](Sprite& s) {
                 s.set_animation("Walk");
                 s.set_animation_speed(kWalkAnimationSpeed);
                 s.restart_animation();
               });
  if (any_silver(f, [](Sprite& s) { return s.animation_is("Walk"); })) {
    each_boss(f, [&](FrameObject& b) { value(b, N::x) += kWalkSpeed * dt() * value(b, N::direction); });
  }
  if (atk1(f) >= kSwitchAfter) {
    set_timer(f, random_int(trunc_i32(kSwitchDraw)));
    if (timer(f) == kSwitchOn) {
      behave_is(f, Behaviour::idle);
      put(f, "silver_atk1", 0);
      set_timer(f, 0);
    }
  }
}

void start_attack(GameFrame& f, Attack a) {
  behave_is(f, Behaviour::attacking);
  put(f, "silver_atk1", n(a));
  set_timer(f, 0);
}

void watchman_force_stab(GameFrame& f) {
  put(f, "silver_attack", kAttackRestart - random_int(static_cast<int>(kAttackSpread)));
  start_attack(f, Attack::stab);
}

}  // namespace

void watchman_pick_attack(GameFrame& f) {
  double& choice = global_number(f, global_value::scratch_counter);
  if (first_fight(f)) {
    choice = random_int(2);
    add(f, "silver_forceattack", 1);
  }
  if (second_fight(f)) {
    choice = random_int(3);
    if (choice == n(Attack::stab)) {
      global_number(f, global_value::scratch_amount) = random_int(2);
      if (global_number(f, global_value::scratch_amount) == 0) choice = random_int(2);
    }
  }
  if (choice != n(Attack::overhead) && key(f, "silver_forceattack") >= kForcedOverheadAfter) {
    choice = n(Attack::overhead);
    put(f, "silver_forceattack", 0);
  }
  if (choice == n(Attack::dash_strike)) start_attack(f, Attack::dash_strike);
  if (choice == n(Attack::overhead)) {
    start_attack(f, Attack::overhead);
    put(f, "silver_forceattack", 0);
  }
  if (choice == n(Attack::stab)) start_attack(f, Attack::stab);
}

void watchman_behaviour_choice(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  if (key(f, "silver_leftwall") == 0) {
    put(f, "silver_leftwall", kFirstLeftWall);
    put(f, "silver_rightwall", kRightWall);
    show_boss_health_bar_call(f, 0, 0, {type_id::NPC});
    if (second_fight(f)) put(f, "silver_leftwall", kSecondLeftWall);
  }
  if (behave(f) == n(Behaviour::idle) && atk1(f) < 0) add(f, "silver_atk1", frame_units());
  if (behave(f) == n(Behaviour::idle) && atk1(f) >= 0) {
    add(f, "silver_atk1", frame_units());
    add(f, "silver_attack", frame_units());
    watchman_idle(f);
  }
  if (behave(f) == n(Behaviour::walking)) {
    add(f, "silver_atk1", frame_units());
    add(f, "silver_attack", frame_units());
    watchman_walk(f);
  }
  FrameObject& m = mother_box(f);
  if (behave(f) <= 0 && value(m, M::direction) == sign(m.exact_x - boss.exact_x)) {
    add(f, "silver_atk1", kBackTurnedRate * dt());
  }
  if (behave(f) <= 0 && key(f, "silver_attack") >= kAttackAt) {
    put(f, "silver_attack", kAttackRestart - random_int(static_cast<int>(kAttackSpread)));
    watchman_pick_attack(f);
  }
}

void watchman_duel_update(GameFrame& f) {
  // The set-up runs while its keys are gone; a box left from before is reused, never doubled.
  if (!has(f, "silver_y") && count_where(f, type_id::NPC, SelectionStart::select_all, boss_box) == 0) {
    with_kept(f, type_id::N_Silver, SelectionStart::select_all, [](FrameObject& o) { return o.exact_y > 0; },
              [&](InstanceList&) { watchman_duel_setup(f); });
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, boss_box,
            [&](InstanceList&) { watchman_behaviour_choice(f); });
  with_kept(f, type_id::NPC, SelectionStart::select_all, boss_box, [&](InstanceList&) {
    each_boss(f, [](FrameObject& b) { value(b, N::stompable) = 0; });
    watchman_duel_reactions(f);
  });
}

namespace {

// --- reactions ---

void dodge_swing(GameFrame& f, double t) {
  put(f, "silver_hasdodged", 1);
  behave_is(f, Behaviour::attacking);
  put(f, "silver_atk1", n(Attack::dash_strike));
  set_timer(f, t);
  play_all(f, "Underswing");
}

bool near_protagonist(GameFrame& f, const FrameObject& b) { return std::abs(b.exact_x - mother_x(f)) <= kNear; }

void watchman_dodge_checks(GameFrame& f) {
  FrameObject& m = mother_box(f);
  if (atk1(f) != n(Attack::stab) && key(f, "silver_nododge") == 0) {
    bool touched = false;
    each_boss(f, [&](FrameObject& b) {
      if (touched) return;
      touched = count_where(f, type_id::Randoms, SelectionStart::select_all, [&](FrameObject& r) {
                  return r.overlaps(b) && value(r, R::value3) <= 1 && value(r, R::damagetype) == damage_type::wrench;
                }) > 0;
    });
    if (touched) dodge_swing(f, kDodgeDash);
  }
  const bool special = value(m, M::move1) == special_state::ground_pound && value(m, M::move2) >= 100;
  if (special && count_where(f, type_id::NPC, SelectionStart::keep,
                             [&](FrameObject& b) { return near_protagonist(f, b); }) > 0 &&
      behave(f) != n(Behaviour::staggered)) {
    dodge_swing(f, kDodgeDash);
  }
  if (behave(f) <= 0 && value(m, M::air) == air_state::grounded &&
      count_where(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& b) { return near_protagonist(f, b); }) > 0) {
    dodge_swing(f, kCloseSwing);
    put(f, "silver_nododge", 1);
    each_silver(f, [](Sprite& s) {
      s.force_frame(5);
      s.resume_animation();
      s.set_animation_speed(kFastAnimationSpeed);
    });
    turn_to_protagonist_by_value(f);
  }
}

void watchman_final_hit_flash(GameFrame& f) {
  if (key(f, "silver_life") != 0) return;
  sound(f, sound_id::heavy_hit, 0.9, 0, 0);
  full_screen_flash(f);
  shake(f, 20);
  hit_stop(f, 30);
  clear_view_text(f);
}

void watchman_second_duel_hit(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& b) { return value(b, N::lastdamage) != 0; },
            [&](InstanceList&) {
              if (behave(f) == n(Behaviour::staggered)) return;
              each_boss(f, [](FrameObject& b) {
                text(b, N::weaknesses) = kNoWeaknesses;
                value(b, N::lastdamage) = 0;
              });
              add(f, "silver_life", -2);
              put(f, "silver_noheadblock", 0);
              put(f, "silver_nododge", 1);
              put(f, "silver_blockable", 0);
              behave_is(f, Behaviour::staggered);
              put(f, "silver_gothurt", 1);
              put(f, "silver_atk1", 0);
              set_timer(f, kStaggerHit);
              put(f, "silver_gothurt2", 1);
              scene(f).set_double_if_absent("silver_hitbomb", 0);
              play_all(f, "Stumble");
              sound(f, sound_id::crumble, 0.9, the_boss(f).exact_x, -2);
              hit_stop(f, 18);
              shake_hard(f, kShake, 15);
              watchman_final_hit_flash(f);
            });
}

void watchman_parry_check(GameFrame& f, FrameObject& boss, InstanceList& boxes) {
  const double dir = value(boss, N::direction);
  const double behind = dir == 1 ? kParryBehind : kParryAhead;
  const double ahead = dir == 1 ? kParryAhead : kParryBehind;
  if (dir != 1 && dir != -1) return;
  bool hit = false;
  for_each_selected(boxes, [&](FrameObject& r) {
    hit = hit || (r.exact_x >= boss.exact_x - behind && r.exact_x < boss.exact_x + ahead);
  });
  if (!hit) return;
  put(f, "silver_nododge", 1);
  put(f, "silver_blockable", 0);
  behave_is(f, Behaviour::staggered);
  put(f, "silver_atk1", 0);
  set_timer(f, 0);
}

void watchman_parry_window(GameFrame& f) {
  if (key(f, "silver_blockable") <= 0) return;
  if (!some_silver_visible(f)) return;
  const double mother_dir = value(mother_box(f), M::direction);
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [&](FrameObject& b) { return value(b, N::direction) != mother_dir; }, [&](InstanceList& bosses) {
              FrameObject& boss = *first_selected(bosses);
              const double middle = boss.exact_y - sprite_of(boss).get_height() / 2;
              with_kept(f, type_id::Randoms, SelectionStart::select_all,
                        [&](FrameObject& r) {
                          const double kind = value(r, R::value6);
                          return kind >= attack_kind::wrench_spin && kind <= attack_kind::wrench_swing &&
                                 r.exact_y >= middle - kParryReachY && r.exact_y < middle + kParryReachY;
                        },
                        [&](InstanceList& boxes) { watchman_parry_check(f, boss, boxes); });
            });
}

void watchman_second_duel_guard(GameFrame& f) {
  each_boss(f, [](FrameObject& b) { value(b, N::weakangle) = value(b, N::direction) == 1 ? 3 : 1; });
  if (any_silver(f, [](Sprite& s) { return !s.is_visible(); })) weaknesses(f, kBlindWeaknesses);
}

void watchman_block(GameFrame& f) {
  if (atk1(f) < kBlockLoopUntil) {
    silver_where(f, [](Sprite& s) { return s.get_frame() > 2; },
                 [](Sprite& s) {
                   s.force_frame(1);
                   s.resume_animation();
                 });
  }
  if (atk1(f) >= kBlockRaiseAt && atk1(f) < kBlockRaised) {
    put(f, "silver_atk1", kBlockRaised);
    each_silver(f, [](Sprite& s) {
      s.force_frame(3);
      s.resume_animation();
    });
  }
  if (atk1(f) >= kBlockRaised) {
    if (silver_where(f, [](Sprite& s) { return s.get_frame() > 4; },
                     [](Sprite& s) { show_from_start(s, "Default"); })) {
      put(f, "silver_nododge", 0);
      put(f, "silver_blockable", 0);
      stand(f);
    }
  }
}

void watchman_block_check(GameFrame& f) {
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& b) { return value(b, N::hitby) < 0; },
            [&](InstanceList&) {
              put(f, "silver_nododge", 0);
              put(f, "silver_blockable", 0);
              behave_is(f, Behaviour::blocking);
              put(f, "silver_atk1", 0);
              set_timer(f, 0);
              each_boss(f, [](FrameObject& b) { value(b, N::hitby) = 0; });
              silver_where(f, [](Sprite& s) { return !s.animation_is("Block"); },
                           [](Sprite& s) { show_from_start(s, "Block"); });
            });
  if (behave(f) == n(Behaviour::blocking)) {
    add(f, "silver_atk1", frame_units());
    watchman_block(f);
  }
  if (behave(f) == n(Behaviour::blocking)) turn_to_protagonist(f);
}

}  // namespace

void watchman_duel_reactions(GameFrame& f) {
  if (has(f, "silver_hitnormal") && behave(f) <= 0) watchman_force_stab(f);
  if (some_silver_visible(f) && behave(f) != n(Behaviour::staggered)) {
    each_boss(f, [](FrameObject& b) { value(b, N::stompable) = -1; });
  }
  if (some_silver_visible(f) && atk1(f) >= 0) watchman_dodge_checks(f);
  if (behave(f) != n(Behaviour::attacking)) {
    bool removed = false;
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (value(e, E::type) != effect_kind::deflect_flash) return;
      e.destroy();
      removed = true;
    });
    if (removed) put(f, "silver_hasdodged", 0);
  }
  if (behave(f) == n(Behaviour::attacking)) watchman_attack_dispatch(f);
  if (second_fight(f) && behave(f) <= n(Behaviour::attacking)) watchman_second_duel_hit(f);
  if (behave(f) == n(Behaviour::attacking)) watchman_parry_window(f);
  if (behave(f) == n(Behaviour::staggered)) {
    put(f, "silver_noheadblock", 0);
    each_boss(f, [](FrameObject& b) { value(b, N::weakangle) = 0; });
    watchman_stagger(f);
  }
  if (key(f, "silver_blockable") > 0) {
    add(f, "silver_blockable", -frame_units());
    if (key(f, "silver_blockable") < 0) put(f, "silver_blockable", 0);
  }
  if (first_fight(f) && behave(f) != n(Behaviour::staggered)) weaknesses(f, kFirstWeaknesses);
  if (second_fight(f) && behave(f) != n(Behaviour::staggered)) {
    weaknesses(f, kSecondWeaknesses);
    watchman_second_duel_guard(f);
  }
  if (some_silver_visible(f) && second_fight(f) && behave(f) != n(Behaviour::staggered) &&
      key(f, "silver_noheadblock") == 0) {
    watchman_block_check(f);
  }
  each_boss(f, [](FrameObject& b) {
    if (value(b, N::hitby) < 0) value(b, N::hitby) = 0;
  });
}

namespace {

// --- the three attacks ---

void watchman_head_marker(GameFrame& f, double x, bool change_weaknesses) {
  FrameObject& silver = first_silver(f);
  Sprite* marker = make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  if (marker != nullptr) {
    value(*marker, E::type) = effect_kind::alert_mark;
    value(*marker, E::variable) = 1;
    value(*marker, E::x) = x;
    value(*marker, E::movedir) = value(the_boss(f), N::id);
    value(*marker, E::y) = silver.exact_y - 2 * sprite_of(silver).get_height();
    marker->force_frame(33);
  }
  if (change_weaknesses && second_fight(f)) weaknesses(f, kGuardedWeaknesses);
}

void watchman_strike_hitbox(GameFrame& f, SavedLists saved) {
  FrameObject& boss = the_boss(f);
  FrameObject& m = mother_box(f);
  double& blocked = global_number(f, global_value::scratch_angle);
  const double move = value(m, M::move1);
  if (key(f, "silver_blockable") > 0 && has(f, "wrenchattacked") &&
      value(m, M::direction) != sign(m.exact_x - boss.exact_x) && move >= special_state::wrench_attack &&
      move <= special_state::wrench_spin) {
    blocked = 1;
  }
  if (blocked == 0) {
    spawn_hitbox_call(f, "Front", boss.exact_x + value(boss, N::direction) * kStrikeReach,
                      boss.exact_y - 0.5 * sprite_height(f), property_text({"Width,160,Height,200,HitPlayer,Damage,10"}),
                      saved);
  }
}

void arrive_from_dash(GameFrame& f) {
  const double to = key(f, "silverdash_donex");
  each_boss(f, [&](FrameObject& b) { value(b, N::x) = to; });
}

void watchman_dash_strike_swing(GameFrame& f) {
  Area05State& a = area(f);
  FrameObject& boss = the_boss(f);
  if (key(f, "silver_hasdodged") == 0 && any_silver(f, [](Sprite& s) { return at_frame(s, 3); }) &&
      once(a.strike_window, f)) {
    put(f, "silver_blockable", kBlockWindow);
  }
  if (any_silver(f, [](Sprite& s) { return at_frame(s, 6); }) && once(a.strike_swing, f)) {
    sound(f, sound_id::gong, 0.6, boss.exact_x, 2);
    sound(f, sound_id::electric, 1.6, boss.exact_x, -2);
    effect(f, "Front", boss.exact_x, boss.exact_y - 0.5 * sprite_height(f),
           with_number(f, "Animation,Default2,AnimFrame,39,Width*,1.1,Height*,1.1,#Opacity,200,#SubOpacity,1200,"
                          "Filter,16621823,#Resize,200,Angle,45,#Angle,",
                       value(boss, N::direction) * -900));
    global_number(f, global_value::scratch_angle) = 0;
    watchman_strike_hitbox(f, {type_id::NPC, type_id::N_Silver});
  }
  if (any_silver(f, [](Sprite& s) { return at_frame(s, 8); }) && once(a.strike_over, f)) remove_effects_kind_20(f);
}

void watchman_dash_strike_path(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  double& to = global_number(f, global_value::scratch_counter);
  if (to < key(f, "silver_leftwall")) to = mother_x(f) + kStrikeBehind;
  if (to >= key(f, "silver_rightwall")) to = mother_x(f) - kStrikeBehind;
  dash(f, boss.exact_x, boss.exact_y - kDashRise, to, boss.exact_y - kDashRise, false);
}

void watchman_dash_strike_arrive(GameFrame& f) {
  if (!has(f, "silverdash_donex")) return;
  set_timer(f, kCloseSwing);
  put(f, "silver_nododge", 1);
  put(f, "silver_noheadblock", 1);
  each_silver(f, [](Sprite& s) {
    s.set_visible(true);
    s.force_frame(2);
    s.set_animation_speed(kFastAnimationSpeed);
    s.resume_animation();
  });
  arrive_from_dash(f);
  turn_to_protagonist_by_value(f);
  if (key(f, "silver_hasdodged") == 0) {
    FrameObject& boss = the_boss(f);
    spawn_burst_effect_call(f, value(boss, N::x), boss.exact_y - kChestHeight, {type_id::NPC});
  }
}

void watchman_dash_strike(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  if (second_fight(f) && timer(f) < kCloseSwing) turn_to_protagonist(f);
  if (timer(f) == 0) {
    play_all(f, "Underswing");
    effect(f, "Sprites", boss.exact_x, boss.exact_y - 0.5 * sprite_height(f),
           "AnimFrame,7,Width*,0.6,Height*,0.6,#Opacity,300,#SubOpacity,800,#Resize,75,Filter,16387838");
    watchman_head_marker(f, first_silver(f).exact_x, true);
  }
  add(f, "silver_atk2", frame_units());
  if (timer(f) < kStrikeHold) {
    silver_where(f, [](Sprite& s) { return s.get_frame() > 5; }, [](Sprite& s) { s.force_frame(5); });
  }
  if (timer(f) >= kStrikeHold && timer(f) < kStrikeParked) {
    set_timer(f, kStrikeParked);
    FrameObject& m = mother_box(f);
    global_number(f, global_value::scratch_counter) = m.exact_x - value(m, M::direction) * kStrikeBehind;
    silver_visible(f, false);
    watchman_dash_strike_path(f);
  }
  if (first_fight(f) && key(f, "silver_hasdodged") == 1 && timer(f) >= kStrikeParked && timer(f) < kCloseSwing &&
      key(f, "silver_safedodges") < kSafeDodgesMax && has(f, "silverdash_donex")) {
    put(f, "silver_nododge", 0);
    put(f, "silver_hasdodged", 0);
    each_silver(f, [](Sprite& s) {
      s.set_visible(true);
      show_from_start(s, "Default");
    });
    arrive_from_dash(f);
    turn_to_protagonist_by_value(f);
    reset_attack_keys(f);
    add(f, "silver_safedodges", 1);
  }
  if (timer(f) >= kStrikeParked && timer(f) < kCloseSwing) watchman_dash_strike_arrive(f);
  if (timer(f) >= kCloseSwing) watchman_dash_strike_swing(f);
  if (timer(f) >= kCloseSwing && any_silver(f, [](Sprite& s) { return s.get_frame() >= 8; })) {
    put(f, "silver_nododge", 0);
    put(f, "silver_hasdodged", 0);
  }
  if (timer(f) >= kCloseSwing &&
      silver_where(f, [](Sprite& s) { return at_frame(s, 11); }, [](Sprite& s) { show_from_start(s, "Default"); })) {
    reset_attack_keys(f);
  }
}

void watchman_overhead_path(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  if (second_fight(f)) weaknesses(f, kGuardedWeaknesses);
  double& to = global_number(f, global_value::scratch_counter);
  if (to < key(f, "silver_leftwall") + kOverheadMargin) to = mother_x(f) + kOverheadSide;
  if (to >= key(f, "silver_rightwall") - kOverheadMargin) to = mother_x(f) - kOverheadSide;
  dash(f, boss.exact_x, boss.exact_y - kDashRise, to, boss.exact_y - kDashRise, true);
}

void watchman_overhead_arrive(GameFrame& f) {
  silver_visible(f, true);
  put(f, "silver_noheadblock", 1);
  turn_to_protagonist(f);
  arrive_from_dash(f);
  FrameObject& boss = the_boss(f);
  spawn_burst_effect_call(f, value(boss, N::x), value(boss, N::y) - kChestHeight, {type_id::NPC});
  watchman_head_marker(f, round_half_up(value(boss, N::x)), false);
}

void watchman_overhead_swing(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  sound(f, sound_id::gong, 0.5, boss.exact_x, 2);
  sound(f, sound_id::electric, 1.5, boss.exact_x, -2);
  effect(f, "Front", boss.exact_x, boss.exact_y - 0.5 * sprite_height(f),
         with_number(f, "Animation,Default2,AnimFrame,39,Width*,1.1,Height*,1.1,#Opacity,200,#SubOpacity,1200,"
                        "Filter,16621823,#Resize,200,Angle,-135,#Angle,",
                     value(boss, N::direction) * 900));
  global_number(f, global_value::scratch_angle) = 0;
  watchman_strike_hitbox(f, {type_id::NPC});
}

void watchman_overhead_attack(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  if (second_fight(f) && timer(f) < kOverheadArrived) turn_to_protagonist(f);
  if (timer(f) == 0) {
    global_number(f, global_value::scratch_counter) =
        mother_x(f) + sign(boss.exact_x - mother_x(f)) * kOverheadSide;
    silver_visible(f, false);
    watchman_overhead_path(f);
  }
  add(f, "silver_atk2", frame_units());
  if (has(f, "silverdash_donex") && timer(f) < kOverheadArrived) {
    set_timer(f, kOverheadArrived);
    each_silver(f, [](Sprite& s) {
      s.set_animation("Overswing");
      s.force_frame(2);
      s.resume_animation();
    });
    effect(f, "Sprites", boss.exact_x, boss.exact_y - 0.5 * sprite_height(f),
           "AnimFrame,7,Width*,0.4,Height*,0.4,#Opacity,200,#SubOpacity,800,#Resize,500,Filter,16387838");
    watchman_overhead_arrive(f);
  }
  if (timer(f) >= kOverheadArrived && timer(f) < kOverheadLoopUntil &&
      silver_where(f, [](Sprite& s) { return s.get_frame() > 4; },
                   [](Sprite& s) {
                     s.force_frame(3);
                     s.resume_animation();
                   })) {
    turn_to_protagonist_by_value(f);
  }
  if (timer(f) >= kOverheadGuardFrom && timer(f) < kOverheadSwung) put(f, "silver_nododge", 1);
  if (timer(f) >= kOverheadSkipFrom && timer(f) < kOverheadSkipTo) {
    set_timer(f, kOverheadSkipTo);
    put(f, "silver_nododge", 1);
  }
  if (timer(f) >= kOverheadSwingFrom && timer(f) < kOverheadSwung) {
    set_timer(f, kOverheadSwung);
    each_silver(f, [](Sprite& s) {
      s.set_animation_speed(kFastAnimationSpeed);
      s.force_frame(5);
      s.resume_animation();
    });
    put(f, "silver_blockable", kBlockWindow);
    watchman_overhead_swing(f);
  }
  if (timer(f) >= kOverheadSwung && any_silver(f, [](Sprite& s) { return s.get_frame() >= 7; })) {
    put(f, "silver_nododge", 0);
    remove_effects_kind_20(f);
  }
  if (timer(f) >= kOverheadSwung &&
      silver_where(f, [](Sprite& s) { return at_frame(s, 9); }, [](Sprite& s) { show_from_start(s, "Default"); })) {
    reset_attack_keys(f);
  }
}

void watchman_stab_debris(GameFrame& f, double x, double y) {
  const int dir = random_int(1000) - 500;
  const int gravity = -400 - random_int(1000);
  const int frame = 10 + random_int(2);
  const std::string& dir_text = number_text(f, dir, 0);
  const std::string& gravity_text = number_text(f, gravity, 1);
  const std::string& frame_text = number_text(f, frame, 2);
  spawn_effect_call(f, "Sprites", x, y,
                    property_text({"AnimFrame,", frame_text, ",#MoveSpeed,-2000,#Gravity,", gravity_text,
                                   ",#Opacity,1000,#SubOpacity,1100,#Angle,700,#MoveDir,", dir_text}),
                    {type_id::NPC, type_id::N_Silver});
}

void watchman_stab_impact(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  const double x = boss.exact_x, y = boss.exact_y, dir = value(boss, N::direction);
  if (global_number(f, global_value::challenge_level) >= 1) {
    for (const double way : {300.0, -300.0}) {
      Sprite* wave = make_effect(f, x, y - 16, level_layer::sprites);
      if (wave == nullptr) continue;
      wave->set_visible(false);
      value(*wave, E::type) = effect_kind::bouncing_spark;
      value(*wave, E::variable) = -1200;
      value(*wave, E::movedir) = way;
    }
  }
  if (!has(f, "silver_hitnormal")) {
    Sprite* strike = make_effect(f, mother_x(f), y, level_layer::front);
    if (strike != nullptr) {
      strike->set_visible(false);
      value(*strike, E::type) = effect_kind::lightning_strike;
      strike->color.r = 255;
      strike->color.g = 206;
      strike->color.b = 253;
    }
  } else {
    for (const double way : {500.0, -500.0}) {
      Sprite* side = make_random(f, x, y, level_layer::sprites);
      if (side == nullptr) continue;
      value(*side, R::type) = random_type::generator;
      value(*side, R::value2) = 11;
      value(*side, R::value3) = way;
      value(*side, R::value6) = 75;
      value(*side, R::value7) = 10;
      text(*side, R::string) = "0,0,0,0,67";
    }
  }
  for (int i = 0; i < kStabDebris; ++i) watchman_stab_debris(f, x + dir * kStabReach, y);
}

void watchman_stab_frames(GameFrame& f) {
  Area05State& a = area(f);
  FrameObject& boss = the_boss(f);
  const double x = boss.exact_x, y = boss.exact_y, dir = value(boss, N::direction);
  auto stab_at = [&](int from) {
    bool any = false;
    for_each_selected(f.instances(type_id::N_Silver),
                      [&](FrameObject& o) { any = any || sprite_of(o).get_frame() >= from; });
    return any;
  };
  if (stab_at(4) && once(a.stab_sound, f)) sound_t86_17(f, sound_id::gong, 1, x, 2);
  if (stab_at(6) && timer(f) < kStabImpact) {
    set_timer(f, kStabImpact);
    shake(f, 25);
    spawn_effect_call(f, "Front", x + dir * kStabReach, y,
                      "AnimFrame,7,Width,128,Height,6,#Resize,800,#Opacity,300,#SubOpacity,800,Filter,16387838",
                      {type_id::NPC, type_id::N_Silver});
    spawn_effect_call(f, "Sprites", x, y - 0.5 * sprite_height(f),
                      "AnimFrame,7,Width*,0.1,Height*,0.1,#Opacity,100,#SubOpacity,240,#Resize,1600,Back",
                      {type_id::NPC, type_id::N_Silver});
    sound_t86_17(f, sound_id::crash, 2, x, 2);
    sound_t86_17(f, sound_id::ignition, 0.6, x, 2);
    watchman_stab_impact(f);
  }
  if (timer(f) < kStabDone) {
    for_each_selected(f.instances(type_id::N_Silver), [](FrameObject& o) {
      if (sprite_of(o).get_frame() >= 8) sprite_of(o).force_frame(8);
    });
  }
}

void watchman_stab_attack(GameFrame& f) {
  if (second_fight(f)) turn_to_protagonist(f);
  if (timer(f) == 0) {
    play_all(f, "Default");
    watchman_head_marker(f, first_silver(f).exact_x, true);
  }
  add(f, "silver_atk2", frame_units());
  if (timer(f) >= kStabFrom && timer(f) < kStabStarted) {
    play_all(f, "Stab");
    set_timer(f, kStabStarted);
    put(f, "silver_noheadblock", 1);
  }
  with_kept(f, type_id::N_Silver, SelectionStart::select_all,
            [](FrameObject& o) { return sprite_of(o).animation_is("Stab"); },
            [&](InstanceList&) { watchman_stab_frames(f); });
  if (timer(f) >= kStabRelease && timer(f) < kStabDone) {
    each_silver(f, [](Sprite& s) { s.resume_animation(); });
    set_timer(f, kStabDone);
  }
  if (timer(f) >= kStabDone &&
      silver_where(f, [](Sprite& s) { return s.get_frame() > 9; }, [](Sprite& s) { show_from_start(s, "Default"); })) {
    scene(f).remove("silver_hitnormal");
    reset_attack_keys(f);
  }
}

}  // namespace

void watchman_attack_dispatch(GameFrame& f) {
  if (atk1(f) == n(Attack::dash_strike)) watchman_dash_strike(f);
  if (atk1(f) == n(Attack::overhead)) watchman_overhead_attack(f);
  if (atk1(f) == n(Attack::stab)) watchman_stab_attack(f);
}

namespace {

// --- the stagger, the recovery and the defeat ---

bool baton(const FrameObject& e) { return value(e, E::cutscene) == tower::dropped_baton; }

void watchman_drop_baton(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  FrameObject& silver = first_silver(f);
  const double dir = value(boss, N::direction);
  const std::string& flight = number_text(f, dir * -85, 0);
  const std::string& spin = number_text(f, dir * 2200, 1);
  const std::string& angle = number_text(f, random_int(kFullTurn), 2);
  spawn_effect_call(f, "Back", silver.exact_x - dir * kBatonBehind, silver.exact_y - kBatonRise,
                    property_text({"#Cutscene,10,Animation,Default2,AnimFrame,38,#Gravity,-350,#MoveSpeed,-400,"
                                   "#MoveDir,",
                                   flight, ",#Angle,", spin, ",Angle,", angle}),
                    {type_id::NPC});
  effect(f, "Back", boss.exact_x, boss.exact_y - 0.5 * sprite_height(f),
         "AnimFrame,5,#Resize,800,#SubOpacity,900,#Opacity,200,Back");
}

void watchman_stagger_motion(GameFrame& f) {
  const double way = key(f, "silver_gothurt") == 1 ? 1 : (key(f, "silver_gothurt") == 0 ? -1 : 0);
  auto below = [&](int frame) {
    bool any = false;
    for_each_selected(f.instances(type_id::N_Silver),
                      [&](FrameObject& o) { any = any || sprite_of(o).get_frame() < frame; });
    return any;
  };
  if (way != 0) {
    if (below(kReelFastUntil)) {
      each_boss(f, [&](FrameObject& b) { value(b, N::x) += way * kReelFast * dt() * value(b, N::direction); });
    }
    if (below(kReelSlowUntil)) {
      each_boss(f, [&](FrameObject& b) { value(b, N::x) += way * kReelSlow * dt() * value(b, N::direction); });
    }
  }
  bool past = false;
  for_each_selected(f.instances(type_id::N_Silver), [&](FrameObject& o) { past = past || sprite_of(o).get_frame() > 4; });
  if (key(f, "silver_gothurt2") == 0 && past) weaknesses(f, kOpenWeaknesses);
}

void watchman_throw_player(GameFrame& f) {
  f.params.count = 0;
  call_group(f, zero_player_state, {type_id::NPC});
  f.params.count = 0;
  call_group(f, unlock_player, {type_id::NPC});
  FrameObject& m = mother_box(f);
  sound(f, sound_id::clink, 0.6, m.exact_x, 0);
  sound(f, sound_id::boing, 0.5, m.exact_x, 0);
  value(m, M::multiy) = 1;
  value(m, M::air) = air_state::rising;
  show_from_start(sprite_of(*first_of(f, type_id::Tavik)), "Flip");
  Sprite* box = make_random(f, m.exact_x, m.exact_y, level_layer::sprites);
  if (box != nullptr) {
    box->set_height(80);
    box->set_width(160);
    value(*box, R::value2) = 30;
    value(*box, R::value3) = 0;
    value(*box, R::value4) = 20;
    value(*box, R::value5) = 1;
    value(*box, R::value6) = attack_kind::wrench_swing;
    value(*box, R::damagetype) = damage_type::wrench;
  }
  if (value(*first_of(f, type_id::ControlState), alt::ControlState::hold_button_20) <= 0) {
    value(m, M::speed2) = -500;
    value(m, M::lockjump) = 1;
  } else {
    value(m, M::speed2) = -800;
  }
}

void watchman_stagger_counter_check(GameFrame& f) {
  FrameObject& m = mother_box(f);
  if (value(m, M::move1) != special_state::ground_pound || value(m, M::move2) < 100) return;
  // The reach is the drawn boss's width, not its invisible box's; the sprite is mirrored by a
  // negative width when it faces left, so its magnitude counts.
  const double reach = std::abs(sprite_of(first_silver(f)).get_width());
  if (count_where(f, type_id::NPC, SelectionStart::keep, [&](FrameObject& b) {
        return std::abs(b.exact_y - m.exact_y) <= kThrowReachY && std::abs(b.exact_x - m.exact_x) <= reach;
      }) > 0) {
    watchman_throw_player(f);
  }
}

void watchman_stagger_hit_feedback(GameFrame& f) {
  if (key(f, "silver_life") != 0) return;
  sound(f, sound_id::heavy_hit, 0.9, 0, 0);
  sound(f, sound_id::crumble, 0.9, 0, -2);
  full_screen_flash(f);
  shake(f, 30);
  hit_stop(f, 25);
  clear_view_text(f);
  if (second_fight(f)) scene(f).set_double_if_absent("silver_hitnormal", 0);
}

// The angle of (dx, dy) in degrees, screen axes.
double angle_of(double dx, double dy) { return std::atan2(dy, dx) * kDegreesPerRadian; }
double trunc_d(double v) { return std::trunc(v); }

void dash_away(GameFrame& f, double a, SavedLists saved) {
  FrameObject& boss = the_boss(f);
  global_number(f, global_value::scratch_counter) = a;
  const double y = boss.exact_y - 0.5 * sprite_height(f);
  dash(f, boss.exact_x, y, boss.exact_x + cos_deg(a) * kDashAwayReach, boss.exact_y + sin_deg(a) * kDashAwayReach,
       true, saved);
  silver_visible(f, false);
  weaknesses(f, kFirstWeaknesses);
}

void watchman_recover(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  const double x = boss.exact_x, y = boss.exact_y, h = sprite_height(f);
  const double t = timer(f);
  if (has(f, "silver_hitbomb") && key(f, "silver_gothurt") == 0 && t >= kHitbombFrom && t < kDashAwayFrom) {
    set_timer(f, kDashAwayFrom);
  }
  if (has(f, "silver_hitbomb") && timer(f) >= kDashAwayFrom && timer(f) < kDashAwayTo) {
    scene(f).remove("silver_hitbomb");
    set_timer(f, kDashAwayTo);
    put(f, "silver_gothurt", 0);
    put(f, "silver_gothurt2", 0);
    const double dx = trunc_d(x + 1) - trunc_d(x);
    const double dy = trunc_d(0.5 * h - y) + 1;
    dash_away(f, angle_of(dx, dy), {type_id::NPC});
  }
  if (!has(f, "silver_hitbomb") && timer(f) >= kDashAwayFrom && timer(f) < kDashAwayTo) {
    FrameObject* b = nullptr;
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (b == nullptr && baton(e)) b = &e;
    });
    if (b != nullptr) {
      set_timer(f, kDashAwayTo);
      put(f, "silver_gothurt", 0);
      const double a = angle_of(trunc_d(b->exact_x) - trunc_d(x), trunc_d(b->exact_y) - trunc_d(y - 0.5 * h));
      for_each_instance(f, type_id::Effects, [](FrameObject& e) {
        if (baton(e)) e.destroy();
      });
      dash_away(f, a, {type_id::NPC, type_id::Effects});
    }
  }
  if (timer(f) < kDashBackAt && has(f, "silverdash_donex")) {
    const double to_x = key(f, "silverdash_donex"), to_y = key(f, "silverdash_doney");
    each_boss(f, [&](FrameObject& b2) {
      value(b2, N::x) = to_x;
      value(b2, N::y) = to_y;
    });
  }
  const double floor_mid = key(f, "silver_y") - 0.5 * h;
  if (first_fight(f) && timer(f) >= kDashBackFrom && timer(f) < kDashBackAt) {
    set_timer(f, kDashBackAt);
    // The camera's own place: its stored x is written only when the room starts.
    const double camera = first_of(f, type_id::Scroll)->exact_x;
    const double to = camera > boss.exact_x ? key(f, "silver_leftwall") : key(f, "silver_rightwall");
    dash(f, boss.exact_x, boss.exact_y - 0.5 * h, to, floor_mid, false);
  }
  if (second_fight(f) && timer(f) >= kDashBackFrom && timer(f) < kDashBackAt) {
    set_timer(f, kDashBackAt);
    const double middle = (key(f, "silver_rightwall") + key(f, "silver_leftwall")) / 2;
    dash(f, value(boss, N::x), value(boss, N::y) - 0.5 * h, middle, floor_mid, false);
  }
  if (timer(f) >= kDashBackAt && has(f, "silverdash_donex")) {
    each_silver(f, [](Sprite& s) {
      s.set_visible(true);
      show_from_start(s, "Default");
    });
    const double to_x = key(f, "silverdash_donex"), floor = key(f, "silver_y");
    each_boss(f, [&](FrameObject& b2) {
      value(b2, N::x) = to_x;
      value(b2, N::y) = floor;
    });
    put(f, "silver_gothurt2", 0);
    put(f, "silver_nododge", 0);
    stand(f);
  }
}

void watchman_duel_end(GameFrame& f) {
  if (!story_has(f, HT_SLOT(), "bossrush")) scene(f).clear();
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (baton(e)) e.destroy();
  });
  Hashtable& story = *f.story_flags();
  if (first_fight(f)) story.set_double("watchman2", 2);
  if (second_fight(f)) story.set_double("watchman3", 2);
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = 0;
  set_watchman_duel(f, false);
}

void watchman_defeat(GameFrame& f) {
  FrameObject& boss = the_boss(f);
  if (key(f, "silver_life") > kDefeatedLife) {
    put(f, "silver_life", kDefeatedLife);
    value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
    change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
    restart_music_slot_call(f, 1, {type_id::NPC});
    f.params.count = 0;
    call_group(f, zero_player_state, {type_id::NPC});
    f.params.count = 0;
    call_group(f, lock_player, {type_id::NPC});
    value(mother_box(f), M::anilock) = 0;
  }
  add(f, "silver_atk2", frame_units());
  if (timer(f) >= kDefeatDashFrom && timer(f) < kDefeatDashAt) {
    set_timer(f, kDefeatDashAt);
    const double top = first_of(f, type_id::ViewAnchor)->exact_y - kDefeatRise;
    dash(f, boss.exact_x, boss.exact_y, boss.exact_x + sign(value(boss, N::direction)), top, false);
    silver_visible(f, false);
  }
  if (timer(f) >= kDefeatMusicFrom && timer(f) < kDefeatEnd && once(area(f).defeat_music, f)) {
    restart_music_slot_call(f, 1, {type_id::NPC});
    change_music_call(f, 1, 1, 0, 0, {type_id::NPC});
  }
  if (timer(f) >= kDefeatEnd) {
    each_boss(f, [](FrameObject& b) { b.destroy(); });
    for_each_instance(f, type_id::N_Silver, [](FrameObject& s) { s.destroy(); });
    value(*first_of(f, type_id::Scroll), alt::Scroll::skiproom) = 0;
    value(*first_of(f, type_id::LocationObject), alt::LocationObject::last_cell) = -1;
    text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::newsong) = "dual,4,1,0,0";
    watchman_duel_end(f);
  }
}

}  // namespace

void watchman_stagger(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == effect_kind::alert_mark) e.destroy();
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (!baton(e)) return;
    Sprite& s = sprite_of(e);
    s.set_width(static_cast<float>(s.image_width() * sign(-value(e, E::movedir)) * 2));
  });
  FrameObject& boss = the_boss(f);
  if (timer(f) == 0) {
    set_timer(f, 1);
    global_number(f, global_value::slow_motion_timer) = 25;
    play_all(f, "Stumble");
    shake(f, kShake);
    parry_call(f, boss.exact_x, boss.exact_y - kChestHeight, {type_id::NPC});
    sound(f, sound_id::boing, 1, boss.exact_x, 0);
    watchman_drop_baton(f);
  }
  with_kept(f, type_id::N_Silver, SelectionStart::select_all,
            [](FrameObject& o) { return sprite_of(o).animation_is("Stumble"); },
            [&](InstanceList&) { watchman_stagger_motion(f); });
  watchman_stagger_counter_check(f);
  with_kept(f, type_id::NPC, SelectionStart::keep, [](FrameObject& b) { return value(b, N::lastdamage) != 0; },
            [&](InstanceList&) {
              each_boss(f, [](FrameObject& b) {
                text(b, N::weaknesses) = kHitWeaknesses;
                value(b, N::lastdamage) = 0;
              });
              set_timer(f, kStaggerHit);
              add(f, "silver_life", -1);
              put(f, "silver_gothurt2", 1);
              play_all(f, "Stumble");
              hit_stop(f, 12);
              shake_hard(f, kShake, 15);
              watchman_stagger_hit_feedback(f);
            });
  if (timer(f) >= 1) add(f, "silver_atk2", frame_units());
  if (key(f, "silver_life") > 0) watchman_recover(f);
  if (key(f, "silver_life") <= 0) watchman_defeat(f);
}

namespace {

// --- the body and the health bar ---

void watchman_body_follow(GameFrame& f) {
  const bool facing_free = fight(f) != Fight::third && behave(f) <= 0;
  const bool left = has(f, "silver_leftwall"), right = has(f, "silver_rightwall");
  const double left_wall = key(f, "silver_leftwall"), right_wall = key(f, "silver_rightwall");
  each_boss(f, [&](FrameObject& b) {
    if (facing_free) value(b, N::direction) = sign(mother_x(f) - b.exact_x);
    if (value(b, N::direction) == 0) value(b, N::direction) = 1;
    if (left && value(b, N::x) < left_wall) value(b, N::x) = left_wall;
    if (right && value(b, N::x) > right_wall) value(b, N::x) = right_wall;
    b.set_position(round_half_up(value(b, N::x)), round_half_up(value(b, N::y)));
  });
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& o, int i) {
    FrameObject& b = *partner(f, type_id::NPC, i);
    Sprite& s = sprite_of(o);
    s.set_position(round_half_up(value(b, N::x)), round_half_up(value(b, N::y)));
    s.set_width(static_cast<float>(s.image_width() * 2 * value(b, N::direction)));
  });
  with_kept(f, type_id::NPC, SelectionStart::keep,
            [](FrameObject& b) { return value(b, N::vulnerable) <= kHurtTo && value(b, N::vulnerable) > kHurtFrom; },
            [&](InstanceList&) {
              for_each_instance(f, type_id::N_Silver, [&](FrameObject& o, int i) {
                FrameObject& b = *partner(f, type_id::NPC, i);
                const double dy = random_int(16) - 8;
                const double dx = random_int(16) - 8;
                o.set_position(round_half_up(value(b, N::x)) + dx, round_half_up(value(b, N::y)) + dy);
              });
              for_each_instance(f, type_id::N_Silver, [](FrameObject& o) {
                o.color.r = 255;
                o.color.g = 0;
                o.color.b = 0;
              });
            });
}

void watchman_health_bar_values(GameFrame& f) {
  if (fight(f) == Fight::first || fight(f) == Fight::second) {
    const double life = key(f, "silver_life"), most = key(f, "silver_lifemax");
    for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& p) {
      value(p, alt::HudPiece::value10) = life;
      value(p, alt::HudPiece::value11) = most;
    });
  }
  if (fight(f) == Fight::third) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, boss_box, [&](InstanceList&) {
      for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& p, int i) {
        FrameObject& b = *partner(f, type_id::NPC, i);
        value(p, alt::HudPiece::value10) = value(b, N::health);
        value(p, alt::HudPiece::value11) = value(b, N::maxhealth);
      });
    });
  }
}

}  // namespace

bool watchman_duel_on(GameFrame& f) { return f.state<Area05State>().duel; }
void set_watchman_duel(GameFrame& f, bool on) { f.state<Area05State>().duel = on; }

void run_tower_duel_boss_group(GameFrame& f) {
  const double battle = story_number(f, HT_SLOT(), "watchman_battle");
  if (battle >= n(Fight::first) && battle <= n(Fight::second)) watchman_duel_update(f);
  if (battle == n(Fight::third) && key(f, "silver_death") == 0) {
    with_kept(f, type_id::NPC, SelectionStart::select_all, boss_box,
              [&](InstanceList&) { watchman_third_duel(f); });
  }
  if (battle == n(Fight::third)) watchman_third_duel_death(f);
  with_kept(f, type_id::NPC, SelectionStart::select_all,
            [](FrameObject& b) { return boss_box(b) && value(b, N::health) > 0; }, [&](InstanceList&) {
              for_each_instance(f, type_id::N_Silver, [](FrameObject& o) {
                o.color.r = 255;
                o.color.g = 255;
                o.color.b = 255;
              });
              watchman_body_follow(f);
            });
  with_kept(f, type_id::HudPiece, SelectionStart::select_all,
            [](FrameObject& p) {
              const double kind = value(p, alt::HudPiece::kind);
              return kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame;
            },
            [&](InstanceList&) { watchman_health_bar_values(f); });
}
