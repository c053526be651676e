// Kind-5 Randoms generators that hurt or fire: the bomb blast with its two hit boxes (7, 8), the
// projectile with a trail (10), the fire wave that runs along the ground and erupts (11), the
// large blue blast (12), the charging flash (16), the falling burning body (17) and the charge-up
// that fires a shot (18).

#include <string>

#include "game/effects/effects.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/effects/generator_steps.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace R = alt::Randoms;
namespace G = alt::Randoms::Generator;
namespace E = alt::Effects;
namespace HitBox = alt::Randoms::HitBox;
using namespace generator;

namespace {


// Animation speed shared by the smoke and fire puffs of the bomb blast.
constexpr float kBurstAnimationSpeed = 20;
// Headings are in degrees with y growing downwards, so -90 points straight up. erupt() writes the
// same direction as 270.
constexpr double kRising = -90;
// A spark of the sheet: frames 68 to 70, turned by a quarter turn at random.

void spark_look(Sprite& e) {
  frame(e, effect_frame::spark + random_int(3));
  value(e, E::opacity) = 200;
  value(e, E::subopacity) = 1600;
  e.set_angle(static_cast<float>(kQuarterTurn * random_int(4)));
}

}  // namespace

// --- kinds 7 and 8: a bomb blast ---

namespace {
constexpr int kBlastPuffs = 8;
constexpr double kBlastStep = 45, kBlastSmokeRadius = 24, kBlastFireRadius = 50, kBlastSmokeSpeed = 250;
constexpr double kBlastFlashFade = 400;
constexpr double kBlastShake = 8, kBlastShakeStrength = 20;
constexpr double kBlastVolume = -3;
// The hit boxes: 140 pixels square at scale 1, four ticks of life, ten ticks of invincibility.
constexpr double kBlastHitSize = 140, kBlastHitLife = -4, kBlastInvincibility = 10;
}  // namespace

// A one-shot handler: it spawns the whole blast in a single pass and destroys the generator at the
// end. The scale is a reference into the generator's own value, so raising anything below 1 to 1
// also changes the stored scale, and the sprites, the smoke speed and the hit boxes then all use
// the same number.
void generator_bomb_blast(GameFrame& f, FrameObject& g) {
  double& s = v(g, G::BombBlast::scale);
  if (s < 1) s = 1;
  // Counting from 1 gives the angles 45, 90 and so on to 360, a full ring with no direction
  // doubled. The ring radii of 24 and 50 pixels do not grow with the scale; the sprites and the
  // smoke's speed do, so at scale 2 the smoke leaves at 500.
  for (int i = 1; i <= kBlastPuffs; ++i) {
    const double a = kBlastStep * i;
    Sprite& smoke =
        effect_at(f, g, offset_x(g.exact_x, kBlastSmokeRadius, a), offset_y(g.exact_y, kBlastSmokeRadius, a));
    value(smoke, E::movedir) = a;
    value(smoke, E::movespeed) = kBlastSmokeSpeed * s;
    look(smoke, "Smoke 2", kBurstAnimationSpeed);
    // scale() measures the image now showing, so it has to come after look() has chosen the
    // animation. The same order holds wherever an effect is given a frame or an animation and then
    // scaled.
    scale(smoke, s);
    Sprite& fire =
        effect_at(f, g, offset_x(g.exact_x, kBlastFireRadius, a), offset_y(g.exact_y, kBlastFireRadius, a));
    look(fire, "Explosion 2", kBurstAnimationSpeed);
    scale(fire, s);
  }
  Sprite& centre = effect_at(f, g, g.exact_x, g.exact_y);
  frame(centre, effect_frame::flash);
  value(centre, E::subopacity) = kBlastFlashFade;
  shake_view(f, kBlastShake, kBlastShakeStrength);

  // Only the exact kinds hurt (a kind between them is a harmless show).
  const double kind = v(g, G::kind);
  if (kind == generator_kind::bomb_blast || kind == generator_kind::heavy_bomb_blast) {
    // The heavy blast: a deeper boom and the missile's damage type.
    const bool heavy = kind == generator_kind::heavy_bomb_blast;
    Sprite& enemies = random_at(f, g, g.exact_x, g.exact_y, level_layer::collisions);
    // random_int(251) yields 0 to 250, so the pitch factor lies between 0.75 and 1.0 for the heavy
    // blast and between 1.0 and 1.25 for the ordinary one.
    const float pitch = static_cast<float>((heavy ? 750 : 1000) + random_int(251)) / 1000.0f;
    play_sound_call(f, sound_id::explosion, pitch, enemies.exact_x, kBlastVolume, {type_id::Randoms});
    enemies.set_height(static_cast<float>(kBlastHitSize * s));
    enemies.set_width(static_cast<float>(kBlastHitSize * s));
    value(enemies, HitBox::life) = kBlastHitLife;
    value(enemies, HitBox::damage) = v(g, G::BombBlast::enemy_damage);
    value(enemies, HitBox::target) = hit_target::enemies;
    value(enemies, HitBox::post_invincible) = kBlastInvincibility;
    value(enemies, HitBox::attack) = heavy ? attack_kind::heavy_blast : attack_kind::bomb;
    value(enemies, R::damagetype) = heavy ? damage_type::missile : damage_type::shotgun_blast;

    // A hit box carries one target and one damage value, so the protagonist needs a second box
    // over the same square. Only the damage, target, size and life are set here; the attack kind,
    // damage type and invincibility are given to the enemies' box alone.
    Sprite& protagonist = random_at(f, g, g.exact_x, g.exact_y, level_layer::collisions);
    protagonist.set_height(static_cast<float>(kBlastHitSize * s));
    protagonist.set_width(static_cast<float>(kBlastHitSize * s));
    value(protagonist, HitBox::life) = kBlastHitLife;
    value(protagonist, HitBox::damage) = v(g, G::BombBlast::protagonist_damage);
    value(protagonist, HitBox::target) = hit_target::protagonist;
  }
  g.destroy();
}

