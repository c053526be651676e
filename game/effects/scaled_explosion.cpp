// The scaled explosion (kind 30): an explosion sized by its "variable8" (1 when 0). While active
// it flickers between two frames at random right angles, drops a hit box against enemies every
// pass, leaves an invisible kind-36 marker, rumbles every 0.2 seconds (one clock for all
// explosions), throws debris outwards and puffs smoke and shock rings. When its clock reaches 50
// it ends with a last puff and shrinks away (the generic growth removes it), still dropping its
// hit box until then. In dark rooms (story flag "subtractive" above 0) each explosion starts one
// darkening, a kind-50 "Subtractive" effect, at the first explosion's place and size.
//
// The dispatcher raises "variable" by 60 and "variable3" by 30 a second before this runs.

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/function_groups.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace projectile;
using namespace alt::Effects::ScaledExplosion;
namespace E = alt::Effects;

constexpr double kDefaultScale = 1;
constexpr double kActivePhaseEnd = 50;
// The darkening lives twice the rest of the active phase, plus 5 ticks.
constexpr double kDarkeningLifeFactor = 2;
constexpr double kDarkeningLifeExtra = 5;
// The flicker: frames 7 and 8 of "Default2", a flip every 3 ticks, at right angles; the width
// jitters around twice the image by up to 32 pixels.
constexpr int kFirstFlickerFrame = 7;
constexpr int kFlickerFramesSum = 15;
constexpr double kFlickerTicks = 3;
constexpr int kRightAngles = 4;
constexpr double kRightAngle = 90;
constexpr double kJitterBase = 2;
constexpr int kJitterSpread = 33;
// Against enemies: a 140-pixel box of 10, 6 ticks of invincibility after, damage type 10.
constexpr float kHitBoxSide = 140;
constexpr double kHitBoxDamage = 10;
constexpr double kHitBoxInvincibility = 6;
// The end: it shrinks 600 pixels a second per unit of scale.
constexpr double kEndShrink = -600;
// The marker others read while it lives (the dispatcher removes kind 36 on its first pass).
constexpr double kMarkerReach = 64;
// The rumble.
constexpr double kRumblePeriod = 0.2;
constexpr double kRumbleFrequency = 2.5;
constexpr double kRumbleVolume = -8;
// Debris every 7 ticks, spread over 25 pixels per unit of scale, flying out at 200.
constexpr double kDebrisTicks = 7;
constexpr double kDebrisSpread = 25;
constexpr int kFirstDebrisFrame = 68;
constexpr int kDebrisFrames = 3;
constexpr double kDebrisOpacity = 200;
constexpr double kDebrisFade = 1200;
constexpr double kDebrisShrink = -600;
constexpr double kDebrisSpeed = 200;
constexpr double kAway = 180;
// Smoke and a shock ring every 5 ticks.
constexpr double kSmokeTicks = 5;
constexpr int kRingFrame = 16;
constexpr double kRingShrink = -1000;
constexpr double kRingWidth = 3;

// The first explosion's scale, the rest of its active phase and its position, handed to the
// darkening.
struct FirstExplosion {
  double scale = 0.0;
  double phase_left = 0.0;
  double x = 0.0;
  double y = 0.0;
};

void spawn_explosion_darkening(GameFrame& f, const FirstExplosion& first) {
  Sprite& dark = new_sprite(f, type_id::Effects, first.x, first.y, level_layer::subtractive);
  value(dark, E::type) = effect_kind::halo;
  dark.set_animation("Subtractive");
  value(dark, E::movedir) = 0;
  dark.force_frame(1);
  dark.set_width(static_cast<float>(dark.get_width() * first.scale));
  keep_proportions(dark);
  value(dark, E::variable6) = dark.get_height();
  value(dark, E::variable) = 1;
  value(dark, E::variable8) = 1;
  value(dark, E::death) = first.phase_left * kDarkeningLifeFactor + kDarkeningLifeExtra;
}

// The y offset is drawn first.
void jitter_explosion_width(GameFrame& f) {
  where(f, [](FrameObject& o) { return value(o, ended) == 0.0; }, [](InstanceList& l) {
    each(l, [](FrameObject& o) {
      Sprite& s = sprite_of(o);
      const int a = random_int(kJitterSpread);
      const int b = random_int(kJitterSpread);
      s.set_width(static_cast<float>((kJitterBase * s.image_width() + a - b) * value(o, scale)));
      keep_proportions(s);
    });
  });
}

