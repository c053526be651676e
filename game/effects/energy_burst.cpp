// The energy burst (kind 54): a flickering, crackling blob that swells from its size to eight
// times (or collapses from eight times to once) in 0.35 s, then vanishes with a flash and a sound;
// and the fluttering particle (kind 55), thrown up with random values, then falling under its own
// acceleration to a capped speed while it sways.

#include <string>

#include "game/effects/effects.h"
#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/function_groups.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
using flourish::each;

// "set" once started.
constexpr double kStarted = 3;
// The size factor runs between 1 and 8 at 20 a second; "variable3" -1 collapses from 8.
constexpr double kSmallest = 1;
constexpr double kLargest = 8;
constexpr double kGrowthPerSecond = 20;
constexpr double kCollapsing = -1;
// "variable4" once finished: -1 grown past 8, 1 collapsed below 1.
constexpr double kGrown = -1;
constexpr double kCollapsed = 1;
// Sounds at the start and the end, unless the scene has "end_time1".
constexpr double kStartVolume = -2;
constexpr double kEndVolume = -4;
constexpr double kNormalFrequency = 1;
const char* const kGrownFlash = "AnimFrame,122,Width*,1.2,Height*,1.2,#Opacity,300,#SubOpacity,1200,#Resize,-1800";
const char* const kCollapsedFlash = "AnimFrame,122,Width*,0.1,Height*,0.1,#Opacity,300,#SubOpacity,1400,#Resize,2000";
// A flicker every 2 ticks: full opacity and a faint one of 10 to 39 in turn, a spark of 0.11 to
// 0.20 times its size inside the doubled image, and a random aspect.
constexpr double kFlickerPeriod = 2;
constexpr int kFaintBase = 10;
constexpr int kFaintSpread = 30;
constexpr int kSparkSizeTop = 20;
constexpr int kSparkSizeSpread = 10;
constexpr int kAspectTop = 100;
constexpr int kAspectSpread = 80;

// Fluttering particles rise at 200 to 399 pixels a second, drift -100 to 99 sideways, fall with
// 600 to 2599 of acceleration to a quarter of it, start at an opacity of 400 to 699 that fades at
// 600 a second, and sway 5 pixels a second at half their acceleration in degrees.
constexpr int kRiseBase = 200;
constexpr int kRiseSpread = 200;
constexpr int kFallBase = 600;
constexpr int kFallSpread = 2000;
constexpr int kDriftSpread = 200;
constexpr int kDriftHalf = 100;
constexpr int kOpacityBase = 400;
constexpr int kOpacitySpread = 300;
constexpr double kFlutterFade = 600;
constexpr int kSwayPhases = 360;
constexpr float kTopSpeedShare = 0.25f;
constexpr float kSwayShare = 0.5f;
constexpr double kSwayWidth = 5;

bool end_time(GameFrame& f, HashtableSlot slot) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr && scene->has_cached(slot, "end_time1");
}

void energy_burst_flicker(GameFrame& f, Sprite& burst) {
  bool reset = false;
  if (value(burst, E::opacity) != kFullOpacity) {
    value(burst, E::opacity) = kFullOpacity;
    reset = true;
  }
  if (value(burst, E::opacity) == kFullOpacity && !reset) value(burst, E::opacity) = kFaintBase + random_int(kFaintSpread);
  burst.color.a = opacity_to_alpha(value(burst, E::opacity));
  const float spark_size = static_cast<float>(kSparkSizeTop - random_int(kSparkSizeSpread)) / kPercent;
  const int w = trunc_i32(burst.get_width()), h = trunc_i32(burst.get_height());
  const int ry = random_int(h);
  const int rx = random_int(w);
  const double size = spark_size;
  spawn_effect_call(f, "Front", burst.exact_x - trunc_i32(w * 0.5) + rx, burst.exact_y - trunc_i32(h * 0.5) + ry,
                    projectile::ListText(f, "AnimFrame,8,#Death,2,Width*,") << size << ",Height*," << size,
                    {type_id::Effects});
  const float aspect = static_cast<float>(kAspectTop - random_int(kAspectSpread)) / kPercent;
  const double factor = value(burst, E::variable2);
  burst.set_width(static_cast<float>(burst.get_width() * aspect * factor));
  burst.set_height(static_cast<float>(burst.get_height() * (1 - aspect) * factor));
}