// --- kind 10: a projectile with a trail ---

namespace {
constexpr double kTrailEvery = 3, kProjectileSparkEvery = 5;
constexpr int kTrailSpread = 32, kGlowSpread = 8;
constexpr double kGlowScale = 0.35, kGlowShrink = -1000, kGlowFade = 1500;
}  // namespace

// Moves first and spawns afterwards, so the trail appears at the new position. Reaching the end of
// the range destroys the generator but does not leave the function: that last pass still spawns
// whatever is due.
void generator_projectile(GameFrame& f, FrameObject& g) {
  move_along(g, v(g, G::Projectile::heading), v(g, G::Projectile::speed));
  // The range is used up by the distance covered in this update. The blue blast's shots, with
  // speed 1200 and range 400, lose 20 pixels per update at 60 updates a second and end after about
  // 20 updates.
  v(g, G::Projectile::distance_left) -= v(g, G::Projectile::speed) * dt();
  if (v(g, G::Projectile::distance_left) <= 0) g.destroy();
  const double s = defaulted(g, G::Projectile::scale, 1);

  // The clock is due at 0 or above and is advanced at the end of the handler. Starting from 0 at
  // one tick per update, it spawns at once, drops to -3, climbs through -2 and -1 and is due again
  // at 0, three updates later. Subtracting the period instead of resetting to 0 carries any excess
  // over, and at most one puff is made per update.
  if (v(g, G::Projectile::trail_clock) >= 0) {
    v(g, G::Projectile::trail_clock) -= kTrailEvery;
    // Drawing the two numbers in separate statements fixes their order. As arguments of one call,
    // the order would be left to the compiler and the random sequence could differ between builds.
    const int dy = random_int(2 * kTrailSpread + 1);
    const int dx = random_int(2 * kTrailSpread + 1);
    Sprite& puff = effect_at(f, g, g.exact_x - kTrailSpread + dx, g.exact_y - kTrailSpread + dy);
    if (names_animation(g)) puff.set_animation(text(g, R::string));
    scale(puff, 2 * s);
    const int my = random_int(2 * kTrailSpread + 1);
    const int mx = random_int(2 * kTrailSpread + 1);
    // This is the place the puff keeps. The offset runs from -32 to 32 pixels times the scale, so
    // a projectile of scale 1.5 scatters its puffs up to 48 pixels each way.
    puff.set_position(g.exact_x + (mx - kTrailSpread) * s, g.exact_y + (my - kTrailSpread) * s);
    tint(puff, g);
  }
  if (v(g, G::Projectile::glow_clock) >= 0) {
    v(g, G::Projectile::glow_clock) -= kTrailEvery;
    const int dy = random_int(2 * kGlowSpread + 1);
    const int dx = random_int(2 * kGlowSpread + 1);
    Sprite& glow = effect_at(f, g, g.exact_x + (dx - kGlowSpread) * s, g.exact_y + (dy - kGlowSpread) * s);
    frame(glow, effect_frame::flash);
    value(glow, E::variable) = 1;
    // The glow comes to 0.7 of its image size at scale 1, and to 1.05 at scale 1.5.
    scale(glow, 2 * s * kGlowScale);
    value(glow, E::resize) = kGlowShrink;
    value(glow, E::subopacity) = kGlowFade;
  }
  if (v(g, G::Projectile::sparks) == 1 && v(g, G::Projectile::spark_clock) >= 0) {
    v(g, G::Projectile::spark_clock) -= kProjectileSparkEvery;
    const int dy = random_int(2 * kTrailSpread + 1);
    const int dx = random_int(2 * kTrailSpread + 1);
    Sprite& spark = effect_at(f, g, g.exact_x + (dx - kTrailSpread) * s, g.exact_y + (dy - kTrailSpread) * s);
    spark_look(spark);
  }
  v(g, G::Projectile::trail_clock) += frame_units();
  v(g, G::Projectile::glow_clock) += frame_units();
  v(g, G::Projectile::spark_clock) += frame_units();
}

