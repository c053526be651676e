// The summoner's summons: the strike ("Swing"), whose white bubbles gather at the protagonist and
// end in a strike marker there, and the calling ("Stand"), which calls city minions beside the
// summoner or, once the damage countdown has run out, starts the creature's rise.

#include <cmath>
#include <string>

#include "game/areas/extra/summoner_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "game/objects/sounds.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;

// The two kinds of summon, by "zsummon".
enum class SummonKind : int { none = 0, strike = 1, calling = 2 };
SummonKind summon_kind(double drawn) {
  if (drawn >= 1 && drawn <= 5) return SummonKind::strike;
  if (drawn >= 6 && drawn <= 10) return SummonKind::calling;
  return SummonKind::none;
}

constexpr double kWarning = 150, kFollowUntil = 100, kStrikeFrom = 10;
constexpr double kMarkFrom = 20, kMarkJump = 30, kMomentJump = 10, kFallAt = 40, kWakeAt = 130;
constexpr double kBubbleEvery = 0.111, kWhiteEvery = 0.15;
constexpr double kStrikeY = 608, kWhiteY = 598;
constexpr int kHeldFrame = 2, kStrikeFrame = 3, kSwingEndFrame = 12, kRiseFromFrame = 6;

void begin_summon(GameFrame& f) {
  if (summon_kind(get(f, Key::zsummon)) == SummonKind::strike) {
    obrenn_show(f, "Swing");
    set(f, Key::zsummonwarning, kWarning);
    if (get(f, Key::ztimer) == kForcedSummon) set(f, Key::zsummon, 6);
  }
  if (summon_kind(get(f, Key::zsummon)) == SummonKind::calling) {
    obrenn_show(f, "Stand");
    set(f, Key::zsummonwarning, kWarning);
  }
}

// One rising bubble at the first selected N_Obrenn (the y draw first), with its sound.
void rising_bubble(GameFrame& f, double speed, double pitch) {
  FrameObject& o = *first_selected(f.instances(type_id::N_Obrenn));
  const double dy = random_int(70);
  const double dx = random_int(48);
  Sprite* e = make_effect(f, std::trunc(o.exact_x - 24 + dx), std::trunc(o.exact_y - dy), level_layer::back);
  FrameObject* demo = first_selected(f.instances(type_id::Demo));
  play_sound_call(f, sound_id::inventory_chime, pitch, demo != nullptr ? demo->exact_x : 0, -7,
                  {type_id::Demo, type_id::N_Obrenn});
  e->force_frame(56);
  value(*e, E::movedir) = -90;
  value(*e, E::movespeed) = speed;
  value(*e, E::subopacity) = 100;
  value(*e, E::angle) = 200 + random_int(100);
  e->set_width(static_cast<float>(e->image_width() * 0.75));
  e->set_height(static_cast<float>(e->image_height() * 0.75));
}

bool is_selected_anim(GameFrame& f, const char* animation) {
  return keep_selected(f.instances(type_id::N_Obrenn), [&](FrameObject& o) { return sprite_of(o).animation_is(animation); }) > 0;
}

void place_strike(GameFrame& f) {
  if (get(f, Key::zattack2) != 1) return;
  set(f, Key::zattack2, 2);
  Sprite* mark = make_effect(f, std::trunc(get(f, Key::zattack)), kStrikeY, level_layer::front);
  value(*mark, E::type) = effect_kind::summoner_strike_mark;
  mark->set_visible(false);
}

void swing_strike(GameFrame& f, SummonerTimers& timers) {
  const double a = get(f, Key::zsummona), w = get(f, Key::zsummonwarning);
  if (a < kFollowUntil) set(f, Key::zattack, first_of(f, type_id::Mother)->exact_x);
  if (timers.white_bubbles.due(f.total_time, kWhiteEvery)) {
    const double dy = random_int(21);
    const double dx = random_int(101);
    Sprite* e = make_effect(f, std::trunc(get(f, Key::zattack) - 50 + dx), kWhiteY + dy, level_layer::sprites);
    show_from_start(*e, "White Bubble");
    value(*e, E::animdestroy) = 1;
    const double width = 2 * e->image_width() - 9 + random_int(17);
    const double scale = e->image_width() > 0 ? width / e->image_width() : 0;
    e->set_width(static_cast<float>(width));
    e->set_height(static_cast<float>(e->image_height() * scale));
    if (e->exact_y < kWhiteY + 12) e->set_layer(level_layer::back);
  }
  if (a >= w + kMarkFrom && a < w + kMarkJump) {
    set(f, Key::zsummona, w + kMarkJump);
    set(f, Key::zattack2, 1);
  }
  if (get(f, Key::zattack2) > 0) place_strike(f);
}

