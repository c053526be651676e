// The kind-5 Randoms generators: a Randoms whose `type` is 5 runs itself, one behaviour chosen by
// its `value2`. This file holds the dispatcher, the steps every kind spawns with, and the kinds
// that make smoke, explosions and debris (1 to 6, 9, 19 and 20).

#include "game/effects/projectile_steps.h"
#include "game/effects/effects.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/world/enemies.h"
#include "game/effects/generator_steps.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace R = alt::Randoms;
namespace G = alt::Randoms::Generator;
namespace E = alt::Effects;
namespace HitBox = alt::Randoms::HitBox;

namespace {

// The goop burst's squelch: sound 112 at 0.9 to 1.09 of its pitch.
constexpr double kGoopVolume = -4;

// One game-wide number that outlives the handler: the ring leaves 8 in it, the dust puffs 2 and
// the twin fans 3, while the spark fan leaves the 0 set before it.
double& scratch_counter(GameFrame& f) { return global_number(f, global_value::scratch_counter); }

// Common settings of a smoke or explosion puff that drifts.
void drift(Sprite& e, double speed, double direction) {
  value(e, E::movespeed) = speed;
  value(e, E::movedir) = direction;
}

// A point spread around the generator by `half` pixels each way over `span` pixels; the y offset
// is drawn first.
struct Point {
  double x, y;
};
// random_int gives 0 up to one less than span, so half 64 with span 128 reaches from -64 to 63,
// while half 40 with span 81 reaches equally far both ways. Swapping the two draws would change
// the placements under a fixed seed.
Point spread(const FrameObject& g, int half, int span) {
  const int dy = random_int(span);
  const int dx = random_int(span);
  return {g.exact_x - half + dx, g.exact_y - half + dy};
}

}  // namespace

namespace generator {

// A layer of 0 or more is used as given. A negative one means the generator's own layer, or the
// sprites layer when the generator has none.
Sprite& effect_at(GameFrame& f, FrameObject& g, double x, double y, int layer) {
  const int on = layer >= 0 ? layer : (g.layer != nullptr ? g.layer->index : level_layer::sprites);
  return *make_effect(f, x, y, on);
}

Sprite& random_at(GameFrame& f, FrameObject& g, double x, double y, int layer) {
  const int on = layer >= 0 ? layer : (g.layer != nullptr ? g.layer->index : level_layer::sprites);
  return *make_random(f, x, y, on);
}

void behind(Sprite& e, FrameObject& g) { e.move_behind(g); }

void tint(Sprite& e, const FrameObject& g) {
  e.color.r = g.color.r;
  e.color.g = g.color.g;
  e.color.b = g.color.b;
}

// Works from the image's size and not the current one, so calls do not build up: a factor of 2
// applied twice still gives twice the image. Choose the picture first, because the size is taken
// from it.
void scale(Sprite& e, double factor) {
  e.set_width(static_cast<float>(e.image_width() * factor));
  e.set_height(static_cast<float>(e.image_height() * factor));
}

void frame(Sprite& e, int n) { e.force_frame(n); }

void look(Sprite& e, const char* animation, float speed) {
  e.set_animation(animation);
  e.set_animation_speed(speed);
}

void sound(GameFrame& f, const FrameObject& g, sound_id::SoundId id, double frequency, double volume) {
  play_sound_call(f, id, frequency, g.exact_x, volume, {type_id::Randoms});
}

// Angles are in degrees and y grows downwards, so 90 points down and -90 up: radius 24 at 90 keeps
// x and adds 24 to y.
double offset_x(double x, double r, double a) { return x + r * cos_deg(a); }
double offset_y(double y, double r, double a) { return y + r * sin_deg(a); }

// The trail and the poison cloud take the same speed * dt() off their remaining distance, so path
// and distance stay in step. At 1000 pixels a second and sixty passes a second, a step is about
// 16.7 pixels.
void move_along(FrameObject& g, double a, double speed) {
  const double step = speed * dt();
  g.set_position(g.exact_x + step * cos_deg(a), g.exact_y + step * sin_deg(a));
}

bool on_wall(GameFrame& f, FrameObject& o) { return overlaps_wall(f, o); }
bool on_platform(GameFrame& f, FrameObject& o) { return overlaps_platform(f, o); }

// A string of one character counts as no name, just like an empty one.
bool names_animation(const FrameObject& g) { return text(g, R::string).size() > 1; }

}  // namespace generator