// --- kind 11: the fire wave ---

namespace {
constexpr double kWaveSize = 1.3;
constexpr double kEruptEvery = 4;
// The settling of a single eruption looks this far up and down for the ground.
constexpr int kSettleSteps = 129;
// Running, the wave climbs steps of up to 28 pixels and follows drops of up to 61.
constexpr int kClimbSteps = 31, kClimbLimit = 29;
constexpr int kDropSteps = 65, kDropLimit = 63;
// The wave follows the ground from its fourth update on.
constexpr double kGroundFollowAfter = 3;
constexpr float kWaveWidth = 4;
constexpr int kWaveFrame = 5;
constexpr double kWaveGlowScale = 1.5, kWaveGlowFade = 400;
// Eruption styles: the fifth token of `string`.
constexpr const char* kDefaultEruption = "0,0,0,0,59";
// The style number doubles as the frame number of the flame in erupt(). These two styles also get
// a rising puff, and the blue one gets sparks; any other number shows just the flame with that
// frame, along with the sound and the hit box.
constexpr int kFireStyle = 59, kBlueStyle = 67;
constexpr double kEruptRise = 12, kEruptSpeed = 500, kEruptSpeedSpread = 75;
constexpr float kFireAnimationSpeed = 50, kBlueAnimationSpeed = 30;
constexpr double kFlameShrink = -200, kFlameFade = 800, kFlameOpacity = 150;
constexpr int kBlueSparkSpread = 16, kBlueSparkRise = 48, kBlueSparkHeight = 128;
constexpr double kEruptVolume = -5;
constexpr float kEruptHitWidth = 32;
constexpr double kEruptHitHeight = 72;

void step_y(FrameObject& g, double dy) { g.set_y(g.exact_y + dy); }

// The eruption with the values at the moment it is due.
void erupt(GameFrame& f, FrameObject& g) {
  // Taken by reference, so a missing style is written back into the generator's string and later
  // eruptions of the same wave read the default directly.
  std::string& style_text = text(g, R::string);
  if (style_text.size() <= 1) style_text = kDefaultEruption;
  const int style = string_to_int(get_token_default(style_text, 5));
  // Read without a fallback: generator_fire_wave has already replaced a size of 0 by 1.3 earlier
  // in the same pass. Calling erupt() before that step would give a hit box of zero height.
  const double s = v(g, G::FireWave::size);
  if (style == kFireStyle || style == kBlueStyle) {
    Sprite& e = effect_at(f, g, g.exact_x, g.exact_y - kEruptRise);
    e.set_animation(style == kFireStyle ? "Explosion 2" : "Blue Puff");
    value(e, E::movedir) = 270;
    // At the default size of 1.3 the base speed is 650, and the spread of 97.5 is cut to 97, which
    // adds 0 to 96.
    value(e, E::movespeed) = kEruptSpeed * s + random_int(trunc_i32(kEruptSpeedSpread * s));
    e.set_animation_speed(style == kFireStyle ? kFireAnimationSpeed : kBlueAnimationSpeed);
    behind(e, g);
  }
  Sprite& flame = effect_at(f, g, g.exact_x, g.exact_y);
  frame(flame, style);
  scale(flame, 2 * s);
  value(flame, E::resize) = kFlameShrink * s;
  value(flame, E::subopacity) = kFlameFade * s;
  value(flame, E::opacity) = kFlameOpacity;
  if (style == kBlueStyle) {
    for (int i = 0; i < 2; ++i) {
      // The sparks start between 48 pixels above the wave and a height that grows with the size.
      // At 1.3 the random part is 0 to 165, so they appear 48 to 213 pixels up. The sideways
      // spread stays at 16 pixels each way.
      const int dy = random_int(trunc_i32(kBlueSparkHeight * s));
      const int dx = random_int(2 * kBlueSparkSpread + 1);
      Sprite& spark = effect_at(f, g, g.exact_x - kBlueSparkSpread + dx, g.exact_y - kBlueSparkRise - dy);
      spark_look(spark);
    }
  }
  sound(f, g, sound_id::crash, static_cast<float>(3000 + random_int(251)) / 1000.0f, kEruptVolume);
  Sprite& hit = random_at(f, g, g.exact_x, g.exact_y, level_layer::sprites);
  frame(hit, kWaveFrame);
  // The height follows the wave's size, 93.6 pixels at 1.3, while the width stays 32 whatever the
  // size.
  hit.set_height(static_cast<float>(kEruptHitHeight * s));
  hit.set_width(kEruptHitWidth);
  value(hit, HitBox::damage) = v(g, G::FireWave::damage);
  value(hit, HitBox::target) = hit_target::protagonist;
}

// Up steps and down drops of the running wave; too high a step or too deep a drop ends it.
void follow_ground(GameFrame& f, FrameObject& g) {
  double count = 0;
  if (on_wall(f, g)) {
    count = 0;
    for (int i = 0; i < kClimbSteps; ++i) {
      step_y(g, -1);
      const bool clear = !on_wall(f, g);
      count += 1;
      // The limit is tested before the clear result, so a 29th step destroys the wave even if that
      // step came free. The loop bound of 31 is never reached.
      if (count == kClimbLimit) {
        g.destroy();
        break;
      }
      if (clear) break;
    }
  }
  if (!on_wall(f, g) && !on_platform(f, g)) {
    count = 0;
    for (int i = 0; i < kDropSteps; ++i) {
      step_y(g, 1);
      bool landed = false;
      // After a wall hit the wave is already one pixel back up, at a height known to be clear of
      // platforms, so the platform test below does not lift it a second time where floor and
      // platform are level.
      if (on_wall(f, g)) {
        step_y(g, -1);
        landed = true;
      }
      if (on_platform(f, g)) {
        step_y(g, -1);
        landed = true;
      }
      count += 1;
      // Ground touched at step 62 is still accepted and leaves the wave 61 pixels lower after the
      // step back. Step 63 destroys it, landed or not.
      if (count == kDropLimit) {
        g.destroy();
        break;
      }
      if (landed) break;
    }
  }
}

// A single eruption first finds the ground under it.
void settle(GameFrame& f, FrameObject& g) {
  if (on_wall(f, g)) {
    for (int i = 0; i < kSettleSteps && on_wall(f, g); ++i) step_y(g, -1);
  }
  for (int i = 0; i < kSettleSteps; ++i) {
    step_y(g, 1);
    if (on_wall(f, g)) {
      step_y(g, -1);
      break;
    }
    if (on_platform(f, g)) {
      step_y(g, -1);
      break;
    }
  }
}
}  // namespace