void explosion_emit_step(GameFrame& f, FrameObject& explosion, double x, double y, double s) {
  Sprite& marker = new_sprite(f, type_id::Effects, x, y, level_layer::sprites);
  value(marker, E::type) = effect_kind::destroy_at_once;
  value(marker, E::variable) = kMarkerReach * s;
  marker.set_visible(false);

  if (every_seconds(f.state<ProjectilesState>().explosion_rumble_clock, f.total_time, kRumblePeriod)) {
    play_sound_call(f, sound_id::electric, kRumbleFrequency, explosion.exact_x, kRumbleVolume, {type_id::Effects});
  }

  if (value(explosion, debris_timer) >= kDebrisTicks) {
    value(explosion, debris_timer) -= kDebrisTicks;
    const int n = trunc_i32(kDebrisSpread * s);
    const int r1 = random_int(n);
    const int r2 = random_int(n);
    const int r3 = random_int(n);
    const int r4 = random_int(n);
    Sprite& piece = new_sprite(f, type_id::Effects, x + r3 - r4, y + r1 - r2, level_layer::sprites);
    piece.force_frame(kFirstDebrisFrame + random_int(kDebrisFrames));
    value(piece, E::opacity) = kDebrisOpacity;
    value(piece, E::subopacity) = kDebrisFade;
    value(piece, E::resize) = kDebrisShrink;
    const double dx = trunc_i32(x) - piece.x;
    const double dy = trunc_i32(y) - piece.y;
    value(piece, E::movedir) = std::atan2(dy, dx) * kDegreesPerRadian - kAway;
    value(piece, E::movespeed) = kDebrisSpeed;
  }

  if (value(explosion, smoke_timer) >= kSmokeTicks) {
    value(explosion, smoke_timer) -= kSmokeTicks;
    spawn_effect_call(f, "Sprites", x, y,
                          ListText(f, "AnimFrame,7,#Opacity,150,#SubOpacity,1600,#Resize,")
                              << 2000 * s << ",Width*," << 0.2 * s << ",Height*," << 0.2 * s << ",Back", {type_id::Effects});
    Sprite& ring = new_sprite(f, type_id::Effects, x, y, level_layer::sprites);
    ring.force_frame(kRingFrame);
    value(ring, E::resize) = kRingShrink * s;
    ring.move_to_back();
    ring.set_angle(static_cast<float>(random_int(kFullTurn)));
    ring.set_width(static_cast<float>(kRingWidth * ring.image_width() * s));
  }
}

void explosion_step(GameFrame& f, FrameObject& explosion) {
  if (value(explosion, phase_clock) >= kActivePhaseEnd && value(explosion, ended) == 0.0) {
    value(explosion, ended) = 1;
    value(explosion, E::resize) = value(explosion, scale) * kEndShrink;
    static const std::string kLastPuff = "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,800,Width*,0.5,Height*,0.5";
    spawn_effect_call(f, "Sprites", explosion.exact_x, explosion.exact_y, kLastPuff, {type_id::Effects});
  }
  if (value(explosion, ended) != 0.0) return;
  const double x = explosion.exact_x;
  const double y = explosion.exact_y;
  const double s = value(explosion, scale);
  value(explosion, debris_timer) += frame_units();
  value(explosion, smoke_timer) += frame_units();
  explosion_emit_step(f, explosion, x, y, s);
}

}  // namespace

void scaled_explosion_group(GameFrame& f) {
  where(f, [](FrameObject& o) { return value(o, scale) == 0.0; },
        [](InstanceList& l) { each(l, [](FrameObject& o) { value(o, scale) = kDefaultScale; }); });
  FirstExplosion first;
  where(f, [](FrameObject&) { return true; }, [&](InstanceList& l) {
    FrameObject& e = *first_selected(l);
    first = {value(e, scale), kActivePhaseEnd - value(e, phase_clock), e.exact_x, e.exact_y};
  });
  Hashtable* story = f.story_flags();
  if (story != nullptr && story->get_number_cached(HT_SLOT(), story_flag::subtractive) > 0.0) {
    where(f, [](FrameObject& o) { return value(o, darkened) == 0.0; }, [&](InstanceList& l) {
      each(l, [&](FrameObject& o) {
        value(o, darkened) = 1;
        spawn_explosion_darkening(f, first);
      });
    });
  }
  where(f, [](FrameObject& o) { return value(o, E::life) == 0.0; }, [](InstanceList& l) {
    each(l, [](FrameObject& o) { sprite_of(o).set_animation("Default2"); });
    each(l, [](FrameObject& o) { sprite_of(o).force_frame(kFirstFlickerFrame); });
  });
  where(f, [](FrameObject& o) { return value(o, flicker_timer) >= kFlickerTicks; }, [&](InstanceList& l) {
    each(l, [](FrameObject& o) { value(o, flicker_timer) -= kFlickerTicks; });
    each(l, [](FrameObject& o) { sprite_of(o).force_frame(kFlickerFramesSum - sprite_of(o).get_frame()); });
    each(l, [](FrameObject& o) { o.set_angle(static_cast<float>(random_int(kRightAngles) * kRightAngle)); });
    jitter_explosion_width(f);
  });
  where(f, [](FrameObject&) { return true; }, [&](InstanceList& l) {
    each(l, [&](FrameObject& o) {
      Sprite& box = new_hit_box(f, o.exact_x, o.exact_y, level_layer::collisions, kHitBoxSide, kHitBoxDamage,
                                hit_target::enemies);
      value(box, alt::Randoms::HitBox::post_invincible) = kHitBoxInvincibility;
      value(box, alt::Randoms::damagetype) = damage_type::shock_escape;
      explosion_step(f, o);
    });
  });
}
