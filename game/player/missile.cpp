// The missile (shot kind -2): it leaves the gun fast, brakes to a halt, hangs while its fuse burns,
// then ignites and streaks off until it hits something. A hit while it still coasts makes it fizzle;
// a hit once it has halted blows it up; water fizzles a coasting missile and splashes a lit one.

#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/player/sprite_steps.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace S = alt::PlayerShot;
namespace Mi = alt::PlayerShot::Missile;
namespace E = alt::Effects;
namespace R = alt::Randoms;

// The fuse (Missile `fuse_clock`): 0 coasting, 1 halted and counting, 20 ignited, -1 fizzling.
constexpr double kCoasting = 0;
constexpr double kHalted = 1;
constexpr double kFuseBurnt = 10;
constexpr double kIgnited = 20;
constexpr double kFizzling = -1;
// Braking while coasting (px/s per second); it halts below 50 px/s and flies at 1900 once lit.
constexpr double kBraking = 1800;
constexpr double kHaltBelow = 50;
constexpr double kIgnitedSpeed = 1900;
constexpr float kIgnitedAnimationSpeed = 30;
// One exhaust puff per 3 units of flight, one spark per 5 units.
constexpr double kPuffEvery = 3;
constexpr double kMissileSparkEvery = 5;
// The missile is a thin line for the wall, prop and water tests, twice its image for enemies.
constexpr float kThinLine = 2;
// Water splashes a missile this deep below its surface.
constexpr double kSplashDepth = 24;
// The blast: a 64-pixel heavy bomb blast, 200 strong against enemies.
constexpr double kBlastEnemyDamage = 200;
constexpr float kBlastSize = 64;
// The bits of a fizzle.
constexpr int kFizzleBitFrame = 93;
// Random outputs scaled to small ranges by whole division.
constexpr int kRandomOutputs = 32768;
constexpr int kPuffJitterDivisor = 3641;  // 0..8
constexpr int kSmokeTurnDivisor = 2979;   // 0..10
constexpr int kSparkFrameDivisor = 10923; // 0..2
constexpr int kFirstSparkFrame = 68;
// A blocking prop: "a" at frame 7.
constexpr int kBlockingPropFrame = 7;
// A weakness of -1: not affected by this damage type.
constexpr int kNotAffected = -1;

constexpr SoundCue kHaltSound{sound_id::clink, 0.95, -4};
constexpr SoundCue kIgnitionSound{sound_id::ignition, 1, -4};
constexpr SoundCue kFizzleSound{sound_id::fizzle, 1.1, 4};
constexpr SoundCue kSplashSound{sound_id::splash, 1.25, 0};
int random_output() { return random_int(kRandomOutputs); }

double& fuse(FrameObject& m) { return value(m, Mi::fuse_clock); }

Sprite& fuse_flash(GameFrame& f, Sprite& m) {
  Sprite& e = new_sprite(f, type_id::Effects, m.exact_x, m.exact_y, level_layer::collisions);
  e.force_frame(effect_frame::puff);
  value(e, E::opacity) = 125;
  value(e, E::subopacity) = 1500;
  return e;
}

void missile_halt_test(GameFrame& f, Sprite& m) {
  if (!(value(m, S::speed) < kHaltBelow)) return;
  fuse(m) = kHalted;
  value(m, S::speed) = 0;
  m.set_animation("Missile");
  m.force_frame(1);
  fuse_flash(f, m).move_behind(m);
  play_cue(f, kHaltSound, m.exact_x, {type_id::PlayerShot});
}

void missile_exhaust_puff(GameFrame& f, Sprite& m) {
  const int b = random_output() / kPuffJitterDivisor;
  const int a = random_output() / kPuffJitterDivisor;
  Sprite& puff = new_sprite(f, type_id::Effects, m.exact_x + 4 - a, m.exact_y + 4 - b, layer_of(m));
  puff.move_behind(m);
  const double back = m.get_angle() - 180;
  if (fuse(m) == kCoasting) {
    puff.set_animation("Smoke 1");
    puff.restart_animation();
    value(puff, E::movedir) = back - 5 + random_output() / kSmokeTurnDivisor;
    value(puff, E::movespeed) = 50 + random_int(101);
    puff.set_width(static_cast<float>(puff.get_width() / 2));
    puff.set_height(static_cast<float>(puff.get_height() / 2));
  }
  if (fuse(m) > 0) {
    puff.set_animation("Explosion 1");
    puff.restart_animation();
    value(puff, E::movedir) = back - 15 + random_int(31);
    value(puff, E::movespeed) = 100 + random_int(201);
  }
}