// Runs in two modes. With running at 0 it is a single eruption that settles on the ground while
// the clock is 0 and is destroyed once the clock has moved on. Otherwise it travels sideways,
// follows the ground and erupts every 4 ticks. None of the destroy() calls returns, so the rest of
// the pass still runs. It needs a Mother object in the level.
void generator_fire_wave(GameFrame& f, FrameObject& g) {
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1) g.destroy();
  const bool single = v(g, G::FireWave::running) == 0;
  if (single && v(g, G::clock) > 0) g.destroy();
  if (single && v(g, G::clock) == 0) settle(f, g);
  const double s = defaulted(g, G::FireWave::size, kWaveSize);
  // Age is 0 only until the end of the first pass, so the narrow look is set and the glow spawned
  // once per wave.
  if (v(g, G::FireWave::age) == 0) {
    Sprite& self = sprite_of(g);
    self.set_width(kWaveWidth);
    frame(self, kWaveFrame);
    Sprite& glow = effect_at(f, g, g.exact_x, g.exact_y);
    frame(glow, effect_frame::flash);
    value(glow, E::variable) = 1;
    scale(glow, kWaveGlowScale * s);
    value(glow, E::subopacity) = kWaveGlowFade * s;
  }
  if (v(g, G::clock) > 0) {
    // The sign of the speed gives the direction: a negative speed runs to the left.
    g.set_x(g.exact_x + v(g, G::FireWave::speed) * dt());
    if (v(g, G::FireWave::passes) == kGroundFollowAfter) follow_ground(f, g);
  }
  if (v(g, G::FireWave::erupt_clock) >= kEruptEvery) {
    v(g, G::FireWave::erupt_clock) -= kEruptEvery;
    erupt(f, g);
  }
  // Life is tested before it is reduced, so at one tick per update a life of 40 is found used up
  // on the 41st pass.
  if (v(g, G::FireWave::life) <= 0) g.destroy();
  v(g, G::FireWave::age) += frame_units();
  v(g, G::FireWave::erupt_clock) += frame_units();
  v(g, G::FireWave::life) -= frame_units();
  // The count stops at 3, which is what keeps the equality test above true on each later pass. If
  // it went on counting, the wave would follow the ground for one update only.
  if (v(g, G::FireWave::passes) < kGroundFollowAfter) v(g, G::FireWave::passes) += 1;
}