using namespace generator;

// Runs one pass of one generator. One-shot kinds such as the spark ring destroy the generator in
// their handler; the lasting ones come back each pass with their clocks. The common clock grows
// after the handler, so a clock that starts at 0 is still 0 in the first pass.
void run_goop_group(GameFrame& f, FrameObject& g) {
  // The id is given once, and set remembers that. The counter is raised before it is read, so a
  // counter at 41 gives id 42.
  if (v(g, R::set) == 0) {
    double& next_id = global_number(f, global_value::next_object_id);
    next_id += 1;
    v(g, R::id) = next_id;
    v(g, R::set) = 1;
  }
  auto kind = [&] { return v(g, G::kind); };
  if (kind() == generator_kind::trail) generator_trail(f, g);
  if (kind() == generator_kind::spark_ring) {
    scratch_counter(f) = 0;
    generator_spark_ring(f, g);
  }
  if (kind() == generator_kind::dust_puffs) {
    scratch_counter(f) = 0;
    generator_dust_puffs(f, g);
  }
  if (kind() == generator_kind::spark_fan) {
    scratch_counter(f) = 0;
    generator_spark_fan(f, g);
  }
  if (kind() == generator_kind::debris) generator_debris(f, g);
  if (kind() == generator_kind::poison_cloud) generator_poison_cloud(f, g);
  if (kind() >= generator_kind::bomb_blast && kind() <= generator_kind::heavy_bomb_blast) {
    scratch_counter(f) = 0;
    generator_bomb_blast(f, g);
  }
  if (kind() == generator_kind::smoke_column) {
    // These clocks move before the handler, the common clock after it. Starting from 0 at one unit
    // a pass, large_clock is 5 in the fifth pass, while clock reaches 3 in time for the fourth.
    v(g, G::SmokeColumn::life) -= frame_units();
    v(g, G::SmokeColumn::large_clock) += frame_units();
    v(g, G::SmokeColumn::ember_clock) += frame_units();
    generator_smoke_column(f, g);
  }
  if (kind() == generator_kind::projectile) generator_projectile(f, g);
  if (kind() == generator_kind::fire_wave) generator_fire_wave(f, g);
  if (kind() == generator_kind::blue_blast) generator_blue_blast(f, g);
  if (kind() == generator_kind::lightning_beam) {
    v(g, G::LightningBeam::life) -= frame_units();
    generator_lightning_beam(f, g);
  }
  if (kind() == generator_kind::particle_emitter) generator_particle_emitter(f, g);
  if (kind() == generator_kind::particle_ring) generator_particle_ring(f, g);
  if (kind() == generator_kind::charging_flash) generator_charging_flash(f, g);
  if (kind() == generator_kind::burning_body) generator_burning_body(f, g);
  if (kind() == generator_kind::charged_shot) generator_charged_shot(f, g);
  if (kind() == generator_kind::smoulder) {
    v(g, G::Smoulder::pace) += frame_units();
    generator_smoulder(f, g);
  }
  if (kind() == generator_kind::twin_fans) {
    scratch_counter(f) = 0;
    generator_twin_fans(f, g);
  }
  if (kind() == generator_kind::goop_burst) {
    scratch_counter(f) = 1;
    const float pitch = static_cast<float>(90 + random_int(20)) / 100.0f;
    sound(f, g, sound_id::goop, pitch, kGoopVolume);
    generator_goop_burst(f, g);
  }
  // The particle kinds keep their count in the clock's slot; every other kind ages by it.
  if (kind() != generator_kind::particle_emitter && kind() != generator_kind::particle_ring) v(g, G::clock) += frame_units();
}

// --- kind 1: a moving emitter of explosions and smoke ---

