// The spit glob (kind 23): a glob an enemy spits ("Spit", or "Blue Goo") that flies by the
// ballistic motion under 900 pixels per second squared, falling at most 800 pixels a second. It
// hurts the protagonist on every pass they overlap, and bursts into a "Splat" with a sound when
// it meets a wall, lands on a platform (falling, not rising through it) or meets the wrench. Its
// wall tests use a 16-pixel core; it is drawn and tested against the protagonist at twice its
// image.

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::Effects::SpitGlob;

constexpr double kFall = -900;  // ballistic: minus the downward acceleration
constexpr double kTopFallSpeed = 800;
constexpr float kCoreSide = 16;
constexpr double kShownScale = 2;
constexpr float kHitBoxSide = 48;
constexpr double kHitBoxDamage = 10;
constexpr double kSplatFrequency = 1.2;
constexpr double kSplatVolume = -5;

void spit_glob_splat(GameFrame& f, Sprite& glob) {
  if (glob.animation_is("Spit")) {
    new_sprite(f, type_id::Effects, glob.exact_x, glob.exact_y, level_layer::sprites).set_animation("Splat");
  }
  if (glob.animation_is("Blue Goo")) {
    Sprite& splat = new_sprite(f, type_id::Effects, glob.exact_x, glob.exact_y, level_layer::sprites);
    splat.set_animation("Splat");
    set_rgb(splat, 14, 134, 254);
  }
}

void spit_glob_step(GameFrame& f, Sprite& glob) {
  if (value(glob, started) == 0.0) {
    value(glob, started) = 1;
    value(glob, fall) = kFall;
  }
  if (value(glob, y_speed) > kTopFallSpeed) value(glob, y_speed) = kTopFallSpeed;
  glob.set_width(kCoreSide);
  glob.set_height(kCoreSide);
  // The burst flag.
  bool burst = overlaps_any(f, glob, group_id::Solids);
  if (overlaps_any(f, glob, type_id::Platform) && value(glob, y_speed) > 0.0) burst = true;
  if (touches_wrench_hit_box(f, glob)) burst = true;
  glob.set_width(static_cast<float>(kShownScale * glob.image_width()));
  glob.set_height(static_cast<float>(kShownScale * glob.image_height()));
  if (glob.overlaps(*first_of(f, type_id::Mother))) {
    const ProtagonistCentre c = protagonist_centre(f);
    new_hit_box(f, c.x, c.y, level_layer::sprites, kHitBoxSide, kHitBoxDamage, hit_target::protagonist);
  }
  if (burst) {
    play_sound_call(f, sound_id::splat, kSplatFrequency, glob.exact_x, kSplatVolume, {type_id::Effects});
    glob.destroy();
    spit_glob_splat(f, glob);
  }
}

}  // namespace

void spit_glob_group(GameFrame& f, FrameObject& glob) {
  sprite_of(glob).set_collision_type(2);
  spit_glob_step(f, sprite_of(glob));
}
