// The sword boss's fight: a sword fighter who holds the right end of his arena (the boss box at
// x 2256) against the protagonist, with the sword-carrying ally standing by. The group starts the
// fight, runs the developer keys, the behaviour and the moves, keeps the boss's character on his
// box, reacts to his hits (the strikes that shape the fight), keeps the protagonist between the
// arena's left limit and the boss, holds the camera, feeds the boss bar, and at his defeat hands
// both characters to the room's closing scene. The flocks run last, on every pass. Below the group's
// own parts come the behaviour, the attacks and the flocks, and the group itself last.

#include <algorithm>
#include <array>
#include <string>

#include "game/areas/area09/sword_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_health_bar.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"

namespace sword_boss {

constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::birds1, "me-birds1"},
    {Key::birds2, "me-birds2"},
    {Key::birds3, "me-birds3"},
    {Key::birds4, "me-birds4"},
    {Key::start, "me-start"},
    {Key::speed, "me-speed"},
    {Key::center, "me-center"},
    {Key::scroll, "me-scroll"},
    {Key::move1, "me-move1"},
    {Key::move2, "me-move2"},
    {Key::move3, "me-move3"},
    {Key::move4, "me-move4"},
    {Key::move5, "me-move5"},
    {Key::move6, "me-move6"},
    {Key::wasx, "me-wasx"},
    {Key::wasy, "me-wasy"},
    {Key::gox, "me-gox"},
    {Key::goy, "me-goy"},
    {Key::peakx, "me-peakx"},
    {Key::peaky, "me-peaky"},
    {Key::lerp, "me-lerp"},
    {Key::bezier, "me-bezier"},
    {Key::hit, "me-hit"},
    {Key::close, "me-close"},
    {Key::behave1, "me-behave1"},
    {Key::behave2, "me-behave2"},
    {Key::behave3, "me-behave3"},
    {Key::talk, "me-talk"},
    {Key::lessbirds, "me-lessbirds"},
    {Key::strikes, "me-strikes"},
    {Key::death, "me-death"},
    {Key::death2, "me-death2"},
    {Key::death3, "me-death3"},
    {Key::snowshow, "snowshow"},
    {Key::gorwrush, "gorwrush"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

FrameObject& boss(GameFrame& f) { return selected_or_first(f, type_id::NPC); }

void show_on_all(GameFrame& f, int type, const char* animation) {
  for_each_instance(f, type, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    s.set_animation(animation);
    s.restart_animation();
  });
}

void reset_sword_boss_moves(GameFrame& f) {
  f.params.count = 0;
  SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
  if (!level_flag_on(f, level_flag::gameplay_group_list) || !level_flag_on(f, level_flag::world) || !veldraneb_section_on(f) ||
      !f.state<Area09State>().sword_boss) {
    return;
  }
  for (Key k : {Key::move1, Key::move2, Key::move3, Key::move4, Key::move5, Key::move6, Key::lerp, Key::hit}) set(f, k, 0);
}

void start_punch(GameFrame& f) {
  {
    SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
  }
  value(*first_of(f, type_id::Mother), alt::Mother::direction) = 1;
  reset_sword_boss_moves(f);
  set_move(f, Move::punch);
}

void request_front_flock(GameFrame& f, double length) {
  set_state(f, Key::birds1, Flock::front);
  set(f, Key::birds3, length);
  set(f, Key::birds2, get(f, Key::birds3));
}

}  // namespace sword_boss

namespace {

using namespace sword_boss;
namespace M = alt::Mother;

constexpr double kBossX = 2256, kBossY = 576, kCenter = 1920;
constexpr double kBossHealth = 800, kHardHealth = 400, kBoxWidth = 22, kBoxHeight = 84;
const std::string kBossWeaknesses = "1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
const std::string kTaunts = "3087,3089,3091,3093,0,3095,3097,3099,0,3100,3101,3102";
// The protagonist stays left of the boss and right of the arena's left limit.
constexpr double kBeforeBoss = 52, kLeftOfCenter = 616;
// The hurt shake (up to 8 pixels each way) and the strike's red flash.
constexpr int kShake = 8;
constexpr double kStrikeAbove = -15, kStrikeSlowMotion = 30;
// The ally stands 124 pixels left of the boss at the end.
constexpr double kAllyLeft = 124, kAllyY = 576;
constexpr double kSnowFall = 80;
// The developer keys (left Shift held in debug mode).
constexpr int kShiftKey = 1073742049, kBirdsKey = 98, kThrowKey = 49, kShootKey = 50, kLowThrowKey = 51, kIntroKey = 52;
constexpr double kDebugFlock = 110;
constexpr int kBossActor = 1, kAllyActor = 3;

bool hard_or_rush(GameFrame& f, bool hard) {
  return hard ? global_number(f, global_value::challenge_level) == 2 : story_has(f, HT_SLOT(), story_flag::bossrush);
}

void remove_sword_boss_actor(GameFrame& f) {
  with_kept(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == kBossActor; },
      [&](InstanceList& actors) {
        for_each_instance(f, type_id::N_Gorwin, [&](FrameObject& g, int k) {
          if (g.get_identity_value() == value(*partner(f, type_id::Demo, k), alt::Demo::uid)) g.destroy();
        });
        for_each_selected(actors, [](FrameObject& d) { value(d, alt::Demo::uid) = 0; });
      });
}

