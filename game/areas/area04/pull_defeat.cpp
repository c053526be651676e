// The pull arena's defeat: the ground settles, the protagonist is held, the creature's body
// freezes and explodes piece by piece, then the boss rush moves on or the body drops into the
// ground and the closing cutscene starts.
//
// Once the closing cutscene has started the encounter's group switches itself off: the creature's
// NPC stays at no health, and the group would otherwise find it again in its next run and start
// the whole defeat over.

#include "game/areas/area04/pull_arena.h"

#include "game/areas/extra/extra.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/world/enemies.h"
#include "runtime/scene/sprite.h"

namespace pull {

namespace {

constexpr double kHeldY = 434;
constexpr double kDropSpeed = 1200;
constexpr double kSettledY = 484;
constexpr double kDefeatHitStop = 25;
constexpr double kBlastsFrom = 100, kBlastsTo = 300, kRushLeaves = 280, kDropFrom = 400;
constexpr double kBlastEvery = 0.075;
constexpr double kClosingCutscene = 2;

void destroy_effects_where(GameFrame& f, bool (*test)(const FrameObject&)) {
  for_each_instance(f, type_id::Effects, [test](FrameObject& e) {
    if (!e.is_destroyed() && test(e)) e.destroy();
  });
}

void blast_from_controller(GameFrame& f) {
  FrameObject* c = first_of(f, type_id::N_Controller);
  const int x = c == nullptr ? 0 : trunc_i32(c->exact_x);
  const int y = c == nullptr ? 0 : trunc_i32(c->exact_y);
  Sprite* fast = make_effect(f, x, y, level_layer::sprites);
  value(*fast, alt::Effects::movespeed) = 600 + random_int(401);
  value(*fast, alt::Effects::movedir) = random_int(360);
  fast->set_animation("Explosion 1");
  Sprite* slow = make_effect(f, x, y, level_layer::sprites);
  value(*slow, alt::Effects::movespeed) = 200 + random_int(201);
  value(*slow, alt::Effects::movedir) = random_int(360);
  slow->set_animation("Explosion 2");
  const int dy = random_int(81);
  const int dx = random_int(81);
  Sprite* flash = make_effect(f, x - 40 + dx, y - 40 + dy, level_layer::sprites);
  value(*flash, alt::Effects::subopacity) = 1200;
  flash->force_frame(effect_frame::flash);
  shake_view(f, 10);
  play_fixed_sound(f);
}

}  // namespace

void pull_defeat_start(GameFrame& f) {
  const hunt::Keys k = keys(f);
  k.set("basey", kBaseY);
  k.set("multip", 20);
  k.set("pullx1", 0);
  k.set("pully1", kBaseY);
  k.set("pullw1", 480);
  k.set("pullx2", kArenaRight);
  k.set("pully2", kBaseY);
  k.set("pullw2", 480);
  k.set("sounding", 0);
  k.set("shaking", 0);
  {
    SelectionGuard guard(f, type_id::NPC, SelectionStart::select_all);
    zero_player_state(f);
    lock_player(f);
  }
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) text(*anchor, alt::ViewAnchor::newsong).clear();
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { tint_body(c, kOpaque, kOpaque, kOpaque); });
  global_number(f, global_value::hit_stop_timer) = kDefeatHitStop;
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
    sprite_of(y).set_animation("Shotgun Idle");
    sprite_of(y).restart_animation();
  });
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (d.exact_y > kHeldY) d.set_y(kHeldY);
  });
  for_each_part(f, [](FrameObject& e) {
    sprite_of(e).set_angle(0);
    value(e, alt::Effects::angle) = 0;
    tint_body(e, kOpaque, kOpaque, kOpaque);
  });
  // The prop blast's markers and rings and the sweep's projectiles go.
  destroy_effects_where(f, [](const FrameObject& e) {
    const double kind = value(e, alt::Effects::type);
    return kind == effect_kind::puff_emitter || value(e, alt::Effects::PullRing::mark) == effect_mark::pull_ring ||
           kind == effect_kind::falling_bomb;
  });
}

void pull_defeat_events(GameFrame& f) {
  const hunt::Keys k = keys(f);
  k.add("add", frame_units());
  if (k.get("add") >= kBlastsFrom && k.get("add") < kBlastsTo) {
    if (f.state<PullArenaState>().defeat_blasts.due(f.total_time, kBlastEvery)) blast_from_controller(f);
    if (story_has(f, "bossrush") && k.get("add") >= kRushLeaves) {
      bool& own = f.state<Area04State>().pull_encounter;
      for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { c.destroy(); });
      end_fight_for_boss_rush(f, own, false);
      destroy_effects_where(f, [](const FrameObject& e) { return is_part(e); });
    }
  }
  if (k.get("add") >= kDropFrom) {
    FrameObject* down = nullptr;
    for_each_body(f, [&](FrameObject& d) {
      d.set_y(d.exact_y + kDropSpeed * dt());
      if (down == nullptr && d.exact_y >= kSettledY) down = &d;
    });
    if (down != nullptr) {
      for_each_body(f, [](FrameObject& d) {
        if (d.exact_y >= kSettledY) d.set_y(kSettledY);
      });
      for (const char* key : {"value", "value2", "add"}) k.set(key, 0);
      set_state(f, PullState::dive);
      k.set("pullx1", down->exact_x);
      start_cutscene_call(f, kClosingCutscene, {type_id::Demo});
      // The fight is over: the group stops here rather than find the spent creature again, and
      // the view may follow the companion over the whole arena again, out to its door.
      f.state<Area04State>().pull_encounter = false;
      give_back_room_limits(f);
    }
  }
}

}  // namespace pull
