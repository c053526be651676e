// The sword boss's fight: a sword fighter who holds the right end of his arena (the boss box at
// x 2256) against the protagonist, with the sword-carrying ally standing by. The group starts the
// fight, runs the developer keys, the behaviour and the moves, keeps the boss's character on his
// box, reacts to his hits (the strikes that shape the fight), keeps the protagonist between the
// arena's left limit and the boss, holds the camera, feeds the boss bar, and at his defeat hands
// both characters to the room's closing scene. The flocks run last, on every pass.

#include <array>
#include <string>

#include "game/areas/area09/sword_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "runtime/platform/keys.h"

namespace sword_boss {

const fight_keys::FightKey& key_entry(Key k) {
  static const std::array<fight_keys::FightKey, static_cast<size_t>(Key::key_count)> table = {{
      {"me-birds1", HashtableSlot::allocate()},  {"me-birds2", HashtableSlot::allocate()},
      {"me-birds3", HashtableSlot::allocate()},  {"me-birds4", HashtableSlot::allocate()},
      {"me-start", HashtableSlot::allocate()},   {"me-speed", HashtableSlot::allocate()},
      {"me-center", HashtableSlot::allocate()},  {"me-scroll", HashtableSlot::allocate()},
      {"me-move1", HashtableSlot::allocate()},   {"me-move2", HashtableSlot::allocate()},
      {"me-move3", HashtableSlot::allocate()},   {"me-move4", HashtableSlot::allocate()},
      {"me-move5", HashtableSlot::allocate()},   {"me-move6", HashtableSlot::allocate()},
      {"me-wasx", HashtableSlot::allocate()},    {"me-wasy", HashtableSlot::allocate()},
      {"me-gox", HashtableSlot::allocate()},     {"me-goy", HashtableSlot::allocate()},
      {"me-peakx", HashtableSlot::allocate()},   {"me-peaky", HashtableSlot::allocate()},
      {"me-lerp", HashtableSlot::allocate()},    {"me-bezier", HashtableSlot::allocate()},
      {"me-hit", HashtableSlot::allocate()},     {"me-close", HashtableSlot::allocate()},
      {"me-behave1", HashtableSlot::allocate()}, {"me-behave2", HashtableSlot::allocate()},
      {"me-behave3", HashtableSlot::allocate()}, {"me-talk", HashtableSlot::allocate()},
      {"me-lessbirds", HashtableSlot::allocate()}, {"me-strikes", HashtableSlot::allocate()},
      {"me-death", HashtableSlot::allocate()},   {"me-death2", HashtableSlot::allocate()},
      {"me-death3", HashtableSlot::allocate()},  {"snowshow", HashtableSlot::allocate()},
      {"gorwrush", HashtableSlot::allocate()},
  }};
  return table[static_cast<size_t>(k)];
}

FrameObject& boss(GameFrame& f) {
  FrameObject* n = first_selected(f.instances(type_id::NPC));
  return n != nullptr ? *n : *first_of(f, type_id::NPC);
}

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
  return hard ? global_number(f, global_value::challenge_level) == 2 : story_has(f, HT_SLOT(), "bossrush");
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
  if (!story_has(f, HT_SLOT(), "bossrush")) f.scene_variables()->clear();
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

bool bar_piece(const FrameObject& p) {
  const double kind = value(p, alt::HudPiece::kind);
  return kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame;
}

}  // namespace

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
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, bar_piece, [&](InstanceList&) {
    update_boss_health_bar(f);
  });
  if (has(f, Key::death)) sword_boss_death(f);
  run_sword_boss_birds(f);
}