void start_sword_boss_fight(GameFrame& f) {
  remove_sword_boss_actor(f);
  Sprite& n = new_sprite(f, type_id::NPC, kBossX, kBossY, level_layer::collisions);
  value(n, N::type) = npc_kind::section_boss;
  value(n, N::x) = n.exact_x;
  value(n, N::y) = n.exact_y;
  value(n, N::enabled) = 0;
  value(n, N::deathstyle) = 2;
  value(n, N::maxspeed) = 600;
  value(n, N::maxhealth) = kBossHealth;
  value(n, N::health) = kBossHealth;
  value(n, N::decelerate) = 3000;
  value(n, N::width) = kBoxWidth;
  value(n, N::height) = kBoxHeight;
  value(n, N::direction) = -1;
  value(n, N::drop) = 0;
  value(n, N::usurper) = 0;
  value(n, N::quads) = 0;
  n.set_width(static_cast<float>(kBoxWidth));
  n.set_height(static_cast<float>(kBoxHeight));
  text(n, N::weaknesses) = kBossWeaknesses;
  Sprite& gorwin = new_sprite(f, type_id::N_Gorwin, trunc_i32(n.exact_x), trunc_i32(n.exact_y), level_layer::sprites);
  if (!f.instances(type_id::N_Harrik3).empty()) gorwin.move_behind(*first_of(f, type_id::N_Harrik3));
  for (bool hard : {true, false}) {
    if (!hard_or_rush(f, hard)) continue;
    value(n, N::maxhealth) = kHardHealth;
    value(n, N::health) = value(n, N::maxhealth);
  }
  show_boss_health_bar_call(f, 0, 0);
  for (Key k : {Key::birds1, Key::birds2, Key::birds3, Key::birds4, Key::start}) insert(f, k, 0);
  insert(f, Key::speed, 1);
  insert(f, Key::center, kCenter);
  for (Key k : {Key::scroll, Key::move1, Key::move2, Key::move3, Key::move4, Key::move5, Key::move6, Key::wasx, Key::wasy,
                Key::gox, Key::goy, Key::peakx, Key::peaky, Key::lerp, Key::bezier, Key::hit, Key::close, Key::behave1,
                Key::talk}) {
    insert(f, k, 0);
  }
  f.scene_variables()->set_string_if_absent_cached(HT_SLOT(), "me-talk2", kTaunts);
  insert(f, Key::lessbirds, 0);
}

void run_sword_boss_debug_keys(GameFrame& f) {
  if (is_key_pressed(kBirdsKey)) request_front_flock(f, kDebugFlock);
  const std::pair<int, Move> starts[] = {{kThrowKey, Move::to_throw}, {kShootKey, Move::shoot}, {kLowThrowKey, Move::throw_low}};
  for (auto [key, move] : starts) {
    if (!is_key_pressed(key)) continue;
    reset_sword_boss_moves(f);
    set_move(f, move);
  }
  if (is_key_pressed(kIntroKey)) insert(f, Key::behave1, as_number(Behaviour::intro));
}

void sword_boss_hurt(GameFrame& f, FrameObject& n) {
  each_gorwin(f, [](Sprite& g) {
    if (g.animation_is("Hurt")) return;
    g.set_animation("Hurt");
    g.restart_animation();
  });
  if (value(n, N::vulnerable) <= kStrikeAbove || !counter_is(f, Counter::ready) || move_is(f, Move::punch)) return;
  reset_sword_boss_moves(f);
  release_menu_elements(f);
  set_state(f, Key::hit, Counter::hit);
  add(f, Key::strikes, 1);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, -5, {type_id::NPC});
  global_number(f, global_value::slow_motion_timer) = kStrikeSlowMotion;
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Back", anchor.exact_x, anchor.exact_y,
                    property_text({"AnimFrame,23,Filter,255,Width,1280,Height,720,Opacity,50,#SubOpacity,70,#Opacity,50,#Type,16"}),
                    {type_id::NPC});
  for (bool hard : {true, false}) {
    if (hard_or_rush(f, hard)) add(f, Key::strikes, 1);
  }
}

void place_sword_boss_sprite(GameFrame& f, FrameObject& n) {
  if (value(n, N::direction) == 0) value(n, N::direction) = 1;
  n.set_position(round_half_up(value(n, N::x)), round_half_up(value(n, N::y)));
  each_gorwin(f, [&](Sprite& g) {
    g.set_position(n.exact_x, n.exact_y);
    g.set_width(static_cast<float>(2.0 * g.image_width() * value(n, N::direction)));
  });
  if (!npc_hurt(n)) return;
  each_gorwin(f, [&](Sprite& g) {
    jitter_body(g, n.exact_x, n.exact_y, kShake);
    g.color = Color{255, 0, 0, g.color.a};
  });
  sword_boss_hurt(f, n);
}