void summoner_swing(GameFrame& f, SummonerTimers& timers) {
  InstanceList& list = f.instances(type_id::N_Obrenn);
  const double a = get(f, Key::zsummona), w = get(f, Key::zsummonwarning);
  for_each_selected(list, [&](FrameObject& o) {
    if (sprite_of(o).get_frame() >= kHeldFrame && a < w) sprite_of(o).force_frame(kHeldFrame);
  });
  if (timers.swing_bubbles.due(f.total_time, kBubbleEvery) && a < w) rising_bubble(f, 250, 3.5);
  FrameObject* first_low = nullptr;
  for_each_selected(list, [&](FrameObject& o) {
    if (sprite_of(o).get_frame() > kHeldFrame || a < w) return;
    sprite_of(o).force_frame(kStrikeFrame);
    sprite_of(o).resume_animation();
    if (first_low == nullptr) first_low = &o;
  });
  if (first_low != nullptr) play_sound_call(f, sound_id::gong, 0.8, first_low->exact_x, -2, {type_id::Demo, type_id::N_Obrenn});
  if (a >= kStrikeFrom) swing_strike(f, timers);
  bool ended = false;
  for_each_selected(list, [&](FrameObject& o) {
    if (sprite_of(o).get_frame() <= kSwingEndFrame) return;
    show_from_start(sprite_of(o), "Default");
    ended = true;
  });
  if (!ended) return;
  {
    SelectionGuard guard(f, {type_id::Demo, type_id::N_Obrenn}, SelectionStart::select_all);
    reset_summoner_state(f);
  }
  set(f, Key::zsummon, 0);
  set(f, Key::zsummona, 0);
}

// Calls `count` minions, one once the creature exists.
void call_minions(GameFrame& f, double count) {
  if (get(f, Key::rmake) > 0) count = 1;
  FrameObject& o = *first_selected(f.instances(type_id::N_Obrenn));
  const int calls = trunc_i32(count);
  for (int i = 0; i < calls; ++i) {
    Sprite& minion = new_sprite(f, type_id::NPC, std::trunc(o.exact_x - 160 + random_int(320)), std::trunc(o.exact_y),
                                level_layer::collisions);
    value(minion, N::type) = npc_kind::city_dasher;
    const int b = 400 + random_int(350);
    const int a = 120 + random_int(50);
    text(minion, N::data) = std::to_string(a) + ",-90," + std::to_string(b);
    value(minion, N::variable) = 0;
    value(minion, N::drop) = 0;
    const double x = minion.exact_x;
    play_channel_sound_call(f, sound_id::energy_shot, 1.55, x, 0, sound_channel::menu_arrival, {type_id::Demo, type_id::N_Obrenn});
    play_channel_sound_call(f, sound_id::splash, 0.5, x, -2, sound_channel::enemy_burst, {type_id::Demo, type_id::N_Obrenn});
    spawn_effect_call(f, "Collisions", x, minion.exact_y + 32,
                      property_text({"Animation,Goop Blast,Width*,1.5,Height*,1.5,#AnimDestroy,1"}),
                      {type_id::Demo, type_id::N_Obrenn});
  }
}

void summon_moment(GameFrame& f) {
  if (get(f, Key::ztimer) != kForcedSummon) {
    call_minions(f, 2);
    return;
  }
  set(f, Key::rbehave, static_cast<double>(FightState::rising));
  set(f, Key::ztimer, kSummonUsed);
}

void stand_summon(GameFrame& f, SummonerTimers& timers) {
  const double w = get(f, Key::zsummonwarning);
  if (get(f, Key::zsummona) >= w && get(f, Key::zsummona) < w + kMomentJump) {
    set(f, Key::zsummona, w + kMomentJump);
    summon_moment(f);
  }
  if (get(f, Key::zsummona) >= w + kFallAt) {
    for_each_selected(f.instances(type_id::N_Obrenn), [](FrameObject& o) { show_from_start(sprite_of(o), "Stand Fall"); });
  }
  SelectionGuard guard(f, type_id::N_Obrenn, SelectionStart::keep);
  if (keep_selected(f.instances(type_id::N_Obrenn), [](FrameObject& o) { return sprite_of(o).get_frame() > kRiseFromFrame; }) > 0 &&
      timers.stand_bubbles.due(f.total_time, kBubbleEvery)) {
    rising_bubble(f, 100, 4);
  }
}

// Runs fn with the N_Obrenn showing `animation` selected, when there is one.
template <class Fn>
void with_pose(GameFrame& f, const char* animation, Fn fn) {
  SelectionGuard guard(f, type_id::N_Obrenn, SelectionStart::select_all);
  if (is_selected_anim(f, animation)) fn();
}

}  // namespace

void summoner_summon(GameFrame& f, FightCopy copy) {
  SummonerTimers& timers = f.state<SummonerBossState>().of(copy);
  if (get(f, Key::zsummona) == 0) {
    set(f, Key::zmove, 0);
    begin_summon(f);
  }
  with_pose(f, "Swing", [&] { summoner_swing(f, timers); });
  with_pose(f, "Stand", [&] { stand_summon(f, timers); });
  with_pose(f, "Stand Fall", [&] {
    if (get(f, Key::zsummona) < get(f, Key::zsummonwarning) + kWakeAt) return;
    for_each_selected(f.instances(type_id::N_Obrenn), [](FrameObject& o) { show_from_start(sprite_of(o), "Wake"); });
    set(f, Key::zsummon, 0);
    set(f, Key::zsummona, 0);
  });
  if (get(f, Key::zsummon) >= 1) add(f, Key::zsummona, 60 * dt());
}

}  // namespace summoner