namespace {

// Mode 0's timers: an explosion (or smoke) and a smoke puff together when `value1` passes 3,
// and a larger pair on the `xy` timer 14 ticks apart.
constexpr double kSmallPuffStart = 3, kSmallPuffDone = 8, kSmallSmokeDue = 7;
// Lifting the timer from 8 to 13 keeps the explosion from repeating in the next passes. Nine more
// units lead to 22, where the smoke comes and the timer returns to 0: a round of 17 units.
constexpr double kLargePuffStart = 8, kLargePuffDone = 13, kLargeSmokeDue = 22;
constexpr double kSmallSpread = 64, kLargeSpread = 48;
constexpr double kTrailOpacity = 200;

void trail_puff(GameFrame& f, FrameObject& g, double spread_scale, double half, const char* animation, bool tinted) {
  const int h = trunc_i32(half * spread_scale);
  const Point p = spread(g, h, trunc_i32(2 * half * spread_scale));
  Sprite& e = effect_at(f, g, p.x, p.y);
  e.set_animation(animation);
  if (tinted) tint(e, g);
  value(e, E::opacity) = kTrailOpacity;
  value(e, E::subopacity) = v(g, G::Trail::fade);
  // One slot serves twice: 1 picks smoke over explosions and is also handed on as the puff's
  // resize value.
  value(e, E::resize) = v(g, R::grey);
  drift(e, v(g, G::Trail::drift_speed), v(g, G::Trail::drift_direction));
  behind(e, g);
}

}  // namespace

// Moves first, then spends the distance, then emits at the new place. Destroying the generator
// does not leave the function, so the last pass can still make puffs. A trail started with
// distance 0 and a speed of 0 or more lasts one pass.
void generator_trail(GameFrame& f, FrameObject& g) {
  move_along(g, v(g, G::Trail::heading), v(g, G::Trail::speed));
  v(g, G::Trail::distance_left) -= v(g, G::Trail::speed) * dt();
  if (v(g, G::Trail::distance_left) <= 0) g.destroy();

  if (v(g, G::Trail::mode) == 0) {
    const double s = defaulted(g, G::Trail::spread, 1);
    const bool grey = v(g, R::grey) == 1;
    double& t1 = v(g, G::clock);
    // Lifting the timer to 8 makes the smoke test below, due at 7, pass at once, so explosion and
    // smoke share the pass and the timer returns to 0. A long pass that jumps from 2 to 9 skips
    // the explosion and makes just the smoke.
    if (t1 >= kSmallPuffStart && t1 < kSmallPuffDone) {
      t1 = kSmallPuffDone;
      trail_puff(f, g, s, kSmallSpread, grey ? "Smoke 1" : "Explosion 1", grey);
    }
    if (t1 >= kSmallSmokeDue) {
      t1 = 0;
      trail_puff(f, g, s, kSmallSpread, "Smoke 1", true);
    }
    double& t2 = v(g, G::Trail::large_clock);
    if (t2 >= kLargePuffStart && t2 < kLargePuffDone) {
      t2 = kLargePuffDone;
      trail_puff(f, g, s, kLargeSpread, grey ? "Smoke 2" : "Explosion 2", grey);
    }
    if (t2 >= kLargeSmokeDue) {
      t2 = 0;
      trail_puff(f, g, s, kLargeSpread, "Smoke 2", true);
    }
  }
  if (v(g, G::Trail::mode) == 1) {
    v(g, G::Trail::frame_clock) += frame_units();
    // At most one puff comes in a pass. Subtracting the interval keeps the excess: with
    // frame_every 4, a clock of 5 leaves 1 towards the next puff.
    if (v(g, G::Trail::frame_clock) >= v(g, G::Trail::frame_every)) {
      const double half = v(g, G::Trail::spread);
      const int span = trunc_i32(2 * half);
      const int dy = random_int(span);
      const int dx = random_int(span);
      Sprite& e = effect_at(f, g, g.exact_x - half + dx, g.exact_y - half + dy);
      frame(e, trunc_i32(v(g, G::Trail::frame)));
      value(e, E::opacity) = kTrailOpacity;
      value(e, E::subopacity) = v(g, G::Trail::fade);
      value(e, E::resize) = v(g, R::grey);
      drift(e, v(g, G::Trail::drift_speed), v(g, G::Trail::drift_direction));
      v(g, G::Trail::frame_clock) -= v(g, G::Trail::frame_every);
    }
  }
  v(g, G::Trail::large_clock) += frame_units();
}