void hold_protagonist_at(FrameObject& m, double x) {
  value(m, M::x) = x;
  m.set_position(round_half_up(x), m.exact_y);
}

void sword_boss_life(GameFrame& f) {
  FrameObject& n = boss(f);
  each_gorwin(f, [](Sprite& g) { g.color = Color{255, 255, 255, g.color.a}; });
  if (value(n, N::health) <= 0 && !has(f, Key::death)) {
    for (Key k : {Key::death, Key::death2, Key::death3}) insert(f, k, 0);
    reset_sword_boss_moves(f);
    change_music_call(f, 0, 1, 2, 0, {type_id::NPC});
  }
  if (value(n, N::health) > 0 && !has(f, Key::death)) place_sword_boss_sprite(f, n);
  FrameObject& m = protagonist(f);
  if (m.exact_x >= n.exact_x - kBeforeBoss && !move_is(f, Move::punch)) hold_protagonist_at(m, n.exact_x - kBeforeBoss);
  const double left = get(f, Key::center) - kLeftOfCenter;
  if (m.exact_x <= left) hold_protagonist_at(m, left);
}

void end_sword_boss_fight(GameFrame& f) {
  if (!story_has(f, HT_SLOT(), story_flag::bossrush)) f.scene_variables()->clear();
  start_cutscene_call_flag(f, 2, 0);
  f.state<Area09State>().sword_boss = false;
  insert(f, Key::gorwrush, 0);
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::id) == kBossActor) d.destroy();
  });
  if (f.instances(type_id::N_Gorwin).empty()) return;
  FrameObject& gorwin = *first_of(f, type_id::N_Gorwin);
  Sprite& boss_actor = new_sprite(f, type_id::Demo, trunc_i32(gorwin.exact_x), trunc_i32(gorwin.exact_y), level_layer::collisions);
  value(boss_actor, alt::Demo::uid) = gorwin.get_identity_value();
  value(boss_actor, alt::Demo::id) = kBossActor;
  value(boss_actor, alt::Demo::direction) = -1;
  Sprite& ally = new_sprite(f, type_id::N_Harrik3, gorwin.exact_x - kAllyLeft, kAllyY, level_layer::sprites);
  ally.set_animation("Sword Idle");
  ally.move_to_back();
  Sprite& ally_actor = new_sprite(f, type_id::Demo, ally.exact_x, ally.exact_y, level_layer::collisions);
  value(ally_actor, alt::Demo::uid) = ally.get_identity_value();
  value(ally_actor, alt::Demo::id) = kAllyActor;
  value(ally_actor, alt::Demo::direction) = 1;
}

void sword_boss_death(GameFrame& f) {
  if (get(f, Key::snowshow) > 0) {
    add(f, Key::snowshow, -kSnowFall * dt());
    if (get(f, Key::snowshow) < 0) set(f, Key::snowshow, 0);
  }
  if (get(f, Key::death) != as_number(Defeat::running)) return;
  release_menu_elements(f);
  spawn_effect_call(f, "Collisions", 0, 0,
                    property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,500,#SubOpacity,400,Filter,255"}));
  spawn_effect_call(f, "Collisions", 0, 0, property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Life,1,#Death,3"}));
  show_on_all(f, type_id::N_Gorwin, "Hurt");
  show_on_all(f, type_id::N_Harrik3, "Sword Idle");
  FrameObject& m = protagonist(f);
  value(m, M::direction) = 1;
  value(m, M::x) = first_of(f, type_id::N_Gorwin)->exact_x - kAllyLeft;
  end_sword_boss_fight(f);
}

// fn with the NPC selection narrowed to the boss boxes; nothing runs without one.
template <class Fn>
void with_boss(GameFrame& f, Fn fn) {
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_boss, [&](InstanceList&) { fn(f); });
}

}  // namespace

// The sword boss's behaviour: the intro (a flock, a shake, the first throw), then the fight's
// pause between attacks that shortens as he weakens, the attack chosen by the strikes he has
// taken, the flocks at five or six strikes and at exactly ten, the punch when the protagonist
// lingers within reach, the room's snow once he is nearly beaten, and a taunt after every hit.

