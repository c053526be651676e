// The silver creature's attacks. The slash-down: the blade rises and is held while dust runs along
// the floor, swings, and slams at the creature's feet, sending goop both ways and shaking the view.

#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/silver_creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace E = alt::Effects;
namespace R = alt::Randoms;

// The slash-down's clock: held below 120, the slam at 200, over at 300.
constexpr double kHoldUntil = 120, kSlam = 200, kAttackOver = 300;
constexpr int kHoldFrame = 5, kSwingFrame = 6, kSlamFrame = 7, kMarkerFrame = 33;
constexpr double kDustPeriod = 0.1, kDustSpread = 80;
constexpr int kDustRange = 160;
// The blade's point, 64 pixels in front of the feet; the goop leaves it at 600 a second.
constexpr double kPointReach = 64, kGoopSpeed = 600, kGoopLife = 128, kGoopDamage = 10;
constexpr double kSlamFloorY = 568, kSparkLift = -1600;
constexpr int kSmokePuffs = 4, kDebrisPieces = 4;
constexpr double kSmokeSide = 32, kSmokeShift = 64, kSmokeSpeed = 400, kSmokeSlowdown = 1200;
constexpr double kDebrisSide = 96, kDebrisSpeed = -1400;

Hashtable& scene(GameFrame& f) { return *f.scene_variables(); }
double key(GameFrame& f, const char* name) { return scene(f).get_number(name); }
void set_key(GameFrame& f, const char* name, double v) { scene(f).set_double(name, v); }
FrameObject& body(GameFrame& f) { return *first_of(f, type_id::Demo); }

// The marker over the creature at an attack's start; the silver group keeps it over the sprite.
void silver_attack_marker(GameFrame& f) {
  FrameObject& b = body(f);
  Sprite* mark = make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  value(*mark, E::type) = effect_kind::alert_mark;
  value(*mark, E::variable) = 1;
  value(*mark, E::x) = b.exact_x;
  value(*mark, E::y) = b.exact_y - sprite_of(b).get_height();
  mark->force_frame(kMarkerFrame);
}

// Puffs 1 and 2 leave to the left, 3 and 4 to the right from 64 pixels further right.
void silver_smoke_direction(GameFrame& f, FrameObject& o) {
  const double n = global_number(f, global_value::scratch_counter);
  if (n >= 3) o.set_x(o.exact_x + kSmokeShift);
  if (n == 1) value(o, E::movedir) = -170;
  if (n == 2) value(o, E::movedir) = -150;
  if (n == 3) value(o, E::movedir) = -30;
}

void silver_slashdown_impact(GameFrame& f) {
  FrameObject& b = body(f);
  const double px = b.exact_x + value(b, alt::Demo::direction) * kPointReach, py = b.exact_y;
  for (double speed : {kGoopSpeed, -kGoopSpeed}) {
    Sprite* goop = make_random(f, trunc_i32(px), trunc_i32(py), level_layer::back);
    value(*goop, R::type) = random_type::generator;
    value(*goop, R::Generator::kind) = generator_kind::fire_wave;
    value(*goop, R::Generator::FireWave::life) = kGoopLife;
    value(*goop, R::Generator::FireWave::damage) = kGoopDamage;
    text(*goop, R::string) = "0,0,0,0,67";
    value(*goop, R::Generator::FireWave::speed) = speed;
  }
  if (global_number(f, global_value::challenge_level) >= 1) {
    const int r1 = random_int(200);
    const int r2 = random_int(200);
    for (double dir : {500.0 - r1, -(300.0 + r2)}) {
      Sprite* spark = make_effect(f, trunc_i32(b.exact_x), trunc_i32(kSlamFloorY), level_layer::sprites);
      value(*spark, E::type) = effect_kind::bouncing_spark;
      value(*spark, E::variable) = kSparkLift;
      value(*spark, E::movedir) = dir;
      spark->set_visible(false);
    }
  }
  play_sound_call(f, sound_id::clink, 0.5, px, -4, {type_id::N_Silver});
  play_sound_call(f, sound_id::boom, 0.75, px, -3, {type_id::N_Silver});
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::shake) = 16;
  value(scroll, alt::Scroll::shakevel) = 12;
  double& n = global_number(f, global_value::scratch_counter);
  n = 0;
  for (int i = 0; i < kSmokePuffs; ++i) {
    n += 1;
    Sprite* puff = make_effect(f, trunc_i32(px - kSmokeSide), trunc_i32(b.exact_y), level_layer::sprites);
    puff->set_animation("Smoke 2");
    value(*puff, E::movespeed) = kSmokeSpeed;
    value(*puff, E::movedir) = -10;
    value(*puff, E::slowdown) = kSmokeSlowdown;
    puff->move_to_back();
    silver_smoke_direction(f, *puff);
  }
  for (int i = 0; i < kDebrisPieces; ++i) {
    const int r1 = random_int(193), r2 = random_int(2), r3 = random_int(700), r4 = random_int(1000);
    Sprite* piece = make_effect(f, b.exact_x - kDebrisSide + r1, b.exact_y, level_layer::sprites);
    piece->force_frame(10 + r2);
    value(*piece, E::movespeed) = kDebrisSpeed;
    value(*piece, E::gravity) = -(200 + r3);
    value(*piece, E::movedir) = r4 - 500;
    piece->move_to_back();
  }
}