// --- kind 2: a ring of eight sparks ---

namespace {
constexpr int kRingSparks = 8;
constexpr double kRingStep = 45;
constexpr double kRingRadius = 24;
constexpr double kRingSpeed = 250;
constexpr float kBurstAnimationSpeed = 20;
constexpr double kRingFlashFade = 800;
}  // namespace

// Does all its work in one pass. The index starts at 1, so the first spark is at 45 degrees and
// the last at 360, to the right. Each starts 24 pixels out and flies on along the angle it was
// placed at, so the ring widens.
void generator_spark_ring(GameFrame& f, FrameObject& g) {
  const double speed = defaulted(g, G::SparkRing::speed, kRingSpeed);
  const bool grey = v(g, R::grey) == 1;
  for (int i = 1; i <= kRingSparks; ++i) {
    scratch_counter(f) = i;
    const double a = kRingStep * i;
    Sprite& e = effect_at(f, g, offset_x(g.exact_x, kRingRadius, a), offset_y(g.exact_y, kRingRadius, a));
    drift(e, speed, a);
    look(e, grey ? "Smoke 2" : "Explosion 2", kBurstAnimationSpeed);
  }
  Sprite& centre = effect_at(f, g, g.exact_x, g.exact_y);
  frame(centre, effect_frame::flash);
  value(centre, E::subopacity) = kRingFlashFade;
  g.destroy();
}

// --- kind 3: four dust puffs to both sides ---

namespace {
constexpr double kPuffRadius = 24;
constexpr double kPuffSpeed = 300;
constexpr double kPuffAngleStep = 22.5;
}  // namespace

// Round 1 sends puffs right (0) and left (-180), round 2 at -22.5 and -157.5, the same pair tilted
// upwards. A divisor of 2 halves radius, speed and size together: 12 pixels, 150, and the plain
// image size in place of double.
void generator_dust_puffs(GameFrame& f, FrameObject& g) {
  const float divisor = static_cast<float>(defaulted(g, G::DustPuffs::divisor, 1));
  const bool blue = v(g, G::DustPuffs::blue) == 1;
  for (int i = 1; i <= 2; ++i) {
    scratch_counter(f) = i;
    for (double a : {-(i - 1) * kPuffAngleStep, (i - 1) * kPuffAngleStep - 180}) {
      const double r = static_cast<float>(kPuffRadius) / divisor;
      Sprite& e = effect_at(f, g, offset_x(g.exact_x, r, a), offset_y(g.exact_y, r, a));
      drift(e, static_cast<float>(kPuffSpeed) / divisor, a);
      look(e, "Smoke 2", kBurstAnimationSpeed);
      e.set_width(static_cast<float>(e.image_width()) * 2.0f / divisor);
      e.set_height(static_cast<float>(e.image_height()) * 2.0f / divisor);
      tint(e, g);
      behind(e, g);
      if (blue) look(e, "Blue Puff", kBurstAnimationSpeed);
    }
  }
  g.destroy();
}

// --- kind 4: a fan of five sparks, then a smoke trail ---

namespace {
constexpr int kFanSparks = 5;
constexpr double kFanStep = 30, kFanStart = -60;
constexpr double kFanRadius = 20, kFanSpeed = 400, kFanScale = 2.6;
constexpr double kFanFlashFade = 600;
// The smoke trail that runs on 160 pixels at 1000 pixels per second.
constexpr double kFanTrailSpeed = 1000, kFanTrailDistance = 160;
}  // namespace