namespace {

// The intro's clock: the flock at 10, the shake at 50, the throw at 120, the fight from 310.
constexpr double kIntroFlockAt = 10, kIntroFlockTo = 20, kIntroShakeAt = 50, kIntroShakeTo = 60, kIntroShake = 80;
constexpr double kIntroThrowAt = 120, kIntroThrowTo = 300, kFightFrom = 310, kFirstPause = 150;
constexpr double kIntroFlock = 70, kStrikeFlock = 110;
constexpr double kPauseBase = 200;
constexpr int kPauseRange = 100;
constexpr double kTenStrikes = 10, kFewStrikes = 2;
enum class Flocks : int { none = 0, intro = 1, ten_strikes = 2 };
// Within reach: from 96 left of him; a punch after 150 units there, on the ground.
constexpr double kReach = 96, kLinger = 150, kPunchStart = 20;
constexpr double kSnowFrom = 70, kSnowFull = 100, kSnowRise = 110;
constexpr double kTauntAfter = 80, kLastTaunt = 11, kBoxAbove = 280;
// Strike counts with no taunt.
constexpr double kSilent1 = 4, kSilent2 = 8;


void sword_boss_intro(GameFrame& f) {
  if (move_is(f, Move::none)) add(f, Key::behave2, frame_units());
  const double clock = get(f, Key::behave2);
  if (clock >= kIntroFlockAt && clock < kIntroFlockTo) {
    set(f, Key::behave2, kIntroFlockTo);
    set_state(f, Key::birds4, Flocks::intro);
    request_front_flock(f, kIntroFlock);
  }
  if (clock >= kIntroShakeAt && clock < kIntroShakeTo) {
    set(f, Key::behave2, kIntroShakeTo);
    global_number(f, global_value::slow_motion_timer) = kIntroShake;
  }
  if (clock >= kIntroThrowAt && clock < kIntroThrowTo) {
    set(f, Key::behave2, kIntroThrowTo);
    reset_sword_boss_moves(f);
    set_move(f, Move::to_throw);
  }
  if (get(f, Key::behave2) >= kFightFrom) {
    set_state(f, Key::behave1, Behaviour::fighting);
    set(f, Key::behave2, kFirstPause);
  }
}

void sword_boss_attack_cycle(GameFrame& f) {
  if (get(f, Key::behave2) > 0 && get(f, Key::strikes) >= 1) {
    add(f, Key::behave2, -get(f, Key::speed) * frame_units());
    if (get(f, Key::behave2) <= 0) {
      set(f, Key::behave2, kPauseBase + random_int(kPauseRange));
      set(f, Key::behave3, 1 + random_int(3));
      if (get(f, Key::strikes) <= kFewStrikes) set(f, Key::behave3, 1 + random_int(2));
    }
  }
  // At exactly ten strikes: hits that count two or three can pass over ten, and then this flock
  // never comes.
  if (get(f, Key::behave2) <= kFirstPause && get(f, Key::birds4) == as_number(Flocks::intro) &&
      get(f, Key::strikes) == kTenStrikes) {
    set_state(f, Key::birds4, Flocks::ten_strikes);
    request_front_flock(f, kStrikeFlock);
  }
  if (get(f, Key::behave3) <= 0) return;
  const double strikes = get(f, Key::strikes);
  if ((strikes == 5 || strikes == 6) && get(f, Key::lessbirds) == 0) request_front_flock(f, kStrikeFlock);
  set(f, Key::lessbirds, 1 - get(f, Key::lessbirds));
  set(f, Key::move1, get(f, Key::behave3));
  set(f, Key::behave3, 0);  // not a state: the drawn move, handed to move1
}

// The fight's step: the attack cycle, while no move runs and no counter is pending.
void sword_boss_fight(GameFrame& f) {
  if (move_is(f, Move::none) && counter_is(f, Counter::ready)) sword_boss_attack_cycle(f);
}

// "me-behave1" as the behaviour compares it: 0 the intro, any number from 1 up the fight.
Behaviour behaviour(GameFrame& f) {
  const double stored = get(f, Key::behave1);
  if (stored >= as_number(Behaviour::fighting)) return Behaviour::fighting;
  return stored == as_number(Behaviour::intro) ? Behaviour::intro : Behaviour::other;
}

using BehaviourStep = void (*)(GameFrame&);
constexpr StateStep<Behaviour, BehaviourStep> kBehaviourSteps[] = {
    {Behaviour::intro, sword_boss_intro},     // an intro that ends ...
    {Behaviour::fighting, sword_boss_fight},  // ... runs the fight's first pass at once
};

void check_sword_boss_close_range(GameFrame& f) {
  const double bx = boss(f).exact_x;
  FrameObject& m = protagonist(f);
  if (m.exact_x < bx - kReach) set(f, Key::close, 0);
  if (!move_is(f, Move::none)) set(f, Key::close, 0);
  if (m.exact_x < bx - kReach || !move_is(f, Move::none)) return;
  add(f, Key::close, frame_units());
  if (value(m, M::air) != air_state::grounded || get(f, Key::close) < kLinger) return;
  show_on_all(f, type_id::N_Harrik3, "Sword Idle");
  start_punch(f);
  set(f, Key::move2, kPunchStart);
  show_on_all(f, type_id::N_Gorwin, "Punch");
}

void raise_sword_boss_snow(GameFrame& f) {
  if (move_is(f, Move::punch) || value(boss(f), N::health) > kSnowFrom || get(f, Key::snowshow) >= kSnowFull) return;
  add(f, Key::snowshow, kSnowRise * dt());
  if (get(f, Key::snowshow) < kSnowFull) return;
  set(f, Key::snowshow, kSnowFull);
  f.story_flags()->set_int_if_absent_cached(HT_SLOT(), story_flag::snow2, 0);
}

// The clock counts to 80 and stops there, and the taunt comes in the pass that reaches 80: one
// taunt per run of the clock, which a punch starts again.
void count_sword_boss_talk(GameFrame& f) {
  if (get(f, Key::talk) >= kTauntAfter || global_number(f, global_value::slow_motion_timer) > 0) return;
  add(f, Key::talk, frame_units());
  const double which = std::clamp(get(f, Key::strikes), 0.0, kLastTaunt);
  if (get(f, Key::talk) < kTauntAfter || which == kSilent1 || which == kSilent2 || story_has(f, HT_SLOT(), story_flag::bossrush)) return;
  const std::string& taunts = f.scene_variables()->get_string_cached(HT_SLOT(), "me-talk2");
  Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
  value(box, alt::MenuElement::text_id) = string_to_int(get_token_default(taunts, trunc_i32(which) + 1));
}

void place_taunt_boxes(GameFrame& f) {
  if (value(protagonist(f), M::cutscene) == 1) return;
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& b) { return value(b, alt::MenuElement::speaker) == 1; },
      [&](FrameObject& b, int k) {
        const FrameObject& g = *partner(f, type_id::N_Gorwin, k);
        value(b, alt::MenuElement::offset_x) = g.exact_x - value(b, alt::MenuElement::width) * 0.5 - anchor.exact_x;
        value(b, alt::MenuElement::offset_y) = g.exact_y - kBoxAbove - anchor.exact_y;
      });
}

}  // namespace

