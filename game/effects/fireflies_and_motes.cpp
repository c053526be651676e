// Fireflies (kind 8), which bob, drift, fade in and leave a yellow trail; mote chains (kind 29),
// whose segments each add the next one, bent by a fixed angle; and the switching particles (kind
// 28), which travel along a path and all reverse on the pass the scene says "polarityswitch".

#include <string>

#include "game/effects/effects.h"
#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
using flourish::each;

// A firefly drifts 100 pixels a second, bobs 32 pixels up and down once every 60 ticks and
// spins 150 degrees a second, the way it drifts.
constexpr double kFireflyDrift = 100;
constexpr double kBobHeight = 32;
constexpr double kBobDegreesPerTick = 6;
constexpr double kFireflySpin = 150;
// Its trail clock counts down from -10; a copy is left at -17, every 7 ticks (a negative "death"
// keeps the generic lifetime away).
constexpr double kTrailClockStart = -10;
constexpr double kTrailDue = -17;
// Trail copies scatter 10 pixels around it, yellow, fading at 300 a second.
constexpr double kTrailSpawnX = -100;
constexpr double kTrailSpawnY = 0;
constexpr int kTrailScatter = 21;
constexpr double kTrailScatterHalf = 10;
constexpr double kTrailFade = 300;
// It fades in at 150 a second and out from tick 150 over two thirds of a second.
constexpr double kFadeInPerSecond = 150;
constexpr double kFireflyAge = 150;
constexpr double kFireflyFade = 150;

// A mote segment acts once it is a tick old and fades in an eighth of a second; each one bends
// the chain by 45 degrees times its bend, throws a spark and shows one of three frames.
constexpr double kActed = 1;
constexpr double kMoteFade = 800;
constexpr double kBendStep = 45;
constexpr int kSparkFrame = 120;
// The spark lands up to 15 pixels before and 32 past the point on each axis.
constexpr int kSparkBefore = 16;
constexpr int kSparkPast = 33;
constexpr int kSegmentFrames = 3;

// spawn_firefly_trail: a yellow copy near the firefly, with its angle and opacity.
void spawn_firefly_trail(GameFrame& f, Sprite& firefly) {
  Sprite* copy = create_object_as<Sprite>(type_id::Effects, trunc_i32(kTrailSpawnX), trunc_i32(kTrailSpawnY));
  f.create_object(copy, level_layer::collisions);
  copy->set_position_from_string(firefly.position_to_string());
  const int a = random_int(kTrailScatter);
  const int b = random_int(kTrailScatter);
  copy->set_position(copy->exact_x - kTrailScatterHalf + b, copy->exact_y - kTrailScatterHalf + a);
  copy->set_angle(static_cast<float>(firefly.get_angle()));
  value(*copy, E::opacity) = value(firefly, E::opacity);
  value(*copy, E::subopacity) = kTrailFade;
  copy->set_animation("Firefly");
  flourish::set_rgb(*copy, 255, 255, 0);
  copy->move_to_back();
}

// extend_mote_chain: a spark and the next segment at the action point.
void extend_mote_chain(GameFrame& f, Sprite& segment) {
  const int px = segment.action_point_x(0), py = segment.action_point_y(0);
  const double angle = segment.get_angle() + kBendStep * value(segment, E::variable3);
  const double count = value(segment, E::variable) - 1;
  const int layer = flourish::layer_of(segment);
  const int r1 = random_int(kSparkBefore), r2 = random_int(kSparkPast);
  const int r3 = random_int(kSparkBefore), r4 = random_int(kSparkPast);
  Sprite* spark = create_object_as<Sprite>(type_id::Effects, px - r3 + r4, py - r1 + r2);
  f.create_object(spark, layer);
  spark->force_frame(kSparkFrame);
  value(*spark, E::subopacity) = kMoteFade;
  Sprite* next = create_object_as<Sprite>(type_id::Effects, px, py);
  f.create_object(next, layer);
  value(*next, E::type) = effect_kind::mote_chain;
  next->set_animation(segment.get_animation_name());
  next->force_frame(trunc_i32(value(segment, E::variable2)) + random_int(kSegmentFrames));
  value(*next, E::variable) = count;
  value(*next, E::variable2) = value(segment, E::variable2);
  value(*next, E::variable3) = value(segment, E::variable3);
  next->set_angle(static_cast<float>(angle));
}

}  // namespace

void firefly_effect_group(GameFrame& f) {
  each(f, [](Sprite& s) { return value(s, E::life) == 0; }, [](Sprite& s) {
    value(s, E::movedir) = random_int(2);
    value(s, E::variable) = s.exact_y;
    value(s, E::opacity) = 0;
    value(s, E::death) = kTrailClockStart;
    // pick_firefly_direction
    if (value(s, E::movedir) == 0) value(s, E::movedir) = -1;
  });
  each(f, [](Sprite& s) {
    const double dir = value(s, E::movedir);
    s.set_position(s.exact_x + kFireflyDrift * dt() * dir,
                   value(s, E::variable) + kBobHeight * sin_deg(kBobDegreesPerTick * value(s, E::life)));
    value(s, E::angle) = kFireflySpin * dir;
    value(s, E::death) -= frame_units();
  });
  each(f, [](Sprite& s) { return value(s, E::death) <= kTrailDue; }, [&](Sprite& s) {
    value(s, E::death) = kTrailClockStart;
    spawn_firefly_trail(f, s);
  });
  each(f, [](Sprite& s) { return value(s, E::life) < kFireflyAge && value(s, E::opacity) < kFullOpacity; },
       [](Sprite& s) {
         value(s, E::opacity) += kFadeInPerSecond * dt();
         s.color.a = opacity_to_alpha(value(s, E::opacity));
       });
  each(f, [](Sprite& s) { return value(s, E::life) >= kFireflyAge; },
       [](Sprite& s) { value(s, E::subopacity) = kFireflyFade; });
}

void mote_chain_group(GameFrame& f) {
  flourish::with_effects(
      f, [](Sprite& s) { return value(s, E::life) >= 1 && value(s, E::variable4) == 0; }, [&](InstanceList&) {
        each(f, [](Sprite& s) {
          value(s, E::variable4) = kActed;
          value(s, E::subopacity) = kMoteFade;
        });
        // extend_mote_chains
        each(f, [](Sprite& s) { return value(s, E::variable) > 0; }, [&](Sprite& s) { extend_mote_chain(f, s); });
      });
}

void switching_particle_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "polarityswitch")) {
    each(f, [](Sprite& s) {
      value(s, E::variable3) = -value(s, E::variable3);
      value(s, E::movedir) -= kHalfTurn;
    });
  }
  each(f, [](Sprite& s) { value(s, E::variable) -= value(s, E::movespeed) * dt() * value(s, E::variable3); });
  each(f, [](Sprite& s) { return value(s, E::variable) <= 0; }, [](Sprite& s) { s.destroy(); });
  each(f, [](Sprite& s) { return value(s, E::variable) >= value(s, E::variable2); }, [](Sprite& s) { s.destroy(); });
}