// With heading 0 the sparks leave at -60, -30, 0, 30 and 60 degrees. The smoke that follows is a
// new generator of kind 1, sent along the same heading.
void generator_spark_fan(GameFrame& f, FrameObject& g) {
  const double heading = v(g, G::SparkFan::heading);
  for (int i = 1; i <= kFanSparks; ++i) {
    const double a = (i - 1) * kFanStep + heading + kFanStart;
    Sprite& e = effect_at(f, g, offset_x(g.exact_x, kFanRadius, a), offset_y(g.exact_y, kFanRadius, a));
    drift(e, kFanSpeed, a);
    look(e, "Explosion 2", kBurstAnimationSpeed);
    scale(e, kFanScale);
  }
  Sprite& centre = effect_at(f, g, g.exact_x, g.exact_y);
  frame(centre, effect_frame::flash);
  value(centre, E::subopacity) = kFanFlashFade;
  g.destroy();
  // This relies on destroy() leaving the generator readable, since its position and layer are
  // still used. The trail covers its 160 pixels in ten passes at sixty a second, and grey 1 makes
  // it emit smoke in place of explosions.
  Sprite& trail = random_at(f, g, g.exact_x, g.exact_y);
  value(trail, R::type) = random_type::generator;
  value(trail, G::kind) = generator_kind::trail;
  value(trail, G::Trail::heading) = heading;
  value(trail, G::Trail::speed) = kFanTrailSpeed;
  value(trail, G::Trail::distance_left) = kFanTrailDistance;
  value(trail, R::grey) = 1;
}

// --- kind 5: falling debris ---

namespace {
constexpr int kDebrisPairs = 5;
constexpr int kDebrisFrame = 44;
constexpr double kDebrisThrow = -1800;  // ballistic: the speed's sign says so
constexpr double kDebrisOpacity = 400;
constexpr double kDebrisRightAngle = 90;

// side is 1 for right and -1 for left. At scale 1 a piece starts up to 16 pixels to the side and
// 24 above, gets 50 to 350 sideways in movedir, which is no angle here, and is 2 to 3.5 times its
// image. Right pieces draw gravity from -250 to -1080, left ones from -150 to -650.
void debris_piece(GameFrame& f, FrameObject& g, double s, int side) {
  const int dy = random_int(25);
  const int dx = random_int(17);
  Sprite& e = effect_at(f, g, g.exact_x + side * dx * s, g.exact_y - dy * s);
  frame(e, kDebrisFrame);
  value(e, E::movedir) = side * (50 + random_int(301)) * s;
  value(e, E::movespeed) = kDebrisThrow;
  value(e, E::gravity) = side > 0 ? (-250 - random_int(831)) * s : (-150 - random_int(501)) * s;
  const double size = (2000 + random_int(1500)) / 1000.0 * s;
  scale(e, size);
  // Larger pieces fade more slowly: about 602 at scale 1 and 301 at scale 2. The scale divides
  // here, so it must not be 0.
  value(e, E::subopacity) = static_cast<float>(800.0f / static_cast<float>(s * 1.33));
  value(e, E::opacity) = kDebrisOpacity;
  e.set_angle(static_cast<float>(kDebrisRightAngle * random_int(4)));
}
}  // namespace

void generator_debris(GameFrame& f, FrameObject& g) {
  const double s = defaulted(g, G::Debris::scale, 1);
  for (int i = 0; i < kDebrisPairs; ++i) {
    debris_piece(f, g, s, 1);
    debris_piece(f, g, s, -1);
  }
  g.destroy();
}

// --- kind 6: a poison cloud that hurts the protagonist ---

namespace {
constexpr double kCloudPuffEvery = 2;
constexpr double kCloudScalePerPixel = 20, kCloudMaxScale = 4;
constexpr int kCloudSpread = 40;
constexpr double kCloudHitEvery = 8;
constexpr float kCloudHitSize = 70;
constexpr double kCloudHitLife = -8, kCloudHitDamage = 10;
}  // namespace