namespace sword_boss {

void run_sword_boss_behaviour(GameFrame& f) {
  if (!has(f, Key::behave2)) {
    for (Key k : {Key::behave2, Key::behave3, Key::strikes}) insert(f, k, 0);
    if (global_number(f, global_value::challenge_level) == 2) set(f, Key::strikes, 1);
    if (story_has(f, HT_SLOT(), story_flag::bossrush)) set(f, Key::strikes, 1);
  }
  run_steps_in_order(kBehaviourSteps, [&f] { return behaviour(f); }, f);
  check_sword_boss_close_range(f);
  const FrameObject& n = boss(f);
  const float health = static_cast<float>(value(n, N::health)), most = static_cast<float>(value(n, N::maxhealth));
  // A box without a maximum keeps the last speed.
  if (most != 0) set(f, Key::speed, static_cast<double>(1.0f - health / most + 1.0f));
  raise_sword_boss_snow(f);
  if (get(f, Key::talk) >= 0) count_sword_boss_talk(f);
  place_taunt_boxes(f);
}

}  // namespace sword_boss

// The sword boss's attacks on one clock ("me-move2", faster as he weakens): the knife throw (a
// spinning knife from four strikes on, now and then), the shooting burst and the low throw, each
// warned above his head, wound up, held, released and ended at 350; the punch, which throws the
// protagonist up and glides him back to the arena's left; the counter punch that answers every
// hit; and the stance he takes when an attack's animation ends.