// --- kind 12: the large blue blast ---

namespace {
constexpr double kBluePitch = 0.6, kBlueBoomVolume = -5, kBlueRumbleVolume = -6;
constexpr double kBlueShake = 8, kBlueShakeStrength = 30;
constexpr double kBlueColumnWidth = 212, kBlueColumnEmitters = 2, kBlueColumnLife = 40;
constexpr double kBlueShotSpeed = 1200, kBlueShotRange = 400, kBlueShotScale = 1.5;
constexpr int kBlueColumns = 4;
constexpr double kBlueColumnFirst = -72, kBlueColumnSpacing = 48;
constexpr int kBlueDebris = 6;
constexpr int kBlueDebrisFrame = 56;
}  // namespace

// A one-shot handler that builds the blast largely from other generators: a smoke column and two
// projectiles, which run their own handlers afterwards. Position and colour are copied before
// destroy(), yet the generator is still passed on below, because the spawning steps take their
// layer from it and tint() its colour.
void generator_blue_blast(GameFrame& f, FrameObject& g) {
  sound(f, g, sound_id::explosion, kBluePitch, kBlueBoomVolume);
  sound(f, g, sound_id::egg_crack, kBluePitch, kBlueRumbleVolume);
  const double x = g.exact_x, y = g.exact_y;
  const Color colour = g.color;
  g.destroy();
  shake_view(f, kBlueShake, kBlueShakeStrength);

  Sprite& column = random_at(f, g, x, y);
  value(column, R::type) = random_type::generator;
  value(column, G::kind) = generator_kind::smoke_column;
  value(column, G::SmokeColumn::width) = kBlueColumnWidth;
  value(column, G::SmokeColumn::size) = kBlueColumnEmitters;
  value(column, G::SmokeColumn::life) = kBlueColumnLife;
  tint(column, g);
  // Both shots rise from the same point along the same line. They differ only through the random
  // offsets that generator_projectile gives their trails.
  for (int i = 0; i < 2; ++i) {
    Sprite& shot = random_at(f, g, x, y);
    value(shot, R::type) = random_type::generator;
    value(shot, G::kind) = generator_kind::projectile;
    value(shot, G::Projectile::heading) = kRising;
    value(shot, G::Projectile::speed) = kBlueShotSpeed;
    value(shot, G::Projectile::distance_left) = kBlueShotRange;
    value(shot, G::Projectile::scale) = kBlueShotScale;
    text(shot, R::string) = "Blue Puff";
  }
  for (int i = 0; i < kBlueColumns; ++i) {
    Sprite& e = effect_at(f, g, kParkedX, 0);  // placed by its own first update
    value(e, E::type) = effect_kind::burst_column;
    // The four columns stand at -72, -24, 24 and 72 pixels from the centre, evenly spread to both
    // sides.
    value(e, E::x) = x + kBlueColumnFirst + kBlueColumnSpacing * i;
    value(e, E::y) = y;
    value(e, E::variable3) = 1;
    e.color.r = colour.r;
    e.color.g = colour.g;
    e.color.b = colour.b;
  }
  for (int i = 0; i < kBlueDebris; ++i) {
    const int dy = random_int(180);
    const int dx = random_int(224);
    // Debris starts from 112 pixels left to 111 right and up to 179 pixels above the centre. Its
    // heading of 0 to -179 degrees keeps it from being thrown downwards.
    Sprite& e = effect_at(f, g, x - 112 + dx, y - dy);
    frame(e, kBlueDebrisFrame);
    value(e, E::movedir) = -random_int(180);
    value(e, E::movespeed) = 200;
    value(e, E::subopacity) = 200;
    value(e, E::opacity) = 150;
    value(e, E::angle) = 400 + random_int(200);
  }
}