// Two timers run side by side: puffs every 2 units, hit boxes every 8. Destroying the generator
// does not return, so a puff or hit box due in the last pass is still made.
void generator_poison_cloud(GameFrame& f, FrameObject& g) {
  move_along(g, v(g, G::PoisonCloud::heading), v(g, G::PoisonCloud::speed));
  v(g, G::PoisonCloud::distance_left) -= v(g, G::PoisonCloud::speed) * dt();
  v(g, G::PoisonCloud::hit_clock) += frame_units();
  if (v(g, G::PoisonCloud::distance_left) <= 0) g.destroy();

  if (v(g, G::clock) >= kCloudPuffEvery) {
    v(g, G::clock) -= kCloudPuffEvery;
    // The puffs shrink over the last 80 pixels: 100 left gives 5, held to 4, and 50 left gives
    // 2.5.
    const double s = std::min(static_cast<double>(static_cast<float>(v(g, G::PoisonCloud::distance_left)) /
                                                  static_cast<float>(kCloudScalePerPixel)),
                              kCloudMaxScale);
    const Point p = spread(g, kCloudSpread, 2 * kCloudSpread + 1);
    Sprite& e = effect_at(f, g, p.x, p.y);
    // An unseen cloud still makes the effect and draws its position, but gives it neither
    // animation nor size. The hit boxes below come either way.
    if (v(g, G::PoisonCloud::unseen) == 0) {
      e.set_animation("Green Puff");
      scale(e, s);
    }
  }
  if (v(g, G::PoisonCloud::hit_clock) >= kCloudHitEvery) {
    v(g, G::PoisonCloud::hit_clock) -= kCloudHitEvery;
    Sprite& hit = random_at(f, g, g.exact_x, g.exact_y, level_layer::collisions);
    hit.set_width(kCloudHitSize);
    hit.set_height(kCloudHitSize);
    value(hit, HitBox::life) = kCloudHitLife;
    value(hit, HitBox::damage) = kCloudHitDamage;
    value(hit, HitBox::target) = hit_target::protagonist;
  }
  v(g, R::xy) += frame_units();
}

// --- kind 9: a smoke column with embers ---

namespace {
constexpr double kColumnWidth = 400;
constexpr double kColumnSmokeEvery = 3, kColumnLargeEvery = 5, kColumnEmberEvery = 5;
constexpr double kRising = -90;
constexpr int kEmberFrame = 10;
constexpr double kEmberThrow = -1600, kEmberOpacity = 600, kEmberFade = 500;

// For width 400 the puff appears between 200 left and 199 right of the generator, at its height.
Sprite& column_puff(GameFrame& f, FrameObject& g, double width) {
  const double half = static_cast<float>(width) / 2.0f;
  Sprite& e = effect_at(f, g, g.exact_x - half + random_int(trunc_i32(width)), g.exact_y);
  tint(e, g);
  return e;
}
}  // namespace

// size adds layers: 0 gives small smoke alone, 1 adds the larger smoke, 2 the embers. While size
// is too low for a layer its timer still grows, so raising size later brings out a puff a pass
// until the surplus is used up.
void generator_smoke_column(GameFrame& f, FrameObject& g) {
  const double width = defaulted(g, G::SmokeColumn::width, kColumnWidth);
  if (v(g, G::clock) >= kColumnSmokeEvery) {
    v(g, G::clock) -= kColumnSmokeEvery;
    Sprite& e = column_puff(f, g, width);
    e.set_animation("Smoke 1");
    drift(e, 100 + random_int(200), kRising);
  }
  if (v(g, G::SmokeColumn::size) >= 1 && v(g, G::SmokeColumn::large_clock) >= kColumnLargeEvery) {
    v(g, G::SmokeColumn::large_clock) -= kColumnLargeEvery;
    Sprite& e = column_puff(f, g, width);
    e.set_animation("Smoke 2");
    drift(e, 100 + random_int(350), kRising);
  }
  if (v(g, G::SmokeColumn::size) >= 2 && v(g, G::SmokeColumn::ember_clock) >= kColumnEmberEvery) {
    v(g, G::SmokeColumn::ember_clock) -= kColumnEmberEvery;
    Sprite& e = column_puff(f, g, width);
    frame(e, kEmberFrame + random_int(2));
    value(e, E::movespeed) = kEmberThrow;
    value(e, E::movedir) = random_int(1001) - 500;
    value(e, E::gravity) = -200 - random_int(701);
    value(e, E::opacity) = kEmberOpacity;
    value(e, E::angle) = random_int(1600) - 800;
    value(e, E::subopacity) = kEmberFade;
  }
  // Tested last, so what is due in the final pass still appears. Life counts down before the
  // handler runs, so a column started with life 0 lasts a single pass.
  if (v(g, G::SmokeColumn::life) <= 0) g.destroy();
}