namespace {

// The clock: the wind-up held until 50, then 200; the release from 240 to 300; the end at 350.
constexpr double kWindUpEnd = 50, kAim = 200, kRelease = 240, kReleased = 300, kOver = 350;
// A throw's or the shooting's look: its animation, its warning flash and its held frame.
struct Attack {
  Move move;
  const char* animation;
  const char* flash;
  int hold;
};
constexpr Attack kAttacks[] = {
    {Move::to_throw, "Throw", "AnimFrame,12,#Opacity,150,#SubOpacity,800,Width*,0.7,Height*,0.7,#Resize,-2000", 6},
    {Move::shoot, "Shoot", "AnimFrame,12,#Opacity,150,#SubOpacity,800,Width*,0.2,Height*,0.2,#Resize,2000,Filter,16763223", 3},
    {Move::throw_low, "Throw Low", "AnimFrame,12,#Opacity,150,#SubOpacity,800,Width*,0.5,Height*,0.5,Filter,255", 6},
};
constexpr double kFlashAbove = 84, kMarkAbove = 64;
constexpr int kReleaseFrame = 7;
constexpr double kKnifeLeft = 24, kKnifeHigh = 66, kKnifeLow = 12, kKnifeSpeed = 800;
constexpr double kSpinFromStrikes = 4;
// The shooting: a shot every 7 units, the gun's frames 4 to 6 repeated.
constexpr double kShotEvery = 7, kGunOut = 110, kGunHigh = 84;
constexpr int kShotFrame = 4, kGunHeld = 6, kGunDone = 7;
// The punch: held at frame 3 until 200, the blow from 210, the glide to 336 left of the centre.
constexpr double kPunchBlow = 210, kPunchHitStop = 10, kPunchShake = 20, kThrownUp = -350, kGlideTo = 336;
constexpr int kPunchHold = 3, kPunchBlowFrame = 4, kCrouchFrame = 2;
constexpr double kAfterPunchPause = 20;
// The attacks' last frames: the end of a throw or the shooting, of the punch.
enum class AttackEnd : int { none = 0, attack = 1, punch = 2 };

double clock_step(GameFrame& f) { return get(f, Key::speed) * 60 * dt(); }
const SavedLists kBoss = {type_id::NPC};

void show_frame_resumed(GameFrame& f, int frame) {
  each_gorwin(f, [&](Sprite& g) {
    g.force_frame(frame);
    g.resume_animation();
  });
}

void throw_knife(GameFrame& f, double y_above, bool spinning) {
  const FrameObject& n = boss(f);
  Sprite& knife = new_sprite(f, type_id::Effects, trunc_i32(n.exact_x - kKnifeLeft), trunc_i32(n.exact_y - y_above), level_layer::sprites);
  knife.set_visible(false);
  value(knife, alt::Effects::type) = effect_kind::thrown_knife;
  value(knife, alt::Effects::movespeed) = kKnifeSpeed;
  value(knife, alt::Effects::movedir) = kHalfTurn;
  knife.set_width(static_cast<float>(-knife.get_width()));
  if (spinning) value(knife, alt::Effects::variable2) = 1;
}

void fire_sword_boss_shot(GameFrame& f) {
  const FrameObject& n = boss(f);
  if (get(f, Key::move3) >= 0) {
    add(f, Key::move3, -kShotEvery);
    play_channel_sound_call(f, sound_id::rocket_blast, 1.2, n.exact_x, 0, sound_channel::from_number(49), kBoss);
    const double x = n.exact_x + value(n, N::direction) * kGunOut, y = n.exact_y - kGunHigh;
    spawn_effect_call(f, "Sprites", x, y, property_text({"#Type,32,#MoveDir,180,#MoveSpeed,1800,AnimFrame,74,Angle,180,Back"}), kBoss);
    const int speed = 50 + random_int(51);
    const int dir = random_int(45) - 22;
    spawn_effect_call(f, "Sprites", x, y,
                      property_text({"Animation,Explosion 1,#MoveDir,", int_to_string(dir), ",#MoveSpeed,", int_to_string(speed)}), kBoss);
    each_gorwin(f, [](Sprite& g) {
      g.force_frame(kShotFrame);
      g.resume_animation();
      g.set_animation_speed(23);
    });
  }
  each_gorwin(f, [](Sprite& g) {
    if (g.animation_is("Shoot") && g.get_frame() >= kGunHeld) g.force_frame(kGunHeld);
  });
}

void run_attack(GameFrame& f, const Attack& a) {
  FrameObject& n = boss(f);
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    const double h = sprite_of(n).get_height();
    spawn_effect_call(f, "Text", n.exact_x, n.exact_y - h - kFlashAbove, property_text({a.flash}), kBoss);
    spawn_effect_call(f, "Text", n.exact_x, n.exact_y - h - kMarkAbove, property_text({"AnimFrame,33,#Opacity,150,#SubOpacity,300"}), kBoss);
    show_on_all(f, type_id::N_Gorwin, a.animation);
    if (a.move == Move::to_throw && get(f, Key::strikes) >= kSpinFromStrikes) {
      const double draw = random_int(3);
      if (draw == 1) set(f, Key::move3, 1);
    }
  }
  add(f, Key::move2, clock_step(f));
  each_gorwin(f, [&](Sprite& g) {
    if (get(f, Key::move2) < kAim && g.animation_is(a.animation) && g.get_frame() >= a.hold) g.force_frame(a.hold);
  });
  if (get(f, Key::move2) >= kWindUpEnd && get(f, Key::move2) < kAim) set(f, Key::move2, kAim);
  const bool releasing = get(f, Key::move2) >= kRelease && get(f, Key::move2) < kReleased;
  if (a.move == Move::shoot) {
    if (releasing) {
      add(f, Key::move3, 60 * dt());
      fire_sword_boss_shot(f);
    }
    if (get(f, Key::move2) >= kReleased) {
      each_gorwin(f, [](Sprite& g) {
        if (!g.animation_is("Shoot") || g.get_frame() >= kGunDone) return;
        g.force_frame(kGunDone);
        g.resume_animation();
        g.set_animation_speed(12);
      });
    }
  } else if (releasing) {
    play_sound_call(f, sound_id::boing, 1.3, n.exact_x, 0, kBoss);
    play_sound_call(f, sound_id::gong, 0.65, n.exact_x, 0, kBoss);
    set(f, Key::move2, kReleased);
    show_frame_resumed(f, kReleaseFrame);
    const bool low = a.move == Move::throw_low;
    throw_knife(f, low ? kKnifeLow : kKnifeHigh, !low && get(f, Key::move3) == 1);
  }
  if (get(f, Key::move2) >= kOver) reset_sword_boss_moves(f);
}

