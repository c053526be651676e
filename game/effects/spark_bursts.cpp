// Short-lived effects whose whole behaviour is a tween of size, position or fade, and the spark
// crosses an impact throws out when its animation reaches a given frame. The dispatcher selects
// each kind (and tests the impact's frame) before calling these.

#include <algorithm>
#include <array>
#include <string>

#include "game/effects/kind_handlers.h"
#include "game/effects/one_shot_puffs.h"
#include "game/kit/event_kit.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;

// The one-shot animations that end their effect, as strings once (the group runs every pass).
const std::array<std::string, kOneShotPuffAnimations.size()>& one_shot_animations() {
  static const std::array<std::string, kOneShotPuffAnimations.size()> names = [] {
    std::array<std::string, kOneShotPuffAnimations.size()> texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = kOneShotPuffAnimations[i];
    return texts;
  }();
  return names;
}

// A spark cross: four sparks on the diagonals, the first down and to the right.
constexpr double kFirstSparkAngle = 45;
constexpr double kSparkAngleStep = 90;
constexpr int kSparksPerCross = 4;
struct CrossLook {
  double radius;
  const char* animation;
  int frame;
  double life;
  bool copies_colour;
};
// The large cross shows the last frame of "Default2" (frame 128 is past it in every table).
constexpr CrossLook kLargeCross{128, "Default2", 128, 8, true};
constexpr CrossLook kSmallCross{64, "Default3", 1, 3, false};
constexpr double kSparkSpeed = 1200;
// "variable" of a parent once it has thrown its cross.
constexpr double kCrossThrown = 1;

// Streaks: 320 pixels long and at speed factor 1 unless told, a third of the way into its
// animation, thinning and slowing; they fade from tick 13.
constexpr double kStreakLength = 320;
constexpr int kStreakFrame = 3;
constexpr double kStreakThickening = 1.5;
constexpr double kStreakSpeedPerFactor = 1000;
constexpr double kStreakThinPerSecond = 800;
constexpr double kStreakNarrowPerSecond = 80;
constexpr double kStreakFadeAge = 13;
constexpr double kStreakFade = 1000;
constexpr double kStreakMinSpeed = 10;
constexpr double kStreakBrakePerSecond = 800;
// Deathblock shards fly sideways of their angle, flatten and fade from tick 10.
constexpr double kShardSpeed = 800;
constexpr double kShardSideways = 90;
constexpr double kShardFlattenPerSecond = 900;
constexpr double kShardFadeAge = 10;
constexpr double kShardFade = 2000;
// The pop shows at tick 23 at double size, holds until tick 55 (jumping to 50) and then shrinks
// to twice its image.
constexpr double kPopShowAge = 23;
constexpr double kPopHoldAge = 50;
constexpr double kPopShrinkAge = 55;
constexpr double kPopShrinkPerSecond = 800;
// The burst column shoots up for 4 ticks, slows until tick 11, then collapses and fades.
constexpr int kColumnFrame = 57;
constexpr double kColumnBurstEnd = 4;
constexpr double kColumnSlowEnd = 11;
constexpr double kColumnBurstPerSecond = 3900;
constexpr double kColumnSlowPerSecond = 400;
constexpr double kColumnCollapsePerSecond = 2050;
constexpr double kColumnNarrowPerSecond = 500;
constexpr double kColumnFade = 400;

// Acts on each selected effect that passes the test, as a sprite; the selection comes back.
template <class Test, class Fn>
void where(GameFrame& f, Test test, Fn fn) {
  for_each_where(
      f, type_id::Effects, SelectionStart::keep, [&](FrameObject& o) { return test(sprite_of(o)); },
      [&](FrameObject& o) { fn(sprite_of(o)); });
}

// The sparks take the parent's position, colour and layer (the layer through the scratch Value,
// as the game hands it to them).
void spawn_cross(GameFrame& f, Sprite& parent, const CrossLook& look) {
  value(parent, E::variable) = kCrossThrown;
  Value& layer = global_cell_value(f, global_cell::scratch_list);
  double angle = kFirstSparkAngle;
  const double x = parent.exact_x;
  const double y = parent.exact_y;
  const double colour = color_to_int(parent.color);
  layer.set_number(parent.layer != nullptr ? parent.layer->index : 0);
  const Color tint = color_from_int(trunc_i32(colour));
  for (int i = 0; i < kSparksPerCross; ++i) {
    const double a = angle;
    Sprite* spark = create_object_as<Sprite>(type_id::Effects, trunc_i32(x + look.radius * cos_deg(a)), trunc_i32(y + look.radius * sin_deg(a)));
    f.create_object_layer_value(spark, layer);
    spark->set_animation(look.animation);
    spark->force_frame(look.frame);
    spark->set_angle(static_cast<float>(a));
    value(*spark, E::movedir) = a;
    value(*spark, E::movespeed) = kSparkSpeed;
    value(*spark, E::death) = look.life;
    if (look.copies_colour) spark->color = Color{tint.r, tint.g, tint.b, spark->color.a};
    angle += kSparkAngleStep;
  }
}

void throw_crosses(GameFrame& f, const CrossLook& look) {
  where(f, [](Sprite& s) { return value(s, E::variable) == 0; }, [&](Sprite& s) { spawn_cross(f, s, look); });
}

}  // namespace