// --- kind 19: a smouldering source ---

namespace {
constexpr float kSmoulderAnimationSpeed = 7;
}

// A puff made at pace 0 puts it at -10 to -12, so the next comes 10 to 12 passes later at one unit
// a pass. Nothing in here ends the generator.
void generator_smoulder(GameFrame& f, FrameObject& g) {
  if (v(g, G::Smoulder::pace) < 0) return;
  // Tossed first and read last: 1 turns the finished puff into an explosion. Moving the toss would
  // shift the draws that follow under a fixed seed.
  scratch_counter(f) = random_int(2);
  v(g, G::Smoulder::pace) -= 10 + random_int(3);
  Sprite& e = effect_at(f, g, g.exact_x, g.exact_y);
  const int dy = random_int(24);
  const int dx = random_int(24);
  e.set_position(g.exact_x - 12 + dx, g.exact_y - 12 + dy);
  look(e, "Smoke 2", kSmoulderAnimationSpeed);
  value(e, E::movedir) = random_int(12) - 80;
  value(e, E::movespeed) = 100 + random_int(101);
  behind(e, g);
  if (scratch_counter(f) == 1) look(e, "Explosion 2", kSmoulderAnimationSpeed);
}

// --- kind 20: twin spark fans with smoke columns ---

namespace {
constexpr double kTwinColumnSide = 58, kTwinColumnSpeed = 300, kTwinCentreSpeed = 400;
constexpr float kTwinBlastSpeed = 11;
constexpr double kTwinBlastScale = 2;
}  // namespace

// With the sprite's angle at 0, the rounds go out at 0, -22.5 and -45 on the right and -180,
// -157.5 and -135 on the left, at 400, 500 and 600 over the divisor. The angle turns both fans
// together; the smoke columns ignore it and the divisor.
void generator_twin_fans(GameFrame& f, FrameObject& g) {
  const float divisor = static_cast<float>(defaulted(g, G::TwinFans::divisor, 1));
  const bool smoke = v(g, G::TwinFans::smoke) == 1;
  const double base = sprite_of(g).get_angle();
  for (int i = 1; i <= 3; ++i) {
    scratch_counter(f) = i;
    for (double a : {base - (i - 1) * kPuffAngleStep, base + (i - 1) * kPuffAngleStep - 180}) {
      const double r = static_cast<float>(kPuffRadius) / divisor;
      Sprite& e = effect_at(f, g, offset_x(g.exact_x, r, a), offset_y(g.exact_y, r, a));
      drift(e, static_cast<float>(100 * i + 300) / divisor, a);
      look(e, "Explosion 2", kBurstAnimationSpeed);
      tint(e, g);
      behind(e, g);
      if (smoke) look(e, "Smoke 2", kBurstAnimationSpeed);
    }
  }
  for (double dx : {-kTwinColumnSide, kTwinColumnSide, 0.0}) {
    Sprite& e = effect_at(f, g, g.exact_x + dx, g.exact_y);
    e.set_animation("Smoke 2");
    // dx comes unchanged from the list, so the exact comparison with 0 picks out the middle
    // column, which rises at 400 against 300 for the outer two.
    drift(e, dx == 0 ? kTwinCentreSpeed : kTwinColumnSpeed, kRising);
  }
  Sprite& blast = effect_at(f, g, g.exact_x, g.exact_y);
  look(blast, "Explosion 2", kTwinBlastSpeed);
  scale(blast, kTwinBlastScale);
  g.destroy();
}