void start_sword_boss_counter(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (value(m, M::move1) == special_state::carry_ally) return;
  start_punch(f);
  set_state(f, Key::hit, Counter::punching);
}

void knock_protagonist_back(GameFrame& f) {
  FrameObject& m = protagonist(f);
  bool landed = false;
  each_ally(f, [&](Sprite& a) {
    if (a.animation_is("Sword Crouch") || value(m, M::air) != air_state::grounded) return;
    a.set_animation("Sword Crouch");
    a.force_frame(kCrouchFrame);
    a.resume_animation();
    landed = true;
  });
  if (landed) play_sound_call(f, sound_id::heavy_stomp, 2, m.exact_x, 0, {type_id::NPC, type_id::N_Harrik3});
  if (get(f, Key::move3) > 2) set(f, Key::move3, 2);
  const double from = get(f, Key::move4);
  value(m, M::x) = ((get(f, Key::center) - kGlideTo) - from) * (get(f, Key::move3) - 1) + from;
}

void sword_boss_punch(GameFrame& f) {
  const FrameObject& n = boss(f);
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    show_on_all(f, type_id::N_Gorwin, "Punch");
    set(f, Key::lessbirds, 0);
  }
  if (get(f, Key::move2) != kReleased) add(f, Key::move2, clock_step(f));
  each_gorwin(f, [&](Sprite& g) {
    if (get(f, Key::move2) < kAim && g.animation_is("Punch") && g.get_frame() >= kPunchHold) g.force_frame(kPunchHold);
  });
  if (get(f, Key::move2) >= 20 && get(f, Key::move2) < kAim) {
    set(f, Key::move2, kAim);
    set(f, Key::talk, -1);
  }
  FrameObject& m = protagonist(f);
  if (get(f, Key::move2) >= kPunchBlow && get(f, Key::move2) < kReleased) {
    set(f, Key::move2, kReleased);
    set(f, Key::move3, 1);
    set(f, Key::move4, value(m, M::x));
    global_number(f, global_value::hit_stop_timer) = kPunchHitStop;
    play_sound_call(f, sound_id::crumble, 1.3, n.exact_x, -4, kBoss);
    play_sound_call(f, sound_id::thump, 0.75, n.exact_x, 0, kBoss);
    show_frame_resumed(f, kPunchBlowFrame);
    shake_view(f, kPunchShake);
    each_ally(f, [](Sprite& a) { a.set_animation("Jump"); });
    value(m, M::lockjump) = 1;
    value(m, M::air) = air_state::rising;
    value(m, M::speed2) = kThrownUp;
    spawn_random_call(f, "Front", m.exact_x + 8, m.exact_y - 48, property_text({"#Value2,2,#Grey,1,#Value5,200"}), kBoss);
    spawn_effect_call(f, "Front", m.exact_x + 8, m.exact_y - 48, property_text({"AnimFrame,5,#Life,1,#Death,1,Angle,45"}), kBoss);
  }
  if (get(f, Key::move3) >= 1) {
    add(f, Key::move3, (1 - (get(f, Key::move3) - 1) + 0.3) * dt());
    knock_protagonist_back(f);
  }
  if (get(f, Key::move3) == 2) {
    show_on_all(f, type_id::N_Harrik3, "Sword Stand");
    set(f, Key::behave2, kAfterPunchPause);
    set(f, Key::talk, 0);
    {
      SelectionGuard npcs(f, type_id::NPC, SelectionStart::select_all);
      f.params.count = 0;
      unlock_player(f);
    }
    reset_sword_boss_moves(f);
  }
}

AttackEnd check_sword_boss_attack_end(GameFrame& f) {
  AttackEnd end = AttackEnd::none;
  each_gorwin(f, [&](Sprite& g) {
    const int frame = g.get_frame();
    if ((g.animation_is("Throw") && frame == 13) || (g.animation_is("Throw Low") && frame == 11) ||
        (g.animation_is("Shoot") && frame == 9)) {
      end = AttackEnd::attack;
    }
    if (g.animation_is("Punch") && frame == 10) end = AttackEnd::punch;
  });
  return end;
}

// `choice`: the stance drawn for the attack's end.
void pick_sword_boss_stance(GameFrame& f, AttackEnd end, double choice) {
  int c = trunc_i32(choice);
  if (get(f, Key::strikes) <= 1) c = 0;
  if (end == AttackEnd::punch) c = random_int(2);
  // The stances by the choice: 0 and 1 idle, then the plain stand and the two poses.
  static constexpr const char* kStances[] = {"Idle", "Idle", "Default", "Pose 2", "Pose 1"};
  show_on_all(f, type_id::N_Gorwin, kStances[std::clamp(c, 0, 4)]);
}

}  // namespace