template <class Fn>
void each_silver_on(GameFrame& f, int frame, bool at_or_past, Fn fn) {
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& s) {
    const int shown = sprite_of(s).get_frame();
    if (at_or_past ? shown >= frame : shown == frame) fn(sprite_of(s));
  });
}

}  // namespace

void silver_slashdown_attack(GameFrame& f) {
  Hashtable& s = scene(f);
  if (key(f, "e_silveradd") == 0) {
    s.add_double_cached(HT_SLOT(), "e_silveradd", 1);
    set_key(f, "e_silverdirlock", 1);
    set_key(f, "e_silverdrag", 1);
    set_key(f, "e_behave", 0);
    set_key(f, "e_add", 0);
    set_key(f, "e_random2", -100);
    set_key(f, "e_silverattack", next_attack_wait());
    for_each_instance(f, type_id::N_Silver, [](FrameObject& n) {
      sprite_of(n).set_animation("Eye Slashdown");
      sprite_of(n).restart_animation();
    });
    silver_attack_marker(f);
  }
  if (key(f, "e_silveradd") < kHoldUntil) {
    each_silver_on(f, kHoldFrame, true, [&](Sprite& n) {
      s.add_double_cached(HT_SLOT(), "e_silveradd", frame_units());
      n.force_frame(kHoldFrame);
    });
  }
  if (key(f, "e_silveradd") < kHoldUntil && f.state<Area06State>().slashdown_dust.due(f.total_time, kDustPeriod)) {
    const FrameObject& b = body(f);
    spawn_effect_call(f, "Sprites", b.exact_x - kDustSpread + random_int(kDustRange), b.exact_y,
                      "AnimFrame,57,#FixWidth,80,Height*,0.2,#Resize,-400,Filter,16621823");
  }
  if (key(f, "e_silveradd") >= kHoldUntil) {
    each_silver_on(f, kHoldFrame, false, [&](Sprite& n) {
      s.add_double_cached(HT_SLOT(), "e_silveradd", frame_units());
      n.force_frame(kSwingFrame);
      n.resume_animation();
      play_sound_call(f, sound_id::gong, 0.7, body(f).exact_x, -3, {type_id::N_Silver});
    });
  }
  if (key(f, "e_silveradd") < kSlam) {
    bool slammed = false;
    each_silver_on(f, kSlamFrame, false, [&](Sprite& n) {
      set_key(f, "e_silveradd", kSlam);
      n.force_frame(kSwingFrame);
      n.resume_animation();
      slammed = true;
    });
    if (slammed) {
      play_sound_call(f, sound_id::gong, 0.7, body(f).exact_x, -3, {type_id::N_Silver});
      silver_slashdown_impact(f);
    }
  }
  if (key(f, "e_silveradd") >= kAttackOver) {
    for (const char* k : {"e_silverbehave", "e_silveradd", "e_silverdirlock", "e_random2"}) set_key(f, k, 0);
  }
  if (key(f, "e_silveradd") > 0) s.add_double_cached(HT_SLOT(), "e_silveradd", frame_units());
}