void missile_sparks(GameFrame& f, Sprite& m) {
  if (value(m, Mi::spark_clock) >= kMissileSparkEvery) {
    const int dy = random_int(41);
    const int dx = random_int(41);
    Sprite& spark = new_sprite(f, type_id::Effects, m.exact_x - 20 + dx, m.exact_y - 20 + dy, level_layer::front);
    value(spark, E::opacity) = 150;
    value(spark, E::subopacity) = 1000;
    spark.force_frame(kFirstSparkFrame + random_output() / kSparkFrameDivisor);
    spark.set_angle(static_cast<float>(random_int(4) * 90));
    value(m, Mi::spark_clock) -= kMissileSparkEvery;
  }
  // Two lights of the darkness overlay; the first one's strength is 32 times what the earlier
  // groups of the update left in scratch_index.
  constexpr double kLightStep = 32, kSecondLight = 64;
  for (double strength : {global_number(f, global_value::scratch_index) * kLightStep, kSecondLight}) {
    Sprite& light = new_sprite(f, type_id::Effects, m.exact_x, m.exact_y, level_layer::sprites);
    light.set_visible(false);
    value(light, E::type) = effect_kind::destroy_at_once;
    value(light, E::variable) = strength;
  }
}

// Hits: a coasting missile fizzles, a halted or lit one blows up.
void hit(FrameObject& m) {
  if (fuse(m) == kCoasting) fuse(m) = kFizzling;
  if (fuse(m) > 0) value(m, S::life) = 0;
}

void missile_hits_prop(GameFrame& f) {
  InstanceList& shots = f.instances(type_id::PlayerShot);
  for_each_selected(shots, [](FrameObject& s) {
    if (fuse(s) == kCoasting) fuse(s) = kFizzling;
  });
  for_each_selected(shots, [](FrameObject& s) {
    if (fuse(s) > 0) value(s, S::life) = 0;
  });
}

void missile_splash(GameFrame& f) {
  InstanceList& shots = f.instances(type_id::PlayerShot);
  for_each_selected(shots, [](FrameObject& s) {
    if (fuse(s) == kCoasting) fuse(s) = kFizzling;
  });
  bool lit = false;
  for_each_selected(shots, [&](FrameObject& s) { lit = lit || fuse(s) > 0; });
  if (!lit) return;
  Sprite& shot = the_first(f, type_id::PlayerShot);
  play_cue(f, kSplashSound, shot.exact_x, {type_id::PlayerShot, type_id::Gadget});
  Sprite& splash = new_sprite(f, type_id::Randoms, shot.exact_x, shot.exact_y, level_layer::sprites);
  value(splash, R::type) = random_type::generator;
  value(splash, R::Generator::kind) = generator_kind::debris;
  value(splash, R::Generator::Debris::scale) = 0.75;
  for_each_selected(shots, [](FrameObject& s) {
    if (fuse(s) > 0) value(s, Mi::splashed) = 1;
  });
}

void missile_water_test(GameFrame& f, const FrameObject& water) {
  if (!(the_first(f, type_id::PlayerShot).exact_y >= water.exact_y + kSplashDepth)) return;
  with_kept(
      f, type_id::PlayerShot, SelectionStart::keep, [](FrameObject& s) { return value(s, Mi::splashed) == 0; },
      [&](InstanceList&) { missile_splash(f); });
}

// Every shot overlapping `o` selected, then `rule` on them.
template <class Rule>
void on_shots_overlapping(GameFrame& f, const FrameObject& o, Rule rule) {
  with_kept(
      f, type_id::PlayerShot, SelectionStart::select_all, [&](FrameObject& s) { return s.overlaps(o); },
      [&](InstanceList&) { rule(); });
}

bool hurts(const FrameObject& npc, double damage) {
  if (value(npc, alt::NPC::notenemy) != 0) return false;
  return string_to_int(get_token_default(text(npc, alt::NPC::weaknesses), trunc_i32(damage))) != kNotAffected;
}