namespace sword_boss {

void run_sword_boss_moves(GameFrame& f) {
  for (const Attack& a : kAttacks) {
    if (move_is(f, a.move)) run_attack(f, a);
  }
  if (counter_is(f, Counter::hit)) start_sword_boss_counter(f);
  if (move_is(f, Move::punch)) sword_boss_punch(f);
  const AttackEnd end = check_sword_boss_attack_end(f);
  if (end != AttackEnd::none) pick_sword_boss_stance(f, end, random_int(5));
}

}  // namespace sword_boss

// The sword boss's bird flocks: a front half that enters beyond the view's right edge low on the
// screen and flies up to the left, then a back half of smaller tinted birds on the rearmost layer
// that enters beyond its left edge and flies up to the right. Each half releases a bird on every
// pass its interval (a few milliseconds of frame time, longer in slow motion) has come round, so
// a faster update rate brings more birds; the world gadgets fly them and take them away.

namespace {

namespace G = alt::Gadget;

// The halves' intervals in milliseconds of frame time, shorter than a pass at the normal speed.
constexpr double kFrontEveryMs = 2, kBackEveryMs = 5;
constexpr double kBeyondEdge = 64, kLowOnScreen = 0.6, kBackScale = 0.75;
constexpr int kFrontSpread = 300, kBackSpread = 360;

// The halves' interval timers, from 0 at the Level start.
struct SwordBirdsState {
  EverySecondsMemo front{0}, back{0};
};

Sprite& new_bird(GameFrame& f, double x, double y, int layer, double rise, double speed) {
  Sprite& bird = new_sprite(f, type_id::Gadget, trunc_i32(x), trunc_i32(y), layer);
  value(bird, G::kind) = gadget_kind::bird;
  value(bird, G::value11) = 1;
  bird.set_animation("Bird Fly");
  value(bird, G::value8) = rise;
  value(bird, G::value9) = speed;
  return bird;
}

// An interval divided by the game's time scale, in whole milliseconds.
bool interval_due(GameFrame& f, EverySecondsMemo& memo, double every_ms) {
  const double ms = round_half_up(every_ms / static_cast<double>(game_manager().time_scale));
  return memo.due(f.total_time, ms / 1000.0);
}

void spawn_front_bird(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const int r = random_int(kFrontSpread);
  const double x = global_number(f, global_value::view_width) + anchor.exact_x + kBeyondEdge;
  const double y = anchor.exact_y + global_number(f, global_value::view_height) * kLowOnScreen + r;
  const double rise = -200 - random_int(200);
  const double speed = -1200 - random_int(1500);
  Sprite& bird = new_bird(f, x, y, level_layer::collisions, rise, speed);
  bird.set_width(static_cast<float>(-bird.get_width()));
}

void spawn_back_bird(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const int r = random_int(kBackSpread);
  const double rise = -100 - random_int(150);
  const double speed = 900 + random_int(1200);
  Sprite& bird = new_bird(f, anchor.exact_x - kBeyondEdge, anchor.exact_y + r, level_layer::far, rise, speed);
  bird.color = Color{228, 77, 30, bird.color.a};
  bird.set_width(static_cast<float>(bird.get_width() * kBackScale));
  bird.set_height(static_cast<float>(bird.get_height() * kBackScale));
}

}  // namespace

namespace sword_boss {

void run_sword_boss_birds(GameFrame& f) {
  SwordBirdsState& timers = f.state<SwordBirdsState>();
  if (get(f, Key::birds1) == as_number(Flock::front)) {
    add(f, Key::birds2, -60 * dt());
    if (interval_due(f, timers.front, kFrontEveryMs)) spawn_front_bird(f);
    if (get(f, Key::birds2) <= 0) {
      set_state(f, Key::birds1, Flock::back);
      set(f, Key::birds2, get(f, Key::birds3));
    }
  }
  if (get(f, Key::birds1) == as_number(Flock::back)) {
    add(f, Key::birds2, -60 * dt());
    if (interval_due(f, timers.back, kBackEveryMs)) spawn_back_bird(f);
    if (get(f, Key::birds2) <= 0) {
      set_state(f, Key::birds1, Flock::none);
      set(f, Key::birds2, 0);
    }
  }
}

}  // namespace sword_boss

void run_section9_sword_boss_group(GameFrame& f) {
  if (!has(f, Key::start)) start_sword_boss_fight(f);
  if (global_number(f, global_value::debug_mode) == 1 && is_key_down(kShiftKey)) run_sword_boss_debug_keys(f);
  if (!has(f, Key::death) && has(f, Key::behave1)) with_boss(f, run_sword_boss_behaviour);
  with_boss(f, run_sword_boss_moves);
  with_boss(f, sword_boss_life);
  if (has(f, Key::scroll) && value(protagonist(f), M::cutscene) != 1 && get(f, Key::scroll) == 0) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
    value(*first_of(f, type_id::Scroll), alt::Scroll::slidex) = get(f, Key::center);
  }
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, is_boss_bar_piece, [&](InstanceList&) {
    update_boss_health_bar(f);
  });
  if (has(f, Key::death)) sword_boss_death(f);
  run_sword_boss_birds(f);
}