// A flash at the first of the selected bursts, which all finish.
void finish_bursts(GameFrame& f, const char* flash, double finished) {
  const FrameObject& first = *first_selected(f.instances(type_id::Effects));
  spawn_effect_call(f, "Front", first.exact_x, first.exact_y, flash, {type_id::Effects});
  each(f, [&](Sprite& b) { value(b, E::variable4) = finished; });
}

}  // namespace

void energy_burst_effects_group(GameFrame& f) {
  flourish::with_effects(f, [](Sprite& b) { return value(b, E::variable4) != 0; }, [&](InstanceList& done) {
    const double x = first_selected(done)->exact_x;
    each(f, [](Sprite& b) { b.destroy(); });
    if (!end_time(f, HT_SLOT())) play_sound_call(f, sound_id::energy_end, kNormalFrequency, x, kEndVolume, {type_id::Effects});
  });
  flourish::with_effects(f, [](Sprite& b) { return value(b, E::set) < kStarted; }, [&](InstanceList& starting) {
    each(f, [](Sprite& b) {
      value(b, E::set) = kStarted;
      value(b, E::variable2) = kSmallest;
    });
    // energy_burst_start
    if (!end_time(f, HT_SLOT())) {
      play_sound_call(f, sound_id::energy_start, kNormalFrequency, first_selected(starting)->exact_x, kStartVolume,
                      {type_id::Effects});
    }
    each(f, [](Sprite& b) { return value(b, E::variable3) == kCollapsing; },
         [](Sprite& b) { value(b, E::variable2) = kLargest; });
  });
  flourish::with_effects(f, [](Sprite& b) { return value(b, E::variable4) == 0; }, [&](InstanceList&) {
    each(f, [](Sprite& b) {
      value(b, E::variable) += frame_units();
      value(b, E::variable2) += kGrowthPerSecond * value(b, E::variable3) * dt();
    });
    // energy_burst_grow
    flourish::with_effects(f, [](Sprite& b) { return value(b, E::variable2) > kLargest; },
                           [&](InstanceList&) { finish_bursts(f, kGrownFlash, kGrown); });
    flourish::with_effects(f, [](Sprite& b) { return value(b, E::variable2) < kSmallest; },
                           [&](InstanceList&) { finish_bursts(f, kCollapsedFlash, kCollapsed); });
  });
  // A burst that went in this pass (it stays in its list to the pass's end) flickers once more.
  each(f, [](Sprite& b) { return value(b, E::variable) >= 0; }, [&](Sprite& b) {
    value(b, E::variable) -= kFlickerPeriod;
    b.set_width(static_cast<float>(2.0 * b.image_width()));
    b.set_height(static_cast<float>(2.0 * b.image_height()));
    energy_burst_flicker(f, b);
  });
}

void flutter_effects_group(GameFrame& f) {
  flourish::with_effects(f, [](Sprite& p) { return value(p, E::set) < kStarted; }, [&](InstanceList&) {
    each(f, [](Sprite& p) { value(p, E::set) = kStarted; });
    // One value at a time over all of them.
    each(f, [](Sprite& p) { value(p, E::gravity) = -kRiseBase - random_int(kRiseSpread); });
    each(f, [](Sprite& p) { value(p, E::movespeed) = -kFallBase - random_int(kFallSpread); });
    each(f, [](Sprite& p) { value(p, E::movedir) = random_int(kDriftSpread) - kDriftHalf; });
    each(f, [](Sprite& p) { value(p, E::opacity) = kOpacityBase + random_int(kOpacitySpread); });
    each(f, [](Sprite& p) { value(p, E::subopacity) = kFlutterFade; });
    each(f, [](Sprite& p) { value(p, E::variable) = random_int(kSwayPhases); });
  });
  each(f, [](Sprite& p) {
    const float top_speed = static_cast<float>(-value(p, E::movespeed)) * kTopSpeedShare;
    if (value(p, E::gravity) > top_speed) value(p, E::gravity) = top_speed;
  });
  each(f, [](Sprite& p) { return value(p, E::gravity) > 0; }, [](Sprite& p) {
    value(p, E::variable) += static_cast<float>(-value(p, E::movespeed)) * kSwayShare * dt();
    p.set_x(p.exact_x + sin_deg(value(p, E::variable)) * kSwayWidth * dt());
  });
}