// --- kind 16: the charging flash ---

namespace {
// Charge streaks come from 256 pixels out in the upper half (-155 to -45 degrees) every 6 ticks.
constexpr double kChargeRadius = 256;
constexpr int kChargeArc = 111, kChargeArcStart = -155;
// Due at 4 but set back by 6: a clock starting at 0 gives the first streak after 4 ticks, drops to
// -2 and needs 6 more ticks for each one after that.
constexpr double kChargeDue = 4, kChargeStep = 6;
constexpr int kChargeFrame = 16, kChargeBandFrame = 76, kEndFrame = 7;
constexpr double kEndPitch = 1.25, kEndVolume = -10;
constexpr double kHumPitch = 3.0, kHumVolume = -5;
constexpr float kEndWidth = 0.75f;
constexpr const char* kScreenFlash = "AnimFrame,23,#Type,16,Width,1280,Height,720,#Opacity,20,Opacity,20,#SubOpacity,35";

double charge_angle(FrameObject& g) {
  const double a = random_int(kChargeArc) + kChargeArcStart;
  // The flash at the end comes from where the last streak came from: the generator keeps it.
  v(g, G::ChargingFlash::last_angle) = a;
  return a;
}
}  // namespace

// Spawns streaks and bands that rush in from the upper half until the life runs out, then adds a
// closing flash on the side the last one came from. The end block comes before the streak block
// and does not return, so a streak due in that same pass still appears, and the flash uses the
// angle from before it.
void generator_charging_flash(GameFrame& f, FrameObject& g) {
  v(g, G::ChargingFlash::streak_clock) += frame_units();
  v(g, G::ChargingFlash::life) -= frame_units();
  if (v(g, G::ChargingFlash::life) <= 0) {
    g.destroy();
    const double a = v(g, G::ChargingFlash::last_angle);
    Sprite& e = effect_at(f, g, offset_x(g.exact_x, kChargeRadius, a), offset_y(g.exact_y, kChargeRadius, a),
                          level_layer::sprites);
    frame(e, kEndFrame);
    value(e, E::resize) = 200;
    value(e, E::subopacity) = 700;
    const int w = e.image_width();
    e.set_width(kEndWidth);
    // Keeps the image's proportions: a 32 by 64 image becomes 0.75 wide and 1.5 high. The test on
    // the width prevents a division by zero.
    if (w > 0) e.set_height(static_cast<float>(e.image_height() * (kEndWidth / w)));
    sound(f, g, sound_id::small_burst, kEndPitch, kEndVolume);
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y, kScreenFlash, {type_id::Randoms});
  }
  if (v(g, G::ChargingFlash::streak_clock) >= kChargeDue) {
    v(g, G::ChargingFlash::streak_clock) -= kChargeStep;
    shake_view(f, 1);
    const double a1 = charge_angle(g);
    Sprite& streak = effect_at(f, g, offset_x(g.exact_x, kChargeRadius, a1), offset_y(g.exact_y, kChargeRadius, a1),
                               level_layer::sprites);
    frame(streak, kChargeFrame);
    // Turning the angle by 180 degrees points the streak back at the generator. With an angle of
    // -90 it starts 256 pixels above and heads straight down.
    value(streak, E::movedir) = a1 - 180;
    streak.set_angle(static_cast<float>(a1 - 180));
    value(streak, E::movespeed) = 1600;
    value(streak, E::resize) = -1125;
    scale(streak, 3);
    behind(streak, g);
    // A second draw, so streak and band usually come from different directions. It also overwrites
    // the stored angle, so the closing flash follows the band, not the streak.
    const double a2 = charge_angle(g);
    Sprite& band = effect_at(f, g, offset_x(g.exact_x, kChargeRadius, a2), offset_y(g.exact_y, kChargeRadius, a2),
                             level_layer::sprites);
    frame(band, kChargeBandFrame);
    value(band, E::movedir) = a2 - 180;
    band.set_angle(static_cast<float>(a2 - 180));
    value(band, E::movespeed) = 600;
    value(band, E::subopacity) = 1000;
    band.set_width(static_cast<float>(band.image_width()));
    band.set_height(static_cast<float>(band.image_height() * 0.25));
    behind(band, g);
    Sprite& rise = effect_at(f, g, g.exact_x, g.exact_y, level_layer::front);
    value(rise, E::movespeed) = 30;
    value(rise, E::movedir) = kRising;
    frame(rise, kChargeBandFrame);
    scale(rise, 0.5);
    value(rise, E::opacity) = 100;
    value(rise, E::subopacity) = 600;
    behind(rise, g);
    play_channel_sound_call(f, sound_id::hum, kHumPitch, g.exact_x, kHumVolume, sound_channel::enemy_burst, {type_id::Randoms});
  }
}

