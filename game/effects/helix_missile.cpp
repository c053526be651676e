// The helix missile (kind 34): a slow magic missile that flies straight along its display angle
// (it moves itself) and leaves a double-helix trail, two strands of "Mindbox" particles swinging
// across its line of flight in opposite phase, with small pink sparks around it. When its life
// left falls to its "death" value it bursts into one large spinning particle. Speed, helix speed
// and size take defaults where they are exactly 0.
//
// The dispatcher lowers "variable6" (its life left) by 60 a second before this runs.

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::Effects::HelixMissile;

constexpr double kDefaultSpeed = 500;
constexpr double kDefaultSize = 1;
constexpr double kDefaultPhaseSpeed = 550;
constexpr double kTrailTicks = 2;
// Per unit of size: the burst particle is 3.5 times as large, the strands swing 64 pixels out
// with particles 2.5 times as large jittered over 8 pixels, the sparks over 64.
constexpr double kBurstScale = 3.5;
constexpr double kStrandRadius = 64;
constexpr double kStrandScale = 2.5;
constexpr double kStrandJitter = 8;
constexpr double kSparkSpread = 64;

// One spark around the missile; the y offset is drawn first.
void helix_missile_spark(GameFrame& f, FrameObject& missile) {
  const double s = value(missile, size);
  const int spread = trunc_i32(s * kSparkSpread);
  const double y = missile.exact_y - s * kSparkSpread / 2 + random_int(spread);
  const double x = missile.exact_x - s * kSparkSpread / 2 + random_int(spread);
  spawn_effect_call(f, layer_of(missile), x, y,
                                    ListText(f, "Animation,Mindbox,Width*,") << s << ",Height*," << s
                                                                             << ",#Resize,-200,Filter,16537599", {type_id::Effects});
}

// One particle of a strand at the given swing; the y offset is drawn first.
void strand_particle(GameFrame& f, FrameObject& missile, double swing, double radius) {
  const double s = value(missile, size);
  const double a = sprite_of(missile).get_angle();
  const int jitter = trunc_i32(s * kStrandJitter);
  const double y = missile.exact_y + radius * sin_deg(a + kQuarterTurn) * swing - s * kStrandJitter / 2 + random_int(jitter);
  const double x = missile.exact_x + radius * cos_deg(a + kQuarterTurn) * swing - s * kStrandJitter / 2 + random_int(jitter);
  const double m = s * kStrandScale;
  spawn_effect_call(
      f, layer_of(missile), x, y,
      ListText(f, "Animation,Mindbox,#Angle,500,Width*,0.5,Height*,0.5,#SubOpacity,600,#Resize,-200,#Opacity,200,Width*,")
          << m << ",Height*," << m, {type_id::Effects});
}

void helix_missile_trail(GameFrame& f, FrameObject& missile) {
  helix_missile_spark(f, missile);
  helix_missile_spark(f, missile);
  const double radius = value(missile, size) * kStrandRadius;
  strand_particle(f, missile, sin_deg(value(missile, phase)), radius);
  strand_particle(f, missile, sin_deg(value(missile, phase) - kHalfTurn), radius);
}

void helix_missile_step(GameFrame& f, FrameObject& missile) {
  if (value(missile, phase) >= kFullTurn) value(missile, phase) -= kFullTurn;
  if (value(missile, trail_timer) >= kTrailTicks) {
    value(missile, trail_timer) -= kTrailTicks;
    helix_missile_trail(f, missile);
  }
  if (value(missile, burst_at) >= value(missile, life_left)) {
    const double n = value(missile, size) * kBurstScale;
    spawn_effect_call(f, layer_of(missile), missile.exact_x, missile.exact_y,
                                      ListText(f, "Animation,Mindbox,Width*,") << n << ",Height*," << n
                                                                               << ",#Resize,-600,#Angle,2400", {type_id::Effects});
    missile.destroy();
  }
}

void helix_missile_move(GameFrame& f, FrameObject& missile) {
  const double a = sprite_of(missile).get_angle();
  const double v = value(missile, speed);
  missile.set_position(missile.exact_x + v * cos_deg(a) * dt(), missile.exact_y + v * sin_deg(a) * dt());
  value(missile, trail_timer) += frame_units();
  value(missile, phase) += value(missile, phase_speed) * dt();
  helix_missile_step(f, missile);
}

}  // namespace

void helix_missile_effects_group(GameFrame& f) {
  where(f, [](FrameObject& o) { return value(o, speed) == 0.0; },
        [](InstanceList& l) { each(l, [](FrameObject& o) { value(o, speed) = kDefaultSpeed; }); });
  where(f, [](FrameObject& o) { return value(o, size) == 0.0; },
        [](InstanceList& l) { each(l, [](FrameObject& o) { value(o, size) = kDefaultSize; }); });
  where(f, [](FrameObject& o) { return value(o, phase_speed) == 0.0; },
        [](InstanceList& l) { each(l, [](FrameObject& o) { value(o, phase_speed) = kDefaultPhaseSpeed; }); });
  where(f, [](FrameObject&) { return true; },
        [&](InstanceList& l) { each(l, [&](FrameObject& o) { helix_missile_move(f, o); }); });
}
