// Kind 13 of the kind-5 Randoms generators: a jagged lightning beam from the generator to a
// target. Every update it is traced afresh in 8-pixel probes until a wall (or a platform) stops it
// or it reaches 160 probes, drawn as a zigzag of segments (one every four probes, each reaching
// 30 pixels on), given sparks at its end and a glow at its source, and laid with rotated hit
// boxes along its length.

#include <cmath>

#include "game/effects/effects.h"
#include "game/kit/event_kit.h"
#include "game/effects/generator_steps.h"
#include "game/world/pixel_angle.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace R = alt::Randoms;
namespace E = alt::Effects;
namespace Beam = alt::Randoms::Generator::LightningBeam;
namespace HitBox = alt::Randoms::HitBox;
using namespace generator;

namespace {

// Targets by `target`.
constexpr double kTargetProtagonist = -1;
// Walls by `stops_at`: 0 the Solids, 1 the obstacle boxes (not the protagonist's own, 66).
constexpr double kStopAtSolids = 0, kStopAtObstacles = 1;
constexpr double kProtagonistBoxClass = 66;
// A life at or below this never ends the beam.
constexpr double kEndlessLife = -10;

// 160 probes of 8 pixels give the beam a reach of 1280 pixels.
constexpr int kProbes = 160;
constexpr double kProbeStep = 8;
constexpr float kProbeSize = 8;
constexpr int kProbeFrame = 91;
// A new segment starts every 32 pixels of trace but reaches only 30, so the drawing falls a little
// behind the probes.
constexpr int kProbesPerSegment = 4;
constexpr double kSegmentReach = 30;
// A draw of 0 to 64 less 32 turns a segment by up to 32 degrees either way.
constexpr int kSegmentJitter = 65, kSegmentJitterHalf = 32;
constexpr int kSegmentFrame = 99;

constexpr double kFlashOpacity = 50, kFlashFade = 400;
constexpr int kGlowFrame = 12;
constexpr double kGlowPeriod = 0.1, kSparkPeriod = 0.06;
constexpr double kGlowShrink = -1600, kGlowScale = 0.8;
constexpr double kSparkThrow = -2400, kSparkShrink = -600;

constexpr int kHitFrame = 4;
constexpr float kPlayerHitHeight = 16, kEnemyHitHeight = 32;
constexpr double kEnemyHitInvincibility = 20;

// Platforms stop the beam whatever stops_at holds, and a value other than 0 or 1 leaves them as
// the only stop. The protagonist's own obstacle boxes are passed over.
bool stops_beam(GameFrame& f, FrameObject& g, FrameObject& probe) {
  const double walls = v(g, Beam::stops_at);
  if (walls == kStopAtSolids && on_wall(f, probe)) return true;
  if (walls == kStopAtObstacles) {
    bool hit = false;
    for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& box) {
      if (!hit && value(box, alt::ObstacleBox::wall_id) != kProtagonistBoxClass && probe.overlaps(box)) hit = true;
    });
    if (hit) return true;
  }
  return on_platform(f, probe);
}

// Refreshes the point aimed at. A target of 0, or an id that no NPC has, changes nothing, so the
// beam keeps aiming at the last stored point.
void update_target(GameFrame& f, FrameObject& g) {
  const double target = v(g, Beam::target);
  if (target == kTargetProtagonist) {
    FrameObject& box = *first_of(f, type_id::Mother);
    v(g, Beam::target_x) = box.exact_x;
    // Half the sprite's height above its y, so the beam aims at the body and not at the y itself.
    v(g, Beam::target_y) = box.exact_y - static_cast<float>(sprite_of(box).get_height()) / 2.0f;
  } else if (target > 0) {
    const double half_own = static_cast<float>(sprite_of(g).get_height()) / 2.0f;
    for_each_where(
        f, type_id::NPC, SelectionStart::select_all,
        [&](FrameObject& n) { return value(n, alt::NPC::id) == target; },
        [&](FrameObject& n, int i) {
          // Only the first NPC with the id counts, should several share it.
          if (i != 0) return;
          v(g, Beam::target_x) = n.exact_x;
          v(g, Beam::target_y) = n.exact_y - half_own;
        });
  }
}