// --- kind 17: a falling burning body ---

namespace {
constexpr double kBodyFall = 3500, kBodySpread = 32, kBodyEmitEvery = 2;
}

void generator_burning_body(GameFrame& f, FrameObject& g) {
  v(g, G::BurningBody::life) -= frame_units();
  // The speed is raised before the position uses it. With the default of 3500 at 60 updates a
  // second, the first update from rest gives a speed of about 58 and moves the body about 1 pixel.
  // A gravity of 0 cannot be asked for, since 0 is replaced by the default; the same goes for
  // spread and emit_every.
  v(g, G::BurningBody::fall_speed) += defaulted(g, G::BurningBody::gravity, kBodyFall) * dt();
  v(g, G::BurningBody::emit_clock) += frame_units();
  g.set_position(g.exact_x + v(g, G::BurningBody::speed_x) * dt(), g.exact_y + v(g, G::BurningBody::fall_speed) * dt());
  if (v(g, G::BurningBody::life) <= 0) g.destroy();
  // This clock is advanced before the test, unlike the projectile's. From 0 at one tick per update
  // it is due on the first and second updates, and then on every second one.
  if (v(g, G::BurningBody::emit_clock) >= 0) {
    const double spread = defaulted(g, G::BurningBody::spread, kBodySpread);
    // The default spread gives a span of 64, so the offsets run from -32 to 31. The span is cut to
    // a whole number for random_int.
    const int span = trunc_i32(2 * spread);
    const int dy = random_int(span);
    const int dx = random_int(span);
    Sprite& e = effect_at(f, g, g.exact_x - spread + dx, g.exact_y - spread + dy);
    behind(e, g);
    value(e, E::subopacity) = v(g, G::BurningBody::fade);
    v(g, G::BurningBody::emit_clock) -= defaulted(g, G::BurningBody::emit_every, kBodyEmitEvery);
    if (names_animation(g)) e.set_animation(text(g, R::string));
    // Frame 0 means that no frame was chosen, and the effect then keeps its animation as it is.
    if (v(g, G::BurningBody::frame) != 0) frame(e, trunc_i32(v(g, G::BurningBody::frame)));
  }
}