void missile_blast_extras(GameFrame& f, Sprite& m) {
  if (value(m, Mi::electrified) == 1) {
    Sprite& e = new_sprite(f, type_id::Effects, m.exact_x, m.exact_y, level_layer::front);
    value(e, E::type) = effect_kind::scaled_explosion;
    value(e, E::variable) = 3;
    value(e, E::variable3) = 0;
    value(e, E::variable8) = 1.5;
    e.set_width(0);
    e.set_height(0);
  }
  Hashtable* story = f.story_flags();
  if (story != nullptr && story->get_number_cached(HT_SLOT(), story_flag::subtractive) > 0) {
    const double x = (m.get_box_edge(BoxEdge::left) + m.get_box_edge(BoxEdge::right)) * 0.5;
    const double y = (m.get_box_edge(BoxEdge::top) + m.get_box_edge(BoxEdge::bottom)) * 0.5;
    spawn_subtractive_effect_call(f, x, y, 3, {type_id::PlayerShot});
  }
}

void missile_update(GameFrame& f, Sprite& m) {
  const double step = frame_units();
  // 1-4. Sparks, the fuse, braking, ignition.
  if (value(m, Mi::electrified) == 1) {
    value(m, Mi::spark_clock) += step;
    missile_sparks(f, m);
  }
  if (fuse(m) > 0) fuse(m) += step;
  if (fuse(m) == kCoasting && value(m, S::speed) > 0) {
    value(m, S::speed) -= dt() * kBraking;
    missile_halt_test(f, m);
  }
  if (fuse(m) > kFuseBurnt && fuse(m) < kIgnited) {
    fuse(m) = kIgnited;
    value(m, S::speed) = kIgnitedSpeed;
    m.resume_animation();
    m.set_animation_speed(kIgnitedAnimationSpeed);
    play_cue(f, kIgnitionSound, m.exact_x, {type_id::PlayerShot});
  }
  // 5. Out of the frame.
  const double w = m.get_width(), h = m.get_height();
  if (m.exact_x > f.width + w || m.exact_x < -w || m.exact_y > f.height + h || m.exact_y < -h) m.destroy();
  // 6-10. As a thin line: exhaust, walls, props, water.
  m.set_height(kThinLine);
  if (value(m, S::accumulator) >= kPuffEvery && value(m, S::speed) != 0) {
    value(m, S::accumulator) -= kPuffEvery;
    missile_exhaust_puff(f, m);
  }
  if (overlaps_solid(f, m)) hit(m);
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    const Sprite& prop = sprite_of(p);
    if (prop.animation_is("a") && prop.get_frame() == kBlockingPropFrame) {
      on_shots_overlapping(f, prop, [&] { missile_hits_prop(f); });
    }
  });
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::water) {
      on_shots_overlapping(f, g, [&] { missile_water_test(f, g); });
    }
  });
  // 11-12. At full height, enemies.
  m.set_height(static_cast<float>(2 * m.image_height()));
  const double damage = value(m, S::damage_type);
  if (count_where(f, type_id::NPC, SelectionStart::select_all,
                  [&](FrameObject& n) { return m.overlaps(n) && hurts(n, damage); }) > 0) {
    hit(m);
  }
  // 13. The blast.
  if (value(m, S::life) == 0) {
    Sprite& blast = new_sprite(f, type_id::Randoms, m.exact_x, m.exact_y, level_layer::sprites);
    value(blast, R::type) = random_type::generator;
    value(blast, R::Generator::kind) = generator_kind::heavy_bomb_blast;
    value(blast, R::Generator::BombBlast::protagonist_damage) = 0;
    value(blast, R::Generator::BombBlast::enemy_damage) = kBlastEnemyDamage;
    blast.set_width(kBlastSize);
    blast.set_height(kBlastSize);
    value(blast, R::damagetype) = damage;
    m.destroy();
    missile_blast_extras(f, m);
  }
  // 14. The fizzle.
  if (fuse(m) == kFizzling) {
    play_cue(f, kFizzleSound, m.exact_x, {type_id::PlayerShot});
    fuse_flash(f, m);
    Sprite& bit = new_sprite(f, type_id::Effects, m.exact_x, m.exact_y, level_layer::collisions);
    bit.force_frame(kFizzleBitFrame);
    value(bit, E::movedir) = random_int(601) - 300;
    value(bit, E::gravity) = -250 - random_int(200);
    value(bit, E::subopacity) = 1000;
    value(bit, E::opacity) = 1000;
    value(bit, E::angle) = 2000;
    value(bit, E::movespeed) = -1500;
    m.destroy();
  }
}

}  // namespace

void run_missile(GameFrame& f, Sprite& missile) {
  move_along_angle(missile, value(missile, S::speed) * dt());
  value(missile, S::accumulator) += frame_units();
  value(missile, S::damage_type) = damage_type::missile;
  missile_update(f, missile);
}