// The beam's hit box from the source to its end.
Sprite& beam_hit_box(GameFrame& f, FrameObject& g, float height) {
  // Needs end_x and end_y from this pass's trace, so it may only be called after it. The box
  // starts at the source, is as long as the distance to the end and is turned towards it: an end
  // 300 across and 400 down gives a width of 500.
  Sprite& hit = random_at(f, g, g.exact_x, g.exact_y, level_layer::front);
  hit.set_collision_type(collision_type::per_pixel);
  frame(hit, kHitFrame);
  hit.set_height(height);
  const double ex = v(g, Beam::end_x), ey = v(g, Beam::end_y);
  hit.set_width(static_cast<float>(std::hypot(ex - hit.exact_x, ey - hit.exact_y)));
  hit.set_angle(static_cast<float>(pixel_angle(hit.exact_x, hit.exact_y, ex, ey)));
  return hit;
}

}  // namespace

// Order matters here: the target is refreshed before the trace aims at it, and the trace sets the
// end point that the sparks and hit boxes use.
void generator_lightning_beam(GameFrame& f, FrameObject& g) {
  if (v(g, R::set) == 1) {
    // Moving set from 1 to 2 makes the screen flash a one-time event, while the rest runs on every
    // call.
    v(g, R::set) = 2;
    if (v(g, Beam::no_flash) == 0) {
      FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
      Sprite& flash = effect_at(f, g, anchor.exact_x, anchor.exact_y, level_layer::hud);
      value(flash, E::type) = effect_kind::front_effect;
      value(flash, E::opacity) = kFlashOpacity;
      value(flash, E::subopacity) = kFlashFade;
      frame(flash, effect_frame::screen_overlay);
      flash.move_to_back();
      flash.set_width(static_cast<float>(global_number(f, global_value::view_width)));
      flash.set_height(static_cast<float>(global_number(f, global_value::view_height)));
    }
  }
  const double life = v(g, Beam::life);
  // A life from 0 down to just above -10 ends the beam; -10 or lower means endless. The function
  // goes on after destroy(), so the beam is still drawn and can still hurt in its last pass.
  if (life <= 0 && life > kEndlessLife) g.destroy();
  update_target(f, g);

  // The trace.
  const double gx = g.exact_x, gy = g.exact_y;
  // The probes follow this one straight heading; only the drawn segments zigzag around it.
  const double heading = pixel_angle(gx, gy, v(g, Beam::target_x), v(g, Beam::target_y));
  int toggle = 0, sub_step = 0;
  // none: still probing. found: a probe met a stop and its place is stored, but the drawing has
  // yet to reach it. finished: the last segment has been fitted to that place, which ends the
  // loop.
  enum class Hit { none, found, finished } hit = Hit::none;
  double px = gx, py = gy;
  for (int n = 1; n <= kProbes && hit != Hit::finished; ++n) {
    if (hit == Hit::none) {
      Sprite& probe =
          effect_at(f, g, offset_x(gx, kProbeStep * n, heading), offset_y(gy, kProbeStep * n, heading));
      frame(probe, kProbeFrame);
      probe.set_width(kProbeSize);
      probe.set_height(kProbeSize);
      if (stops_beam(f, g, probe)) {
        hit = Hit::found;
        v(g, Beam::end_x) = probe.exact_x;
        v(g, Beam::end_y) = probe.exact_y;
      }
      // A probe exists only for its overlap test and is removed before the next one is made.
      probe.destroy();
    }
    // True at probes 1, 5, 9 and so on up to 157, so a beam has at most 40 segments.
    if (sub_step == 0) {
      toggle = 1 - toggle;
      Sprite& segment = effect_at(f, g, px, py);
      value(segment, E::type) = effect_kind::removal_switch;
      value(segment, E::variable) = -1;
      frame(segment, kSegmentFrame);
      behind(segment, g);
      segment.set_collision_type(collision_type::per_pixel);
      // The first segment and every second one after it stray at random. Those between aim back at
      // the straight line: the second, made at probe 5, points at the spot 40 pixels along it.
      if (toggle == 0) {
        segment.set_angle(static_cast<float>(pixel_angle(segment.exact_x, segment.exact_y,
                                                      offset_x(gx, kProbeStep * n, heading),
                                                      offset_y(gy, kProbeStep * n, heading))));
      } else {
        segment.set_angle(static_cast<float>(pixel_angle(gx, gy, v(g, Beam::target_x), v(g, Beam::target_y)) -
                                             kSegmentJitterHalf + random_int(kSegmentJitter)));
      }
      // Replaces the zigzag angle and stretches or shortens the segment so that it ends exactly at
      // the stop. A stop found at probe 6 is drawn at probe 9, the next segment start.
      if (hit == Hit::found) {
        const double ex = v(g, Beam::end_x), ey = v(g, Beam::end_y);
        segment.set_angle(static_cast<float>(pixel_angle(segment.exact_x, segment.exact_y, ex, ey)));
        segment.set_width(static_cast<float>(std::hypot(ex - segment.exact_x, ey - segment.exact_y)));
        hit = Hit::finished;
      }
      if (hit != Hit::finished) {
        // The next segment starts 30 pixels along this one's own angle, which keeps the zigzag
        // joined.
        const double a = segment.get_angle();
        px = offset_x(segment.exact_x, kSegmentReach, a);
        py = offset_y(segment.exact_y, kSegmentReach, a);
      } else {
        px = v(g, Beam::end_x);
        py = v(g, Beam::end_y);
      }
      frame(segment, kSegmentFrame + random_int(2));
    }
    // With no fitted last segment the end becomes the last joint, so sparks and hit boxes end
    // where the drawing does. This also covers a stop met at probes 158 to 160, after the last
    // segment start.
    if (hit != Hit::finished && n == kProbes) {
      v(g, Beam::end_x) = px;
      v(g, Beam::end_y) = py;
    }
    sub_step = (sub_step + 1) % kProbesPerSegment;
  }

  // The clocks live in the frame's state and not in the generator, so beams that are alive
  // together share them.
  GeneratorState& clocks = f.state<GeneratorState>();
  if (every_seconds(clocks.beam_glow_clock, f.total_time, kGlowPeriod)) {
    Sprite& glow = effect_at(f, g, gx, gy);
    frame(glow, kGlowFrame);
    value(glow, E::variable) = 1;
    value(glow, E::resize) = kGlowShrink;
    glow.set_width(static_cast<float>(glow.get_width() * kGlowScale));
    glow.set_height(static_cast<float>(glow.get_height() * kGlowScale));
  }
  if (every_seconds(clocks.beam_spark_clock, f.total_time, kSparkPeriod)) {
    const int dy = random_int(17);
    const int dx = random_int(17);
    // Scatters the spark up to 8 pixels either way around the end of the beam.
    Sprite& spark = effect_at(f, g, v(g, Beam::end_x) - 8 + dx, v(g, Beam::end_y) - 8 + dy);
    frame(spark, kGlowFrame);
    value(spark, E::variable) = 1;
    value(spark, E::movedir) = 700 - random_int(1400);
    value(spark, E::movespeed) = kSparkThrow;
    value(spark, E::gravity) = -random_int(600) - 100;
    value(spark, E::resize) = kSparkShrink;
    // Gives a scale from 0.4 to 0.599, applied to both sides so the spark keeps its shape.
    const float size = static_cast<float>(400 + random_int(200)) / 1000.0f;
    spark.set_width(static_cast<float>(spark.get_width()) * size);
    spark.set_height(static_cast<float>(spark.get_height()) * size);
  }
  // A damage of 0 or less means no hit box. Protagonist and enemies get separate ones, as their
  // damage, height and target differ.
  if (v(g, Beam::protagonist_damage) > 0) {
    Sprite& hit_box = beam_hit_box(f, g, kPlayerHitHeight);
    value(hit_box, HitBox::damage) = v(g, Beam::protagonist_damage);
    value(hit_box, HitBox::target) = hit_target::protagonist;
  }
  if (v(g, Beam::enemy_damage) > 0) {
    Sprite& hit_box = beam_hit_box(f, g, kEnemyHitHeight);
    value(hit_box, HitBox::damage) = v(g, Beam::enemy_damage);
    value(hit_box, HitBox::target) = hit_target::enemies;
    value(hit_box, HitBox::post_invincible) = kEnemyHitInvincibility;
    // The slot is written on the hit box and not on the generator, so the beam's choice of walls
    // stays as it was.
    value(hit_box, Beam::stops_at) = damage_type::shockwave;
  }
}