void flag_animated_puffs_group(GameFrame& f) {
  // One event per animation in the game; the flag they set is all they do, so one walk over the
  // effects that tests every name leaves the same flags without filtering the list ten times.
  const auto& names = one_shot_animations();
  where(
      f,
      [&](Sprite& s) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return s.animation_is(name); });
      },
      [](Sprite& s) { value(s, E::animdestroy) = 1; });
}

void spawn_spark_cross_group(GameFrame& f) { throw_crosses(f, kLargeCross); }

void spawn_small_spark_cross_group(GameFrame& f) { throw_crosses(f, kSmallCross); }

void streak_effect_group(GameFrame& f) {
  where(f, [](Sprite& s) { return value(s, E::variable2) == 0; }, [](Sprite& s) { value(s, E::variable2) = 1; });
  where(f, [](Sprite& s) { return value(s, E::variable3) == 0; },
        [](Sprite& s) { value(s, E::variable3) = kStreakLength; });
  where(f, [](Sprite& s) { return value(s, E::set) == 0; }, [](Sprite& s) {
    value(s, E::set) = 1;
    s.force_frame(kStreakFrame);
    s.set_height(static_cast<float>(kStreakThickening * s.get_height()));
    s.set_width(static_cast<float>(value(s, E::variable3)));
    const double w = s.get_width();
    const double dir = value(s, E::movedir);
    s.set_position(value(s, E::x) + w * cos_deg(dir), value(s, E::y) + w * sin_deg(dir));
    value(s, E::movespeed) = value(s, E::variable2) * kStreakSpeedPerFactor;
    s.set_angle(static_cast<float>(dir));
  });
  where(f, [](Sprite& s) { return value(s, E::life) >= 0; }, [](Sprite& s) {
    s.set_width(static_cast<float>(s.get_width() - kStreakThinPerSecond * dt()));
    s.set_height(static_cast<float>(s.get_height() - kStreakNarrowPerSecond * dt()));
  });
  where(f, [](Sprite& s) { return value(s, E::life) >= kStreakFadeAge; },
        [](Sprite& s) { value(s, E::subopacity) = kStreakFade; });
  where(f, [](Sprite& s) { return value(s, E::movespeed) > kStreakMinSpeed; },
        [](Sprite& s) { value(s, E::movespeed) -= kStreakBrakePerSecond * dt(); });
}

void deathblock_effect_group(GameFrame& f) {
  where(f, [](Sprite& s) { return value(s, E::set) == 0; }, [](Sprite& s) {
    value(s, E::set) = 1;
    s.set_animation("Deathblock");
    value(s, E::movespeed) = kShardSpeed;
    value(s, E::movedir) = s.get_angle() - kShardSideways;
  });
  where(f, [](Sprite& s) { return value(s, E::life) >= 0; },
        [](Sprite& s) { s.set_height(static_cast<float>(s.get_height() - kShardFlattenPerSecond * dt())); });
  where(f, [](Sprite& s) { return value(s, E::life) >= kShardFadeAge; },
        [](Sprite& s) { value(s, E::subopacity) = kShardFade; });
}

void shrinking_pop_group(GameFrame& f) {
  where(f, [](Sprite& s) { return s.get_width() > 2.0 * s.image_width() && value(s, E::life) >= kPopShrinkAge; },
        [&](Sprite& s) {
          set_width_in_proportion(s, s.get_width() - kPopShrinkPerSecond * dt());
          // clamp_pop_width: never below twice the image.
          if (s.get_width() < 2.0 * s.image_width()) set_width_in_proportion(s, 2.0 * s.image_width());
        });
  where(f, [](Sprite& s) { return value(s, E::life) >= kPopShowAge && value(s, E::life) < kPopHoldAge; },
        [](Sprite& s) {
          s.set_visible(true);
          value(s, E::life) = kPopHoldAge;
          s.set_width(static_cast<float>(2.0 * s.get_width()));
          s.set_height(static_cast<float>(2.0 * s.get_height()));
        });
}

void burst_column_group(GameFrame& f) {
  where(f, [](Sprite& s) { return value(s, E::set) == 0; }, [](Sprite& s) {
    // init_burst_column
    if (value(s, E::variable3) == 0) value(s, E::variable3) = 1;
    s.force_frame(kColumnFrame);
    s.set_width(static_cast<float>(2.0 * s.image_width() * value(s, E::variable3)));
    s.set_height(static_cast<float>(s.image_height() * value(s, E::variable3)));
    value(s, E::set) = 1;
  });
  where(f, [](Sprite& s) { return value(s, E::life) >= 0 && value(s, E::life) < kColumnBurstEnd; },
        [](Sprite& s) {
          s.set_height(static_cast<float>(s.get_height() + kColumnBurstPerSecond * dt() * value(s, E::variable3)));
        });
  where(f, [](Sprite& s) { return value(s, E::life) >= kColumnBurstEnd && value(s, E::life) < kColumnSlowEnd; },
        [](Sprite& s) {
          s.set_height(static_cast<float>(s.get_height() + kColumnSlowPerSecond * dt() * value(s, E::variable3)));
        });
  where(f, [](Sprite& s) { return value(s, E::life) >= kColumnSlowEnd; }, [](Sprite& s) {
    s.set_height(static_cast<float>(s.get_height() - kColumnCollapsePerSecond * dt() * value(s, E::variable3)));
    s.set_width(static_cast<float>(s.get_width() - kColumnNarrowPerSecond * dt() * value(s, E::variable3)));
    value(s, E::subopacity) = kColumnFade;
  });
}