// --- kind 18: a charge-up, then a fired shot ---

namespace {
constexpr double kChargeTicks = 15, kFiredMark = 20;
constexpr double kStreakPeriod = 0.03;
constexpr double kShotSpeed = 50;
constexpr Color kChargeColour{255, 87, 252, 255};
constexpr double kChargeSoundPitch = 1.75, kChargeSoundVolume = 4;
constexpr double kShotPitch = 1.2, kShotVolume = 4;
constexpr double kShotShake = 4;

void charge_colour(Sprite& e) {
  e.color.r = kChargeColour.r;
  e.color.g = kChargeColour.g;
  e.color.b = kChargeColour.b;
}
}  // namespace

// The generator's angle sets the direction of the shot. The phases hang on the generator's clock,
// which this handler does not advance: at 0 the sound and the shrinking core, below 15 the
// streaks, and from 15 on the shot.
void generator_charged_shot(GameFrame& f, FrameObject& g) {
  const double s = defaulted(g, G::ChargedShot::scale, 1);
  const double speed = defaulted(g, G::ChargedShot::speed, kShotSpeed);
  const double heading = sprite_of(g).get_angle();
  if (v(g, G::clock) == 0) {
    sound(f, g, sound_id::charge, kChargeSoundPitch, kChargeSoundVolume);
    Sprite& e = effect_at(f, g, g.exact_x, g.exact_y);
    frame(e, 8);
    value(e, E::resize) = -1600;
    value(e, E::angle) = 3000;
    value(e, E::subopacity) = 400;
    charge_colour(e);
    behind(e, g);
  }
  // The order of the two tests matters. every_seconds uses a clock shared by all generators of
  // this kind, and asking it only while charging keeps a generator that is about to fire from
  // taking a streak due to another.
  if (v(g, G::clock) < kChargeTicks &&
      every_seconds(f.state<GeneratorState>().charge_streak_clock, f.total_time, kStreakPeriod)) {
    Sprite& streak = effect_at(f, g, g.exact_x, g.exact_y);
    behind(streak, g);
    frame(streak, 18);
    value(streak, E::resize) = -2000;
    value(streak, E::fixheight) = 4;
    // The width read here is that of the frame just set, so frame() must come first. The streak
    // gains 300 pixels at scale 1.
    streak.set_width(static_cast<float>(streak.get_width() + 300 * s));
    // Streaks fan out around the side opposite the shot. With a heading of 0 the angle runs from
    // -245 to -116, roughly 65 degrees either way of -180.
    streak.set_angle(static_cast<float>(heading - 180 - 65 + random_int(130)));
  }
  if (v(g, G::clock) >= kChargeTicks) {
    g.destroy();
    v(g, G::clock) = kFiredMark;
    // The shot is an effect of another kind, hidden here and set up through its values: the angle
    // carries the heading, variable3 the negated speed (-50 by default) and variable5 the scale.
    Sprite& shot = effect_at(f, g, g.exact_x, g.exact_y);
    value(shot, E::type) = effect_kind::helix_missile;
    shot.set_visible(false);
    value(shot, E::variable) = v(g, G::ChargedShot::shot_variable);
    value(shot, E::variable5) = s;
    shot.set_angle(static_cast<float>(heading));
    value(shot, E::variable3) = -speed;
    behind(shot, g);
    shake_view(f, kShotShake);
    sound(f, g, sound_id::energy_shot, kShotPitch, kShotVolume);
    Sprite& muzzle = effect_at(f, g, g.exact_x, g.exact_y);
    frame(muzzle, 7);
    value(muzzle, E::resize) = 1200;
    value(muzzle, E::subopacity) = 400;
    behind(muzzle, g);
    scale(muzzle, 0.2);
    Sprite& glow = effect_at(f, g, g.exact_x, g.exact_y);
    frame(glow, effect_frame::flash);
    value(glow, E::variable) = 1;
    value(glow, E::resize) = -200;
    charge_colour(glow);
    value(glow, E::subopacity) = 600;
    behind(glow, g);
    scale(glow, s);
  }
}
