// The bouncing spark: a flashing ember that falls under a strong pull, bounces off walls losing a
// quarter of its speed, drifts sideways ever slower, trails purple and orange puffs and hurts the
// protagonist it touches. It burns out after 2.5 seconds, on a soft landing or under the wrench.
// It moves itself: `variable` is its fall speed and `movedir` its sideways speed, in pixels a
// second.

#include <algorithm>

#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/game_frame.h"
#include "game/player/movement_box.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
using flourish::layer_of;

constexpr int kFirstFrame = 4;
// The flash: full width at 2 ticks, half width and red at 4, three quarters and white at 6, when
// the cycle starts again.
constexpr double kFullWidthAt = 2;
constexpr double kRedAt = 4;
constexpr double kWhiteAt = 6;
constexpr double kRedWidth = 0.5;
constexpr double kWhiteWidth = 0.75;
constexpr double kPull = 3000;
// Burnt out after this many seconds of its own age.
constexpr double kLifetime = 2.5;
constexpr double kReach = 32;
constexpr double kReachDrop = 30;
constexpr double kDamage = 10;
// A landing slower than this snuffs it; a bounce keeps three quarters of the speed, turned over.
constexpr double kSnuffSpeed = 400;
constexpr double kBounce = -0.75;
// The sideways drift slows by 30 a second to at least 10.
constexpr double kDrag = 30;
constexpr double kSlowestDrift = 10;
constexpr double kPurplePuffTicks = 5;
constexpr int kPurpleSpread = 11;
constexpr double kPurpleHalfSpread = 5;
constexpr int kOrangeTicksRange = 3;
constexpr double kOrangeTicks = 6;
constexpr int kOrangeSpread = 13;
constexpr double kOrangeHalfSpread = 6;

void snuff(GameFrame& f, Sprite& spark, SavedLists saved) {
  spawn_effect_call(f, layer_of(spark), spark.exact_x, spark.exact_y, "Animation,Smoke 2,#AnimDestroy,1", saved);
  spark.destroy();
}

// `before` is the spark's y before this pass's move.
void spark_vertical_bounce(GameFrame& f, Sprite& spark, double before) {
  double& fall = value(spark, E::variable);
  if (fall < 0 && player::overlaps_solid(f, spark)) {
    fall = -fall;
    spark.set_y(before);
  }
  if (fall >= 0 && player::overlaps_solid(f, spark)) {
    if (fall < kSnuffSpeed) snuff(f, spark, {type_id::Effects, group_id::Solids});
    fall *= kBounce;
    spark.set_y(before);
  }
  if (value(spark, E::variable9) >= kLifetime) snuff(f, spark, {type_id::Effects});
}

// `before` is the spark's x before this pass's move.
void spark_horizontal_bounce(GameFrame& f, Sprite& spark, double before) {
  double& drift = value(spark, E::movedir);
  if (drift > 0) drift = std::max(drift - kDrag * dt(), kSlowestDrift);
  if (drift < 0) drift = std::min(drift + kDrag * dt(), -kSlowestDrift);
  if (player::overlaps_solid(f, spark)) {
    drift *= kBounce;
    spark.set_x(before);
  }
}

void spark_step(GameFrame& f, Sprite& spark) {
  if (touches_wrench_hit_box(f, spark)) snuff(f, spark, {type_id::Effects, type_id::Randoms});
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (protagonist_within(f, spark.exact_x, spark.exact_y + kReachDrop, kReach) &&
      value(mother, alt::Mother::cutscene) != 1 && value(mother, alt::Mother::invincible) <= 0) {
    spawn_protagonist_hurt_box(f, kDamage);
  }
  const double before_y = spark.exact_y;
  spark.set_y(spark.exact_y + value(spark, E::variable) * dt());
  spark_vertical_bounce(f, spark, before_y);
  const double before_x = spark.exact_x;
  spark.set_x(spark.exact_x + value(spark, E::movedir) * dt());
  spark_horizontal_bounce(f, spark, before_x);

  if (value(spark, E::variable3) >= 0) {
    value(spark, E::variable3) -= kPurplePuffTicks;
    const int dy = random_int(kPurpleSpread);
    const int dx = random_int(kPurpleSpread);
    spawn_effect_call(f, layer_of(spark), spark.exact_x - kPurpleHalfSpread + dx, spark.exact_y - kPurpleHalfSpread + dy,
                      "Back,Animation,Purple Puff,#AnimDestroy,1", {type_id::Effects});
  }
  if (value(spark, E::variable8) >= 0) {
    value(spark, E::variable8) -= kOrangeTicks - random_int(kOrangeTicksRange);
    const int dy = random_int(kOrangeSpread);
    const int dx = random_int(kOrangeSpread);
    spawn_effect_call(f, layer_of(spark), spark.exact_x - kOrangeHalfSpread + dx, spark.exact_y - kOrangeHalfSpread + dy,
                      "Back,Animation,Explosion 1,#AnimDestroy,1", {type_id::Effects});
  }
}

void flash(Sprite& spark) {
  const double life = value(spark, E::life);
  if (life >= kFullWidthAt) spark.set_width(static_cast<float>(spark.image_width()));
  if (life >= kRedAt) {
    spark.set_width(static_cast<float>(spark.image_width() * kRedWidth));
    flourish::set_rgb(spark, 255, 0, 0);
  }
  if (life >= kWhiteAt) {
    spark.set_width(static_cast<float>(spark.image_width() * kWhiteWidth));
    flourish::set_rgb(spark, 255, 255, 255);
    value(spark, E::life) = 0;
  }
}

}  // namespace

void spark_effects_group(GameFrame& f) {
  flourish::each(f, [](Sprite& spark) {
    if (!spark.is_visible() || (spark.layer != nullptr && !spark.layer->visible)) {
      spark.set_visible(true);
      spark.set_collision_type(collision_type::point);
      spark.force_frame(kFirstFrame);
    }
    flash(spark);
  });
  flourish::each(f, [&f](Sprite& spark) {
    value(spark, E::variable) += kPull * dt();
    if (spark.image_width() != 0) {
      spark.set_height(static_cast<float>(spark.image_height() * spark.get_width() / spark.image_width()));
    }
    value(spark, E::variable3) += frame_units();
    value(spark, E::variable8) += frame_units();
    value(spark, E::variable9) += dt();
    spark_step(f, spark);
  });
}
